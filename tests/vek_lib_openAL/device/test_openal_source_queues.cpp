// Buffer queues and OpenAL's event thread under the null driver: callbacks
// in push order on OpenAL's thread, the state after the last buffer,
// restarts, the refusals, the event mapping, and sources or devices going
// while events are being delivered.
#include "vek_lib_openAL/sources/vek_test_openal_sources_setup.h"

#include <atomic>

#include "vek_common/threads/vek_threading.h"
#include "vek_lib_openAL/device/vek_openal_event_callback.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"
#include "vek_lib_openAL/sources/vek_sound_buffer.h"

namespace test_openal_source_queues {

using namespace vek_test;
using vek::OpenALAudioDeviceProbe;

namespace {

// Queue-buffer callbacks that each leave their own mark (written on the
// event thread before the recorder's lock, read after it).
std::string g_openALQueuesMarks;

// Each Mark gives a separate function with its own address, so three pushes can carry three
// distinct callbacks of one signature. If the device called the wrong one, the digits in the
// string would show it even when sound and user data were right.
template <int Mark>
void openALQueuesMarkedCallback(vek::IAudioContext* p_context, uint32_t p_playbackID, uint32_t p_soundSourceID,
                                vek::IDeviceSound* p_deviceSound, void* p_userData)
{
    // The digit is appended before the recorder is called, because the recorder's lock is what
    // makes the write visible to the test thread. Marks 0, 1 and 2 in turn build "012".
    g_openALQueuesMarks += static_cast<char>('0' + Mark);
    OpenALTestRecorder::onQueueBuffer(p_context, p_playbackID, p_soundSourceID, p_deviceSound, p_userData);
}

class OpenALSourceQueuesTest : public OpenALSourcesTest {
protected:
    // Looks at the source's own record queue under its mutex, since OpenAL's thread may be
    // changing it at the same moment. An unknown ID yields false, so a check that expects an empty
    // queue fails instead of passing for a source that is gone.
    bool queueIsEmpty(uint32_t p_id)
    {
        vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, p_id);
        if (source == nullptr) {
            return false;
        }
        source->m_mutex.lock();
        const bool empty = source->m_queue.isEmpty();
        source->m_mutex.unlock();
        return empty;
    }

    // Translates a device ID into the OpenAL name, for tests that ask OpenAL directly. A missing
    // source is a non-fatal failure and gives 0, because a function that returns a value can't use
    // the ASSERT macros.
    ALuint alSource(uint32_t p_id)
    {
        vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, p_id);
        EXPECT_NE(nullptr, source) << p_id;
        return source != nullptr ? source->m_alSource : 0;
    }

    // Lets a test write the ID list in braces where the device takes a vek::Array. Order is kept,
    // and empty braces give an empty array.
    static vek::Array<unsigned int> ids(std::initializer_list<unsigned int> p_ids)
    {
        vek::Array<unsigned int> array;
        for (unsigned int id : p_ids) {
            array.pushBack(id);
        }
        return array;
    }
};

// The tests compare the addresses of these elements, which tell the three pushes apart.
int g_openALQueuesUserData[3] = {0, 1, 2};

}  // namespace

