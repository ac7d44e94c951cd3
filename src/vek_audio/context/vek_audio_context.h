// The audio module's audio context: drives its device through rendering
// slots and sound playbacks addressed by identifiers. Takes no lock.
#ifndef VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_H
#define VEK_AUDIO_CONTEXT_VEK_AUDIO_CONTEXT_H

#include "vek_audio/context/vek_audio_context_ids.h"
#include "vek_audio/context/vek_sound_playback.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_w_object.h"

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

private:
    // Deletes the device sources of every playback of p_slot; at a refusal
    // warns and, when p_stop, returns false. With p_unindex the playbacks
    // whose sources are all gone leave m_soundPlaybacks.
    bool_t deleteSlotSources(AudioRenderingSlot* p_slot, bool_t p_stop, bool_t p_unindex);

    bool_t m_initialized;
    HashMap<unsigned int, AudioRenderingSlot*> m_audioRenderingSlots;  // owned
    HashMap<unsigned int, SoundPlayback*> m_soundPlaybacks;            // index; slots own them
    uint32_t m_lastAudioRenderingSlotID;
    uint32_t m_lastSoundPlaybackID;
    IAudioDevice* m_device;  // one reference
    AudioContextReserved* m_reservedAudioContext;
};

}  // namespace vek

#endif
