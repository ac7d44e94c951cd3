// The device's sound sources: creation of both kinds, deletion, control,
// state, cursor and properties.
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_audio_panning.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"
#include "vek_lib_openAL/sources/vek_scoped_lock.h"
#include "vek_lib_openAL/sources/vek_sound_source.h"

#include <vector>

namespace vek {

namespace {

// A cursor in microseconds as OpenAL's seconds.
ALfloat vek_openALSourcesSeconds(uint64_t p_cursor)
{
    // Divides as double, so that the only rounding to float is that of the result: 1500000 becomes
    // 1.5.
    return static_cast<ALfloat>(static_cast<double>(p_cursor) / 1000000.0);
}

void vek_openALSourcesSendVector(ALuint p_source, ALenum p_name, const Vector3<float>& p_vector)
{
    // Copied into an array because alSourcefv reads three consecutive floats; this way nothing
    // depends on how Vector3 lays out its members.
    const ALfloat values[3] = {p_vector.x, p_vector.y, p_vector.z};
    alSourcefv(p_source, p_name, values);
}

// The three overloads let the property macro at the end pick the OpenAL call by the type of the
// member it sends.
void vek_openALSourcesSend(ALuint p_source, ALenum p_name, float p_value)
{
    alSourcef(p_source, p_name, p_value);
}

void vek_openALSourcesSend(ALuint p_source, ALenum p_name, bool_t p_value)
{
    alSourcei(p_source, p_name, p_value ? 1 : 0);
}

void vek_openALSourcesSend(ALuint p_source, ALenum p_name, const Vector3<float>& p_value)
{
    vek_openALSourcesSendVector(p_source, p_name, p_value);
}

// p_source as the kind K, null when it is of the other kind (or null).
template <class K>
K* vek_openALSourcesAs(SoundSource* p_source);

// Lets the property macro treat the properties common to both kinds like the others; a null source
// stays null.
template <>
SoundSource* vek_openALSourcesAs<SoundSource>(SoundSource* p_source)
{
    return p_source;
}

// The static_cast is valid only because isForListener is asked first: a wrong kind gives null
// instead of a pointer to members the object does not have.
template <>
SoundSourceForListener* vek_openALSourcesAs<SoundSourceForListener>(SoundSource* p_source)
{
    return p_source != nullptr && p_source->isForListener() ? static_cast<SoundSourceForListener*>(p_source)
                                                            : nullptr;
}

template <>
SoundSourceForDeviceSpeaker* vek_openALSourcesAs<SoundSourceForDeviceSpeaker>(SoundSource* p_source)
{
    return p_source != nullptr && !p_source->isForListener() ? static_cast<SoundSourceForDeviceSpeaker*>(p_source)
                                                             : nullptr;
}

// Expects a non-null sound that has passed isOwnDeviceSoundOrWarn; the class GUID is then
// asserted, not reported as an ordinary failure.
OpenALSound* vek_openALSourcesSound(IDeviceSound* p_sound, const char* p_signature)
{
    if (!p_sound->findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID)) {
        vek_assertionFailed(VEK_MODULE_NAME, p_signature, "p_sound->findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID)");
    }
    OpenALSound* sound = const_cast<OpenALSound*>(vek_classObjectOf<OpenALSound>(p_sound));
    VEK_ASSERT(sound != NULL);
    return sound;
}

}  // namespace

// The reference is made while the mutex is still held, so no other thread can take the source out
// of the map and release it between the lookup and the reference. An unknown ID gives an empty
// reference.
SoundSourceReference OpenALAudioDevice::findSoundSource(uint32_t p_soundSourceID) const
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    HashMap<unsigned int, SoundSource*>::const_iterator it = m_soundSources.find(p_soundSourceID);
    return SoundSourceReference(it != m_soundSources.end() ? it->m_second : nullptr);
}

// The entry for the public methods: an empty result covers both an uninitialized device, which is
// warned about under the caller's signature, and an ID that is not listed.
SoundSourceReference OpenALAudioDevice::findUsableSoundSource(uint32_t p_soundSourceID, const char* p_signature) const
{
    if (!isInitializedOrWarn(p_signature)) {
        return SoundSourceReference(nullptr);
    }
    return findSoundSource(p_soundSourceID);
}

