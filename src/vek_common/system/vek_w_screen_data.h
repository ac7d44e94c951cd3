// The public wrapper of IScreenData.
#ifndef VEK_COMMON_SYSTEM_VEK_W_SCREEN_DATA_H
#define VEK_COMMON_SYSTEM_VEK_W_SCREEN_DATA_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_screen_data.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
class WScreenData : public WObject, public virtual IScreenData {
    VEK_WRAPPER_CLASS(WScreenData, IScreenData, ScreenData)

    VEK_I_SCREEN_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
