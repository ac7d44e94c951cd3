// Sound playbacks over a recording device: creation, undo, deletion, and the
// slot operations that reach their sources.
#include "vek_test_playback_fixture.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace test_audio_playbacks {

using namespace vek;
using namespace vek_test;
// Checks how an audio context turns playbacks into sources on a recording device: which calls
// creation makes and in what order, what is undone on a refusal, and what deletion or a slot
// change does to sources already there. Expected calls are compared as text, so the running
// numbers of playbacks and sources are part of the expectations and depend on creation order
// within a fixture. Sound events arrive on the device's own thread, so the callbacks here leave
// their findings in atomics that the test thread reads. A test that uses them calls resetEvents
// first, because the values outlive a single test.
typedef std::vector<std::string> Calls;

namespace {

// The last call of the sound-event function.
std::atomic<uint32_t> s_eventCount(0);
// Atomic like its neighbours, because the callback writes it on the device's thread while the test
// reads it on its own.
std::atomic<uint32_t> s_eventSlot(0);
std::atomic<uint32_t> s_eventPlayback(0);
std::atomic<bool> s_eventOnOtherThread(false);
// Not atomic: resetEvents writes it before the playbacks that report events are created, and after
// that the callback only reads it.
std::thread::id s_testThread;

// Stores the identifiers as plain numbers and never uses the context, so it also fits playbacks
// that are about to disappear.
void countEvent(IAudioContext*, uint32_t p_slotID, uint32_t p_playbackID)
{
    ++s_eventCount;
    s_eventSlot = p_slotID;
    s_eventPlayback = p_playbackID;
    s_eventOnOtherThread = std::this_thread::get_id() != s_testThread;
}

// As the game does: a playback that has stopped is deleted.
void deleteWhenStopped(IAudioContext* p_context, uint32_t p_slotID, uint32_t p_playbackID)
{
    // Counted before the deletion, so the event that ends a playback is included in the total.
    countEvent(p_context, p_slotID, p_playbackID);
    // The callback goes back into the context that is reporting to it, so the context must allow
    // state queries and deletions from inside an event.
    if (p_context->getSoundPlaybackState(p_playbackID) == VEK_SOUND_PLAYBACK_STATE_STOPPED) {
        EXPECT_EQ(1, p_context->deleteSoundPlayback(p_playbackID));
    }
}

// Must run on the test's own thread, because it records the current thread as the one events are
// compared with.
void resetEvents()
{
    s_eventCount = 0;
    s_eventSlot = 0;
    s_eventPlayback = 0;
    s_eventOnOtherThread = false;
    s_testThread = std::this_thread::get_id();
}

}  // namespace