// The lookup for OpenAL's events, which name a source by its OpenAL number and not by the device's
// ID. It does not ask whether the device is initialized.
SoundSourceReference OpenALAudioDevice::findSoundSourceByALSource(ALuint p_alSource) const
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    HashMap<unsigned int, SoundSource*>::const_iterator it = m_soundSourcesByALSource.find(p_alSource);
    return SoundSourceReference(it != m_soundSourcesByALSource.end() ? it->m_second : nullptr);
}

// Counts on from the last ID instead of reusing the lowest free one, so a deleted source's ID does
// not come back at once. The ID is not reserved in the map; listSoundSource checks it again.
uint32_t OpenALAudioDevice::drawSoundSourceID()
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    // Among this many candidates one is free.
    uint64_t candidates = m_soundSources.getSize() + 1;
    uint32_t id = m_lastSoundSourceID;
    do {
        ++id;
        // Zero is what the create methods return on failure, so it is skipped when the counter
        // wraps: after 4294967295 comes 0, which becomes 1.
        if (id == 0) {
            id = 1;
        }
    } while (m_soundSources.contains(id) && --candidates > 0);
    m_lastSoundSourceID = id;
    return id;
}

bool_t OpenALAudioDevice::isOwnDeviceSoundOrWarn(IDeviceSound* p_deviceSound, const char* p_signature,
                                                 const char* p_refusal)
{
    // A source may be created without a device sound, so null passes; prepareSoundSource then
    // attaches no buffer.
    if (p_deviceSound == nullptr) {
        return 1;
    }
    IAudioDevice* owner = p_deviceSound->getDevice(0);
    if (owner == nullptr || static_cast<IObject*>(owner) != getTopLevelInterface()) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Device sound has been created by a different audio device. %s",
                p_refusal);
        return 0;
    }
    return 1;
}

// Fills what both kinds share, makes the OpenAL source and attaches the buffer for p_soundChannel.
// On 0 the source has already been released, so the caller must not touch it again. No source
// mutex is needed, since the source is not in the maps yet.
uint32_t OpenALAudioDevice::prepareSoundSource(SoundSource* p_source, IDeviceSound* p_deviceSound, float p_volume,
                                               float p_pitch, bool_t p_loop, AudioChannelTypeEnum p_soundChannel,
                                               SoundEventCallback p_callback, IAudioContext* p_audioContext,
                                               uint32_t p_soundPlaybackID, const char* p_signature)
{
    const uint32_t id = drawSoundSourceID();
    p_source->attachDeviceSound(p_deviceSound);
    p_source->m_volume = p_volume;
    p_source->m_pitch = p_pitch;
    p_source->m_loop = p_loop;
    p_source->m_soundChannel = p_soundChannel;
    p_source->m_eventCallback = p_callback;
    p_source->m_audioContext = p_audioContext;
    p_source->m_id = id;
    p_source->m_playbackID = p_soundPlaybackID;
    p_source->generateALSource();
    if (p_deviceSound != nullptr) {
        OpenALSound* sound = vek_openALSourcesSound(p_deviceSound, p_signature);
        ALuint buffer = 0;
        // A device sound has its buffers by channel, and one source plays one of them. Without a
        // buffer for the channel the creation fails instead of leaving a silent source.
        if (!sound->getALBufferFromChannel(p_soundChannel, buffer)) {
            vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to get OpenAL buffer from sound channel:%s(%d)",
                    vek_getAudioChannelTypeName(p_soundChannel), static_cast<int>(p_soundChannel));
            p_source->release();
            return 0;
        }
        // OpenAL accepts a new AL_BUFFER only while a source is initial or stopped, which holds
        // here because it was just generated.
        alSourcei(p_source->m_alSource, AL_BUFFER, static_cast<ALint>(buffer));
    }
    return id;
}