// Three buffers, each with its own callback and user data, come back in
// push order on OpenAL's thread; then the source reads stopped and its
// sound-event callback has seen that; a new push and play start it again,
// and a record without a callback is dropped silently.
TEST_F(OpenALSourceQueuesTest, QueuedBuffersCallBackInPushOrder)
{
    Owned<vek::IDeviceSound> sounds[3] = {Owned<vek::IDeviceSound>(newMonoDeviceSound(441)),
                                          Owned<vek::IDeviceSound>(newMonoDeviceSound(220)),
                                          Owned<vek::IDeviceSound>(newMonoDeviceSound(330))};
    uint32_t counts[3] = {};
    g_openALQueuesMarks.clear();
    for (int index = 0; index < 3; ++index) {
        ASSERT_NE(nullptr, sounds[index].get());
        // Baselines are taken before the first push, so the later checks measure the change the
        // queue causes and don't depend on how many references a new sound starts with.
        counts[index] = sounds[index]->getReferenceCount();
    }
    const uint32_t id = newQueueSource(21);
    ASSERT_NE(0u, id);
    const vek::QueueBufferCallback callbacks[3] = {&openALQueuesMarkedCallback<0>, &openALQueuesMarkedCallback<1>,
                                                   &openALQueuesMarkedCallback<2>};
    for (int index = 0; index < 3; ++index) {
        ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sounds[index].get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          callbacks[index], &g_openALQueuesUserData[index]));
        // A queued buffer holds its sound twice over: one more reference and one source use. A
        // sound that had 1 reference before the push has 2 after it.
        EXPECT_EQ(counts[index] + 1, sounds[index]->getReferenceCount());
        EXPECT_EQ(1u, dynamic_cast<vek::OpenALSound*>(sounds[index].get())->getSourceUseCount());
    }
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(ids({id})));

    // The checks below run without a further wait, so they rely on the three buffer callbacks
    // having been recorded before the stopped report arrives.
    ASSERT_TRUE(openALTestWaitFor([&] { return m_recorder.hasStateEvent(id, vek::VEK_SOUND_SOURCE_STATE_STOPPED); }))
        << logText();
    std::vector<OpenALTestRecorder::Call> buffers;
    // The recorder mixes buffer calls and state reports. Thread, playback ID and source ID are
    // checked for both kinds, while the buffer calls alone are copied out in their order of
    // arrival.
    for (const OpenALTestRecorder::Call& call : m_recorder.calls()) {
        if (call.m_queueBuffer) {
            buffers.push_back(call);
        }
        EXPECT_NE(std::this_thread::get_id(), call.m_thread);
        EXPECT_EQ(21u, call.m_playbackID);
        EXPECT_EQ(id, call.m_soundSourceID);
    }
    // Fatal, because the loop below indexes the first three entries.
    ASSERT_EQ(3u, buffers.size());
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(sounds[index].get(), buffers[index].m_deviceSound) << index;
        EXPECT_EQ(&g_openALQueuesUserData[index], buffers[index].m_userData) << index;
        // Both holds taken by the push must be back at the baseline by the time the stopped report
        // has been seen.
        EXPECT_EQ(counts[index], sounds[index]->getReferenceCount()) << index;
        EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sounds[index].get())->getSourceUseCount());
    }
    // Proves that each record kept its own function. Had the first two been swapped, this would
    // read "102" although the sounds and user data above could still match.
    EXPECT_EQ("012", g_openALQueuesMarks);
    EXPECT_TRUE(queueIsEmpty(id));
    // A source that has run dry stays stopped and doesn't go back to its initial state, so the
    // second round below starts from a different state than the first.
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_STOPPED, m_device->getSoundSourceState(id));

    // Again: a record without a callback, then one with.
    m_recorder.clear();
    // The record without a callback goes in first, so that dropping it has to leave the one behind
    // it intact.
    ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sounds[1].get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
                                                      nullptr));
    ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sounds[0].get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                      callbacks[0], &g_openALQueuesUserData[0]));
    // Pushing doesn't start a stopped source; that takes the play call below.
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_STOPPED, m_device->getSoundSourceState(id));
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(ids({id})));
    // The recorder was cleared before the pushes, otherwise the stopped report of the first round
    // would satisfy this wait at once.
    ASSERT_TRUE(openALTestWaitFor([&] { return m_recorder.hasStateEvent(id, vek::VEK_SOUND_SOURCE_STATE_STOPPED); }));
    EXPECT_TRUE(m_recorder.hasStateEvent(id, vek::VEK_SOUND_SOURCE_STATE_PLAYING));
    // Two buffers were played but one carried a callback, so the count is 1 and not 2.
    EXPECT_EQ(1u, m_recorder.countQueueBuffers());
    EXPECT_TRUE(queueIsEmpty(id));
    // The sound pushed without a callback must be released as well, although nobody is told that
    // it finished.
    EXPECT_EQ(counts[1], sounds[1]->getReferenceCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sounds[1].get())->getSourceUseCount());
}

