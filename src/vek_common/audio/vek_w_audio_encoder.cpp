/*
 * Defines the wrapper around an audio encoder by expanding the interface's operation list into
 * forwarders to m_interfaceAudioEncoder; the state steps go through the reserved part that encoder
 * returns.
 */
#include "vek_common/audio/vek_w_audio_encoder.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioEncoder, WObject, IAudioEncoder, AudioEncoder, interfaceAudioEncoder)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioEncoder, IAudioEncoder, m_interfaceAudioEncoder, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_AUDIO_ENCODER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioEncoder, m_interfaceAudioEncoder->getAudioEncoderReserved())

}  // namespace vek
