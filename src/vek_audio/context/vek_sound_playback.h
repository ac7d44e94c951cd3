// A rendering slot and the sound playbacks it owns: plain records of the
// audio context.
#ifndef VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_H
#define VEK_AUDIO_CONTEXT_VEK_SOUND_PLAYBACK_H

#include "vek_audio/containers/vek_audio_containers.h"
#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace vek {

// One playback: its sources on the device and the values the context
// combines with its slot's. Deleting it releases its device sound, never
// its device sources.
class SoundPlayback {
public:
    SoundPlayback();
    virtual ~SoundPlayback();
    SoundPlayback(const SoundPlayback&) = delete;
    SoundPlayback& operator=(const SoundPlayback&) = delete;

    virtual bool_t isForListener() const = 0;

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

// Sources on the device's speakers, weighted by a panning.
class SoundPlaybackForDeviceSpeakers : public SoundPlayback {
public:
    SoundPlaybackForDeviceSpeakers();
    bool_t isForListener() const override;

    Vector3<float> m_panning;  // x: left (negative) to right
    // The speaker every source plays on; NONE: each on its own channel's.
    // The device keeps the same per source: the gains need not ask it.
    AudioChannelTypeEnum m_speakerChannel;
};

// Sources placed in the listener's space; the device keeps their 3D values.
class SoundPlaybackForListener : public SoundPlayback {
public:
    bool_t isForListener() const override;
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
