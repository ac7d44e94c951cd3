#include "vek_audio/context/vek_audio_context.h"

namespace vek {

// Playbacks cannot be created yet: after the guard, every playback
// operation fails with its failure value.
#define VEK_AUDIO_CONTEXT_NO_PLAYBACK(p_result, p_name, p_params, p_args, p_const) \
    p_result AudioContext::p_name p_params p_const                                 \
    {                                                                              \
        VEK_AUDIO_CONTEXT_GUARD(p_result());                                       \
        return p_result();                                                         \
    }

#define VEK_AUDIO_CONTEXT_NO_PLAYBACK_OPERATIONS(X)                                                                \
    X(uint32_t, createSoundPlaybackForDeviceSpeakers,                                                              \
      (uint32_t, IDeviceSound*, float, float, bool_t, uint64_t, bool_t, const Vector3<float>&, AudioChannelTypeEnum, \
       AudioChannelTypeEnum, const AudioChannelMap*, SoundEventCallback),                                          \
      , )                                                                                                          \
    X(uint32_t, createSoundPlaybackForListener,                                                                    \
      (uint32_t, IDeviceSound*, float, float, bool_t, uint64_t, bool_t, AudioChannelTypeEnum, const Vector3<float>&, \
       const Vector3<float>&, const Vector3<float>&, float, float, float, float, float, float, float,               \
       SoundEventCallback),                                                                                        \
      , )                                                                                                          \
    X(uint32_t, createSoundPlaybackStreamForDeviceSpeakers,                                                        \
      (uint32_t, float, float, bool_t, const Vector3<float>&, AudioModelEnum, AudioChannelTypeEnum,                \
       AudioChannelTypeEnum, const AudioChannelMap*, QueueBufferCallback),                                         \
      , )                                                                                                          \
    X(uint32_t, createSoundPlaybackStreamForListener,                                                              \
      (uint32_t, float, float, bool_t, AudioModelEnum, AudioChannelTypeEnum, const Vector3<float>&,                \
       const Vector3<float>&, const Vector3<float>&, float, float, float, float, float, float, float,              \
       QueueBufferCallback),                                                                                       \
      , )                                                                                                          \
    X(bool_t, pushBackSoundInPlaybackStream, (uint32_t, IDeviceSound*, void*), , )                                 \
    X(bool_t, deleteSoundPlayback, (uint32_t), , )                                                                 \
    X(bool_t, playSoundPlayback, (uint32_t), , )                                                                   \
    X(bool_t, stopSoundPlayback, (uint32_t), , )                                                                   \
    X(bool_t, pauseSoundPlayback, (uint32_t), , )                                                                  \
    X(bool_t, rewindSoundPlayback, (uint32_t), , )                                                                 \
    X(bool_t, seekSoundPlayback, (uint32_t, uint64_t), , )                                                         \
    X(SoundPlaybackStateEnum, getSoundPlaybackState, (uint32_t), , const)                                          \
    X(uint64_t, getSoundPlaybackCursor, (uint32_t), , const)                                                       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackVolume, setSoundPlaybackVolume)                     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackPitch, setSoundPlaybackPitch)                       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, bool_t, getSoundPlaybackLoop, setSoundPlaybackLoop)                        \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackPanning, setSoundPlaybackPanning)                         \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackPosition, setSoundPlaybackPosition)                       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackVelocity, setSoundPlaybackVelocity)                       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackDirection, setSoundPlaybackDirection)                     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackInnerRadius, setSoundPlaybackInnerRadius)           \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackOuterRadius, setSoundPlaybackOuterRadius)           \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackInnerConeAngle, setSoundPlaybackInnerConeAngle)     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackOuterConeAngle, setSoundPlaybackOuterConeAngle)     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackRolloffFactor, setSoundPlaybackRolloffFactor)       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackMinGain, setSoundPlaybackMinGain)                   \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackMaxGain, setSoundPlaybackMaxGain)

// The named parameters of the shared value lists stay unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
VEK_AUDIO_CONTEXT_NO_PLAYBACK_OPERATIONS(VEK_AUDIO_CONTEXT_NO_PLAYBACK)
#pragma GCC diagnostic pop

#undef VEK_AUDIO_CONTEXT_NO_PLAYBACK_OPERATIONS
#undef VEK_AUDIO_CONTEXT_NO_PLAYBACK

}  // namespace vek
