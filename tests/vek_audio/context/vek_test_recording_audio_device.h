// An audio device for audio context tests: logs every call it answers as
// "name(arguments)" and refuses the n-th (counted from 1, 0 refuses none),
// or the n-th call starting with a chosen text. Succeeds otherwise, keeping
// what it was given. Its sound sources get ids from 1 up; like a real device
// it reports on a thread of its own, holding the reporting source's
// recursive lock, which every source operation also takes.
#ifndef VEK_TEST_RECORDING_AUDIO_DEVICE_H
#define VEK_TEST_RECORDING_AUDIO_DEVICE_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vek_audio/sounds/vek_device_sound.h"
#include "vek_common/audio/vek_w_audio_device.h"

namespace vek_test {

// One buffer queued on a source.
struct RecordedQueueEntry {
    vek::IDeviceSound* m_deviceSound;
    vek::AudioChannelTypeEnum m_channel;
    // Null when the end of this buffer is not to be reported.
    vek::QueueBufferCallback m_callback;
    void* m_userData;
};

// What the device keeps of one source.
struct RecordedSource {
    bool m_live = false;  // false once deleted (or for an unknown id)
    // Set by createSoundSourceForListener(); such a source keeps speaker channel 0, and a speaker
    // source keeps the default spatial values.
    bool m_forListener = false;
    vek::IDeviceSound* m_deviceSound = nullptr;
    float m_volume = 0.0f;
    float m_pitch = 0.0f;
    uint64_t m_cursor = 0;
    bool_t m_loop = 0;
    vek::AudioChannelTypeEnum m_soundChannel = vek::AudioChannelTypeEnum(0);
    vek::AudioChannelTypeEnum m_speakerChannel = vek::AudioChannelTypeEnum(0);
    vek::Vector3<float> m_position;
    vek::Vector3<float> m_velocity;
    vek::Vector3<float> m_direction;
    float m_innerRadius = 0.0f;
    float m_outerRadius = 0.0f;
    float m_innerConeAngle = 0.0f;
    float m_outerConeAngle = 0.0f;
    float m_rolloffFactor = 0.0f;
    float m_minGain = 0.0f;
    float m_maxGain = 0.0f;
    // The operations below write 0 for rewound, 1 for playing, 2 for paused and 3 for stopped.
    uint32_t m_state = 0;  // any value a test sets, 0 to 3 otherwise
    vek::SoundEventCallback m_callback = nullptr;
    // Handed back with m_playbackID to both kinds of callback, so it must outlive the reports of
    // the source.
    vek::IAudioContext* m_context = nullptr;
    uint32_t m_playbackID = 0;
    // Oldest first: pushes go to the back and finishBuffer() takes from the front.
    std::deque<RecordedQueueEntry> m_queue;
};

// Four kinds of lock divide the state: one for the call log and refusals, one for the source
// table, one per source for its values, and one for the event thread's tasks. A source's lock is
// not taken while the table lock is held. A callback runs under its source's lock and may need the
// table, so the opposite order could deadlock.
class RecordingAudioDevice : public vek::WAudioDevice {
public:
    RecordingAudioDevice() : m_refusedCall(0), m_masterVolume(1.0f), m_distanceModel(vek::DistanceModelEnum(1))
    {
        initObjectInterface();
    }
    ~RecordingAudioDevice() override
    {
        {
            // Set under the lock so that the event thread cannot test its wait condition, miss the
            // flag and then sleep through the notification.
            std::lock_guard<std::mutex> lock(m_eventLock);
            m_stopping = true;
        }
        m_eventWake.notify_all();
        // Not joinable when nothing was ever posted. Otherwise the thread first runs the tasks
        // still queued, so the join must come before the members they use are destroyed.
        if (m_eventThread.joinable()) {
            m_eventThread.join();
        }
    }

    // Read and changed by the tests while the device's thread is idle.
    mutable std::vector<std::string> m_calls;
    // Compared with the length of m_calls, so clearing the log restarts the count: after a clear,
    // 3 refuses the third call. Logged getters count too but cannot be refused.
    size_t m_refusedCall;
    // Called with each source operation's text before it is answered, on the
    // calling thread and holding no lock of the device.
    std::function<void(const std::string&)> m_beforeSourceCall;

