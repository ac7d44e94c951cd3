/*
 * Runs one OpenAL source: it queues buffers, hands finished ones back through their callbacks and
 * reports state changes. The record list mirrors OpenAL's own queue, so both change together under
 * the recursive mutex. State arrives either from control calls, from OpenAL's events or from a
 * check for stops whose event never came; the two stop flags keep one stop from being reported
 * twice. Callbacks run with the mutex held and may call back into the source on the same thread,
 * so the code checks the removed flag again after them.
 */
#include "vek_lib_openAL/sources/vek_sound_source.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_openAL/loader/vek_openal_context_generation.h"
#include "vek_lib_openAL/sources/vek_scoped_lock.h"
#include "vek_lib_openAL/sources/vek_sound_buffer.h"
#include "vek_lib_openAL/sources/vek_source_sound_use.h"

namespace vek {

SoundSource::SoundSource()
    : RefCountedData(),
      m_deviceSound(nullptr),
      m_volume(0.0f),
      m_pitch(0.0f),
      m_loop(0),
      m_soundChannel(VEK_AUDIO_CHANNEL_TYPE_MONO),
      m_eventCallback(nullptr),
      m_audioContext(nullptr),
      m_id(0),
      m_playbackID(0),
      m_alSource(0),
      m_state(VEK_SOUND_SOURCE_STATE_INITIAL),
      m_queue(),
      m_mutex(),
      m_alContextGeneration(0),
      m_removed(0),
      m_stopAwaited(false),
      m_stopReported(0)
{
}

SoundSource::~SoundSource()
{
    // Names of a context that is gone may belong to another one by now.
    if (m_alSource != 0 && m_alContextGeneration != 0 && openALCurrentContextGeneration() == m_alContextGeneration) {
        // Deleted before the sounds are released, because deleting a source detaches its buffers,
        // and a sound may delete its own only once unused.
        alDeleteSources(1, &m_alSource);
    }
    m_alSource = 0;
    releaseDeviceSoundForSource(m_deviceSound);
    m_deviceSound = nullptr;
    for (List<SoundBuffer*>::iterator it = m_queue.begin(); it != m_queue.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    m_queue.clear();
}

void SoundSource::attachDeviceSound(IDeviceSound* p_deviceSound)
{
    releaseDeviceSoundForSource(m_deviceSound);
    m_deviceSound = holdDeviceSoundForSource(p_deviceSound);
}

void SoundSource::generateALSource()
{
    alGenSources(1, &m_alSource);
    // Remembered so that the destructor can tell whether the name is still this source's.
    m_alContextGeneration = openALCurrentContextGeneration();
}

bool_t SoundSource::queueBuffer(ALuint p_buffer, IDeviceSound* p_deviceSound, QueueBufferCallback p_callback,
                                void* p_userData)
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    // Only this lock's holders change the queue: its length tells whether
    // OpenAL took the buffer (it refuses one of another format, or any on a
    // source that plays a buffer of its own).
    ALint before = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_QUEUED, &before);
    alSourceQueueBuffers(m_alSource, 1, &p_buffer);
    ALint after = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_QUEUED, &after);
    // With 2 buffers queued before, a success reads 3. Otherwise no record is made, since a record
    // without a buffer would shift each later match by one.
    if (after != before + 1) {
        return 0;
    }
    m_queue.pushBack(new SoundBuffer(p_deviceSound, p_callback, p_userData));
    return 1;
}

void SoundSource::markRemoved()
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    m_removed = 1;
}

void SoundSource::processOpenALQueuedBuffers()
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    if (m_removed) {
        return;
    }
    ALint processed = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_PROCESSED, &processed);
    // A callback may push the next buffer or delete this source: after a
    // deletion nobody is called any more.
    for (ALint index = 0; index < processed && !m_removed; ++index) {
        ALuint name = 0;
        // One at a time, so a callback that deletes the source stops the loop with the remaining
        // buffers still queued.
        alSourceUnqueueBuffers(m_alSource, 1, &name);
        // A buffer without a record has nobody to tell, but it must still be unqueued.
        if (m_queue.isEmpty()) {
            continue;
        }
        SoundBuffer* soundBuffer = m_queue.front();
        VEK_ASSERT(soundBuffer != NULL);
        // Removed before the callback, which may queue another buffer or process this queue again.
        m_queue.popFront();
        if (soundBuffer->m_callback != nullptr) {
            soundBuffer->m_callback(m_audioContext, m_playbackID, m_id, soundBuffer->m_deviceSound,
                                    soundBuffer->m_userData);
        }
        // Released only after the callback, which is given the record's device sound.
        soundBuffer->release();
    }
}