// Puts the source into both maps or into neither, under one lock. When it is refused the source is
// released here, so the caller only returns 0.
bool_t OpenALAudioDevice::listSoundSource(SoundSource* p_source, const char* p_signature)
{
    bool_t listed = 0;
    {
        ScopedLock<RecursiveMutex> lock(m_mutex);
        if (!m_soundSources.contains(p_source->m_id) && !m_soundSourcesByALSource.contains(p_source->m_alSource)) {
            m_soundSources.insert(p_source->m_id, p_source);
            // With the reference from its creation the source now has two, one for each map;
            // whoever takes it out of the maps has to release it twice.
            p_source->addRef();
            m_soundSourcesByALSource.insert(p_source->m_alSource, p_source);
            listed = 1;
        }
    }
    if (!listed) {
        // Logged before the release below, which may destroy the source whose members are printed.
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Sound source ID:%u or OpenAL source:%u is already in use",
                p_source->m_id, static_cast<unsigned int>(p_source->m_alSource));
        p_source->release();
    }
    return listed;
}

// Places a source at the fixed spot of a speaker around the listener. The OpenAL properties are
// all set before the source is listed, so a thread that finds it by ID gets it complete.
uint32_t OpenALAudioDevice::createSoundSourceForDeviceSpeaker(IDeviceSound* p_deviceSound, float p_volume,
                                                              float p_pitch, uint64_t p_cursor, bool_t p_loop,
                                                              AudioChannelTypeEnum p_soundChannel,
                                                              AudioChannelTypeEnum p_speakerChannel,
                                                              SoundEventCallback p_callback,
                                                              IAudioContext* p_audioContext,
                                                              uint32_t p_soundPlaybackID)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__) ||
        !isOwnDeviceSoundOrWarn(p_deviceSound, __PRETTY_FUNCTION__, "Cannot create sound source")) {
        return 0;
    }
    // Done before the new source exists, so it concerns the sources already listed. It asks OpenAL
    // at most once in 5000000 ns, that is 5 ms, and may run their event callbacks on this thread.
    checkMissedSourceStopsOnCreation();
    SoundSourceForDeviceSpeaker* source = new SoundSourceForDeviceSpeaker();
    source->m_speakerChannel = p_speakerChannel;
    const uint32_t id = prepareSoundSource(source, p_deviceSound, p_volume, p_pitch, p_loop, p_soundChannel,
                                           p_callback, p_audioContext, p_soundPlaybackID, __PRETTY_FUNCTION__);
    if (id == 0) {
        return 0;
    }
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f};
    vek_getSpeakerPositionFromAudioChannel(p_speakerChannel, position, direction);
    const ALuint alSource = source->m_alSource;
    alSourcefv(alSource, AL_POSITION, position);
    vek_openALSourcesSendVector(alSource, AL_VELOCITY, Vector3<float>(0.0f, 0.0f, 0.0f));
    alSourcefv(alSource, AL_DIRECTION, direction);
    alSourcef(alSource, AL_GAIN, p_volume);
    alSourcef(alSource, AL_PITCH, p_pitch);
    // A cone of 360 degrees covers every direction, so the direction set above does not weaken the
    // sound.
    alSourcef(alSource, AL_CONE_INNER_ANGLE, 360.0f);
    alSourcef(alSource, AL_CONE_OUTER_ANGLE, 360.0f);
    alSourcei(alSource, AL_LOOPING, p_loop ? 1 : 0);
    // The source is not playing yet, so OpenAL keeps the offset and applies it at the next play.
    alSourcef(alSource, AL_SEC_OFFSET, vek_openALSourcesSeconds(p_cursor));
    // Makes the position relative to the listener: the speaker spot moves with the listener
    // instead of staying in the world.
    alSourcei(alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    return listSoundSource(source, __PRETTY_FUNCTION__) ? id : 0;
}