    // Refuses the p_occurrence-th call from now whose text starts with
    // p_prefix; an empty prefix refuses none.
    void refuse(const std::string& p_prefix, size_t p_occurrence = 1)
    {
        std::lock_guard<std::mutex> lock(m_callsLock);
        m_refusedPrefix = p_prefix;
        // With p_occurrence 2 the first matching call lowers this to 1 and passes, the second
        // lowers it to 0 and is refused, and later ones pass again.
        m_refusedCountdown = p_prefix.empty() ? 0 : p_occurrence;
    }

    // While set, every playSoundSource is followed by a report of STOPPED
    // from the device's thread, as a short sound ends.
    void setStopAfterPlay(bool p_stop)
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        m_stopAfterPlay = p_stop;
    }

    // A copy of the source (m_live false when there is none).
    RecordedSource getSource(uint32_t p_id) const
    {
        std::shared_ptr<LockedSource> source = find(p_id);
        if (source == nullptr) {
            return RecordedSource();
        }
        // The copy is made under the source's lock, so it cannot mix values from before and after
        // an operation on another thread.
        std::lock_guard<std::recursive_mutex> lock(source->m_lock);
        return source->m_values;
    }
    size_t getLiveSourceCount() const
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        return m_sources.size();
    }

    // On the device's thread: the source takes p_state and reports it;
    // returns once the report ran.
    void fireSoundEvent(uint32_t p_id, uint32_t p_state)
    {
        // Must not be called from a task on the device's thread: the wait would include that very
        // task and never end. The same holds for a caller that holds the source's lock, which the
        // report needs.
        post([this, p_id, p_state] { report(p_id, p_state); });
        waitForEvents();
    }
    // On the device's thread: the first queued buffer of the source is done;
    // a source whose queue runs dry stops. Returns once the report ran.
    void finishQueuedBuffer(uint32_t p_id)
    {
        post([this, p_id] { finishBuffer(p_id); });
        waitForEvents();
    }
    // Runs p_task on the device's thread.
    void post(std::function<void()> p_task)
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        // The thread starts with the first task. It blocks on m_eventLock until this function
        // returns, so it finds the task already queued.
        if (!m_eventThread.joinable()) {
            m_eventThread = std::thread([this] { runEvents(); });
        }
        m_events.push_back(std::move(p_task));
        // Raised under the same lock as the push, so waitForEvents() cannot see a queued task that
        // is not counted.
        ++m_posted;
        m_eventWake.notify_all();
    }
    // Waits until every posted task has run.
    void waitForEvents()
    {
        std::unique_lock<std::mutex> lock(m_eventLock);
        // Also covers tasks posted by a running task: if the first posts a second, m_posted is 2
        // when m_ran becomes 1, and the wait goes on.
        m_eventDone.wait(lock, [this] { return m_ran == m_posted; });
    }

    bool_t initialize(vek::IWindow*, const vek::AudioDeviceSettings&) override { return accept("initialize()"); }
    bool_t deinitialize() override { return accept("deinitialize()"); }

    bool_t updateDeviceSoundFromSystemResource(vek::IDeviceSound*, vek::ISound*) override
    {
        return accept("updateDeviceSoundFromSystemResource()");
    }
    vek::IDeviceSound* createDeviceSoundFromSystemResource(vek::ISound* p_sound) override
    {
        // A refusal creates nothing.
        if (!accept("createDeviceSoundFromSystemResource()")) {
            return nullptr;
        }
        // The device keeps no pointer to the new sound, so releasing it is up to the caller.
        vek::IDeviceSound* deviceSound = new vek::DeviceSound();
        deviceSound->setDevice(this);
        deviceSound->setSound(p_sound);
        return deviceSound;
    }

    float getMasterVolume() const override
    {
        // Logged through note(), so it takes a place in the call count but always answers.
        note("getMasterVolume()");
        return m_masterVolume;
    }
    bool_t setMasterVolume(float p_volume) override
    {
        if (!accept("setMasterVolume(" + text(p_volume) + ")")) {
            return 0;
        }
        // Reached only when accepted, so a refused setter leaves the old volume in place.
        m_masterVolume = p_volume;
        return 1;
    }

    // Listener getters are not logged, and a change through the mutable reference leaves no trace
    // in the log either.
    const vek::Vector3<float>& getListenerPosition() const override { return m_position; }
    vek::Vector3<float>& getMutableListenerPosition() override { return m_position; }
    bool_t setListenerPosition(const vek::Vector3<float>& p_value) override
    {
        return store(m_position, p_value, "setListenerPosition");
    }
    const vek::Vector3<float>& getListenerVelocity() const override { return m_velocity; }
    vek::Vector3<float>& getMutableListenerVelocity() override { return m_velocity; }
    bool_t setListenerVelocity(const vek::Vector3<float>& p_value) override
    {
        return store(m_velocity, p_value, "setListenerVelocity");
    }
    const vek::Orientation3D<float>& getListenerOrientation() const override { return m_orientation; }
    vek::Orientation3D<float>& getMutableListenerOrientation() override { return m_orientation; }
    bool_t setListenerOrientation(const vek::Orientation3D<float>& p_value) override
    {
        // The text carries no values; a test has to read the orientation back to check it.
        if (!accept("setListenerOrientation()")) {
            return 0;
        }
        m_orientation = p_value;
        return 1;
    }
    bool_t updateListener() override { return accept("updateListener()"); }

    vek::DistanceModelEnum getDistanceModel() const override { return m_distanceModel; }
    bool_t setDistanceModel(vek::DistanceModelEnum p_model) override
    {
        if (!accept("setDistanceModel(" + std::to_string(uint32_t(p_model)) + ")")) {
            return 0;
        }
        m_distanceModel = p_model;
        return 1;
    }

    uint32_t createSoundSourceForDeviceSpeaker(vek::IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                                               uint64_t p_cursor, bool_t p_loop,
                                               vek::AudioChannelTypeEnum p_soundChannel,
                                               vek::AudioChannelTypeEnum p_speakerChannel,
                                               vek::SoundEventCallback p_callback, vek::IAudioContext* p_context,
                                               uint32_t p_playbackID) override
    {
        // The refusal is decided before an id is drawn, so a refused creation uses up none: if
        // source 1 exists and the next creation is refused, the one after it still gets id 2. The
        // callback is logged as 1 or 0 because its address would differ between runs.
        if (!acceptSourceCall("createSoundSourceForDeviceSpeaker(" + text(p_volume) + "," + text(p_pitch) + "," +
                    std::to_string(p_cursor) + "," + std::to_string(p_loop) + "," + std::to_string(p_soundChannel) +
                    "," + std::to_string(p_speakerChannel) + "," + (p_callback != nullptr ? "1" : "0") + "," +
                    std::to_string(p_playbackID) + ")")) {
            return 0;
        }
        RecordedSource values;
        values.m_speakerChannel = p_speakerChannel;
        return addSource(values, p_deviceSound, p_volume, p_pitch, p_cursor, p_loop, p_soundChannel, p_callback,
                         p_context, p_playbackID);
    }
    uint32_t createSoundSourceForListener(vek::IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                                          uint64_t p_cursor, bool_t p_loop, vek::AudioChannelTypeEnum p_soundChannel,
                                          const vek::Vector3<float>& p_position,
                                          const vek::Vector3<float>& p_velocity,
                                          const vek::Vector3<float>& p_direction, float p_innerRadius,
                                          float p_outerRadius, float p_innerConeAngle, float p_outerConeAngle,
                                          float p_rolloffFactor, float p_minGain, float p_maxGain,
                                          vek::SoundEventCallback p_callback, vek::IAudioContext* p_context,
                                          uint32_t p_playbackID) override
    {
        // Position, cone, radius and gain values are left out of the text; they are kept in the
        // source, where getSource() shows them.
        if (!acceptSourceCall("createSoundSourceForListener(" + text(p_volume) + "," + text(p_pitch) + "," +
                    std::to_string(p_cursor) + "," + std::to_string(p_loop) + "," + std::to_string(p_soundChannel) +
                    "," + (p_callback != nullptr ? "1" : "0") + "," + std::to_string(p_playbackID) + ")")) {
            return 0;
        }
        RecordedSource values;
        values.m_forListener = true;
        values.m_position = p_position;
        values.m_velocity = p_velocity;
        values.m_direction = p_direction;
        values.m_innerRadius = p_innerRadius;
        values.m_outerRadius = p_outerRadius;
        values.m_innerConeAngle = p_innerConeAngle;
        values.m_outerConeAngle = p_outerConeAngle;
        values.m_rolloffFactor = p_rolloffFactor;
        values.m_minGain = p_minGain;
        values.m_maxGain = p_maxGain;
        return addSource(values, p_deviceSound, p_volume, p_pitch, p_cursor, p_loop, p_soundChannel, p_callback,
                         p_context, p_playbackID);
    }

    bool_t pushBackSoundInSourceQueue(uint32_t p_id, vek::IDeviceSound* p_deviceSound,
                                      vek::AudioChannelTypeEnum p_channel, vek::QueueBufferCallback p_callback,
                                      void* p_userData) override
    {
        // Queueing leaves m_state alone, so a stopped source stays stopped until it is played. A
        // refused call leaves the queue as it was.
        return change(p_id,
                      "pushBackSoundInSourceQueue(" + std::to_string(p_id) + "," + std::to_string(p_channel) + "," +
                          (p_callback != nullptr ? "1" : "0") + ")",
                      [&](RecordedSource& p_source) {
                          p_source.m_queue.push_back(RecordedQueueEntry{p_deviceSound, p_channel, p_callback,
                                                                        p_userData});
                      });
    }
    bool_t playSoundsInSourceQueue(vek::Array<unsigned int> p_ids) override
    {
        std::string ids;
        for (size_t index = 0; index < p_ids.getSize(); ++index) {
            // Joins the ids without a leading comma, so sources 2 and 3 give "2,3".
            ids += (index == 0 ? "" : ",") + std::to_string(p_ids.getData()[index]);
        }
        // The whole group is one logged call, so a refusal leaves every source in its former
        // state.
        if (!acceptSourceCall("playSoundsInSourceQueue(" + ids + ")")) {
            return 0;
        }
        for (size_t index = 0; index < p_ids.getSize(); ++index) {
            // An id without a live source is passed over and the call still returns 1. Unlike
            // playSoundSource(), this does not look at m_stopAfterPlay.
            withSource(p_ids.getData()[index], [](RecordedSource& p_source) { p_source.m_state = 1; });
        }
        return 1;
    }

    bool_t deleteSoundSource(uint32_t p_id) override
    {
        if (!acceptSourceCall("deleteSoundSource(" + std::to_string(p_id) + ")")) {
            return 0;
        }
        std::shared_ptr<LockedSource> source;
        {
            std::lock_guard<std::mutex> lock(m_tableLock);
            auto it = m_sources.find(p_id);
            if (it == m_sources.end()) {
                // A second deletion of the same id ends here, logged but answered with 0.
                return 0;
            }
            // Keeps the source and its mutex alive once the table entry is gone.
            source = it->second;
            m_sources.erase(it);
        }
        // Waits for a report of the source that is running on the device's thread.
        std::lock_guard<std::recursive_mutex> lock(source->m_lock);
        // Tells a thread that found the source before the erase, and was waiting for its lock, to
        // leave it alone. As the lock is recursive, a callback may also delete its own source from
        // the device's thread.
        source->m_values.m_live = false;
        return 1;
    }
    bool_t playSoundSource(uint32_t p_id) override
    {
        const bool_t played = change(p_id, call("playSoundSource", p_id), [](RecordedSource& p_source) {
            p_source.m_state = 1;
        });
        // Read under the table lock, which guards the flag, and after change() has released the
        // source.
        bool stop = false;
        {
            std::lock_guard<std::mutex> lock(m_tableLock);
            stop = m_stopAfterPlay;
        }
        if (played && stop) {
            // Posted without waiting, so the report may run before or after this function returns;
            // a test that needs it must call waitForEvents(). A refused or unknown source gets no
            // report.
            post([this, p_id] { report(p_id, 3); });
        }
        return played;
    }
    bool_t stopSoundSource(uint32_t p_id) override
    {
        // Sets the state without calling m_callback; only report() and finishBuffer() call it.
        return change(p_id, call("stopSoundSource", p_id), [](RecordedSource& p_source) { p_source.m_state = 3; });
    }
    bool_t pauseSoundSource(uint32_t p_id) override
    {
        return change(p_id, call("pauseSoundSource", p_id), [](RecordedSource& p_source) { p_source.m_state = 2; });
    }
    bool_t rewindSoundSource(uint32_t p_id) override
    {
        // Resets state and cursor but leaves queued buffers in place.
        return change(p_id, call("rewindSoundSource", p_id), [](RecordedSource& p_source) {
            p_source.m_state = 0;
            p_source.m_cursor = 0;
        });
    }
    bool_t seekSoundSource(uint32_t p_id, uint64_t p_cursor) override
    {
        // The cursor is stored as given, without comparing it with the sound's length.
        return change(p_id, "seekSoundSource(" + std::to_string(p_id) + "," + std::to_string(p_cursor) + ")",
                      [&](RecordedSource& p_source) { p_source.m_cursor = p_cursor; });
    }
    vek::SoundSourceStateEnum getSoundSourceState(uint32_t p_id) const override
    {
        // The cast does not limit the value, so a state of 5 set by a test reaches the caller. An
        // unknown id reads as 0, the same as a rewound source.
        return vek::SoundSourceStateEnum(read(p_id, "getSoundSourceState", &RecordedSource::m_state));
    }
    uint64_t getSoundSourceCursor(uint32_t p_id) const override
    {
        return read(p_id, "getSoundSourceCursor", &RecordedSource::m_cursor);
    }
    vek::AudioChannelTypeEnum getSoundSourceSoundChannel(uint32_t p_id) const override
    {
        return read(p_id, "getSoundSourceSoundChannel", &RecordedSource::m_soundChannel);
    }
    vek::AudioChannelTypeEnum getSoundSourceSpeakerChannel(uint32_t p_id) const override
    {
        return read(p_id, "getSoundSourceSpeakerChannel", &RecordedSource::m_speakerChannel);
    }

