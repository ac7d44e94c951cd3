/*
 * Controls sound playbacks that already exist: play, stop, pause, seek, volume, pitch, loop,
 * panning and the 3D properties. An operation passes the guard, copies the playback's record under
 * the mutex, and then works on that copy with the mutex released, because a device call made under
 * it could deadlock with a device report. Setters send the value to the playback's sources. State,
 * cursor, loop and the 3D properties are read back from the first source, while volume, pitch and
 * panning are read from the record, since the sources only receive those after they are combined
 * with other factors.
 */
#include "vek_audio/context/vek_audio_context.h"

#include "vek_common/audio/vek_audio_panning.h"

namespace vek {

// Passes an update that changes nothing, so the lookup, the locking and the warning stay in the
// one template in the header.
bool_t AudioContext::copyPlayback(uint32_t p_soundPlaybackID, SoundPlaybackCopy& p_copy,
                                  const char* p_function) const
{
    return copyPlayback(p_soundPlaybackID, p_copy, p_function, [](SoundPlayback&) {});
}

// Looks the playback up again instead of keeping a pointer from the earlier copy, as another
// thread may have deleted it while the device was working. An absent playback is passed over
// without a warning, because the device work itself has succeeded.
void AudioContext::storePlaybackState(uint32_t p_soundPlaybackID, SoundPlaybackStateEnum p_state) const
{
    std::lock_guard<std::mutex> lock(m_playbacksMutex);
    auto it = m_soundPlaybacks.find(p_soundPlaybackID);
    if (it != m_soundPlaybacks.end()) {
        it->m_second->m_state = p_state;
    }
}

// Shared path of play, stop, pause, rewind and seek. It locks twice, once to copy the record and
// once to store the state, with the device calls in between. If a source refuses, the answer is 0
// and the recorded state stays as it was.
bool_t AudioContext::controlPlayback(uint32_t p_soundPlaybackID, const char* p_function, const char* p_refusal,
                                     bool_t (*p_apply)(IAudioDevice*, uint32_t, uint64_t), uint64_t p_cursor,
                                     bool_t p_keepState, SoundPlaybackStateEnum p_state)
{
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, p_function)) {
        return 0;
    }
    // Read without the mutex, which does not guard m_device: setDevice refuses to replace the
    // device while the context is initialised.
    IAudioDevice* device = m_device;
    if (!vek_applyToPlaybackSources(playback, p_soundPlaybackID, p_function, p_refusal,
                                    [&](uint32_t p_sourceID) { return p_apply(device, p_sourceID, p_cursor); })) {
        return 0;
    }
    // The state is stored only after the sources have accepted, so the record does not announce a
    // state that the device refused.
    if (!p_keepState) {
        storePlaybackState(p_soundPlaybackID, p_state);
    }
    return 1;
}

// Each control operation: the device operation per source, the state it
// leaves, the warning at a refusal.
#define VEK_AUDIO_CONTEXT_CONTROL_OPERATIONS(X)                                                                        \
    X(playSoundPlayback, playSoundSource, PLAYING, "Unable to play sound playback id:%d with sound source id:%d")      \
    X(stopSoundPlayback, stopSoundSource, STOPPED, "Unable to stop sound playback id:%d with sound source id:%d")      \
    X(pauseSoundPlayback, pauseSoundSource, PAUSED, "Unable to pause sound playback id:%d with sound source id:%d")    \
    X(rewindSoundPlayback, rewindSoundSource, INITIAL, "Unable to seek sound playback id:%d with sound source id:%d")