// Gain = volume 0.5 x slot 0.8 x panning gain, pitch = 0.5 x slot 2; the
// event callback goes to the first source only.
TEST(AudioPlaybackTest, OneSourcePerChannelOnItsSpeaker)
{
    // m_target picks the sound's channel to play, with NONE for all of them; m_speaker forces the
    // speaker, with NONE leaving a channel on its own.
    struct Case {
        bool m_stereo;
        AudioChannelTypeEnum m_target;
        AudioChannelTypeEnum m_speaker;
        Calls m_calls;
    };
    // The recorded values are gain, pitch, the 7 and 1 passed below, channel, speaker, whether the
    // source carries the event callback, and playback. In the third row channels 2 and 3 both go
    // to speaker 2; in the fourth only channel 3 is played, and being the first source it carries
    // the callback.
    const Case cases[] = {
        {false, VEK_AUDIO_CHANNEL_TYPE_NONE, VEK_AUDIO_CHANNEL_TYPE_NONE,
         {"createSoundSourceForDeviceSpeaker(0.4,1,7,1,1,1,1,1)"}},
        {true, VEK_AUDIO_CHANNEL_TYPE_NONE, VEK_AUDIO_CHANNEL_TYPE_NONE,
         {"createSoundSourceForDeviceSpeaker(0.4,1,7,1,2,2,1,2)",
          "createSoundSourceForDeviceSpeaker(0.4,1,7,1,3,3,0,2)"}},
        {true, VEK_AUDIO_CHANNEL_TYPE_NONE, VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT,
         {"createSoundSourceForDeviceSpeaker(0.4,1,7,1,2,2,1,3)",
          "createSoundSourceForDeviceSpeaker(0.4,1,7,1,3,2,0,3)"}},
        {true, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, VEK_AUDIO_CHANNEL_TYPE_NONE,
         {"createSoundSourceForDeviceSpeaker(0.4,1,7,1,3,3,1,4)"}},
    };
    // One fixture serves all rows, so the playbacks are numbered 1 to 4 and the last value in each
    // row's calls follows suit.
    PlaybackFixture fixture;
    const Vector3<float> zero(0.0f, 0.0f, 0.0f);
    uint32_t expectedID = 0;
    for (const Case& entry : cases) {
        IDeviceSound* sound = entry.m_stereo ? fixture.m_stereo.get() : fixture.m_mono.get();
        const uint32_t id = fixture.m_context->createSoundPlaybackForDeviceSpeakers(
            fixture.m_slot, sound, 0.5f, 0.5f, 0, 7, 1, zero, entry.m_target, entry.m_speaker, nullptr, nullptr);
        EXPECT_EQ(++expectedID, id);
        EXPECT_EQ(entry.m_calls, fixture.takeCalls()) << id;
        // The playback keeps its own 0.5 for both, although the sources were created with 0.4 and
        // 1.
        EXPECT_EQ(0.5f, fixture.m_context->getSoundPlaybackPitch(id));
        EXPECT_EQ(0.5f, fixture.m_context->getSoundPlaybackVolume(id));
    }
    // The context's outermost object and the playback come back with reports.
    const RecordedSource first = fixture.m_device->getSource(1);
    EXPECT_EQ(fixture.m_context.get(), first.m_context);
    EXPECT_EQ(fixture.m_mono.get(), first.m_deviceSound);
    EXPECT_EQ(1u, first.m_playbackID);
}

// Sources start playing only after the record is in the maps, so that the
// report of a short sound finds it.
TEST(AudioPlaybackTest, PlayingAtOnceStartsTheSourcesLast)
{
    PlaybackFixture fixture;
    const uint32_t id = fixture.speakers(fixture.m_stereo.get(), nullptr, 1);
    // Both creations come before the first play call. Playing source 1 right after its creation
    // could bring a report for a playback that is not registered yet.
    EXPECT_EQ(Calls({"createSoundSourceForDeviceSpeaker(0.4,1,0,0,2,2,1,1)",
                     "createSoundSourceForDeviceSpeaker(0.4,1,0,0,3,3,0,1)", "playSoundSource(1)",
                     "playSoundSource(2)"}),
              fixture.takeCalls());
    EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_PLAYING, fixture.m_context->getSoundPlaybackState(id));
}

