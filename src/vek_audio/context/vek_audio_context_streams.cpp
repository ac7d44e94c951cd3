/*
 * Creates playback streams, feeds sounds into them, and receives the device's reports about
 * sources. A stream goes through createPlayback like other playbacks but without a device sound;
 * pushBackSoundInPlaybackStream queues sounds on its sources later. The device is given the two
 * static callbacks in place of the program's own functions: they find the record by playback id
 * under m_playbacksMutex, copy what they need, release the lock and then call the program. A
 * report for a playback that has left the map is dropped.
 */
#include "vek_audio/context/vek_audio_context.h"

namespace vek {

uint32_t AudioContext::createSoundPlaybackStreamForDeviceSpeakers(
    uint32_t p_audioRenderingSlotID, float p_volume, float p_pitch, bool_t p_play, const Vector3<float>& p_panning,
    AudioModelEnum p_model, AudioChannelTypeEnum p_targetChannel, AudioChannelTypeEnum p_speakerChannel,
    const AudioChannelMap*, QueueBufferCallback p_callback)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackRequest request = {};
    // The model comes from the caller because there is no sound yet to read it from; it helps
    // decide which channels get a source.
    vek_setSoundPlaybackRequest(request, p_audioRenderingSlotID, p_model, p_targetChannel, p_volume, p_pitch, p_play);
    request.m_isStream = 1;
    // Kept in the record. The device gets queueBufferCallback with a pushed sound, and that
    // function calls this one.
    request.m_queueBufferCallback = p_callback;
    request.m_panning = &p_panning;
    request.m_speakerChannel = p_speakerChannel;
    return createPlayback(request, __PRETTY_FUNCTION__);
}

uint32_t AudioContext::createSoundPlaybackStreamForListener(
    uint32_t p_audioRenderingSlotID, float p_volume, float p_pitch, bool_t p_play, AudioModelEnum p_model,
    AudioChannelTypeEnum p_targetChannel, const Vector3<float>& p_position, const Vector3<float>& p_velocity,
    const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius, float p_innerConeAngle,
    float p_outerConeAngle, float p_rolloffFactor, float p_minGain, float p_maxGain, QueueBufferCallback p_callback)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    SoundPlaybackRequest request = {};
    vek_setSoundPlaybackRequest(request, p_audioRenderingSlotID, p_model, p_targetChannel, p_volume, p_pitch, p_play);
    request.m_isStream = 1;
    request.m_queueBufferCallback = p_callback;
    // No panning is set on this path, which makes createPlayback take its listener branch.
    vek_setSoundPlaybackRequestPlace(request, p_position, p_velocity, p_direction, p_innerRadius, p_outerRadius,
                                     p_innerConeAngle, p_outerConeAngle, p_rolloffFactor, p_minGain, p_maxGain);
    return createPlayback(request, __PRETTY_FUNCTION__);
}

