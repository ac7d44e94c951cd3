// The public wrapper of ISystemDisplay.
#ifndef VEK_COMMON_SYSTEM_VEK_W_SYSTEM_DISPLAY_H
#define VEK_COMMON_SYSTEM_VEK_W_SYSTEM_DISPLAY_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_system_display.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
class WSystemDisplay : public WObject, public virtual ISystemDisplay {
    VEK_WRAPPER_CLASS(WSystemDisplay, ISystemDisplay, SystemDisplay)

    VEK_I_SYSTEM_DISPLAY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