// The panning given at creation is already part of the gain with which the sources are made; no
// later volume call is needed.
TEST(AudioPlaybackTest, PanningWeighsEachSpeaker)
{
    PlaybackFixture fixture;
    const Vector3<float> right(1.0f, 0.0f, 0.0f);
    const uint32_t id = fixture.m_context->createSoundPlaybackForDeviceSpeakers(
        fixture.m_slot, fixture.m_stereo.get(), 0.5f, 1.0f, 0, 0, 0, right, VEK_AUDIO_CHANNEL_TYPE_NONE,
        VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
    // 0 means that creation was refused, and then there would be no sources to inspect.
    ASSERT_NE(0u, id);
    // Fully right leaves the left speaker at 0 and gives the right one 0.5 x 0.8 x 1 = 0.4.
    EXPECT_EQ(0.0f, fixture.m_device->getSource(1).m_volume);
    EXPECT_FLOAT_EQ(0.4f, fixture.m_device->getSource(2).m_volume);
    EXPECT_EQ(right.x, fixture.m_context->getSoundPlaybackPanning(id).x);
}

// A listener playback also makes one source per channel, but its creation call names no speaker:
// the placement comes from position, radii and cone angles, which both sources receive alike.
TEST(AudioPlaybackTest, ListenerSourcesGetThe3DValues)
{
    PlaybackFixture fixture;
    const uint32_t id = fixture.listener(fixture.m_stereo.get());
    EXPECT_EQ(Calls({"createSoundSourceForListener(0.4,1,0,0,2,1,1)", "createSoundSourceForListener(0.4,1,0,0,3,0,1)"}),
              fixture.takeCalls());
    for (uint32_t source : {1u, 2u}) {
        const RecordedSource values = fixture.m_device->getSource(source);
        EXPECT_TRUE(values.m_forListener);
        EXPECT_EQ(3.0f, values.m_position.z);
        // Seven different values, so two properties swapped on the way to the device would show.
        const float expected[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
        const float got[] = {values.m_innerRadius,   values.m_outerRadius, values.m_innerConeAngle,
                             values.m_outerConeAngle, values.m_rolloffFactor, values.m_minGain, values.m_maxGain};
        // Comparing bytes is exact enough here: small whole numbers have exact float forms, and
        // the values are handed on without arithmetic.
        EXPECT_EQ(0, std::memcmp(expected, got, sizeof(got))) << source;
    }
    EXPECT_EQ(Vector3<float>(0.0f, 0.0f, 0.0f).x, fixture.m_context->getSoundPlaybackPanning(id).x);
}

// A refused source undoes the ones made before it; the identifier is lost.
TEST(AudioPlaybackTest, RefusedSourceIsUndone)
{
    const char* const refusedSource = "Unable to create sound source for listener";
    const char* const refusedDelete = "Unable to delete sound playback id:";
    // m_refuseDelete makes the clean-up fail as well, and m_lostID is the playback number the
    // failed creation uses up.
    struct Case {
        bool m_listener;
        bool m_refuseDelete;
        uint32_t m_lostID;
    };
    // Each round uses two numbers, one for the failed creation and one for the mono playback after
    // it, hence the lost ones are 1, 3, 5 and 7.
    const Case cases[] = {{false, false, 1}, {true, false, 3}, {false, true, 5}, {true, true, 7}};
    PlaybackFixture fixture;
    // Counts the source numbers given out so far, so that sources + 1 is the first source of the
    // next creation.
    size_t sources = 0;
    for (const Case& entry : cases) {
        const std::string create =
            entry.m_listener ? "createSoundSourceForListener(" : "createSoundSourceForDeviceSpeaker(";
        // Lets the first channel's source through and refuses the second, so there is exactly one
        // source to undo.
        fixture.m_device->refuse(create, 2);
        if (entry.m_refuseDelete) {
            // The third call of this creation is the deletion that undoes source one, after the
            // accepted and the refused creation.
            fixture.m_device->m_refusedCall = 3;
        }
        const size_t before = fixture.count(refusedSource);
        const uint32_t id = entry.m_listener ? fixture.listener(fixture.m_stereo.get(), nullptr, 1)
                                             : fixture.speakers(fixture.m_stereo.get(), nullptr, 1);
        EXPECT_EQ(0u, id) << entry.m_lostID;
        const Calls calls = fixture.takeCalls();
        // Create, refused create and delete. The playback was asked to play at once, so a fourth
        // call would mean that a source started before all of them existed.
        ASSERT_EQ(3u, calls.size()) << entry.m_lostID;
        EXPECT_EQ("deleteSoundSource(" + std::to_string(sources + 1) + ")", calls[2]);
        // The two warnings exclude each other: when the undo fails, the failed deletion is
        // reported in place of the failed creation.
        EXPECT_EQ(entry.m_refuseDelete ? before : before + 1, fixture.count(refusedSource)) << entry.m_lostID;
        EXPECT_EQ(entry.m_refuseDelete ? 1u : 0u,
                  fixture.count(refusedDelete + std::to_string(entry.m_lostID) + " with sound source id:" +
                                std::to_string(sources + 1)));
        // A refused creation takes no source number, so the round used up one, even though two
        // sources were asked for.
        sources += 1;
        // Switches the refusal by position off again, or it could hit a call of the mono playback
        // or of a later round.
        fixture.m_device->m_refusedCall = 0;
        // The next creation gets the identifier after the lost one.
        const uint32_t next = fixture.speakers(fixture.m_mono.get());
        EXPECT_EQ(entry.m_lostID + 1, next);
        sources += 1;
        fixture.takeCalls();
    }
    // Only the source whose deletion was refused and the kept mono ones live.
    EXPECT_EQ(2u + 4u, fixture.m_device->getLiveSourceCount());
}

// Refusals that happen before the device is asked: no sound, a sound without its system resource,
// and an unknown slot. They return 0 and take no playback number.
TEST(AudioPlaybackTest, CreationRefusals)
{
    PlaybackFixture fixture;
    // Never given a system resource, so it passes the null check and is stopped by the one after
    // it.
    Owned<IDeviceSound> soundless(new DeviceSound());
    IAudioContext* context = fixture.m_context.get();
    const Vector3<float> zero(0.0f, 0.0f, 0.0f);
    struct Case {
        std::function<uint32_t()> m_create;
        const char* m_warning;
    };
    const Case cases[] = {
        {[&] { return fixture.speakers(nullptr); }, "Device sound is NULL. Unable to create sound playback"},
        {[&] { return fixture.listener(nullptr); }, "Device sound is NULL. Unable to create sound playback"},
        {[&] { return fixture.speakers(soundless.get()); },
         "System resource associated to device sound is NULL. Unable to create sound playback"},
        {[&] { return fixture.listener(soundless.get()); },
         "System resource associated to device sound is NULL. Unable to create sound playback"},
        {[&] {
             // The sound is valid here, so the unknown slot 9 is the only thing that can refuse
             // the creation.
             return context->createSoundPlaybackForDeviceSpeakers(9, fixture.m_mono.get(), 1, 1, 0, 0, 0, zero,
                                                                  VEK_AUDIO_CHANNEL_TYPE_NONE,
                                                                  VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
         },
         "Unable to find audio rendering slot id:9"},
        {[&] {
             // A stream is created without a device sound, so this row reaches the slot lookup
             // with no sound check involved.
             return context->createSoundPlaybackStreamForListener(9, 1, 1, 0, VEK_AUDIO_MODEL_MONO,
                                                                  VEK_AUDIO_CHANNEL_TYPE_NONE, zero, zero, zero, 0, 0,
                                                                  0, 0, 0, 0, 0, nullptr);
         },
         "Unable to find audio rendering slot id:9"},
    };
    for (const Case& entry : cases) {
        // Several rows share a warning, so the count is compared with its value just before the
        // call.
        const size_t before = fixture.count(entry.m_warning);
        EXPECT_EQ(0u, entry.m_create()) << entry.m_warning;
        EXPECT_EQ(before + 1, fixture.count(entry.m_warning)) << entry.m_warning;
    }
    EXPECT_TRUE(fixture.takeCalls().empty());
    // A refusal took no identifier.
    EXPECT_EQ(1u, fixture.speakers(fixture.m_mono.get()));
}

// A target the sound cannot feed: a playback without sources, on which every
// operation succeeds without effect.
TEST(AudioPlaybackTest, PlaybackWithoutSources)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const Vector3<float> zero(0.0f, 0.0f, 0.0f);
    // A stereo sound has no back left channel, so no source is made. That is not an error: the
    // playback gets a number and can be operated and deleted like others.
    const uint32_t id = context->createSoundPlaybackForDeviceSpeakers(
        fixture.m_slot, fixture.m_stereo.get(), 1, 1, 1, 0, 0, zero, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_LEFT,
        VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
    EXPECT_EQ(1u, id);
    // Runs in order on the same playback, so the deletion has to stay last. Loop reads 0 right
    // after being set to 1, because it is read from the first source and there is none.
    const std::function<bool()> cases[] = {
        [&] { return context->getSoundPlaybackState(id) == VEK_SOUND_PLAYBACK_STATE_INITIAL; },
        [&] { return context->playSoundPlayback(id) == 1; },
        [&] { return context->stopSoundPlayback(id) == 1; },
        [&] { return context->seekSoundPlayback(id, 5) == 1; },
        [&] { return context->getSoundPlaybackCursor(id) == 0; },
        [&] { return context->setSoundPlaybackVolume(id, 0.3f) == 1; },
        [&] { return context->setSoundPlaybackLoop(id, 1) == 1; },
        [&] { return context->getSoundPlaybackLoop(id) == 0; },
        [&] { return context->getSoundPlaybackPosition(id).x == 0.0f; },
        [&] { return context->setAudioRenderingPitch(fixture.m_slot, 1.0f) == 1; },
        [&] { return context->deleteSoundPlayback(id) == 1; },
    };
    for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index) {
        EXPECT_TRUE(cases[index]()) << index;
    }
    EXPECT_TRUE(fixture.takeCalls().empty());
}

// Deletes an absent playback, one whose sources all accept, and one whose first source refuses.
// The playback's reference to its sound is given back in both of the latter cases.
TEST(AudioPlaybackTest, Deletion)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    EXPECT_EQ(0, context->deleteSoundPlayback(5));
    EXPECT_EQ(1u, fixture.count("Unable to find sound playback id:5"));
    EXPECT_EQ(1u, fixture.m_setup.countIn("AudioContext::deleteSoundPlayback(", "Unable to find sound playback id:5"));

    const uint32_t first = fixture.speakers(fixture.m_stereo.get());
    const uint32_t second = fixture.speakers(fixture.m_stereo.get());
    fixture.takeCalls();
    // Taken while both playbacks hold the sound, so the later checks can count down from it.
    const uint32_t references = fixture.m_stereo->getReferenceCount();
    EXPECT_EQ(1, context->deleteSoundPlayback(first));
    EXPECT_EQ(Calls({"deleteSoundSource(1)", "deleteSoundSource(2)"}), fixture.takeCalls());
    // Two sources were deleted but the count drops by one: the reference belongs to the playback,
    // not to its sources.
    EXPECT_EQ(references - 1, fixture.m_stereo->getReferenceCount());

    // A refused source: the playback is gone all the same, its later
    // sources stay on the device.
    fixture.m_device->refuse("deleteSoundSource(3)");
    EXPECT_EQ(0, context->deleteSoundPlayback(second));
    EXPECT_EQ(1u, fixture.count("Unable to delete sound playback id:2 with sound source id:3"));
    // The deletion ends at the refusal, so source 4 is not even tried.
    EXPECT_EQ(Calls({"deleteSoundSource(3)"}), fixture.takeCalls());
    EXPECT_EQ(references - 2, fixture.m_stereo->getReferenceCount());
    // The failed deletion still removed the record, so this lookup fails, returns 0 and logs the
    // warning below. A caller cannot retry with the same number.
    EXPECT_EQ(0.0f, context->getSoundPlaybackVolume(second));
    EXPECT_EQ(1u, fixture.count("Unable to find sound playback id:2"));
    // Sources 3 and 4 are left, with no playback to reach them by.
    EXPECT_EQ(2u, fixture.m_device->getLiveSourceCount());
}

// While a slot is being deleted its playbacks are still found, but their
// slot is not.
TEST(AudioPlaybackTest, OperationsDuringTheDeletionOfTheirSlot)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const uint32_t first = fixture.speakers(fixture.m_mono.get());
    const uint32_t second = fixture.speakers(fixture.m_mono.get());
    // Both start at 1, the opposite of what is expected, so the checks fail if the hook never
    // runs.
    bool_t deleted = 1;
    bool_t volumeSet = 1;
    // Runs just before the device deletes source 1, which is in the middle of the slot's deletion,
    // and calls the context again from there with playback 2 still waiting its turn.
    fixture.m_device->m_beforeSourceCall = [&](const std::string& p_call) {
        if (p_call == "deleteSoundSource(1)") {
            deleted = context->deleteSoundPlayback(second);
            volumeSet = context->setSoundPlaybackVolume(second, 0.2f);
        }
    };
    EXPECT_EQ(1, context->deleteAudioRenderingSlot(fixture.m_slot));
    // The hook refers to local variables that are destroyed before the fixture, so it must not
    // remain set when the fixture shuts down.
    fixture.m_device->m_beforeSourceCall = nullptr;
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(0, volumeSet);
    EXPECT_EQ(1u, fixture.count("Unable to find audio rendering slot id:1 related to sound playback id:2"));
    // Counts parts of messages: one hit is the longer deletion warning above, which begins with
    // the same words, the other comes from the volume call.
    EXPECT_EQ(2u, fixture.count("Unable to find audio rendering slot id:1"));
    // The refused attempt did not disturb the running deletion, which went on to remove the source
    // of playback 2 itself.
    EXPECT_EQ(0u, fixture.m_device->getLiveSourceCount());
    EXPECT_EQ(0, context->deleteSoundPlayback(first));
}