// The lambda captures nothing, which lets it convert to the plain function pointer that
// controlPlayback takes; the device arrives as an argument instead. The cursor is unused here and
// passed as 0. The state name is pasted onto its prefix, so PAUSED becomes
// VEK_SOUND_PLAYBACK_STATE_PAUSED. Since __PRETTY_FUNCTION__ stands in the generated method,
// warnings carry the name of the operation that was called.
#define VEK_AUDIO_CONTEXT_CONTROL(p_name, p_deviceOperation, p_state, p_refusal)                                       \
    bool_t AudioContext::p_name(uint32_t p_soundPlaybackID)                                                            \
    {                                                                                                                  \
        VEK_AUDIO_CONTEXT_GUARD(0);                                                                                    \
        return controlPlayback(p_soundPlaybackID, __PRETTY_FUNCTION__, p_refusal,                                      \
                               [](IAudioDevice* p_device, uint32_t p_sourceID, uint64_t) {                             \
                                   return p_device->p_deviceOperation(p_sourceID);                                     \
                               },                                                                                      \
                               0, 0, VEK_SOUND_PLAYBACK_STATE_##p_state);                                              \
    }
VEK_AUDIO_CONTEXT_CONTROL_OPERATIONS(VEK_AUDIO_CONTEXT_CONTROL)
#undef VEK_AUDIO_CONTEXT_CONTROL
#undef VEK_AUDIO_CONTEXT_CONTROL_OPERATIONS

bool_t AudioContext::seekSoundPlayback(uint32_t p_soundPlaybackID, uint64_t p_cursor)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    // Moving the cursor does not change whether the sound plays, so p_keepState is 1 and the
    // INITIAL passed last is never stored. A playback recorded as PLAYING is still PLAYING after a
    // seek, whereas a rewind records INITIAL.
    return controlPlayback(
        p_soundPlaybackID, __PRETTY_FUNCTION__, "Unable to seek sound playback id:%d with sound source id:%d",
        [](IAudioDevice* p_device, uint32_t p_sourceID, uint64_t p_to) {
            return p_device->seekSoundSource(p_sourceID, p_to);
        },
        p_cursor, 1, VEK_SOUND_PLAYBACK_STATE_INITIAL);
}

// Asks the device and not the record's m_state, which changes only when a control operation stores
// it. A sound that has run to its end can thus be told from one still playing, as far as the
// device reports it.
SoundPlaybackStateEnum AudioContext::getSoundPlaybackState(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(VEK_SOUND_PLAYBACK_STATE_INITIAL);
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) || playback.m_soundSources.isEmpty()) {
        return VEK_SOUND_PLAYBACK_STATE_INITIAL;
    }
    // The first source answers for the whole playback, as the control operations are applied to
    // all of its sources alike.
    const uint32_t state = m_device->getSoundSourceState(playback.m_soundSources[0].soundSourceID);
    // The device answers with a plain number, so it is checked before the cast: anything above
    // STOPPED is reported as INITIAL and no value outside that range reaches the caller.
    return state <= VEK_SOUND_PLAYBACK_STATE_STOPPED ? static_cast<SoundPlaybackStateEnum>(state)
                                                     : VEK_SOUND_PLAYBACK_STATE_INITIAL;
}

// The position comes from the first source. A result of 0 can also mean an uninitialised context,
// an unknown playback or one without sources, so it does not prove that the sound is at its start.
uint64_t AudioContext::getSoundPlaybackCursor(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) || playback.m_soundSources.isEmpty()) {
        return 0;
    }
    return m_device->getSoundSourceCursor(playback.m_soundSources[0].soundSourceID);
}

// Works out each source's volume as playback volume times slot volume times panning gain. With a
// playback at 0.5, a slot at 0.8 and a panning gain of 0.5, the source gets 0.5 * 0.8 * 0.5 = 0.2;
// for a listener playback the last factor is 1 and it gets 0.4. Both the volume and the panning
// setter end here, so changing one keeps the other in effect.
bool_t AudioContext::applyPlaybackGains(uint32_t p_soundPlaybackID, const SoundPlaybackCopy& p_copy,
                                        const char* p_function)
{
    // Without its slot the playback has no slot volume to multiply by, so nothing is sent to the
    // device.
    if (!p_copy.m_slotFound) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find audio rendering slot id:%d",
                p_copy.m_audioRenderingSlotID);
        return 0;
    }
    const float volume = p_copy.m_volume * p_copy.m_slotVolume;
    // The sources come in order: index names the one being set.
    size_t index = 0;
    return vek_applyToPlaybackSources(
        p_copy, p_soundPlaybackID, p_function, "Unable to set volume in sound playback id:%d with sound source id:%d",
        [&](uint32_t p_sourceID) {
            // The callback is given only the source id, so the channel is found by position. This
            // needs exactly one call per source in list order; a skipped or repeated call would
            // give later sources another one's channel.
            const AudioChannelTypeEnum channel = p_copy.m_soundSources[index++].channel;
            float gain = 1.0f;
            // Panning is a field of the device-speaker record only, so a listener playback keeps a
            // gain of 1.
            if (!p_copy.m_isForListener) {
                // A playback directed at one speaker is panned by that speaker for all its
                // sources, whatever channel each source renders. Only with NONE does the source's
                // own channel decide.
                const AudioChannelTypeEnum speaker =
                    p_copy.m_speakerChannel != VEK_AUDIO_CHANNEL_TYPE_NONE ? p_copy.m_speakerChannel : channel;
                gain = vek_getGainFromPanning(p_copy.m_panning, speaker);
            }
            return m_device->setSoundSourceVolume(p_sourceID, volume * gain);
        });
}

