// Playback streams and the device's two reports.
#include "vek_test_playback_fixture.h"

#include <atomic>

namespace test_audio_streams {

using namespace vek;
using namespace vek_test;
// Calls in logged order, so a comparison checks order and number as well as text.
typedef std::vector<std::string> Calls;

namespace {

// What the last queue-buffer and sound-event functions received.
std::atomic<uint32_t> s_queueCount(0);
// Atomic because recordQueue() runs on the device's thread while the test reads these values from
// its own.
std::atomic<uint32_t> s_queueSlot(0);
std::atomic<uint32_t> s_queuePlayback(0);
std::atomic<IDeviceSound*> s_queueSound(nullptr);
std::atomic<void*> s_queueUserData(nullptr);
// Namespace-wide counts outlive a test, so a test that reads them has to set them to 0 first.
std::atomic<uint32_t> s_eventCount(0);

void recordQueue(IAudioContext*, uint32_t p_slotID, uint32_t p_playbackID, IDeviceSound* p_sound, void* p_userData)
{
    ++s_queueCount;
    s_queueSlot = p_slotID;
    s_queuePlayback = p_playbackID;
    s_queueSound = p_sound;
    s_queueUserData = p_userData;
}

void recordEvent(IAudioContext*, uint32_t, uint32_t)
{
    ++s_eventCount;
}

}  // namespace

// Slot and playback values multiply: volume 0.8 * 0.5 gives the logged 0.4, pitch 2 * 0.5 gives 1.
// In the device-speaker lines the next-to-last argument tells whether a sound event function was
// passed, and the 0 shows that the sources of a stream get none, even when the program supplies a
// queue function.
TEST(AudioStreamTest, StreamsGetSourcesWithoutSoundOrEventFunction)
{
    PlaybackFixture fixture;
    const Vector3<float> zero(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(1u, fixture.stream(1));
    // Created with p_play 0, so source 3 appears in the log without a playSoundSource(3).
    EXPECT_EQ(2u, fixture.m_context->createSoundPlaybackStreamForListener(
                      fixture.m_slot, 0.5f, 0.5f, 0, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_CHANNEL_TYPE_NONE,
                      fixture.m_position, zero, zero, 1, 2, 3, 4, 5, 6, 7, &recordQueue));
    EXPECT_EQ(Calls({"createSoundSourceForDeviceSpeaker(0.4,1,0,0,2,2,0,1)",
                     "createSoundSourceForDeviceSpeaker(0.4,1,0,0,3,3,0,1)", "playSoundSource(1)", "playSoundSource(2)",
                     "createSoundSourceForListener(0.4,1,0,0,1,0,2)"}),
              fixture.takeCalls());
    EXPECT_EQ(nullptr, fixture.m_device->getSource(1).m_deviceSound);
    // The arguments 1 to 7 are distinct so that a swapped pair would show; the maximum gain is the
    // last of them.
    EXPECT_EQ(7.0f, fixture.m_device->getSource(3).m_maxGain);
}

// Every push here must return 0 and log its warning exactly once. The effect takes playback 1 and
// source 1, so the stream is playback 2 with sources 2 and 3, one per stereo channel.
TEST(AudioStreamTest, PushRefusals)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const uint32_t effect = fixture.speakers(fixture.m_mono.get());
    const uint32_t stream = fixture.stream(1);
    fixture.takeCalls();
    struct Case {
        uint32_t m_playback;
        IDeviceSound* m_sound;
        const char* m_refused;
        const char* m_warning;
    };
    // The first three are turned down by the context before any device call, which is why they use
    // an empty refusal text and leave nothing in the call log. The last two fail inside the
    // device, first at the second source's queue entry, then at the restart.
    const Case cases[] = {
        {9, nullptr, "", "Device sound is NULL. Unable to create sound playback"},
        {9, fixture.m_stereo.get(), "", "Unable to find sound playback id:9"},
        {effect, fixture.m_stereo.get(), "", "Playback id:1 is not an audio stream"},
        {stream, fixture.m_stereo.get(), "pushBackSoundInSourceQueue(3,",
         "Unable to push back sound in playback id:2 dealing with sound source id:3"},
        {stream, fixture.m_stereo.get(), "playSoundsInSourceQueue(", "Unable to play 2 sound sources"},
    };
    for (const Case& entry : cases) {
        // Replaces the refusal of the previous case, so none carries over.
        fixture.m_device->refuse(entry.m_refused);
        EXPECT_EQ(0, context->pushBackSoundInPlaybackStream(entry.m_playback, entry.m_sound, nullptr))
            << entry.m_warning;
        EXPECT_EQ(1u, fixture.count(entry.m_warning));
    }
    // The refused queue entry stopped the push before the restart.
    EXPECT_EQ(Calls({"pushBackSoundInSourceQueue(2,2,1)", "pushBackSoundInSourceQueue(3,3,0)",
                     "pushBackSoundInSourceQueue(2,2,1)", "pushBackSoundInSourceQueue(3,3,0)",
                     "playSoundsInSourceQueue(2,3)"}),
              fixture.takeCalls());
}

// Each source queues its own channel of every chunk; the program's function
// runs once per chunk, from the first source's report, on the device thread.
TEST(AudioStreamTest, RefillThroughTheQueueFunction)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    s_queueCount = 0;
    const uint32_t stream = fixture.stream(1, &recordQueue);
    // Left without values because the test compares just their addresses, as the user data of the
    // two chunks.
    int chunks[2];
    EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(stream, fixture.m_stereo.get(), &chunks[0]));
    EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(stream, fixture.m_mono.get(), &chunks[1]));
    EXPECT_EQ(2u, fixture.m_device->getSource(1).m_queue.size());
    // The second chunk is mono, yet source 2 still queues it under its own right channel.
    EXPECT_EQ(VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, fixture.m_device->getSource(2).m_queue[1].m_channel);

    // Source 2's entries carry no queue callback, so finishing one must not reach recordQueue().
    fixture.m_device->finishQueuedBuffer(2);
    EXPECT_EQ(0u, s_queueCount.load());
    // Returns after the callback ran, so the recorded values can be checked straight away. Buffers
    // finish in push order: chunks[0] is reported here and chunks[1] by the next call.
    fixture.m_device->finishQueuedBuffer(1);
    EXPECT_EQ(1u, s_queueCount.load());
    EXPECT_EQ(fixture.m_slot, s_queueSlot.load());
    EXPECT_EQ(stream, s_queuePlayback.load());
    EXPECT_EQ(fixture.m_stereo.get(), s_queueSound.load());
    EXPECT_EQ(&chunks[0], s_queueUserData.load());
    fixture.m_device->finishQueuedBuffer(1);
    EXPECT_EQ(2u, s_queueCount.load());
    EXPECT_EQ(&chunks[1], s_queueUserData.load());
}