// A refused source keeps the slot with the playbacks not yet handled;
// those handled are no longer found.
TEST(AudioPlaybackTest, RefusedSlotDeletionKeepsTheSlot)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    // Gives source 1 to the first playback, 2 and 3 to the stereo one and 4 to the third, so
    // refusing source 3 stops the slot's deletion halfway through playback 2.
    const uint32_t first = fixture.speakers(fixture.m_mono.get());
    const uint32_t second = fixture.speakers(fixture.m_stereo.get());
    const uint32_t third = fixture.speakers(fixture.m_mono.get());
    fixture.m_device->refuse("deleteSoundSource(3)");
    EXPECT_EQ(0, context->deleteAudioRenderingSlot(fixture.m_slot));
    EXPECT_EQ(1u, fixture.count("Unable to delete sound playback id:2 with sound source id:3"));
    // The slot still answers with its own volume, so it can be used, or its deletion tried again.
    EXPECT_EQ(0.8f, context->getAudioRenderingVolume(fixture.m_slot));
    EXPECT_EQ(0, context->deleteSoundPlayback(first));
    // Still found, although its source 2 is already gone from the device.
    EXPECT_EQ(0.5f, context->getSoundPlaybackVolume(second));
    EXPECT_EQ(0.5f, context->getSoundPlaybackVolume(third));
    fixture.takeCalls();
    EXPECT_EQ(1, context->deinitialize());
    // Source 2 is not deleted a second time, so the context had dropped it from the record when
    // its deletion succeeded. The remaining sources go before the device itself is deinitialized.
    EXPECT_EQ(Calls({"deleteSoundSource(3)", "deleteSoundSource(4)", "deinitialize()"}),
              fixture.takeCalls());
    EXPECT_EQ(0u, fixture.m_device->getLiveSourceCount());
}

