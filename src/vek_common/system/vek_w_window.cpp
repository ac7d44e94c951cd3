#include "vek_common/system/vek_w_window.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WWindow, WObject, IWindow, Window, interfaceWindow)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WWindow, IWindow, m_interfaceWindow, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_WINDOW_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