// Creates a source placed in the world, with its own distance and cone settings. The order is that
// of the speaker kind: fields, shared preparation, OpenAL properties, and the listing last.
uint32_t OpenALAudioDevice::createSoundSourceForListener(
    IDeviceSound* p_deviceSound, float p_volume, float p_pitch, uint64_t p_cursor, bool_t p_loop,
    AudioChannelTypeEnum p_soundChannel, const Vector3<float>& p_position, const Vector3<float>& p_velocity,
    const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius, float p_innerConeAngle,
    float p_outerConeAngle, float p_rolloffFactor, float p_minGain, float p_maxGain, SoundEventCallback p_callback,
    IAudioContext* p_audioContext, uint32_t p_soundPlaybackID)
{
    if (!isInitializedOrWarn(__PRETTY_FUNCTION__) ||
        !isOwnDeviceSoundOrWarn(p_deviceSound, __PRETTY_FUNCTION__, "Cannot create sound source")) {
        return 0;
    }
    checkMissedSourceStopsOnCreation();
    SoundSourceForListener* source = new SoundSourceForListener();
    // Kept in the source as well as sent to OpenAL, because the property getters answer from these
    // members and do not ask OpenAL.
    source->m_position = p_position;
    source->m_velocity = p_velocity;
    source->m_direction = p_direction;
    source->m_innerRadius = p_innerRadius;
    source->m_outerRadius = p_outerRadius;
    source->m_innerConeAngle = p_innerConeAngle;
    source->m_outerConeAngle = p_outerConeAngle;
    source->m_rolloffFactor = p_rolloffFactor;
    source->m_minGain = p_minGain;
    source->m_maxGain = p_maxGain;
    const uint32_t id = prepareSoundSource(source, p_deviceSound, p_volume, p_pitch, p_loop, p_soundChannel,
                                           p_callback, p_audioContext, p_soundPlaybackID, __PRETTY_FUNCTION__);
    if (id == 0) {
        return 0;
    }
    const ALuint alSource = source->m_alSource;
    vek_openALSourcesSendVector(alSource, AL_POSITION, source->m_position);
    vek_openALSourcesSendVector(alSource, AL_VELOCITY, source->m_velocity);
    vek_openALSourcesSendVector(alSource, AL_DIRECTION, source->m_direction);
    alSourcef(alSource, AL_GAIN, p_volume);
    alSourcef(alSource, AL_PITCH, p_pitch);
    // The radii become the distances of OpenAL's attenuation: the inner one is the reference
    // distance, the outer one the maximum. How the gain falls between them depends on the distance
    // model in use and the rolloff factor.
    alSourcef(alSource, AL_REFERENCE_DISTANCE, p_innerRadius);
    alSourcef(alSource, AL_MAX_DISTANCE, p_outerRadius);
    alSourcef(alSource, AL_CONE_INNER_ANGLE, p_innerConeAngle);
    alSourcef(alSource, AL_CONE_OUTER_ANGLE, p_outerConeAngle);
    alSourcef(alSource, AL_ROLLOFF_FACTOR, p_rolloffFactor);
    alSourcef(alSource, AL_MIN_GAIN, p_minGain);
    alSourcef(alSource, AL_MAX_GAIN, p_maxGain);
    alSourcef(alSource, AL_SEC_OFFSET, vek_openALSourcesSeconds(p_cursor));
    alSourcei(alSource, AL_LOOPING, p_loop ? 1 : 0);
    // The position is in world coordinates here, so moving the listener changes what is heard.
    alSourcei(alSource, AL_SOURCE_RELATIVE, AL_FALSE);
    return listSoundSource(source, __PRETTY_FUNCTION__) ? id : 0;
}

// Stops the source, marks it removed, then takes it out of the maps. The source's mutex and the
// device's are taken one after the other, never both at once here, so this cannot deadlock with a
// thread that takes them in the opposite order.
bool_t OpenALAudioDevice::deleteSoundSource(uint32_t p_soundSourceID)
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    if (!source) {
        return 0;
    }
    {
        ScopedLock<RecursiveMutex> lock(source->m_mutex);
        alSourceStop(source->m_alSource);
        // Marked under the mutex that the control methods and getters also take, so the stop and
        // the mark are seen together.
        source->markRemoved();
    }
    // Only the caller that takes it out of the maps deletes it.
    bool_t removed = 0;
    {
        ScopedLock<RecursiveMutex> lock(m_mutex);
        HashMap<unsigned int, SoundSource*>::iterator it = m_soundSources.find(p_soundSourceID);
        // The pointer is compared too: another caller may have deleted the source meanwhile, and
        // the ID may by now belong to a different one. The caller that comes too late returns 0
        // and releases nothing.
        if (it != m_soundSources.end() && it->m_second == source.get()) {
            m_soundSources.remove(it);
            m_soundSourcesByALSource.remove(source->m_alSource);
            removed = 1;
        }
    }
    if (removed) {
        // One release for the reference from the creation and one for that added by
        // listSoundSource. The local reference still holds the source until this method returns.
        source->release();
        source->release();
    }
    return removed;
}