// The IDs are started in order up to the first unknown one; a playing
// source is not started again.
TEST_F(OpenALSourceQueuesTest, PlayingQueuesStopsAtAnUnknownIdentifier)
{
    // Long enough for the first source to be still playing while the checks below run.
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(22050));
    ASSERT_NE(nullptr, sound.get());
    const uint32_t first = newQueueSource();
    const uint32_t second = newQueueSource();
    // Relies on IDs being handed out in sequence from 1, which also makes 99 an unknown ID in the
    // call below.
    ASSERT_EQ(2u, second);
    for (const uint32_t id : {first, second}) {
        ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
                                                          nullptr));
    }
    // The result is 0 although the first source has been started: a failure part way doesn't undo
    // the starts before it, and the IDs behind the unknown one are not reached.
    EXPECT_EQ(0, m_device->playSoundsInSourceQueue(ids({first, 99, second})));
    EXPECT_EQ(1u, logCount("Unable to find soundSourceID:99")) << logText();
    EXPECT_EQ(AL_PLAYING, openALTestSourceInt(alSource(first), AL_SOURCE_STATE));
    // The initial state shows that the second source was not started at all, as opposed to started
    // and stopped again.
    EXPECT_EQ(AL_INITIAL, openALTestSourceInt(alSource(second), AL_SOURCE_STATE));

    ALfloat played = 0.0f;
    // Waits until the offset has left zero. alSourcePlay on a playing source rewinds it to the
    // beginning, and from an offset of zero the check below couldn't notice that.
    EXPECT_TRUE(openALTestWaitFor([&] {
        played = openALTestSourceFloat(alSource(first), AL_SEC_OFFSET);
        return played > 0.0f;
    }));
    EXPECT_EQ(1, m_device->playSoundsInSourceQueue(ids({first})));
    // With an offset of, say, 0.05 s noted above, a restart would read close to 0 and fail, while
    // undisturbed playback reads 0.05 or more.
    EXPECT_GE(openALTestSourceFloat(alSource(first), AL_SEC_OFFSET), played);
    // An empty list counts as success, since no ID in it can be unknown.
    EXPECT_EQ(1, m_device->playSoundsInSourceQueue(ids({})));
}

