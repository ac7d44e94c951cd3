// A rendering slot and the sound playbacks it owns: plain records of the
// audio context.
#ifndef VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_H
#define VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_H

#include "vek_audio/containers/vek_audio_containers.h"
#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_i_device_sound.h"

#include <cstdint>

namespace vek {

// One playback: its sources on the device and the values the context
// combines with its slot's. Deleting it releases its device sound.
class SoundPlayback {
public:
    SoundPlayback();
    ~SoundPlayback();
    SoundPlayback(const SoundPlayback&) = delete;
    SoundPlayback& operator=(const SoundPlayback&) = delete;

    uint32_t m_audioRenderingSlotID;
    IDeviceSound* m_deviceSound;  // one reference; null for streams
    float m_volume;
    float m_pitch;
    SoundPlaybackStateEnum m_state;
    SoundEventCallback m_soundEventCallback;
    QueueBufferCallback m_queueBufferCallback;
    Array<PlaybackSoundSource> m_soundSources;  // in creation order
    bool_t m_isStream;
};

// A mixing unit: its volume and pitch scale every playback it owns.
// Destroying it deletes its playbacks (not their device sources).
class AudioRenderingSlot {
public:
    AudioRenderingSlot();
    ~AudioRenderingSlot();
    AudioRenderingSlot(const AudioRenderingSlot&) = delete;
    AudioRenderingSlot& operator=(const AudioRenderingSlot&) = delete;

    float m_volume;
    float m_pitch;
    HashMap<unsigned int, SoundPlayback*> m_soundPlaybacks;
};

}  // namespace vek

#endif