// A slot's volume and pitch are multiplied into all of its playbacks, of either kind, and the slot
// keeps the new value even when a source refuses it.
TEST(AudioPlaybackTest, SlotValuesReachEverySource)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    // Created first, so it is playback 1 with source 1; the stereo speaker playback then gets
    // sources 2 and 3.
    const uint32_t listener = fixture.listener(fixture.m_mono.get());
    fixture.speakers(fixture.m_stereo.get());
    fixture.takeCalls();
    // Going through 0 shows that the gain is not scaled from the last one sent: the step back to 1
    // gives 0.5 x 1 = 0.5, which could not be recovered from 0.
    EXPECT_EQ(1, context->setAudioRenderingVolume(fixture.m_slot, 0.0f));
    EXPECT_EQ(1, context->setAudioRenderingVolume(fixture.m_slot, 1.0f));
    // Pitch 0.5 x 4 = 2 for the three sources.
    EXPECT_EQ(1, context->setAudioRenderingPitch(fixture.m_slot, 4.0f));
    EXPECT_EQ(Calls({"setSoundSourceVolume(1,0)", "setSoundSourceVolume(2,0)", "setSoundSourceVolume(3,0)",
                     "setSoundSourceVolume(1,0.5)", "setSoundSourceVolume(2,0.5)", "setSoundSourceVolume(3,0.5)",
                     "setSoundSourcePitch(1,2)",
                     "setSoundSourcePitch(2,2)", "setSoundSourcePitch(3,2)"}),
              fixture.takeCalls());
    EXPECT_EQ(0.5f, context->getSoundPlaybackVolume(listener));

    fixture.m_device->refuse("setSoundSourcePitch(2,");
    EXPECT_EQ(0, context->setAudioRenderingPitch(fixture.m_slot, 1.0f));
    EXPECT_EQ(1u, fixture.count("Unable to set pitch for sound playback id:2 with sound source id:2"));
    // Kept although the call returned 0, so the slot and a source that refused can differ
    // afterwards.
    EXPECT_EQ(1.0f, context->getAudioRenderingPitch(fixture.m_slot));
    fixture.m_device->refuse("setSoundSourceVolume(1,");
    EXPECT_EQ(0, context->setAudioRenderingVolume(fixture.m_slot, 0.25f));
    EXPECT_EQ(1u, fixture.count("Unable to set volume in sound playback id:1 with sound source id:1"));
    EXPECT_EQ(0.25f, context->getAudioRenderingVolume(fixture.m_slot));
}

