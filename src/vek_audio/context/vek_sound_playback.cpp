/*
 * Gives playback and slot records their neutral starting values and undoes their ownership: a slot
 * deletes its playbacks through the virtual destructor, and that in turn releases each device
 * sound.
 */
#include "vek_audio/context/vek_sound_playback.h"

#include "vek_common/base/vek_log.h"

namespace vek {

SoundPlayback::SoundPlayback()
    : m_audioRenderingSlotID(0),
      m_deviceSound(nullptr),
      m_volume(0.0f),
      m_pitch(0.0f),
      m_state(VEK_SOUND_PLAYBACK_STATE_INITIAL),
      m_soundEventCallback(nullptr),
      m_queueBufferCallback(nullptr),
      m_isStream(0)
{
}

SoundPlayback::~SoundPlayback()
{
    if (m_deviceSound != nullptr) {
        m_deviceSound->release();
    }
}

SoundPlaybackForDeviceSpeakers::SoundPlaybackForDeviceSpeakers()
    : m_panning(0.0f, 0.0f, 0.0f), m_speakerChannel(VEK_AUDIO_CHANNEL_TYPE_NONE)
{
}

// The answer decides the downcast in vek_copySoundPlayback, so a class answering 0 must derive
// from this one.
bool_t SoundPlaybackForDeviceSpeakers::isForListener() const
{
    return 0;
}

bool_t SoundPlaybackForListener::isForListener() const
{
    return 1;
}

AudioRenderingSlot::AudioRenderingSlot() : m_volume(0.0f), m_pitch(0.0f)
{
}

AudioRenderingSlot::~AudioRenderingSlot()
{
    // The map's pointers dangle after this loop; only the map's own destruction may follow.
    for (auto it = m_soundPlaybacks.begin(); it != m_soundPlaybacks.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        delete it->m_second;
    }
}

}  // namespace vek