float AudioContext::getSoundPlaybackVolume(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(0.0f);
    SoundPlaybackCopy playback;
    return copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) ? playback.m_volume : 0.0f;
}

bool_t AudioContext::setSoundPlaybackVolume(uint32_t p_soundPlaybackID, float p_volume)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    // The record is changed and copied under one lock, so the copy already holds the new volume
    // together with the slot volume of that moment. The record keeps the new value even if the
    // slot is missing or a source refuses afterwards.
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__,
                      [&](SoundPlayback& p_record) { p_record.m_volume = p_volume; })) {
        return 0;
    }
    return applyPlaybackGains(p_soundPlaybackID, playback, __PRETTY_FUNCTION__);
}

// As with the volume, the slot's factor is left out of the answer.
float AudioContext::getSoundPlaybackPitch(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(0.0f);
    SoundPlaybackCopy playback;
    return copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) ? playback.m_pitch : 0.0f;
}

bool_t AudioContext::setSoundPlaybackPitch(uint32_t p_soundPlaybackID, float p_pitch)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__,
                      [&](SoundPlayback& p_record) { p_record.m_pitch = p_pitch; })) {
        return 0;
    }
    if (!playback.m_slotFound) {
        VEK_LOG_WARN("Unable to find audio rendering slot id:%d", playback.m_audioRenderingSlotID);
        return 0;
    }
    // Pitches multiply: 1.5 on the playback and 2.0 on the slot send 3.0 to each source.
    const float pitch = p_pitch * playback.m_slotPitch;
    return vek_applyToPlaybackSources(playback, p_soundPlaybackID, __PRETTY_FUNCTION__,
                                      "Unable to get pitch in sound playback id:%d with sound source id:%d",
                                      [&](uint32_t p_sourceID) {
                                          return m_device->setSoundSourcePitch(p_sourceID, pitch);
                                      });
}

bool_t AudioContext::getSoundPlaybackLoop(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) || playback.m_soundSources.isEmpty()) {
        return 0;
    }
    // The setter gives all sources the same flag, so the first one can answer for them.
    return m_device->getSoundSourceLoop(playback.m_soundSources[0].soundSourceID);
}

bool_t AudioContext::setSoundPlaybackLoop(uint32_t p_soundPlaybackID, bool_t p_loop)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The flag goes to the device alone and is not written to the record here, which is why the
    // getter has to ask a source.
    return vek_applyToPlaybackSources(playback, p_soundPlaybackID, __PRETTY_FUNCTION__,
                                      "Unable to set loop in sound playback id:%d with sound source id:%d",
                                      [&](uint32_t p_sourceID) {
                                          return m_device->setSoundSourceLoop(p_sourceID, p_loop);
                                      });
}

// The panning has to come from the record, because the device only ever receives it as part of a
// source's volume. The zero vector is also the answer for a failure, so it does not tell a missing
// playback from one whose panning is zero.
Vector3<float> AudioContext::getSoundPlaybackPanning(uint32_t p_soundPlaybackID) const
{
    VEK_AUDIO_CONTEXT_GUARD(Vector3<float>(0.0f, 0.0f, 0.0f));
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__)) {
        return Vector3<float>(0.0f, 0.0f, 0.0f);
    }
    if (playback.m_isForListener) {
        VEK_LOG_WARN("Unable to get panning in sound playback id:%d for listener", p_soundPlaybackID);
        return Vector3<float>(0.0f, 0.0f, 0.0f);
    }
    return playback.m_panning;
}

bool_t AudioContext::setSoundPlaybackPanning(uint32_t p_soundPlaybackID, const Vector3<float>& p_panning)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackCopy playback;
    // The kind is tested before the cast, as only a device-speaker record has m_panning and
    // casting a listener record would write outside its fields. The listener case is refused
    // below, once the mutex is released, so that no logging happens under it.
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__, [&](SoundPlayback& p_record) {
            if (!p_record.isForListener()) {
                static_cast<SoundPlaybackForDeviceSpeakers&>(p_record).m_panning = p_panning;
            }
        })) {
        return 0;
    }
    if (playback.m_isForListener) {
        VEK_LOG_WARN("Unable to set panning in sound playback id:%d for listener", p_soundPlaybackID);
        return 0;
    }
    // There is no panning call on the device, so the new value takes effect by sending every
    // source its recomputed volume.
    return applyPlaybackGains(p_soundPlaybackID, playback, __PRETTY_FUNCTION__);
}

