// The small types the audio context and device interfaces speak: the device
// settings, the distance models, the states of sound sources and playbacks,
// the channel map and the two callbacks a device reports through.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_DEVICE_TYPES_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_DEVICE_TYPES_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/containers/vek_hash_map.h"

#include <cstdint>

namespace vek {

class IAudioContext;
class IDeviceSound;

// What the context's initialize hands the device unchanged; the device keeps
// a copy (the game asks for STEREO).
struct AudioDeviceSettings {
    AudioModelEnum m_model;
};

// How a device attenuates sound over distance; any other value means no
// attenuation model.
enum DistanceModelEnum : uint32_t {
    VEK_DISTANCE_MODEL_NONE = 0,
    VEK_DISTANCE_MODEL_INVERSE_DISTANCE = 1,
    VEK_DISTANCE_MODEL_INVERSE_DISTANCE_CLAMPED = 2,
    VEK_DISTANCE_MODEL_LINEAR_DISTANCE = 3,
    VEK_DISTANCE_MODEL_LINEAR_DISTANCE_CLAMPED = 4,
    VEK_DISTANCE_MODEL_EXPONENT_DISTANCE = 5,
    VEK_DISTANCE_MODEL_EXPONENT_DISTANCE_CLAMPED = 6,
};

// The state of one device sound source.
enum SoundSourceStateEnum : uint32_t {
    VEK_SOUND_SOURCE_STATE_INITIAL = 0,
    VEK_SOUND_SOURCE_STATE_PLAYING = 1,
    VEK_SOUND_SOURCE_STATE_PAUSED = 2,
    VEK_SOUND_SOURCE_STATE_STOPPED = 3,
};

// The state of a sound playback as the context sees it; the values match
// SoundSourceStateEnum.
enum SoundPlaybackStateEnum : uint32_t {
    VEK_SOUND_PLAYBACK_STATE_INITIAL = 0,
    VEK_SOUND_PLAYBACK_STATE_PLAYING = 1,
    VEK_SOUND_PLAYBACK_STATE_PAUSED = 2,
    VEK_SOUND_PLAYBACK_STATE_STOPPED = 3,
};

// Target channel to channel, handed to the playback creations.
typedef HashMap<AudioChannelTypeEnum, AudioChannelTypeEnum> AudioChannelMap;

// A state change of a sound source: (context, playback id, sound-source id).
typedef void (*SoundEventCallback)(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                   uint32_t p_soundSourceID);
// A queued buffer played out: (context, playback id, sound-source id, the
// device sound that was queued, the user data pushed with it).
typedef void (*QueueBufferCallback)(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                    uint32_t p_soundSourceID, IDeviceSound* p_deviceSound, void* p_userData);

}  // namespace vek

#endif