// The game's sound-event function deletes its stopped playback on the
// device's thread; no report reaches it afterwards.
TEST(AudioPlaybackTest, EventFunctionDeletesItsPlaybackOnTheDeviceThread)
{
    PlaybackFixture fixture;
    resetEvents();
    const uint32_t id = fixture.speakers(fixture.m_stereo.get(), &deleteWhenStopped, 1);
    // A paused report is counted but does not meet the callback's condition, so the playback and
    // both its sources stay.
    fixture.m_device->fireSoundEvent(1, VEK_SOUND_SOURCE_STATE_PAUSED);
    EXPECT_EQ(1u, s_eventCount.load());
    EXPECT_EQ(fixture.m_slot, s_eventSlot.load());
    EXPECT_EQ(id, s_eventPlayback.load());
    EXPECT_TRUE(s_eventOnOtherThread.load());
    EXPECT_EQ(2u, fixture.m_device->getLiveSourceCount());

    // The report comes from source 1, yet the callback deletes the whole playback, so the second
    // source disappears with it.
    fixture.m_device->fireSoundEvent(1, VEK_SOUND_SOURCE_STATE_STOPPED);
    EXPECT_EQ(2u, s_eventCount.load());
    EXPECT_EQ(0u, fixture.m_device->getLiveSourceCount());
    // Source 1 no longer exists, so this late report must end without reaching the callback; the
    // count stays at 2.
    fixture.m_device->fireSoundEvent(1, VEK_SOUND_SOURCE_STATE_STOPPED);
    EXPECT_EQ(2u, s_eventCount.load());
    EXPECT_EQ(0.0f, fixture.m_context->getSoundPlaybackVolume(id));
}