bool_t AudioContext::pushBackSoundInPlaybackStream(uint32_t p_soundPlaybackID, IDeviceSound* p_deviceSound,
                                                   void* p_userData)
{
    VEK_AUDIO_CONTEXT_GUARD(0);
    if (p_deviceSound == nullptr) {
        VEK_LOG_WARN("Device sound is NULL. Unable to create sound playback");
        return 0;
    }
    // The device is called with a copy, so the record itself may change or be deleted meanwhile.
    SoundPlaybackCopy playback;
    if (!copyPlayback(p_soundPlaybackID, playback, __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!playback.m_isStream) {
        VEK_LOG_WARN("Playback id:%d is not an audio stream", p_soundPlaybackID);
        return 0;
    }
    AudioContextInlineList<unsigned int, 8> restart;
    for (size_t index = 0; index < playback.m_soundSources.getSize(); ++index) {
        const PlaybackSoundSource& source = playback.m_soundSources[index];
        // Just the first source reports, so that a sound queued on two channels gives the program
        // one call and not two.
        const QueueBufferCallback callback = index == 0 ? &AudioContext::queueBufferCallback : nullptr;
        if (!m_device->pushBackSoundInSourceQueue(source.soundSourceID, p_deviceSound, source.channel, callback,
                                                  p_userData)) {
            VEK_LOG_WARN("Unable to push back sound in playback id:%d dealing with sound source id:%d",
                         p_soundPlaybackID, source.soundSourceID);
            return 0;
        }
        if (playback.m_state == VEK_SOUND_PLAYBACK_STATE_PLAYING) {
            restart.pushBack(source.soundSourceID);
        }
    }
    // Streams are created without soundEventCallback, so no report takes them out of PLAYING when
    // their queue runs dry. The sources are therefore told to play again after a push, in one call
    // and not before they have all received the new sound.
    if (playback.m_state == VEK_SOUND_PLAYBACK_STATE_PLAYING) {
        Array<unsigned int> sourceIDs;
        sourceIDs.attachExternal(restart.getData(), restart.getSize());
        if (!m_device->playSoundsInSourceQueue(sourceIDs)) {
            VEK_LOG_WARN("Unable to play %u sound sources", static_cast<unsigned int>(restart.getSize()));
            return 0;
        }
    }
    return 1;
}

// A report carries the outer interface the source was created with, which may belong to an object
// that wraps this one. Querying for the class GUID leads back to the AudioContext that holds the
// maps.
AudioContext* AudioContext::reportedAudioContext(IAudioContext* p_audioContext, uint32_t p_soundSourceID)
{
    VEK_ASSERT(p_audioContext != NULL);
    VEK_ASSERT(p_soundSourceID != 0);
    AudioContext* slotAudioContext =
        dynamic_cast<AudioContext*>(p_audioContext->queryInterfaceObject(AudioContext::getClassGUIDOf(), nullptr));
    VEK_ASSERT(slotAudioContext != NULL);
    return slotAudioContext;
}

void AudioContext::soundEventCallback(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                      uint32_t p_soundSourceID)
{
    AudioContext* slotAudioContext = reportedAudioContext(p_audioContext, p_soundSourceID);
    SoundEventCallback callback = nullptr;
    uint32_t slotID = 0;
    {
        std::lock_guard<std::mutex> lock(slotAudioContext->m_playbacksMutex);
        // This first lookup drops late reports before the device is asked about a source that may
        // already be deleted.
        auto it = slotAudioContext->m_soundPlaybacks.find(p_soundPlaybackID);
        if (it == slotAudioContext->m_soundPlaybacks.end()) {
            return;
        }
        VEK_ASSERT(it->m_second != NULL);
    }
    // The device is asked without the lock, so the record has to be looked up again below; the
    // iterator from the first lookup may no longer be valid.
    const uint32_t state = slotAudioContext->m_device->getSoundSourceState(p_soundSourceID);
    {
        std::lock_guard<std::mutex> lock(slotAudioContext->m_playbacksMutex);
        auto it = slotAudioContext->m_soundPlaybacks.find(p_soundPlaybackID);
        if (it == slotAudioContext->m_soundPlaybacks.end()) {
            return;
        }
        SoundPlayback* playback = it->m_second;
        // A number above VEK_SOUND_PLAYBACK_STATE_STOPPED is not stored and the old state stays,
        // but the program is still called.
        if (state <= VEK_SOUND_PLAYBACK_STATE_STOPPED) {
            playback->m_state = static_cast<SoundPlaybackStateEnum>(state);
        }
        // Copied out so that the program's function runs without the mutex. It may call
        // deleteSoundPlayback, which locks the same mutex, and a std::mutex must not be locked
        // twice by one thread.
        callback = playback->m_soundEventCallback;
        slotID = playback->m_audioRenderingSlotID;
    }
    // The program's function may delete the playback: nothing of it is used
    // after this call.
    if (callback != nullptr) {
        callback(p_audioContext, slotID, p_soundPlaybackID);
    }
}

// Passes the report on and leaves the playback's state as it is. One lookup is enough here, since
// no device call comes between finding the record and copying from it.
void AudioContext::queueBufferCallback(IAudioContext* p_audioContext, uint32_t p_soundPlaybackID,
                                       uint32_t p_soundSourceID, IDeviceSound* p_deviceSound, void* p_userData)
{
    AudioContext* slotAudioContext = reportedAudioContext(p_audioContext, p_soundSourceID);
    QueueBufferCallback callback = nullptr;
    uint32_t slotID = 0;
    {
        std::lock_guard<std::mutex> lock(slotAudioContext->m_playbacksMutex);
        auto it = slotAudioContext->m_soundPlaybacks.find(p_soundPlaybackID);
        if (it == slotAudioContext->m_soundPlaybacks.end()) {
            return;
        }
        VEK_ASSERT(it->m_second != NULL);
        callback = it->m_second->m_queueBufferCallback;
        slotID = it->m_second->m_audioRenderingSlotID;
    }
    if (callback != nullptr) {
        // The program gets the interface that came with the report and not slotAudioContext, so a
        // wrapping object stays the one it deals with.
        callback(p_audioContext, slotID, p_soundPlaybackID, p_deviceSound, p_userData);
    }
}

}  // namespace vek