// Every refusal of a push warns, queues nothing and keeps no hold.
TEST_F(OpenALSourceQueuesTest, PushRefusals)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound());
    ASSERT_NE(nullptr, sound.get());
    // Serves as a different owner for the foreign sound and is not initialized. It is declared
    // before that sound and so is destroyed after it.
    vek::OpenALAudioDevice other;
    Owned<vek::OpenALSound> foreign(new vek::OpenALSound());
    foreign->setDevice(&other);
    const uint32_t id = newQueueSource();
    const uint32_t count = sound->getReferenceCount();
    // Each row spoils one thing and leaves the rest valid, so the warning names the check that
    // refused. The last row passes a good sound but asks for a channel that a mono sound has no
    // buffer for.
    const struct {
        uint32_t m_id;
        vek::IDeviceSound* m_sound;
        vek::AudioChannelTypeEnum m_channel;
        const char* m_warning;
    } cases[] = {
        {99, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO, "Unable to find soundSourceID:99"},
        {id, nullptr, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, "Device sound is NULL. Cannot push back in source queue"},
        {id, foreign.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
         "Device sound has been created by a different audio device. Cannot push back in source queue"},
        {id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT,
         "Unable to get OpenAL buffer from sound channel:STEREO_RIGHT(3)"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_warning);
        EXPECT_EQ(0, m_device->pushBackSoundInSourceQueue(entry.m_id, entry.m_sound, entry.m_channel,
                                                          &OpenALTestRecorder::onQueueBuffer, nullptr));
        // The log builds up over the loop. The four warnings differ, so each must be found exactly
        // once, which also catches a refusal that is reported twice.
        EXPECT_EQ(1u, logCount(entry.m_warning)) << logText();
    }
    // The source's own records and OpenAL's queue are checked separately, because a refusal must
    // leave neither of them with an entry the other lacks.
    EXPECT_TRUE(queueIsEmpty(id));
    EXPECT_EQ(0, openALTestSourceInt(alSource(id), AL_BUFFERS_QUEUED));

    // OpenAL refuses to queue on a source that plays a buffer of its own.
    const uint32_t attached = m_device->createSoundSourceForDeviceSpeaker(
        sound.get(), 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
        nullptr, 0);
    // The sound, its device and its channel are all acceptable here, so the refusal comes from
    // OpenAL itself, which rejects queueing on a source with a static buffer. The record and the
    // holds must not survive that late failure either.
    EXPECT_EQ(0, m_device->pushBackSoundInSourceQueue(attached, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                      &OpenALTestRecorder::onQueueBuffer, nullptr));
    EXPECT_EQ(1u, logCount("OpenAL refused the buffer of sound channel:MONO(1) on soundSourceID:")) << logText();
    EXPECT_TRUE(queueIsEmpty(attached));
    // This source plays the same sound, so it has to go before the counts are compared with the
    // baseline.
    ASSERT_EQ(1, m_device->deleteSoundSource(attached));
    EXPECT_EQ(count, sound->getReferenceCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sound.get())->getSourceUseCount());
}

// Both sets of event values reach the source; other types, unknown sources
// and a missing device do nothing.
TEST_F(OpenALSourceQueuesTest, EventTypes)
{
    const uint32_t id = newQueueSource(5);
    // Noted now because the last part of the test sends events for this name after the source has
    // been deleted, when it can't be looked up any more.
    const ALuint name = alSource(id);
    // Types 0x19A5 and 0x1223 should each produce one state report for a live source. The two last
    // rows repeat them with a name that belongs to no source and without a device. Nothing is
    // queued on the source, and the 0x19A4 and 0x1222 rows expect no call.
    const struct {
        ALenum m_type;
        ALuint m_object;
        bool m_withDevice;
        size_t m_stateCalls;
    } cases[] = {
        {0x19A5, name, true, 1},  {0x1223, name, true, 1},      {0x19A4, name, true, 0},
        {0x1222, name, true, 0},  {0x1234, name, true, 0},      {0x19A5, name + 1000, true, 0},
        {0x1223, name, false, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_type);
        m_recorder.clear();
        // The callback is called directly, on the test's own thread, so its effect is complete
        // when it returns and the recorder can be read without waiting.
        vek::openALEventCallback(entry.m_type, entry.m_object, 0, 0, "", entry.m_withDevice ? m_device : nullptr);
        const std::vector<OpenALTestRecorder::Call> calls = m_recorder.calls();
        ASSERT_EQ(entry.m_stateCalls, calls.size());
        if (!calls.empty()) {
            EXPECT_EQ(5u, calls[0].m_playbackID);
            EXPECT_EQ(id, calls[0].m_soundSourceID);
            // The event is sent by hand to a source that hasn't been played, so the state in the
            // report is still the initial one.
            EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_INITIAL, calls[0].m_state);
        }
    }

    // A source deleted meanwhile: its events are dropped.
    ASSERT_EQ(1, m_device->deleteSoundSource(id));
    m_recorder.clear();
    // Both a type that reported a state above and one that didn't are sent with the old name, and
    // neither may reach the recorder.
    vek::openALEventCallback(0x1223, name, 0, 0, "", m_device);
    vek::openALEventCallback(0x1222, name, 0, 0, "", m_device);
    EXPECT_TRUE(m_recorder.calls().empty());
}

