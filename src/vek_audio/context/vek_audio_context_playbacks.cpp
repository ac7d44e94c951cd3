/*
 * Creates and deletes sound playbacks, where a playback is a record that owns one device sound
 * source per mapped channel. The creation calls fill a request and hand it to createPlayback,
 * which picks an id, has the device make the sources, enters the record into m_soundPlaybacks and
 * its slot's map, and starts the sources last. Deletion runs out of both maps first, then through
 * the device sources, then to the record. m_playbacksMutex guards the maps and is not held during
 * device calls here, so a slot found before such calls is looked up again after them.
 */
#include "vek_audio/context/vek_audio_context.h"

#include "vek_common/audio/vek_audio_channel_mapping.h"
#include "vek_common/audio/vek_audio_panning.h"

namespace vek {

// Sources are created with this interface as the context of their reports, so a program that wraps
// this object gets its own outer interface back in its callbacks. dynamic_cast gives null for a
// null or unrelated top-level interface, and then this object stands for itself.
IAudioContext* AudioContext::getOuterAudioContext()
{
    IAudioContext* outer = dynamic_cast<IAudioContext*>(getTopLevelInterface());
    return outer != nullptr ? outer : this;
}

// Works through the list in order and gives up at the first source the device refuses: with three
// sources and a refusal of the second, the first is deleted and the third is not tried. An empty
// list counts as success. The caller's name comes in as p_function so that the warning names the
// public call.
bool_t AudioContext::deletePlaybackSources(uint32_t p_soundPlaybackID, const PlaybackSourceList& p_sources,
                                           const char* p_function)
{
    for (size_t index = 0; index < p_sources.getSize(); ++index) {
        if (!m_device->deleteSoundSource(p_sources[index].soundSourceID)) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                    "Unable to delete sound playback id:%d with sound source id:%d", p_soundPlaybackID,
                    p_sources[index].soundSourceID);
            return 0;
        }
    }
    return 1;
}