// A source value's getter and setter, logged as "getX(id)" and "setX(id,value)".
#define VEK_TEST_RECORDED_SOURCE_VALUE(p_type, p_parameter, p_name, p_member)                                          \
    p_type getSoundSource##p_name(uint32_t p_id) const override                                                        \
    {                                                                                                                  \
        return read(p_id, "getSoundSource" #p_name, &RecordedSource::p_member);                                        \
    }                                                                                                                  \
    bool_t setSoundSource##p_name(uint32_t p_id, p_parameter p_value) override                                         \
    {                                                                                                                  \
        return change(p_id, "setSoundSource" #p_name "(" + std::to_string(p_id) + "," + text(p_value) + ")",           \
                      [&](RecordedSource& p_source) { p_source.p_member = p_value; });                                 \
    }
    // The parameter type is separate from the value type so that vectors can be passed by const
    // reference. A volume set logs "setSoundSourceVolume(1,0.5)"; a position logs the id and then
    // three components, as in "setSoundSourcePosition(1,1,2,3)".
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, Volume, m_volume)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, Pitch, m_pitch)
    VEK_TEST_RECORDED_SOURCE_VALUE(bool_t, bool_t, Loop, m_loop)
    VEK_TEST_RECORDED_SOURCE_VALUE(vek::Vector3<float>, const vek::Vector3<float>&, Position, m_position)
    VEK_TEST_RECORDED_SOURCE_VALUE(vek::Vector3<float>, const vek::Vector3<float>&, Velocity, m_velocity)
    VEK_TEST_RECORDED_SOURCE_VALUE(vek::Vector3<float>, const vek::Vector3<float>&, Direction, m_direction)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, InnerRadius, m_innerRadius)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, OuterRadius, m_outerRadius)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, InnerConeAngle, m_innerConeAngle)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, OuterConeAngle, m_outerConeAngle)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, RolloffFactor, m_rolloffFactor)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, MinGain, m_minGain)
    VEK_TEST_RECORDED_SOURCE_VALUE(float, float, MaxGain, m_maxGain)
