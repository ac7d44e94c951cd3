// Stops that OpenAL never reported. OpenAL Soft 1.19 keeps at most 63 events
// waiting for its event thread and drops the rest: when many sources end in
// one mixer update, some stops come without an event. The device asks
// OpenAL for the state of its started sources instead.
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_openAL/sources/vek_scoped_lock.h"
#include "vek_lib_openAL/sources/vek_sound_source.h"

#include <chrono>
#include <vector>

namespace vek {

namespace {

// Events are dropped only while OpenAL holds 63 waiting: the event thread
// then handles at least 63 more, and among them checks several times after
// the loss.
const uint32_t kOpenALStopsEventsPerCheck = 16;
// Creations check at most this often: a check asks OpenAL for the state of
// every started source.
const int64_t kOpenALStopsCreationInterval = 5000000;

int64_t vek_openALStopsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void OpenALAudioDevice::processMissedSourceStops(bool_t p_wait)
{
    std::vector<SoundSource*> candidates;
    {
        ScopedLock<RecursiveMutex> lock(m_mutex);
        for (HashMap<unsigned int, SoundSource*>::iterator it = m_soundSources.begin(); it != m_soundSources.end();
             ++it) {
            VEK_ASSERT(it->m_second != NULL);
            if (it->m_second->isStopAwaited()) {
                it->m_second->addRef();
                candidates.push_back(it->m_second);
            }
        }
    }
    // The callbacks run as the event thread's do: deinitialize is refused
    // inside them.
    const OpenALEventScope scope;
    for (SoundSource* source : candidates) {
        source->processMissedOpenALStop(p_wait);
        source->release();
    }
    // A check still waiting for a source does not hold the creations back.
    m_lastStopCheckTime.store(vek_openALStopsNow(), std::memory_order_relaxed);
}

void OpenALAudioDevice::noteOpenALEventHandled()
{
    if (m_openALEventsSinceStopCheck.fetch_add(1, std::memory_order_relaxed) + 1 < kOpenALStopsEventsPerCheck) {
        return;
    }
    m_openALEventsSinceStopCheck.store(0, std::memory_order_relaxed);
    processMissedSourceStops(1);
}

void OpenALAudioDevice::checkMissedSourceStopsOnCreation()
{
    const int64_t now = vek_openALStopsNow();
    int64_t last = m_lastStopCheckTime.load(std::memory_order_relaxed);
    if (now - last >= kOpenALStopsCreationInterval &&
        m_lastStopCheckTime.compare_exchange_strong(last, now, std::memory_order_relaxed)) {
        processMissedSourceStops(0);
    }
}

}  // namespace vek
