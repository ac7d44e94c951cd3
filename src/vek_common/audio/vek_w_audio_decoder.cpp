/*
 * Defines the wrapper around an audio decoder by expanding the interface's operation list into
 * forwarders to m_interfaceAudioDecoder; the state steps go through the reserved part that decoder
 * returns.
 */
#include "vek_common/audio/vek_w_audio_decoder.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioDecoder, WObject, IAudioDecoder, AudioDecoder, interfaceAudioDecoder)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioDecoder, IAudioDecoder, m_interfaceAudioDecoder, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_AUDIO_DECODER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioDecoder, m_interfaceAudioDecoder->getAudioDecoderReserved())

}  // namespace vek