#undef VEK_TEST_RECORDED_SOURCE_VALUE

private:
    // The mutex sits beside the values instead of among them because a mutex cannot be copied,
    // while getSource() returns RecordedSource by value.
    struct LockedSource {
        // Recursive because callbacks run with it held, and the code they call may operate on the
        // same source from the same thread.
        std::recursive_mutex m_lock;
        RecordedSource m_values;
    };

    static std::string text(float p_value)
    {
        // A stream prints at most six significant digits and no trailing zeros, so 0.8f * 0.5f
        // reads "0.4" and 1.0f reads "1". std::to_string would give "0.400000", and the expected
        // texts in the tests would not match.
        std::ostringstream out;
        out << p_value;
        return out.str();
    }
    static std::string text(bool_t p_value) { return std::to_string(p_value); }
    static std::string text(const vek::Vector3<float>& p_value)
    {
        return text(p_value.x) + "," + text(p_value.y) + "," + text(p_value.z);
    }
    static std::string call(const char* p_name, uint32_t p_id)
    {
        return std::string(p_name) + "(" + std::to_string(p_id) + ")";
    }

    // Logs the call; false when it is the refused one.
    bool_t accept(const std::string& p_call) const
    {
        std::lock_guard<std::mutex> lock(m_callsLock);
        // Logged before the decision, so refused calls show up in the log as well.
        m_calls.push_back(p_call);
        // The size after the push is this call's number counted from 1, so an m_refusedCall of 0
        // matches nothing.
        bool refused = m_calls.size() == m_refusedCall;
        // The order of the conditions matters: the countdown drops only for a call with the right
        // prefix, and the test against 0 keeps the unsigned value from wrapping. A call shorter
        // than the prefix compares as different.
        if (m_refusedCountdown != 0 && p_call.compare(0, m_refusedPrefix.size(), m_refusedPrefix) == 0 &&
            --m_refusedCountdown == 0) {
            refused = true;
        }
        return !refused;
    }
    bool_t acceptSourceCall(const std::string& p_call)
    {
        // Runs before the call is logged. Getters bypass it, since they go through note(). A hook
        // that makes a source operation itself comes back here, so it needs its own guard against
        // endless recursion.
        if (m_beforeSourceCall) {
            m_beforeSourceCall(p_call);
        }
        return accept(p_call);
    }
    void note(const std::string& p_call) const
    {
        // Takes the same lock as accept(), so entries from the test's and the device's threads do
        // not corrupt the vector.
        std::lock_guard<std::mutex> lock(m_callsLock);
        m_calls.push_back(p_call);
    }
    bool_t store(vek::Vector3<float>& p_member, const vek::Vector3<float>& p_value, const char* p_name)
    {
        if (!accept(std::string(p_name) + "(" + text(p_value) + ")")) {
            return 0;
        }
        p_member = p_value;
        return 1;
    }

    uint32_t addSource(RecordedSource& p_values, vek::IDeviceSound* p_deviceSound, float p_volume, float p_pitch,
                       uint64_t p_cursor, bool_t p_loop, vek::AudioChannelTypeEnum p_soundChannel,
                       vek::SoundEventCallback p_callback, vek::IAudioContext* p_context, uint32_t p_playbackID)
    {
        // Fills in what both kinds of source share; the caller has already set what is particular
        // to its kind. The state stays 0 until the source is played.
        p_values.m_live = true;
        p_values.m_deviceSound = p_deviceSound;
        p_values.m_volume = p_volume;
        p_values.m_pitch = p_pitch;
        p_values.m_cursor = p_cursor;
        p_values.m_loop = p_loop;
        p_values.m_soundChannel = p_soundChannel;
        p_values.m_callback = p_callback;
        p_values.m_context = p_context;
        p_values.m_playbackID = p_playbackID;
        std::shared_ptr<LockedSource> source = std::make_shared<LockedSource>();
        // Needs no source lock: no other thread can reach the source before it enters the table.
        source->m_values = p_values;
        std::lock_guard<std::mutex> lock(m_tableLock);
        // Raised before use, so the first id is 1 and 0 stays free to mean failure. Deletion does
        // not lower it, so ids are not handed out again.
        const uint32_t id = ++m_lastSourceID;
        m_sources[id] = source;
        return id;
    }

    // The source by id, looked up under the table lock; the caller then works
    // under the source's own lock, after releasing the table.
    std::shared_ptr<LockedSource> find(uint32_t p_id) const
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        auto it = m_sources.find(p_id);
        // The returned pointer shares ownership, so the source survives a deletion that happens
        // before the caller locks it.
        return it == m_sources.end() ? nullptr : it->second;
    }
    // Runs p_work on a live source under its lock; false for none.
    template <typename Work>
    bool withSource(uint32_t p_id, Work p_work) const
    {
        std::shared_ptr<LockedSource> source = find(p_id);
        if (source == nullptr) {
            return false;
        }
        std::lock_guard<std::recursive_mutex> lock(source->m_lock);
        // Checked again under the lock because the source may have been deleted since find()
        // returned it.
        if (!source->m_values.m_live) {
            return false;
        }
        p_work(source->m_values);
        return true;
    }
    template <typename Work>
    bool_t change(uint32_t p_id, const std::string& p_call, Work p_work)
    {
        // The call is logged and may be refused before the id is looked up, so an operation on an
        // unknown id appears in the log and returns 0.
        if (!acceptSourceCall(p_call)) {
            return 0;
        }
        return withSource(p_id, p_work) ? 1 : 0;
    }
    template <typename T>
    T read(uint32_t p_id, const char* p_name, T RecordedSource::*p_member) const
    {
        note(call(p_name, p_id));
        // The answer for an unknown or deleted source: zero, or a default-made value.
        T value = T();
        withSource(p_id, [&](RecordedSource& p_source) { value = p_source.*p_member; });
        return value;
    }

    // On the device's thread.
    void report(uint32_t p_id, uint32_t p_state)
    {
        std::shared_ptr<LockedSource> source = find(p_id);
        if (source == nullptr) {
            return;
        }
        // Held until the callback returns, which is what makes deleteSoundSource() on another
        // thread wait for a running report.
        std::lock_guard<std::recursive_mutex> lock(source->m_lock);
        if (!source->m_values.m_live) {
            return;
        }
        // Stored before the callback, so a callback that asks for the source's state sees the
        // reported one.
        source->m_values.m_state = p_state;
        if (source->m_values.m_callback != nullptr) {
            source->m_values.m_callback(source->m_values.m_context, source->m_values.m_playbackID, p_id);
        }
    }
    void finishBuffer(uint32_t p_id)
    {
        std::shared_ptr<LockedSource> source = find(p_id);
        if (source == nullptr) {
            return;
        }
        std::lock_guard<std::recursive_mutex> lock(source->m_lock);
        RecordedSource& values = source->m_values;
        // With nothing queued there is no buffer to finish, so neither callback runs and the state
        // stays.
        if (!values.m_live || values.m_queue.empty()) {
            return;
        }
        // Copied because the pop destroys the original. The pop comes before the callback so that
        // a buffer pushed from inside it is seen by the check for a dry queue.
        const RecordedQueueEntry entry = values.m_queue.front();
        values.m_queue.pop_front();
        if (entry.m_callback != nullptr) {
            entry.m_callback(values.m_context, values.m_playbackID, p_id, entry.m_deviceSound, entry.m_userData);
        }
        // With one buffer queued, the pop leaves 0. If the callback pushes another, the queue
        // holds 1 and the source goes on; if not, it stops and reports that. m_live is tested
        // again because the callback may have deleted the source, and a source already at 3 is not
        // reported twice.
        if (values.m_live && values.m_queue.empty() && values.m_state != 3) {
            values.m_state = 3;
            if (values.m_callback != nullptr) {
                values.m_callback(values.m_context, values.m_playbackID, p_id);
            }
        }
    }
    void runEvents()
    {
        std::unique_lock<std::mutex> lock(m_eventLock);
        for (;;) {
            m_eventWake.wait(lock, [this] { return m_stopping || !m_events.empty(); });
            // The wait ends with an empty queue only when stopping, so tasks queued before the
            // destructor ran are still carried out.
            if (m_events.empty()) {
                return;
            }
            std::function<void()> task = std::move(m_events.front());
            m_events.pop_front();
            // The task runs without the lock, so it can post further tasks, and other threads can
            // post meanwhile.
            lock.unlock();
            task();
            lock.lock();
            // Counted after the task has finished, so waitForEvents() does not return while a
            // callback is still running.
            ++m_ran;
            m_eventDone.notify_all();
        }
    }

    // Guards m_calls and the two refusal values below; mutable because const getters log as well.
    mutable std::mutex m_callsLock;
    mutable std::string m_refusedPrefix;
    mutable size_t m_refusedCountdown = 0;

    // Guards the table, the last id and m_stopAfterPlay, but not the values inside a source.
    mutable std::mutex m_tableLock;
    std::map<uint32_t, std::shared_ptr<LockedSource>> m_sources;
    uint32_t m_lastSourceID = 0;
    bool m_stopAfterPlay = false;

    // Guards the task queue, both counters and m_stopping, as well as the start of the thread.
    std::mutex m_eventLock;
    std::condition_variable m_eventWake;
    std::condition_variable m_eventDone;
    std::deque<std::function<void()>> m_events;
    // Tasks ever posted and ever run; equal when the device's thread has nothing left to do.
    uint64_t m_posted = 0;
    uint64_t m_ran = 0;
    bool m_stopping = false;
    std::thread m_eventThread;

    float m_masterVolume;
    vek::DistanceModelEnum m_distanceModel;
    // The listener's position, velocity and orientation; each source keeps its own vectors in
    // RecordedSource.
    vek::Vector3<float> m_position;
    vek::Vector3<float> m_velocity;
    vek::Orientation3D<float> m_orientation;
};

}  // namespace vek_test

#endif
