// The audio context over OpenAL Soft's null driver under two threads, as the
// game drives it: the main thread creates effect playbacks of very short
// sounds, deletes some of them at once and moves the slot volumes, while
// OpenAL's event thread deletes the finished ones from their event function.
// Every playback is deleted exactly once, and afterwards nothing is left.
#include "vek_test_openal_playback_setup.h"

#include <atomic>
#include <string>

#include "vek_common/audio/vek_i_device_sound.h"

namespace test_openal_event_thread_stress {

using namespace vek;
using namespace vek_test;

namespace {

struct StressCounters {
    std::atomic<uint32_t> m_deletedByEvents{0};
    std::atomic<uint32_t> m_eventCalls{0};
};
StressCounters* g_stressCounters = nullptr;

void deleteStressEffectWhenStopped(IAudioContext* p_context, uint32_t, uint32_t p_playbackID)
{
    ++g_stressCounters->m_eventCalls;
    if (p_context->getSoundPlaybackState(p_playbackID) == VEK_SOUND_PLAYBACK_STATE_STOPPED &&
        p_context->deleteSoundPlayback(p_playbackID)) {
        ++g_stressCounters->m_deletedByEvents;
    }
}

}  // namespace

TEST(OpenALEventThreadStress, EffectsCreatedAndDeletedOnTwoThreadsLeaveNothing)
{
    OpenALPlaybackSetup setup;
    StressCounters counters;
    g_stressCounters = &counters;
    {
        OpenALContext context;
        ASSERT_TRUE(context.m_initialized) << setup.logText();
        // 64 frames: each effect ends within one or two updates of the mixer.
        Owned<ISound> mono(newToneSound(64, 44100, false));
        Owned<ISound> stereo(newToneSound(64, 44100, true));
        Owned<IDeviceSound> monoSound(context->createDeviceSoundFromSystemResource(mono.get()));
        Owned<IDeviceSound> stereoSound(context->createDeviceSoundFromSystemResource(stereo.get()));
        ASSERT_NE(nullptr, monoSound.get()) << setup.logText();
        ASSERT_NE(nullptr, stereoSound.get()) << setup.logText();
        const uint32_t slots[2] = {context->createAudioRenderingSlot(1.0f, 1.0f),
                                   context->createAudioRenderingSlot(0.4f, 1.0f)};

        const uint32_t kRounds = 1500;
        // OpenAL Soft 1.19 queues at most 63 events: up to 96 effects (128
        // sources on average, 192 at most) ending together overflow it, and
        // the device reports the stops whose events were lost.
        const uint32_t kMostAlive = 96;
        uint32_t created = 0;
        uint32_t deletedByMain = 0;
        uint32_t sources = 0;
        uint32_t firstPlayback = 0;
        uint32_t lastPlayback = 0;
        for (uint32_t round = 0; round < kRounds; ++round) {
            const bool isStereo = round % 3 == 0;
            const uint32_t playback = context->createSoundPlaybackForDeviceSpeakers(
                slots[round % 2], isStereo ? stereoSound.get() : monoSound.get(), 0.5f, 1.0f, 1, 0, 0,
                Vector3<float>(0.0f, 0.0f, 0.0f), VEK_AUDIO_CHANNEL_TYPE_NONE, VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr,
                &deleteStressEffectWhenStopped);
            ASSERT_NE(0u, playback) << "round " << round << "\n" << setup.logText();
            firstPlayback = firstPlayback == 0 ? playback : firstPlayback;
            lastPlayback = playback;
            ++created;
            sources += isStereo ? 2 : 1;
            // Some are deleted at once, racing their own end on the event
            // thread: whichever comes second finds nothing.
            if (round % 4 == 1 && context->deleteSoundPlayback(playback)) {
                ++deletedByMain;
            }
            EXPECT_EQ(1, context->setAudioRenderingVolume(slots[round % 2], 0.25f + 0.25f * float(round % 4)));
            ASSERT_TRUE(waitUntil([&]() { return created - deletedByMain - counters.m_deletedByEvents < kMostAlive; }))
                << "round " << round << ": effects do not end";
        }
        ASSERT_TRUE(waitUntil([&]() { return created == deletedByMain + counters.m_deletedByEvents; }, 10.0))
            << created << " created, " << deletedByMain << " deleted by the main thread, "
            << counters.m_deletedByEvents << " by the event thread";
        EXPECT_GT(counters.m_deletedByEvents.load(), created / 2);
        EXPECT_GE(counters.m_eventCalls.load(), counters.m_deletedByEvents.load());

        // Nothing left in the context's maps, the device's maps or OpenAL.
        // (A slot volume set while the event thread deletes one of its
        // playbacks may warn of that playback too.)
        for (uint32_t playback : {firstPlayback, lastPlayback}) {
            EXPECT_EQ(0, context->deleteSoundPlayback(playback));
            const std::string refusal =
                "AudioContext::deleteSoundPlayback(uint32_t) - Unable to find sound playback id:" +
                std::to_string(playback) + "\n";
            EXPECT_EQ(1u, setup.count(refusal)) << playback;
        }
        for (uint32_t slot : slots) {
            EXPECT_EQ(1, context->deleteAudioRenderingSlot(slot));
        }
        EXPECT_EQ(0u, setup.count("Unable to delete sound playback id:"));
        EXPECT_EQ(0, context.device()->deleteSoundSource(sources));
        EXPECT_EQ(std::vector<ALuint>(), liveOpenALSources());
        EXPECT_EQ(sources + 1, context.device()->createSoundSourceForDeviceSpeaker(
                                   nullptr, 1.0f, 1.0f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_MONO, VEK_AUDIO_CHANNEL_TYPE_MONO,
                                   nullptr, nullptr, 0));
        EXPECT_EQ(1, context.device()->deleteSoundSource(sources + 1));
        EXPECT_EQ(1, context.device()->deleteDeviceSound(monoSound.get())) << setup.logText();
        EXPECT_EQ(1, context.device()->deleteDeviceSound(stereoSound.get())) << setup.logText();
        monoSound.reset(nullptr);
        stereoSound.reset(nullptr);
        EXPECT_EQ(1, context->deinitialize()) << setup.logText();
    }
    g_stressCounters = nullptr;
}

}  // namespace test_openal_event_thread_stress
