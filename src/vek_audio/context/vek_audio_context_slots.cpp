/*
 * Keeps the audio rendering slots, which group playbacks and scale their volume and pitch. A slot
 * starts empty, is filled by createPlayback, and is changed by storing the new factor in it and
 * then passing the change on to its playbacks. Deleting a slot takes it out of
 * m_audioRenderingSlots before its playbacks are worked through, so that no new playback can join
 * it meanwhile. The setters gather what they need from the slot first and act on that list
 * afterwards.
 */
#include "vek_audio/context/vek_audio_context.h"

namespace vek {

namespace {

// A playback of a slot and the value a slot update sends on.
struct SlotsPlaybackValue {
    uint32_t m_soundPlaybackID;
    // The playback's own volume, without the slot's factor.
    float m_value;
};

// A source of a slot's playback and the pitch it gets.
struct SlotsSourcePitch {
    uint32_t m_soundPlaybackID;
    uint32_t m_soundSourceID;
    // Already the product of playback pitch and slot pitch, ready for the device.
    float m_pitch;
};

}  // namespace

uint32_t AudioContext::createAudioRenderingSlot(float p_volume, float p_pitch)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    AudioRenderingSlot* slot = new AudioRenderingSlot();
    slot->m_volume = p_volume;
    slot->m_pitch = p_pitch;
    uint32_t slotID = 0;
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        // Choosing the id and inserting the slot share one lock, otherwise two threads could pick
        // the same id. 0 means that none is free, and the caller gets it as the failure value.
        slotID = vek_nextAudioContextID(m_lastAudioRenderingSlotID, m_audioRenderingSlots);
        if (slotID != 0) {
            m_audioRenderingSlots.insert(slotID, slot);
        }
    }
    if (slotID == 0) {
        delete slot;
        VEK_LOG_WARN("Every audio rendering slot id is in use");
    }
    return slotID;
}

// SLOT_ABSENT means the id was not in the map, SLOT_KEPT that the device refused a source and the
// slot was put back, SLOT_DELETED that the slot and its records are gone. With p_stop a refusal
// ends the call; without it the refusal is logged and the deletion goes on.
AudioContext::SlotDeletion AudioContext::deleteSlot(uint32_t p_audioRenderingSlotID, bool_t p_stop,
                                                    const char* p_function)
{
    AudioRenderingSlot* slot = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
        if (it == m_audioRenderingSlots.end()) {
            return SLOT_ABSENT;
        }
        VEK_ASSERT(it->m_second != NULL);
        slot = it->m_second;
        m_audioRenderingSlots.remove(it);
    }
    // Out of the map the slot and its map are this call's alone; its
    // playbacks stay reachable through m_soundPlaybacks until they leave it.
    // A playback whose sources are gone leaves the slot too, and a refusal
    // drops the sources already deleted, so that a second try meets only
    // sources the device still has.
    PlaybackSourceList sources;
    while (!slot->m_soundPlaybacks.isEmpty()) {
        auto it = slot->m_soundPlaybacks.begin();
        const uint32_t playbackID = it->m_first;
        SoundPlayback* playback = it->m_second;
        VEK_ASSERT(playback != NULL);
        sources.clear();
        {
            // The record can still be found through m_soundPlaybacks, so its source list is copied
            // under the lock and the device is then called without it.
            std::lock_guard<std::mutex> lock(m_playbacksMutex);
            for (size_t index = 0; index < playback->m_soundSources.getSize(); ++index) {
                sources.pushBack(playback->m_soundSources.m_data[index]);
            }
        }
        // Without a device the sources are skipped and just the records are deleted.
        for (size_t index = 0; index < sources.getSize() && m_device != nullptr; ++index) {
            if (!m_device->deleteSoundSource(sources[index].soundSourceID)) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                        "Unable to delete sound playback id:%d with sound source id:%d", playbackID,
                        sources[index].soundSourceID);
                if (p_stop) {
                    // Both steps share one lock so that the slot returns together with the
                    // shortened list. With three sources and a refusal at index 1, the source at
                    // index 0 is dropped and two remain for the next try.
                    std::lock_guard<std::mutex> lock(m_playbacksMutex);
                    playback->m_soundSources.erase(0, index, 0);
                    m_audioRenderingSlots.insert(p_audioRenderingSlotID, slot);
                    return SLOT_KEPT;
                }
            }
        }
        {
            // This must come before the delete: soundEventCallback and queueBufferCallback look
            // records up in this map under the lock and could otherwise reach freed memory.
            std::lock_guard<std::mutex> lock(m_playbacksMutex);
            m_soundPlaybacks.remove(playbackID);
        }
        slot->m_soundPlaybacks.remove(it);
        delete playback;
    }
    delete slot;
    return SLOT_DELETED;
}

