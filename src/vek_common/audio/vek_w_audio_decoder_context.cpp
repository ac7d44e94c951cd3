/*
 * Defines the wrapper around a decoding context: the operation list expands to one forwarder each,
 * calling m_interfaceAudioDecoderContext, and the state steps use its reserved part.
 */
#include "vek_common/audio/vek_w_audio_decoder_context.h"

namespace vek {

// The last argument, with m_ in front, is the member name that the forwarders and state steps
// below rely on.
VEK_DEFINE_WRAPPER_CLASS(WAudioDecoderContext, WObject, IAudioDecoderContext, AudioDecoderContext,
                         interfaceAudioDecoderContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioDecoderContext, IAudioDecoderContext, m_interfaceAudioDecoderContext, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioDecoderContext, m_interfaceAudioDecoderContext->getAudioDecoderContextReserved())

}  // namespace vek
