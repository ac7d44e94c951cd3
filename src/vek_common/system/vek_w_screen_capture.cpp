#include "vek_common/system/vek_w_screen_capture.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WScreenCapture, WObject, IScreenCapture, ScreenCapture, interfaceScreenCapture)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WScreenCapture, IScreenCapture, m_interfaceScreenCapture, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_SCREEN_CAPTURE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WScreenCapture, m_interfaceScreenCapture->getScreenCaptureReserved())

}  // namespace vek
