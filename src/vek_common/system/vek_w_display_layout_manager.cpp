#include "vek_common/system/vek_w_display_layout_manager.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDisplayLayoutManager, WObject, IDisplayLayoutManager, DisplayLayoutManager,
                         interfaceDisplayLayoutManager)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WDisplayLayoutManager, IDisplayLayoutManager, m_interfaceDisplayLayoutManager, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDisplayLayoutManager,
                               m_interfaceDisplayLayoutManager->getDisplayLayoutManagerReserved())

}  // namespace vek