// The device's thread deletes finished effects while the program's thread
// creates and deletes playbacks and moves the slot's volume.
TEST(AudioPlaybackTest, EventThreadAndProgramThreadShareTheContext)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    resetEvents();
    // From here on a source that is played reports by itself that it stopped, which makes the
    // device's thread delete playbacks while the loop below is running.
    fixture.m_device->setStopAfterPlay(true);
    const int rounds = 3000;
    for (int round = 0; round < rounds; ++round) {
        EXPECT_NE(0u, fixture.speakers(round % 2 == 0 ? fixture.m_stereo.get() : fixture.m_mono.get(),
                                       &deleteWhenStopped, 1));
        // Has no callback and is not started, so the device's thread never deletes it; that is why
        // its deletion below must succeed.
        const uint32_t kept = fixture.speakers(fixture.m_stereo.get());
        EXPECT_NE(0u, kept);
        // Walks over all playbacks of the slot while the device's thread may be removing one, with
        // volumes going from 0.0 to 0.9 and round again.
        context->setAudioRenderingVolume(fixture.m_slot, static_cast<float>(round % 10) / 10.0f);
        context->setAudioRenderingPitch(fixture.m_slot, 1.0f);
        EXPECT_EQ(1, context->deleteSoundPlayback(kept));
    }
    // Reports may still be under way when the loop ends; the totals are final only after they have
    // been delivered.
    fixture.m_device->waitForEvents();
    fixture.m_device->setStopAfterPlay(false);
    // One event per round, for stereo sounds too, since only the first source of a playback
    // carries the callback.
    EXPECT_EQ(static_cast<uint32_t>(rounds), s_eventCount.load());
    EXPECT_EQ(0u, fixture.m_device->getLiveSourceCount());
    EXPECT_EQ(1, context->deleteAudioRenderingSlot(fixture.m_slot));
}

}  // namespace test_audio_playbacks
