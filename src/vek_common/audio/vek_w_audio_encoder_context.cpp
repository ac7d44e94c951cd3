/*
 * Defines the wrapper around an encoding context: the operation list expands to one forwarder
 * each, calling m_interfaceAudioEncoderContext, and the state steps use its reserved part.
 */
#include "vek_common/audio/vek_w_audio_encoder_context.h"

namespace vek {

// The last argument, with m_ in front, is the member name that the forwarders and state steps
// below rely on.
VEK_DEFINE_WRAPPER_CLASS(WAudioEncoderContext, WObject, IAudioEncoderContext, AudioEncoderContext,
                         interfaceAudioEncoderContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioEncoderContext, IAudioEncoderContext, m_interfaceAudioEncoderContext, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioEncoderContext, m_interfaceAudioEncoderContext->getAudioEncoderContextReserved())

}  // namespace vek
