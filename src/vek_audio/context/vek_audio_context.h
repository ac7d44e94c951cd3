// The audio module's audio context: drives its device through rendering
// slots and sound playbacks addressed by identifiers.
#ifndef VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_H
#define VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_H

#include "vek_audio/context/vek_audio_context_ids.h"
#include "vek_audio/context/vek_sound_playback.h"
#include "vek_audio/context/vek_sound_playback_copy.h"
#include "vek_audio/context/vek_sound_playback_request.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_w_object.h"

#include <mutex>

// In an AudioContext operation: warns and returns p_failure while not
// initialised; an initialised context must have a device.
#define VEK_AUDIO_CONTEXT_GUARD(p_failure)                                     \
    do {                                                                       \
        if (!m_initialized) {                                                  \
            VEK_LOG_WARN("This audio context has not been initialized yet"); \
            return p_failure;                                                  \
        }                                                                      \
        VEK_ASSERT(m_device != NULL);                                          \
    } while (0)

namespace vek {

class AudioContext : public WObject, public virtual IAudioContext {
public:
    AudioContext();
    ~AudioContext() override;
    AudioContext(const AudioContext&) = delete;
    AudioContext& operator=(const AudioContext&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The device reports through these on its event thread, holding the
    // reporting source's lock.
    static void soundEventCallback(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                   uint32_t p_soundSourceID);
    static void queueBufferCallback(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                    uint32_t p_soundSourceID, IDeviceSound* p_deviceSound, void* p_userData);

private:
    enum SlotDeletion { SLOT_DELETED, SLOT_ABSENT, SLOT_KEPT };

    // Takes the slot out of m_audioRenderingSlots, deletes the device sources
    // of its playbacks (each playback leaves m_soundPlaybacks once its
    // sources are gone) and destroys it. A refusal is warned under
    // p_function; with p_stop the slot then goes back and SLOT_KEPT is the
    // answer, otherwise the work goes on.
    SlotDeletion deleteSlot(uint32_t p_audioRenderingSlotID, bool_t p_stop, const char* p_function);

    // The creations' shared work; warnings go under p_function.
    uint32_t createPlayback(const SoundPlaybackRequest& p_request, const char* p_function);
    // The implementation behind a device report's context argument (an
    // outer object too); a null context, source 0 or another class end the
    // process.
    static AudioContext* reportedAudioContext(IAudioContext* p_audioContext, uint32_t p_soundSourceID);
    static bool_t setRequestDeviceSound(SoundPlaybackRequest& p_request, IDeviceSound* p_deviceSound,
                                        uint64_t p_cursor, bool_t p_loop, SoundEventCallback p_callback,
                                        const char* p_function);
    // Deletes p_sources in order; the first refusal is warned and ends it.
    bool_t deletePlaybackSources(uint32_t p_soundPlaybackID, const PlaybackSourceList& p_sources,
                                 const char* p_function);

    // Under the mutex: finds the playback, lets p_update change its record
    // and copies it. An absent playback is warned under p_function.
    template <typename Update>
    bool_t copyPlayback(uint32_t p_soundPlaybackID, SoundPlaybackCopy& p_copy, const char* p_function,
                        Update p_update) const;
    bool_t copyPlayback(uint32_t p_soundPlaybackID, SoundPlaybackCopy& p_copy, const char* p_function) const;
    // Under the mutex: p_use(slot) on the slot. An absent slot is warned
    // under p_function and answers false.
    template <typename Use>
    bool_t useSlot(uint32_t p_audioRenderingSlotID, const char* p_function, Use p_use) const;
    // Stores m_state when the playback still exists.
    void storePlaybackState(uint32_t p_soundPlaybackID, SoundPlaybackStateEnum p_state) const;

    // Applies p_apply(device, source, p_cursor) to each source; when all
    // succeed, stores p_state unless p_keepState.
    bool_t controlPlayback(uint32_t p_soundPlaybackID, const char* p_function, const char* p_refusal,
                           bool_t (*p_apply)(IAudioDevice*, uint32_t, uint64_t), uint64_t p_cursor,
                           bool_t p_keepState, SoundPlaybackStateEnum p_state);
    // Sends each source the gain of p_copy's volume, slot volume and panning.
    bool_t applyPlaybackGains(uint32_t p_soundPlaybackID, const SoundPlaybackCopy& p_copy, const char* p_function);

    // The outermost object, registered with the device for the callbacks.
    IAudioContext* getOuterAudioContext();

    bool_t m_initialized;
    // Guards the slots and their maps, volumes and pitches, m_soundPlaybacks,
    // both counters and every field of the playback records. It is never held
    // across a call into the device or the program: the device calls back
    // holding a source lock that its operations also take. Operations copy
    // what they need under it, then call the device; a record is reached only
    // through the maps under it, so another thread may delete it meanwhile.
    mutable std::mutex m_playbacksMutex;
    HashMap<unsigned int, AudioRenderingSlot*> m_audioRenderingSlots;  // owned
    HashMap<unsigned int, SoundPlayback*> m_soundPlaybacks;            // index; slots own them
    uint32_t m_lastAudioRenderingSlotID;
    uint32_t m_lastSoundPlaybackID;
    IAudioDevice* m_device;  // one reference
    AudioContextReserved* m_reservedAudioContext;
};

template <typename Use>
bool_t AudioContext::useSlot(uint32_t p_audioRenderingSlotID, const char* p_function, Use p_use) const
{
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        auto it = m_audioRenderingSlots.find(p_audioRenderingSlotID);
        if (it != m_audioRenderingSlots.end()) {
            VEK_ASSERT(it->m_second != NULL);
            p_use(it->m_second);
            return 1;
        }
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find audio rendering slot id:%d",
            p_audioRenderingSlotID);
    return 0;
}

template <typename Update>
bool_t AudioContext::copyPlayback(uint32_t p_soundPlaybackID, SoundPlaybackCopy& p_copy, const char* p_function,
                                  Update p_update) const
{
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        auto it = m_soundPlaybacks.find(p_soundPlaybackID);
        if (it != m_soundPlaybacks.end()) {
            VEK_ASSERT(it->m_second != NULL);
            p_update(*it->m_second);
            auto it2 = m_audioRenderingSlots.find(it->m_second->m_audioRenderingSlotID);
            const AudioRenderingSlot* slot = nullptr;
            if (it2 != m_audioRenderingSlots.end()) {
                VEK_ASSERT(it2->m_second != NULL);
                slot = it2->m_second;
            }
            vek_copySoundPlayback(*it->m_second, slot, p_copy);
            return 1;
        }
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find sound playback id:%d", p_soundPlaybackID);
    return 0;
}

}  // namespace vek

#endif