void SoundSource::processOpenALSourceState()
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    if (m_removed) {
        return;
    }
    ALint state = 0;
    alGetSourcei(m_alSource, AL_SOURCE_STATE, &state);
    // An unknown state is reported without being stored, so m_state keeps its last value.
    if (state != AL_INITIAL && state != AL_PLAYING && state != AL_PAUSED && state != AL_STOPPED) {
        VEK_LOG_WARN("Unsupported source state:%d", static_cast<int>(state));
        callEventCallback();
    } else if (storeOpenALState(state)) {
        callEventCallback();
    }
}

void SoundSource::storeControlState(SoundSourceStateEnum p_state)
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    // Stores what a control call asked for without calling the event callback. Pausing changes
    // neither stop flag, so a stop awaited before the pause stays awaited.
    m_state = p_state;
    switch (p_state) {
    case VEK_SOUND_SOURCE_STATE_PLAYING:
        noteQueueStarted();
        break;
    case VEK_SOUND_SOURCE_STATE_INITIAL:
        m_stopAwaited.store(false, std::memory_order_relaxed);
        m_stopReported = 0;
        break;
    case VEK_SOUND_SOURCE_STATE_STOPPED:
        // A late event of this stop still reports it.
        m_stopAwaited.store(false, std::memory_order_relaxed);
        break;
    default:
        break;
    }
}

void SoundSource::noteQueueStarted()
{
    ScopedLock<RecursiveMutex> lock(m_mutex);
    m_stopAwaited.store(true, std::memory_order_relaxed);
    m_stopReported = 0;
}

bool_t SoundSource::isStopAwaited() const
{
    // Read without the lock, so the answer is only a hint; processMissedOpenALStop decides again
    // under the mutex.
    return m_stopAwaited.load(std::memory_order_relaxed) ? 1 : 0;
}

bool_t SoundSource::processMissedOpenALStop(bool_t p_wait)
{
    if (p_wait) {
        m_mutex.lock();
    } else if (!m_mutex.tryLock()) {
        // Without waiting, a source that is busy in another thread is skipped; the stop stays
        // awaited for a later call.
        return 0;
    }
    bool_t reported = 0;
    if (isStoppedUnreported()) {
        // Every queued buffer has been played: their records go first, as
        // their events would have. Their callbacks may delete or restart
        // the source.
        if (!m_queue.isEmpty()) {
            processOpenALQueuedBuffers();
        }
        // Asked again because a callback above may have restarted or removed the source, or
        // already reported the stop.
        if (isStoppedUnreported() && storeOpenALState(AL_STOPPED)) {
            callEventCallback();
            reported = 1;
        }
    }
    m_mutex.unlock();
    return reported;
}

bool_t SoundSource::isStoppedUnreported() const
{
    // The caller holds the mutex, and a removed source is never asked for its state.
    if (m_removed || !m_stopAwaited.load(std::memory_order_relaxed)) {
        return 0;
    }
    ALint state = 0;
    alGetSourcei(m_alSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED ? 1 : 0;
}

bool_t SoundSource::storeOpenALState(ALint p_state)
{
    switch (p_state) {
    case AL_INITIAL:
        m_state = VEK_SOUND_SOURCE_STATE_INITIAL;
        m_stopAwaited.store(false, std::memory_order_relaxed);
        m_stopReported = 0;
        break;
    case AL_PLAYING:
        m_state = VEK_SOUND_SOURCE_STATE_PLAYING;
        m_stopAwaited.store(true, std::memory_order_relaxed);
        m_stopReported = 0;
        break;
    case AL_PAUSED:
        m_state = VEK_SOUND_SOURCE_STATE_PAUSED;
        m_stopReported = 0;
        break;
    case AL_STOPPED:
        m_state = VEK_SOUND_SOURCE_STATE_STOPPED;
        m_stopAwaited.store(false, std::memory_order_relaxed);
        // Answers 0 for a repeated stop: once the missed-stop check has reported it, a late
        // STOPPED event finds the flag set and calls nobody. Playing, pausing or rewinding to
        // initial clears the flag, so the next stop is reported again.
        if (m_stopReported) {
            return 0;
        }
        m_stopReported = 1;
        break;
    default:
        break;
    }
    return 1;
}

void SoundSource::callEventCallback()
{
    if (m_eventCallback != nullptr) {
        m_eventCallback(m_audioContext, m_playbackID, m_id);
    }
}

}  // namespace vek
