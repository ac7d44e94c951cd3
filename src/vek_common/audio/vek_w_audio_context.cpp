/*
 * Defines the wrapper around an audio context: one forwarder per operation in the interface's list
 * calls m_interfaceAudioContext, and the state steps are handed to that object's private part.
 */
#include "vek_common/audio/vek_w_audio_context.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioContext, WObject, IAudioContext, AudioContext, interfaceAudioContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioContext, IAudioContext, m_interfaceAudioContext, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_AUDIO_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioContext, m_interfaceAudioContext->getAudioContextReserved())

}  // namespace vek