uint32_t AudioContext::createPlayback(const SoundPlaybackRequest& p_request, const char* p_function)
{
    // Panning decides the kind of playback. A request without it is placed relative to the
    // listener, and its position, velocity and direction must then be non-null because they are
    // dereferenced below.
    const bool_t forListener = p_request.m_panning == nullptr;
    float slotVolume = 0.0f;
    float slotPitch = 0.0f;
    uint32_t playbackID = 0;
    {
        std::unique_lock<std::mutex> lock(m_playbacksMutex);
        auto it2 = m_audioRenderingSlots.find(p_request.m_audioRenderingSlotID);
        if (it2 == m_audioRenderingSlots.end()) {
            lock.unlock();
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find audio rendering slot id:%d",
                    p_request.m_audioRenderingSlotID);
            return 0;
        }
        VEK_ASSERT(it2->m_second != NULL);
        // The slot's factors are copied under the lock, since the slot may be deleted once the
        // lock is released.
        slotVolume = it2->m_second->m_volume;
        slotPitch = it2->m_second->m_pitch;
        // The id is chosen here but enters the map only after the sources exist, so the insert
        // further down has to check that it is still free.
        playbackID = vek_nextAudioContextID(m_lastSoundPlaybackID, m_soundPlaybacks);
    }
    if (playbackID == 0) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Every sound playback id is in use");
        return 0;
    }

    // Nobody else reaches the record before it enters the maps.
    SoundPlayback* playback = nullptr;
    if (forListener) {
        playback = new SoundPlaybackForListener();
    } else {
        SoundPlaybackForDeviceSpeakers* speakers = new SoundPlaybackForDeviceSpeakers();
        speakers->m_panning = *p_request.m_panning;
        speakers->m_speakerChannel = p_request.m_speakerChannel;
        playback = speakers;
    }
    // The record keeps the request's own volume and pitch without the slot's factors, so that a
    // later change of the slot can be worked out from them again.
    playback->m_audioRenderingSlotID = p_request.m_audioRenderingSlotID;
    playback->m_volume = p_request.m_volume;
    playback->m_pitch = p_request.m_pitch;
    playback->m_isStream = p_request.m_isStream;
    playback->m_soundEventCallback = p_request.m_soundEventCallback;
    playback->m_queueBufferCallback = p_request.m_queueBufferCallback;
    // A stream request has no device sound, as its sounds are pushed in later. Otherwise the
    // record takes a reference of its own.
    if (p_request.m_deviceSound != nullptr) {
        p_request.m_deviceSound->addRef();
        playback->m_deviceSound = p_request.m_deviceSound;
    }

    List<AudioChannelTypeEnum> channels;
    // One source is created for each channel this puts into the list. An empty list gives a
    // playback without sources, which is entered into the maps but not marked as playing.
    vek_mapTargetChannelToSourceChannel(p_request.m_targetChannel, p_request.m_model, channels);
    IAudioContext* outer = getOuterAudioContext();
    // Streams report no state changes; other playbacks through their first source.
    SoundEventCallback firstCallback = p_request.m_isStream ? nullptr : &AudioContext::soundEventCallback;
    PlaybackSourceList sources;
    for (auto channel = channels.begin(); channel != channels.end(); ++channel) {
        // The list is empty only on the first pass. Of two channels the first source gets the
        // callback and the second gets none, otherwise one change would reach the program twice.
        const SoundEventCallback callback = sources.isEmpty() ? firstCallback : nullptr;
        // Playback and slot factors multiply: a pitch of 1.5 in a slot with pitch 2.0 gives 3.0,
        // and a volume of 0.5 in a slot with volume 0.8 gives a gain of 0.4 before panning.
        const float pitch = p_request.m_pitch * slotPitch;
        uint32_t sourceID = 0;
        if (forListener) {
            sourceID = m_device->createSoundSourceForListener(
                p_request.m_deviceSound, p_request.m_volume * slotVolume, pitch, p_request.m_cursor, p_request.m_loop,
                *channel, *p_request.m_position, *p_request.m_velocity, *p_request.m_direction,
                p_request.m_innerRadius, p_request.m_outerRadius, p_request.m_innerConeAngle,
                p_request.m_outerConeAngle, p_request.m_rolloffFactor, p_request.m_minGain, p_request.m_maxGain,
                callback, outer, playbackID);
        } else {
            // A speaker named in the request takes the output of all mapped channels. With
            // VEK_AUDIO_CHANNEL_TYPE_NONE a channel goes to the speaker of its own type. The
            // panning gain follows the speaker, not the source channel.
            const AudioChannelTypeEnum speaker =
                p_request.m_speakerChannel != VEK_AUDIO_CHANNEL_TYPE_NONE ? p_request.m_speakerChannel : *channel;
            const float gain =
                p_request.m_volume * slotVolume * vek_getGainFromPanning(*p_request.m_panning, speaker);
            sourceID = m_device->createSoundSourceForDeviceSpeaker(p_request.m_deviceSound, gain, pitch,
                                                                   p_request.m_cursor, p_request.m_loop, *channel,
                                                                   speaker, callback, outer, playbackID);
        }
        // Source id 0 means failure. The sources from earlier passes are deleted as well; if that
        // fails it has logged its own warning, so the one here is left out.
        if (sourceID == 0) {
            const bool_t undone = deletePlaybackSources(playbackID, sources, p_function);
            delete playback;
            if (undone) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to create sound source for listener");
            }
            return 0;
        }
        // Two lists are kept because another call may delete the record as soon as it is in the
        // maps; the play loop at the end reads the local one.
        sources.pushBack(PlaybackSoundSource{sourceID, *channel});
        playback->m_soundSources.pushBack(PlaybackSoundSource{sourceID, *channel});
    }

    // The record enters the maps before any source plays, so that a report of
    // a short sound already finds it.
    bool_t inserted = 0;
    {
        std::lock_guard<std::mutex> lock(m_playbacksMutex);
        // The lock was released while the sources were made, so the first iterator may point to a
        // slot that is gone.
        auto it2 = m_audioRenderingSlots.find(p_request.m_audioRenderingSlotID);
        if (it2 != m_audioRenderingSlots.end()) {
            VEK_ASSERT(it2->m_second != NULL);
            // The state is set while no report can find the record yet, so a state written by a
            // quick event is not overwritten with PLAYING.
            if (p_request.m_play && !sources.isEmpty()) {
                playback->m_state = VEK_SOUND_PLAYBACK_STATE_PLAYING;
            }
            // If this insert fails the slot's map stays untouched, which keeps the two maps in
            // step.
            inserted = m_soundPlaybacks.insert(playbackID, playback);
            if (inserted) {
                it2->m_second->m_soundPlaybacks.insert(playbackID, playback);
            }
        }
    }
    if (!inserted) {
        // The slot was deleted meanwhile (or the id was taken after a wrap).
        deletePlaybackSources(playbackID, sources, p_function);
        delete playback;
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find audio rendering slot id:%d",
                p_request.m_audioRenderingSlotID);
        return 0;
    }
    // Sources start without the lock, because soundEventCallback takes the same mutex when a
    // source reports.
    if (p_request.m_play) {
        for (size_t index = 0; index < sources.getSize(); ++index) {
            m_device->playSoundSource(sources[index].soundSourceID);
        }
    }
    return playbackID;
}

