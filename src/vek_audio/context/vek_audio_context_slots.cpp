#include "vek_audio/context/vek_audio_context.h"

namespace vek {

uint32_t AudioContext::createAudioRenderingSlot(float p_volume, float p_pitch)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    const uint32_t slotID = vek_nextAudioContextID(m_lastAudioRenderingSlotID, m_audioRenderingSlots);
    if (slotID == 0) {
        VEK_LOG_WARN("Every audio rendering slot id is in use");
        return 0;
    }
    AudioRenderingSlot* slot = new AudioRenderingSlot();
    slot->m_volume = p_volume;
    slot->m_pitch = p_pitch;
    m_audioRenderingSlots.insert(slotID, slot);
    return slotID;
}

bool_t AudioContext::deleteAudioRenderingSlot(uint32_t p_audioRenderingSlotID)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
    if (it == m_audioRenderingSlots.end()) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
        return 0;
    }
    VEK_ASSERT(it->m_second != NULL);
    AudioRenderingSlot* slot = it->m_second;
    if (!deleteSlotSources(slot, 1, 1)) {
        return 0;
    }
    m_audioRenderingSlots.remove(it);
    delete slot;
    return 1;
}

float AudioContext::getAudioRenderingVolume(uint32_t p_audioRenderingSlotID) const
{
    auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
    if (it == m_audioRenderingSlots.end()) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
        return 0.0f;
    }
    VEK_ASSERT(it->m_second != NULL);
    return it->m_second->m_volume;
}

float AudioContext::getAudioRenderingPitch(uint32_t p_audioRenderingSlotID) const
{
    auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
    if (it == m_audioRenderingSlots.end()) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
        return 0.0f;
    }
    VEK_ASSERT(it->m_second != NULL);
    return it->m_second->m_pitch;
}

bool_t AudioContext::setAudioRenderingVolume(uint32_t p_audioRenderingSlotID, float p_volume)
{
    auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
    if (it == m_audioRenderingSlots.end()) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
        return 0;
    }
    VEK_ASSERT(it->m_second != NULL);
    AudioRenderingSlot* slot = it->m_second;
    slot->m_volume = p_volume;
    IAudioContext* self = this;
    for (auto playback = slot->m_soundPlaybacks.begin(); playback != slot->m_soundPlaybacks.end(); ++playback) {
        if (!self->setSoundPlaybackVolume(playback->m_first, playback->m_second->m_volume)) {
            return 0;
        }
    }
    return 1;
}

bool_t AudioContext::setAudioRenderingPitch(uint32_t p_audioRenderingSlotID, float p_pitch)
{
    auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
    if (it == m_audioRenderingSlots.end()) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
        return 0;
    }
    VEK_ASSERT(it->m_second != NULL);
    AudioRenderingSlot* slot = it->m_second;
    slot->m_pitch = p_pitch;
    for (auto playback = slot->m_soundPlaybacks.begin(); playback != slot->m_soundPlaybacks.end(); ++playback) {
        Array<PlaybackSoundSource>& sources = playback->m_second->m_soundSources;
        for (size_t index = 0; index < sources.getSize(); ++index) {
            const uint32_t sourceID = sources.getData()[index].soundSourceID;
            VEK_ASSERT(m_device != NULL);
            if (!m_device->setSoundSourcePitch(sourceID, playback->m_second->m_pitch * p_pitch)) {
                VEK_LOG_WARN("Unable to set pitch for sound playback id:%d with sound source id:%d", playback->m_first,
                             sourceID);
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace vek
