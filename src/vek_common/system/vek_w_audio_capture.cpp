#include "vek_common/system/vek_w_audio_capture.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioCapture, WObject, IAudioCapture, AudioCapture, interfaceAudioCapture)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioCapture, IAudioCapture, m_interfaceAudioCapture, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_AUDIO_CAPTURE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioCapture, m_interfaceAudioCapture->getAudioCaptureReserved())

}  // namespace vek