// The device sound's checks of the two creations of a device sound's
// playback; p_request takes the device sound, the model of its sound and the
// values only these creations have.
bool_t AudioContext::setRequestDeviceSound(SoundPlaybackRequest& p_request, IDeviceSound* p_deviceSound,
                                           uint64_t p_cursor, bool_t p_loop, SoundEventCallback p_callback,
                                           const char* p_function)
{
    if (p_deviceSound == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Device sound is NULL. Unable to create sound playback");
        return 0;
    }
    const ISound* sound = p_deviceSound->getSound(0);
    if (sound == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                "System resource associated to device sound is NULL. Unable to create sound playback");
        return 0;
    }
    // The fields are written after both checks, so a refused request stays unchanged.
    p_request.m_deviceSound = p_deviceSound;
    p_request.m_model = sound->getModel();
    p_request.m_cursor = p_cursor;
    p_request.m_loop = p_loop;
    p_request.m_soundEventCallback = p_callback;
    return 1;
}

uint32_t AudioContext::createSoundPlaybackForDeviceSpeakers(
    uint32_t p_audioRenderingSlotID, IDeviceSound* p_deviceSound, float p_volume, float p_pitch, bool_t p_play,
    uint64_t p_cursor, bool_t p_loop, const Vector3<float>& p_panning, AudioChannelTypeEnum p_targetChannel,
    AudioChannelTypeEnum p_speakerChannel, const AudioChannelMap*, SoundEventCallback p_callback)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackRequest request = {};
    if (!setRequestDeviceSound(request, p_deviceSound, p_cursor, p_loop, p_callback, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // This has to follow setRequestDeviceSound, because request.m_model is filled in there.
    vek_setSoundPlaybackRequest(request, p_audioRenderingSlotID, request.m_model, p_targetChannel, p_volume, p_pitch,
                                p_play);
    // The request only borrows the caller's vector; createPlayback copies it into the record.
    request.m_panning = &p_panning;
    request.m_speakerChannel = p_speakerChannel;
    return createPlayback(request, __PRETTY_FUNCTION__);
}

uint32_t AudioContext::createSoundPlaybackForListener(
    uint32_t p_audioRenderingSlotID, IDeviceSound* p_deviceSound, float p_volume, float p_pitch, bool_t p_play,
    uint64_t p_cursor, bool_t p_loop, AudioChannelTypeEnum p_targetChannel, const Vector3<float>& p_position,
    const Vector3<float>& p_velocity, const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius,
    float p_innerConeAngle, float p_outerConeAngle, float p_rolloffFactor, float p_minGain, float p_maxGain,
    SoundEventCallback p_callback)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackRequest request = {};
    if (!setRequestDeviceSound(request, p_deviceSound, p_cursor, p_loop, p_callback, __PRETTY_FUNCTION__)) {
        return 0;
    }
    vek_setSoundPlaybackRequest(request, p_audioRenderingSlotID, request.m_model, p_targetChannel, p_volume, p_pitch,
                                p_play);
    vek_setSoundPlaybackRequestPlace(request, p_position, p_velocity, p_direction, p_innerRadius, p_outerRadius,
                                     p_innerConeAngle, p_outerConeAngle, p_rolloffFactor, p_minGain, p_maxGain);
    return createPlayback(request, __PRETTY_FUNCTION__);
}

// A result of 0 can mean an unknown id, a slot that is no longer in the map, or a source the
// device refused. In the last case the record has been deleted all the same and the id is no
// longer known.
bool_t AudioContext::deleteSoundPlayback(uint32_t p_soundPlaybackID)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlayback* playback = nullptr;
    uint32_t slotID = 0;
    {
        // A unique_lock lets the failure paths release the mutex before they log.
        std::unique_lock<std::mutex> lock(m_playbacksMutex);
        auto it = m_soundPlaybacks.find(p_soundPlaybackID);
        if (it == m_soundPlaybacks.end()) {
            lock.unlock();
            VEK_LOG_WARN("Unable to find sound playback id:%d", p_soundPlaybackID);
            return 0;
        }
        VEK_ASSERT(it->m_second != NULL);
        playback = it->m_second;
        slotID = playback->m_audioRenderingSlotID;
        // deleteSlot takes a slot out of the map first and then deletes its playbacks itself. A
        // playback whose slot is missing here is therefore left alone, since deleting it too would
        // free the record twice.
        auto it2 = m_audioRenderingSlots.find(slotID);
        if (it2 == m_audioRenderingSlots.end()) {
            lock.unlock();
            VEK_LOG_WARN("Unable to find audio rendering slot id:%d related to sound playback id:%d", slotID,
                         p_soundPlaybackID);
            return 0;
        }
        VEK_ASSERT(it2->m_second != NULL);
        it2->m_second->m_soundPlaybacks.remove(p_soundPlaybackID);
        m_soundPlaybacks.remove(it);
    }
    // Out of the maps the record is this call's alone.
    PlaybackSourceList sources;
    for (size_t index = 0; index < playback->m_soundSources.getSize(); ++index) {
        sources.pushBack(playback->m_soundSources.m_data[index]);
    }
    const bool_t deleted = deletePlaybackSources(p_soundPlaybackID, sources, __PRETTY_FUNCTION__);
    delete playback;
    return deleted;
}

}  // namespace vek