bool_t AudioContext::deleteAudioRenderingSlot(uint32_t p_audioRenderingSlotID)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    // A refusal has already been logged in deleteSlot, so a warning is added here just for the
    // absent slot. Both cases return 0.
    const SlotDeletion deletion = deleteSlot(p_audioRenderingSlotID, 1, __PRETTY_FUNCTION__);
    if (deletion == SLOT_ABSENT) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", p_audioRenderingSlotID);
    }
    return deletion == SLOT_DELETED;
}

float AudioContext::getAudioRenderingVolume(uint32_t p_audioRenderingSlotID) const
{
    // Stays 0 if the slot is not found, so an unknown id reads the same as a slot with volume 0.
    float volume = 0.0f;
    useSlot(p_audioRenderingSlotID, __PRETTY_FUNCTION__,
            [&](AudioRenderingSlot* p_slot) { volume = p_slot->m_volume; });
    return volume;
}

float AudioContext::getAudioRenderingPitch(uint32_t p_audioRenderingSlotID) const
{
    float pitch = 0.0f;
    useSlot(p_audioRenderingSlotID, __PRETTY_FUNCTION__, [&](AudioRenderingSlot* p_slot) { pitch = p_slot->m_pitch; });
    return pitch;
}

bool_t AudioContext::setAudioRenderingVolume(uint32_t p_audioRenderingSlotID, float p_volume)
{
    AudioContextInlineList<SlotsPlaybackValue, 64> playbacks;
    if (!useSlot(p_audioRenderingSlotID, __PRETTY_FUNCTION__, [&](AudioRenderingSlot* p_slot) {
            p_slot->m_volume = p_volume;
            for (auto playback = p_slot->m_soundPlaybacks.begin(); playback != p_slot->m_soundPlaybacks.end();
                 ++playback) {
                playbacks.pushBack(SlotsPlaybackValue{playback->m_first, playback->m_second->m_volume});
            }
        })) {
        return 0;
    }
    IAudioContext* self = this;
    for (size_t index = 0; index < playbacks.getSize(); ++index) {
        // The slot already has its new volume here. The playback's own volume is set again
        // unchanged: a playback at 0.5 is sent 0.5, not a product with p_volume.
        const SlotsPlaybackValue& playback = playbacks[index];
        if (!self->setSoundPlaybackVolume(playback.m_soundPlaybackID, playback.m_value)) {
            // A playback deleted meanwhile (on the event thread) is no failure.
            std::lock_guard<std::mutex> lock(m_playbacksMutex);
            if (m_soundPlaybacks.contains(playback.m_soundPlaybackID)) {
                return 0;
            }
        }
    }
    return 1;
}

bool_t AudioContext::setAudioRenderingPitch(uint32_t p_audioRenderingSlotID, float p_pitch)
{
    AudioContextInlineList<SlotsSourcePitch, 64> sources;
    if (!useSlot(p_audioRenderingSlotID, __PRETTY_FUNCTION__, [&](AudioRenderingSlot* p_slot) {
            p_slot->m_pitch = p_pitch;
            for (auto playback = p_slot->m_soundPlaybacks.begin(); playback != p_slot->m_soundPlaybacks.end();
                 ++playback) {
                const Array<PlaybackSoundSource>& owned = playback->m_second->m_soundSources;
                for (size_t index = 0; index < owned.getSize(); ++index) {
                    // Computed from the stored playback pitch and not from the last product, so
                    // repeated changes do not pile up: a playback at 1.5 gets 3.0 for a slot pitch
                    // of 2.0 and 1.5 again for 1.0.
                    sources.pushBack(SlotsSourcePitch{playback->m_first, owned.m_data[index].soundSourceID,
                                                      playback->m_second->m_pitch * p_pitch});
                }
            }
        })) {
        return 0;
    }
    for (size_t index = 0; index < sources.getSize(); ++index) {
        const SlotsSourcePitch& source = sources[index];
        VEK_ASSERT(m_device != NULL);
        // The first refusal ends the update, with the new pitch stored in the slot and set on the
        // sources before this one.
        if (!m_device->setSoundSourcePitch(source.m_soundSourceID, source.m_pitch)) {
            VEK_LOG_WARN("Unable to set pitch for sound playback id:%d with sound source id:%d",
                         source.m_soundPlaybackID, source.m_soundSourceID);
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