// An event that has found its source but waits for it while the source is
// deleted calls nobody once it gets the source.
TEST_F(OpenALSourceQueuesTest, EventHeldUpDuringDeletionCallsNobody)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(110));
    ASSERT_NE(nullptr, sound.get());
    const uint32_t id = newQueueSource();
    for (int push = 0; push < 2; ++push) {
        ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          &OpenALTestRecorder::onQueueBuffer, nullptr));
    }
    vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, id);
    ASSERT_NE(nullptr, source);
    // The extra reference keeps the object and its mutex alive after the deletion, so that the
    // mutex can still be unlocked below.
    source->addRef();
    // Holding the mutex is what stops the event on OpenAL's thread. This thread keeps it through
    // the play and delete calls, so neither may block on it when called from here.
    source->m_mutex.lock();
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(ids({id})));
    // Long enough for both buffers to finish: OpenAL's thread now waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Deletion has to return before the mutex is unlocked. In the other order the waiting event
    // could run first and call back quite properly.
    EXPECT_EQ(1, m_device->deleteSoundSource(id));
    source->m_mutex.unlock();
    // The absence of a call can't be waited for, so the event thread gets a fixed time to take the
    // mutex and carry on.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(m_recorder.calls().empty());
    // Given up after the unlock, since this may be the last reference and would then destroy the
    // mutex with the source.
    source->release();
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sound.get())->getSourceUseCount());
}

// A source deleted while OpenAL delivers its events (the callbacks push the
// next buffer and take their time): nothing of it is called once the
// deletion has returned, and its holds are given up.
TEST_F(OpenALSourceQueuesTest, DeletingSourcesWhileTheirEventsRun)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(882));
    ASSERT_NE(nullptr, sound.get());
    const uint32_t count = sound->getReferenceCount();
    std::atomic<uint32_t> deleted(0);
    std::atomic<int> lateCalls(0);
    // Runs on OpenAL's thread inside the queue-buffer callback. The result of the push is ignored,
    // because a source that is being deleted may refuse it.
    m_recorder.m_onQueueBuffer = [&](uint32_t p_id, void*) {
        // The ID is stored after the deletion has returned, so a callback that overlaps the
        // deletion isn't counted, while one that begins later is. The starting value 0 matches no
        // source, as the IDs are checked to be non-zero.
        if (p_id == deleted.load()) {
            ++lateCalls;
        }
        m_device->pushBackSoundInSourceQueue(p_id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                             &OpenALTestRecorder::onQueueBuffer, nullptr);
        // Stretches the callback, so that a deletion is more likely to fall into the middle of
        // one.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const uint32_t id = newQueueSource();
        ASSERT_NE(0u, id);
        for (int push = 0; push < 3; ++push) {
            ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                              &OpenALTestRecorder::onQueueBuffer, nullptr));
        }
        // Drops the calls of the previous round, which would otherwise satisfy the wait below.
        m_recorder.clear();
        ASSERT_EQ(1, m_device->playSoundsInSourceQueue(ids({id})));
        // Round 0 needs 0 callbacks, so the source is deleted right after it was started. Later
        // rounds wait for the first callback.
        ASSERT_TRUE(openALTestWaitFor([&] { return m_recorder.countQueueBuffers() >= (round > 0 ? 1u : 0u); }));
        // Moves the moment of deletion from round to round: 3 ms after the wait in round 1, 6 ms
        // in round 2, up to 15 ms in round 5.
        std::this_thread::sleep_for(std::chrono::microseconds(3000 * round));
        ASSERT_EQ(1, m_device->deleteSoundSource(id));
        deleted = id;
        // Time for a stray callback to show itself before the counter is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(0, lateCalls.load());
        EXPECT_EQ(0u, OpenALAudioDeviceProbe::sourceCount(*m_device));
    }
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    m_recorder.m_onQueueBuffer = nullptr;
    // Covers the buffers pushed from inside the callbacks as well as the three pushed at the start
    // of each round.
    EXPECT_EQ(count, sound->getReferenceCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sound.get())->getSourceUseCount());
}

