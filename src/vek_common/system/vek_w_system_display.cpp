#include "vek_common/system/vek_w_system_display.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WSystemDisplay, WObject, ISystemDisplay, SystemDisplay, interfaceSystemDisplay)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WSystemDisplay, ISystemDisplay, m_interfaceSystemDisplay, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_SYSTEM_DISPLAY_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSystemDisplay, m_interfaceSystemDisplay->getSystemDisplayReserved())

}  // namespace vek
