// The device's buffer queues: pushing a device sound's buffer onto a source
// and starting the sources of a queue.
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"
#include "vek_lib_openAL/sources/vek_scoped_lock.h"
#include "vek_lib_openAL/sources/vek_sound_source.h"

namespace vek {

// Finds the source, checks the sound, picks the channel's buffer and hands it to the source. A
// refusal before queueBuffer leaves the source's queue untouched.
bool_t OpenALAudioDevice::pushBackSoundInSourceQueue(uint32_t p_soundSourceID, IDeviceSound* p_sound,
                                                     AudioChannelTypeEnum p_soundChannel,
                                                     QueueBufferCallback p_callback, void* p_userData)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    // The reference keeps the source alive until this returns, even if another thread deletes it
    // by ID meanwhile.
    SoundSourceReference source = findSoundSource(p_soundSourceID);
    if (!source) {
        VEK_LOG_WARN("Unable to find soundSourceID:%u", p_soundSourceID);
        return 0;
    }
    // Needed before the ownership check, which lets null pass.
    if (p_sound == nullptr) {
        VEK_LOG_WARN("Device sound is NULL. Cannot push back in source queue");
        return 0;
    }
    if (!isOwnDeviceSoundOrWarn(p_sound, __PRETTY_FUNCTION__, "Cannot push back in source queue")) {
        return 0;
    }
    VEK_ASSERT(p_sound->findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID));
    // The cast rests on the ownership check: this device makes its device sounds as OpenALSound
    // only.
    const OpenALSound* sound = vek_classObjectOf<OpenALSound>(p_sound);
    VEK_ASSERT(sound != NULL);
    ALuint buffer = 0;
    if (!sound->getALBufferFromChannel(p_soundChannel, buffer)) {
        VEK_LOG_WARN("Unable to get OpenAL buffer from sound channel:%s(%d)",
                     vek_getAudioChannelTypeName(p_soundChannel), static_cast<int>(p_soundChannel));
        return 0;
    }
    if (!source->queueBuffer(buffer, p_sound, p_callback, p_userData)) {
        VEK_LOG_WARN("OpenAL refused the buffer of sound channel:%s(%d) on soundSourceID:%u",
                     vek_getAudioChannelTypeName(p_soundChannel), static_cast<int>(p_soundChannel), p_soundSourceID);
        return 0;
    }
    return 1;
}

// Sources started before an unknown ID keep playing: for 3, 9, 5 with 9 unknown, 3 is started, 5
// is not reached and the result is 0. An empty array succeeds.
bool_t OpenALAudioDevice::playSoundsInSourceQueue(Array<unsigned int> p_soundSourceIDs)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__)) {
        return 0;
    }
    const unsigned int* ids = p_soundSourceIDs.getData();
    for (size_t index = 0; index < p_soundSourceIDs.getSize(); ++index) {
        SoundSourceReference soundSource = findSoundSource(ids[index]);
        if (!soundSource) {
            VEK_LOG_WARN("Unable to find soundSourceID:%u", ids[index]);
            return 0;
        }
        // The state is left to the state-change event.
        ScopedLock<RecursiveMutex> lock(soundSource->m_mutex);
        // OpenAL is asked directly instead of using the cached state. A source already playing is
        // skipped because alSourcePlay would restart it from the beginning.
        ALint state = 0;
        alGetSourcei(soundSource->m_alSource, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            alSourcePlay(soundSource->m_alSource);
            // Noted under the same lock as the query and the start, so a thread that takes the
            // source's mutex sees them as one step.
            soundSource->noteQueueStarted();
        }
    }
    return 1;
}

}  // namespace vek