// The 3D properties of listener playbacks: value type, setter parameter,
// name, the setter's warning for a device-speaker playback and its warning
// at a refused source.
#define VEK_AUDIO_CONTEXT_3D_PROPERTIES(X)                                                                             \
    X(Vector3<float>, const Vector3<float>&, Position,                                                                 \
      "Unable to set position in sound playback id:%d for device speakers",                                            \
      "Unable to set position in sound playback id:%d with sound source id:%d")                                        \
    X(Vector3<float>, const Vector3<float>&, Velocity,                                                                 \
      "Unable to set speed in sound playback id:%d for device speakers",                                               \
      "Unable to set speed in sound playback id:%d with sound source id:%d")                                           \
    X(Vector3<float>, const Vector3<float>&, Direction,                                                                \
      "Unable to set speed in sound playback id:%d for device speakers",                                               \
      "Unable to set direction in sound playback id:%d with sound source id:%d")                                       \
    X(float, float, InnerRadius, "Unable to set inner radius in sound playback id:%d for device speakers",             \
      "Unable to set inner radius in sound playback id:%d with sound source id:%d")                                    \
    X(float, float, OuterRadius, "Unable to set outer radius in sound playback id:%d for device speakers",             \
      "Unable to set outer radius in sound playback id:%d with sound source id:%d")                                    \
    X(float, float, InnerConeAngle, "Unable to set inner cone angle in sound playback id:%d for device speakers",      \
      "Unable to set inner cone angle in sound playback id:%d with sound source id:%d")                                \
    X(float, float, OuterConeAngle, "Unable to set outer cone angle in sound playback id:%d for device speakers",      \
      "Unable to set outer cone angle in sound playback id:%d with sound source id:%d")                                \
    X(float, float, RolloffFactor, "Unable to set rolloff factor in sound playback id:%d for device speakers",         \
      "Unable to set rolloff factor in sound playback id:%d with sound source id:%d")                                  \
    X(float, float, MinGain, "Unable to set min gain in sound playback id:%d for device speakers",                     \
      "Unable to set min gain in sound playback id:%d with sound source id:%d")                                        \
    X(float, float, MaxGain, "Unable to set max gain in sound playback id:%d for device speakers",                     \
      "Unable to max gain in sound playback id:%d with sound source id:%d")

// The getter reads the first source whatever the kind; the setter refuses
// device-speaker playbacks.
#define VEK_AUDIO_CONTEXT_3D_PROPERTY(p_type, p_parameter, p_name, p_wrongKind, p_refusal)                             \
    p_type AudioContext::getSoundPlayback##p_name(uint32_t p_soundPlaybackID) const                                    \
    {                                                                                                                  \
        VEK_AUDIO_CONTEXT_GUARD(p_type());                                                                             \
        SoundPlaybackCopy playback;                                                                                    \
        if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__) || playback.m_soundSources.isEmpty()) {    \
            return p_type();                                                                                           \
        }                                                                                                              \
        return m_device->getSoundSource##p_name(playback.m_soundSources[0].soundSourceID);                             \
    }                                                                                                                  \
    bool_t AudioContext::setSoundPlayback##p_name(uint32_t p_soundPlaybackID, p_parameter p_value)                     \
    {                                                                                                                  \
        VEK_AUDIO_CONTEXT_GUARD(0);                                                                                    \
        SoundPlaybackCopy playback;                                                                                    \
        if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__)) {                                         \
            return 0;                                                                                                  \
        }                                                                                                              \
        if (!playback.m_isForListener) {                                                                               \
            VEK_LOG_WARN(p_wrongKind, p_soundPlaybackID);                                                              \
            return 0;                                                                                                  \
        }                                                                                                              \
        return vek_applyToPlaybackSources(playback, p_soundPlaybackID, __PRETTY_FUNCTION__, p_refusal,                 \
                                          [&](uint32_t p_sourceID) {                                                   \
                                              return m_device->setSoundSource##p_name(p_sourceID, p_value);            \
                                          });                                                                          \
    }
// Generates ten getter and setter pairs. The property name is pasted into both sides, so MinGain
// gives getSoundPlaybackMinGain, which calls getSoundSourceMinGain on the device. The values live
// in the device only: a setter copies the record just to learn the playback's kind and its
// sources. No ranges are checked here, nor that an inner radius or angle stays below the outer
// one. A new property needs one line in the list, the matching device operations and its
// declarations in the interface.
VEK_AUDIO_CONTEXT_3D_PROPERTIES(VEK_AUDIO_CONTEXT_3D_PROPERTY)
#undef VEK_AUDIO_CONTEXT_3D_PROPERTY
#undef VEK_AUDIO_CONTEXT_3D_PROPERTIES

}  // namespace vek
