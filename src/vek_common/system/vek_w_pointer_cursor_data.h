// The public wrapper of IPointerCursorData.
#ifndef VEK_COMMON_SYSTEM_VEK_W_POINTER_CURSOR_DATA_H
#define VEK_COMMON_SYSTEM_VEK_W_POINTER_CURSOR_DATA_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
//
// Other names met for the same operations:
//   getCursorType    getPointerCursorType
class WPointerCursorData : public WObject, public virtual IPointerCursorData {
    VEK_WRAPPER_CLASS(WPointerCursorData, IPointerCursorData, PointerCursorData)

    VEK_I_POINTER_CURSOR_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