// A stream that ran dry is still PLAYING for the context: the next push
// restarts its sources. One that was not started only queues.
TEST(AudioStreamTest, PushRestartsOnlyAPlayingStream)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const uint32_t playing = fixture.stream(1);
    const uint32_t quiet = fixture.stream(0);
    EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(playing, fixture.m_stereo.get(), nullptr));
    // One buffer was queued per source, so these two calls empty both queues and the device sets
    // both states to 3. The stream's sources have no event function, so the context is not told.
    fixture.m_device->finishQueuedBuffer(1);
    fixture.m_device->finishQueuedBuffer(2);
    EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_STOPPED, context->getSoundPlaybackState(playing));
    fixture.takeCalls();
    // The playing stream owns sources 1 and 2, the quiet one 3 and 4; only the first pair is
    // followed by playSoundsInSourceQueue.
    EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(playing, fixture.m_stereo.get(), nullptr));
    EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(quiet, fixture.m_stereo.get(), nullptr));
    EXPECT_EQ(Calls({"pushBackSoundInSourceQueue(1,2,1)", "pushBackSoundInSourceQueue(2,3,0)",
                     "playSoundsInSourceQueue(1,2)", "pushBackSoundInSourceQueue(3,2,1)",
                     "pushBackSoundInSourceQueue(4,3,0)"}),
              fixture.takeCalls());
    EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_PLAYING, context->getSoundPlaybackState(playing));
    EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_INITIAL, context->getSoundPlaybackState(quiet));
}

// A state report sets the context's state from the device (a value above 3
// leaves it) and calls the program's function; reports for playbacks that
// are gone are ignored quietly.
TEST(AudioStreamTest, ReportsFollowTheDevice)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    s_eventCount = 0;
    s_queueCount = 0;
    const uint32_t effect = fixture.speakers(fixture.m_mono.get(), &recordEvent);
    // 5 is outside the states 0 to 3, but the program's function must still be called.
    fixture.m_device->fireSoundEvent(1, 5);
    EXPECT_EQ(1u, s_eventCount.load());

    // The stream's state is seen through its pushes.
    const uint32_t stream = fixture.stream(1, &recordQueue);
    // Pairs of the reported device state and whether the next push should restart the stream. 5
    // and 7 keep the state before them, which is playing both times: from the creation for 5, from
    // the preceding 1 for 7.
    const uint32_t states[][2] = {{5, 1}, {3, 0}, {1, 1}, {7, 1}, {2, 0}};
    for (const auto& state : states) {
        fixture.m_device->fireSoundEvent(2, state[0]);
        // Called by hand because the stream's sources hold no event function, so fireSoundEvent()
        // just changes the device's value.
        AudioContext::soundEventCallback(context, stream, 2);
        // Drops whatever the report itself logged, leaving the push alone to be counted.
        fixture.takeCalls();
        EXPECT_EQ(1, context->pushBackSoundInPlaybackStream(stream, fixture.m_stereo.get(), nullptr));
        // Two queue entries, one per source, plus one restart when expected: 3 calls for state 1,
        // 2 calls for state 3.
        EXPECT_EQ(state[1] + 2u, fixture.takeCalls().size()) << state[0];
    }

    const size_t lines = fixture.m_setup.logText().size();
    EXPECT_EQ(1, context->deleteSoundPlayback(effect));
    EXPECT_EQ(1, context->deleteSoundPlayback(stream));
    const size_t afterDeletion = fixture.m_setup.logText().size();
    EXPECT_EQ(lines, afterDeletion);
    // Called directly since the device no longer has sources to report for these ids. Neither the
    // counters nor the log may change.
    AudioContext::soundEventCallback(context, effect, 1);
    AudioContext::queueBufferCallback(context, stream, 2, fixture.m_stereo.get(), nullptr);
    EXPECT_EQ(1u, s_eventCount.load());
    EXPECT_EQ(0u, s_queueCount.load());
    EXPECT_EQ(afterDeletion, fixture.m_setup.logText().size());
}

}  // namespace test_audio_streams