// Empties both maps under the device mutex first, then stops and releases the sources without it.
// Once the maps are empty, a concurrent deleteSoundSource no longer finds its source there, so the
// two references are not released twice.
void OpenALAudioDevice::releaseSoundSources()
{
    std::vector<SoundSource*> sources;
    {
        ScopedLock<RecursiveMutex> lock(m_mutex);
        for (HashMap<unsigned int, SoundSource*>::iterator it = m_soundSources.begin(); it != m_soundSources.end();
             ++it) {
            VEK_ASSERT(it->m_second != NULL);
            // The vector takes over the two references of each listed source. The second map holds
            // the same sources, so it is only checked and not collected.
            sources.push_back(it->m_second);
        }
        for (HashMap<unsigned int, SoundSource*>::iterator it2 = m_soundSourcesByALSource.begin();
             it2 != m_soundSourcesByALSource.end(); ++it2) {
            VEK_ASSERT(it2->m_second != NULL);
        }
        m_soundSources.clear();
        m_soundSourcesByALSource.clear();
    }
    for (SoundSource* source : sources) {
        {
            // This lock ends before the releases below, since they may destroy the source and its
            // mutex with it.
            ScopedLock<RecursiveMutex> lock(source->m_mutex);
            alSourceStop(source->m_alSource);
            source->markRemoved();
        }
        // The last references: the OpenAL source goes while its context
        // is still current.
        source->release();
        source->release();
    }
}

// The common path of play, stop, pause and rewind. The OpenAL call and the stored state change
// under one lock, so two threads controlling the same source cannot leave the state of one with
// the call of the other. The result 1 says that the source was found.
bool_t OpenALAudioDevice::controlSoundSource(uint32_t p_soundSourceID, void(AL_APIENTRY* p_control)(ALuint),
                                             SoundSourceStateEnum p_state, const char* p_signature)
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, p_signature);
    if (!source) {
        return 0;
    }
    ScopedLock<RecursiveMutex> lock(source->m_mutex);
    p_control(source->m_alSource);
    source->storeControlState(p_state);
    return 1;
}

bool_t OpenALAudioDevice::playSoundSource(uint32_t p_soundSourceID)
{
    // The signature is passed on so that a warning names this method and not the shared helper.
    return controlSoundSource(p_soundSourceID, alSourcePlay, VEK_SOUND_SOURCE_STATE_PLAYING, __PRETTY_FUNCTION__);
}

bool_t OpenALAudioDevice::stopSoundSource(uint32_t p_soundSourceID)
{
    return controlSoundSource(p_soundSourceID, alSourceStop, VEK_SOUND_SOURCE_STATE_STOPPED, __PRETTY_FUNCTION__);
}

bool_t OpenALAudioDevice::pauseSoundSource(uint32_t p_soundSourceID)
{
    // OpenAL keeps the position of a paused source, so a later playSoundSource goes on from there.
    return controlSoundSource(p_soundSourceID, alSourcePause, VEK_SOUND_SOURCE_STATE_PAUSED, __PRETTY_FUNCTION__);
}

bool_t OpenALAudioDevice::rewindSoundSource(uint32_t p_soundSourceID)
{
    // Unlike a stop, a rewind brings the source back to the initial state, as if it had not been
    // played.
    return controlSoundSource(p_soundSourceID, alSourceRewind, VEK_SOUND_SOURCE_STATE_INITIAL, __PRETTY_FUNCTION__);
}

// A playing source jumps at once; for one that is initial or stopped OpenAL keeps the offset for
// the next play. The stored state does not change.
bool_t OpenALAudioDevice::seekSoundSource(uint32_t p_soundSourceID, uint64_t p_cursor)
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    if (!source) {
        return 0;
    }
    ScopedLock<RecursiveMutex> lock(source->m_mutex);
    alSourcef(source->m_alSource, AL_SEC_OFFSET, vek_openALSourcesSeconds(p_cursor));
    return 1;
}

