/*
 * Defines the wrapper around an audio track: listed operations are forwarded to
 * m_interfaceAudioTrack. State, copy and serialization steps all go through the one reserved part
 * that track returns, so the wrapper's steps act on the wrapped track.
 */
#include "vek_common/audio/vek_w_audio_track.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioTrack, WObject, IAudioTrack, AudioTrack, interfaceAudioTrack)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioTrack, IAudioTrack, m_interfaceAudioTrack, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_AUDIO_TRACK_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioTrack, m_interfaceAudioTrack->getAudioTrackReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WAudioTrack, m_interfaceAudioTrack->getAudioTrackReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WAudioTrack, m_interfaceAudioTrack->getAudioTrackReserved())

}  // namespace vek
