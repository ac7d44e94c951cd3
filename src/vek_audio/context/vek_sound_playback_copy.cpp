/*
 * Flattens a playback record and its slot's factors into one plain copy, field by field, so that
 * nothing in the copy depends on the slot staying alive.
 */
#include "vek_audio/context/vek_sound_playback_copy.h"

namespace vek {

void vek_copySoundPlayback(const SoundPlayback& p_playback, const AudioRenderingSlot* p_slot,
                           SoundPlaybackCopy& p_copy)
{
    p_copy.m_isForListener = p_playback.isForListener();
    p_copy.m_isStream = p_playback.m_isStream;
    p_copy.m_audioRenderingSlotID = p_playback.m_audioRenderingSlotID;
    p_copy.m_volume = p_playback.m_volume;
    p_copy.m_pitch = p_playback.m_pitch;
    if (p_copy.m_isForListener) {
        p_copy.m_panning = Vector3<float>(0.0f, 0.0f, 0.0f);
        p_copy.m_speakerChannel = VEK_AUDIO_CHANNEL_TYPE_NONE;
    } else {
        // Needs no runtime check as long as only speaker playbacks answer 0 to isForListener.
        const SoundPlaybackForDeviceSpeakers& speakers = static_cast<const SoundPlaybackForDeviceSpeakers&>(p_playback);
        p_copy.m_panning = speakers.m_panning;
        p_copy.m_speakerChannel = speakers.m_speakerChannel;
    }
    p_copy.m_state = p_playback.m_state;
    p_copy.m_soundEventCallback = p_playback.m_soundEventCallback;
    p_copy.m_queueBufferCallback = p_playback.m_queueBufferCallback;
    // A reused p_copy would otherwise keep its earlier sources in front of these.
    p_copy.m_soundSources.clear();
    const PlaybackSoundSource* sources = p_playback.m_soundSources.m_data;
    for (size_t index = 0; index < p_playback.m_soundSources.getSize(); ++index) {
        p_copy.m_soundSources.pushBack(sources[index]);
    }
    // Tells a missing slot from one whose volume and pitch really are zero, since both give 0.0f
    // below.
    p_copy.m_slotFound = p_slot != nullptr;
    p_copy.m_slotVolume = p_slot != nullptr ? p_slot->m_volume : 0.0f;
    p_copy.m_slotPitch = p_slot != nullptr ? p_slot->m_pitch : 0.0f;
}

}  // namespace vek