// Answers from the stored state, which the control methods set and the event handling updates,
// without asking OpenAL. An unknown ID also gives the initial state, so the result does not show
// whether the source exists.
SoundSourceStateEnum OpenALAudioDevice::getSoundSourceState(uint32_t p_soundSourceID) const
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    if (!source) {
        return VEK_SOUND_SOURCE_STATE_INITIAL;
    }
    ScopedLock<RecursiveMutex> lock(source->m_mutex);
    return source->m_state;
}

// Asks OpenAL, since the position moves while the source plays. Zero stands for the start as well
// as for a source that was not found.
uint64_t OpenALAudioDevice::getSoundSourceCursor(uint32_t p_soundSourceID) const
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    if (!source) {
        return 0;
    }
    ScopedLock<RecursiveMutex> lock(source->m_mutex);
    ALfloat seconds = 0.0f;
    alGetSourcef(source->m_alSource, AL_SEC_OFFSET, &seconds);
    // The fraction of a microsecond is cut off: 1.5 s gives 1500000. A float near 60 s has steps
    // of about 4 microseconds, so a cursor set by a seek need not come back exactly.
    return static_cast<uint64_t>(static_cast<double>(seconds) * 1000000.0);
}

AudioChannelTypeEnum OpenALAudioDevice::getSoundSourceSoundChannel(uint32_t p_soundSourceID) const
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    if (!source) {
        return VEK_AUDIO_CHANNEL_TYPE_NONE;
    }
    ScopedLock<RecursiveMutex> lock(source->m_mutex);
    return source->m_soundChannel;
}

// Only the speaker kind has this channel; a listener source gives the same answer as an unknown
// ID.
AudioChannelTypeEnum OpenALAudioDevice::getSoundSourceSpeakerChannel(uint32_t p_soundSourceID) const
{
    SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);
    // A plain pointer into the object that source keeps alive, so it must not outlive that
    // reference. An empty reference gives null here too, which one check below covers.
    SoundSourceForDeviceSpeaker* speaker = vek_openALSourcesAs<SoundSourceForDeviceSpeaker>(source.get());
    if (speaker == nullptr) {
        return VEK_AUDIO_CHANNEL_TYPE_NONE;
    }
    ScopedLock<RecursiveMutex> lock(speaker->m_mutex);
    return speaker->m_speakerChannel;
}

// Both kinds answer the properties of every source; only a listener source
// has the others (a device-speaker source: zero and false, silently).
#define VEK_OPENAL_DEFINE_SOURCE_PROPERTY(p_get, p_set, p_type, p_argument, p_kind, p_member, p_alName) \
    p_type OpenALAudioDevice::p_get(uint32_t p_soundSourceID) const                                     \
    {                                                                                                    \
        SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);       \
        p_kind* kind = vek_openALSourcesAs<p_kind>(source.get());                                        \
        if (kind == nullptr) {                                                                           \
            return p_type();                                                                             \
        }                                                                                                \
        ScopedLock<RecursiveMutex> lock(kind->m_mutex);                                                  \
        return kind->p_member;                                                                           \
    }                                                                                                    \
    bool_t OpenALAudioDevice::p_set(uint32_t p_soundSourceID, p_argument p_value)                        \
    {                                                                                                    \
        SoundSourceReference source = findUsableSoundSource(p_soundSourceID, __PRETTY_FUNCTION__);       \
        p_kind* kind = vek_openALSourcesAs<p_kind>(source.get());                                        \
        if (kind == nullptr) {                                                                           \
            return 0;                                                                                    \
        }                                                                                                \
        ScopedLock<RecursiveMutex> lock(kind->m_mutex);                                                  \
        kind->p_member = p_value;                                                                        \
        vek_openALSourcesSend(kind->m_alSource, p_alName, kind->p_member);                               \
        return 1;                                                                                        \
    }
// Writes a getter and a setter for each entry of the list. The setter stores the member and sends
// it to OpenAL under the source's mutex, so the two agree; the getter returns the member. Where
// the kind does not fit or the source is missing, the getter returns p_type(), such as 0.0f for a
// float, and the setter returns 0.
VEK_OPENAL_SOURCE_PROPERTIES(VEK_OPENAL_DEFINE_SOURCE_PROPERTY)
#undef VEK_OPENAL_DEFINE_SOURCE_PROPERTY

}  // namespace vek