// The sound-event callback deletes its own source once it has stopped, on
// OpenAL's thread (as the game does with finished effects).
TEST_F(OpenALSourceQueuesTest, SourceDeletedByItsOwnStateEvent)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(220));
    ASSERT_NE(nullptr, sound.get());
    std::atomic<int> deletions(0);
    m_recorder.m_onSoundEvent = [&](uint32_t p_id) {
        // A report may also come for another state, such as playing, so the state is asked for
        // first. Only successful deletions are counted, hence a total of 3 means one for each
        // source.
        if (m_device->getSoundSourceState(p_id) == vek::VEK_SOUND_SOURCE_STATE_STOPPED &&
            m_device->deleteSoundSource(p_id)) {
            ++deletions;
        }
    };
    // One source with a buffer of its own and two with queues, so that both kinds are deleted from
    // inside their own report.
    const uint32_t sources[3] = {
        m_device->createSoundSourceForDeviceSpeaker(sound.get(), 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                    vek::VEK_AUDIO_CHANNEL_TYPE_MONO, &OpenALTestRecorder::onSoundEvent,
                                                    m_recorder.context(), 1),
        newQueueSource(2), newQueueSource(3)};
    for (const uint32_t id : {sources[1], sources[2]}) {
        ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          &OpenALTestRecorder::onQueueBuffer, nullptr));
    }
    ASSERT_EQ(1, m_device->playSoundSource(sources[0]));
    vek::Array<unsigned int> queueIDs;
    queueIDs.pushBack(sources[1]);
    queueIDs.pushBack(sources[2]);
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(queueIDs));
    // The counter rises after a deletion has returned, so once it reads 3 the source count below
    // can be checked without another wait.
    EXPECT_TRUE(openALTestWaitFor([&] { return deletions.load() == 3; })) << deletions.load();
    EXPECT_EQ(0u, OpenALAudioDeviceProbe::sourceCount(*m_device));
    m_recorder.m_onSoundEvent = nullptr;
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sound.get())->getSourceUseCount());
}

// Deinitialize asked for inside a callback (on OpenAL's thread, which would
// wait for itself) is refused; the device stays usable.
TEST_F(OpenALSourceQueuesTest, DeinitializeInsideACallbackIsRefused)
{
    // -1 stands for not tried yet, since deinitialize itself answers 0 or 1.
    std::atomic<int> results(-1);
    m_recorder.m_onSoundEvent = [&](uint32_t) {
        // Only the first report tries it. The refusal stores 0, so later reports skip the call and
        // the warning is logged once.
        if (results.load() < 0) {
            results = m_device->deinitialize();
        }
    };
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound());
    ASSERT_NE(nullptr, sound.get());
    const uint32_t id = newQueueSource();
    ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
                                                      nullptr));
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(ids({id})));
    ASSERT_TRUE(openALTestWaitFor([&] { return results.load() >= 0; }));
    EXPECT_EQ(0, results.load());
    EXPECT_EQ(1u, logCount("Unable to deinitialize from inside a sound source report")) << logText();
    // The stopped report still has to arrive, which shows that the refused attempt left event
    // delivery running.
    EXPECT_TRUE(openALTestWaitFor([&] { return m_recorder.hasStateEvent(id, vek::VEK_SOUND_SOURCE_STATE_STOPPED); }));
    // The same call succeeds from the test's thread, which OpenAL's thread doesn't have to wait
    // for itself to finish.
    EXPECT_EQ(1, m_device->deinitialize());
    m_recorder.m_onSoundEvent = nullptr;
}

// Deinitialize with playing and queued sources while the event thread is
// busy with them: it neither crashes nor waits forever, every source goes
// with its holds, nothing is called afterwards, and IDs start again at 1.
TEST_F(OpenALSourceQueuesTest, DeinitializeWithLiveSources)
{
    Owned<vek::IDeviceSound> shortSound(newMonoDeviceSound(110));
    Owned<vek::IDeviceSound> longSound(newMonoDeviceSound(22050));
    ASSERT_NE(nullptr, shortSound.get());
    ASSERT_NE(nullptr, longSound.get());
    const uint32_t shortCount = shortSound->getReferenceCount();
    const uint32_t longCount = longSound->getReferenceCount();
    // Each finished buffer is replaced by a new one, and the sleep keeps OpenAL's thread inside
    // callbacks for much of the time, so that deinitialize meets it at work.
    m_recorder.m_onQueueBuffer = [&](uint32_t p_id, void*) {
        m_device->pushBackSoundInSourceQueue(p_id, shortSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                             &OpenALTestRecorder::onQueueBuffer, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    m_recorder.m_onSoundEvent = [&](uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    std::vector<unsigned int> streams;
    for (int index = 0; index < 4; ++index) {
        const uint32_t id = newQueueSource();
        for (int push = 0; push < 3; ++push) {
            ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, shortSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                              &OpenALTestRecorder::onQueueBuffer, nullptr));
        }
        streams.push_back(id);
    }
    const uint32_t looped = m_device->createSoundSourceForDeviceSpeaker(
        longSound.get(), 1.0f, 1.0f, 0, 1, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
        &OpenALTestRecorder::onSoundEvent, m_recorder.context(), 9);
    ASSERT_NE(0u, looped);
    ASSERT_EQ(1, m_device->playSoundSource(looped));
    vek::Array<unsigned int> all;
    for (unsigned int id : streams) {
        all.pushBack(id);
    }
    ASSERT_EQ(1, m_device->playSoundsInSourceQueue(all));
    // The four streams start with 3 buffers each, 12 in all, so 8 callbacks are reached even
    // without those pushed by the hook. By then the streams are in full use.
    ASSERT_TRUE(openALTestWaitFor([&] { return m_recorder.countQueueBuffers() >= 8; }));

    std::atomic<bool> finished(false);
    // Runs on a thread of its own so that the test can stop waiting after the 10 seconds below if
    // the call hangs.
    std::thread deinitializer([&] {
        EXPECT_EQ(1, m_device->deinitialize());
        finished = true;
    });
    const bool done = openALTestWaitFor([&] { return finished.load(); }, 10.0);
    if (!done) {
        // Hung: report instead of waiting for ever.
        deinitializer.detach();
        FAIL() << "deinitialize did not return";
    }
    deinitializer.join();
    // Reports made before or during deinitialize are allowed, so the number is noted once it has
    // returned and must not grow afterwards.
    const size_t calls = m_recorder.calls().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, m_recorder.calls().size());
    EXPECT_EQ(0u, OpenALAudioDeviceProbe::sourceCount(*m_device));
    // Both hooks are removed before the device is initialized again, as they refer to locals of
    // this test.
    m_recorder.m_onQueueBuffer = nullptr;
    m_recorder.m_onSoundEvent = nullptr;
    // Buffers that were still queued, including those pushed by the hook, must have given their
    // references back without having been played to the end.
    EXPECT_EQ(shortCount, shortSound->getReferenceCount());
    EXPECT_EQ(longCount, longSound->getReferenceCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(shortSound.get())->getSourceUseCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(longSound.get())->getSourceUseCount());

    ASSERT_EQ(1, m_device->initialize(nullptr, vek::AudioDeviceSettings{}));
    // Five sources were created above, so getting 1 shows that the numbering was reset and not
    // continued.
    EXPECT_EQ(1u, newQueueSource());
}

}  // namespace test_openal_source_queues
