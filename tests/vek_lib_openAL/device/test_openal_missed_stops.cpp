// Stops that OpenAL Soft's event thread never reports (its event queue is
// full when many sources end in one mixer update) still reach the sources'
// callbacks, each exactly once, also when a late event races the check.
#include "vek_lib_openAL/sources/vek_test_openal_sources_setup.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "vek_lib_openAL/device/vek_openal_event_callback.h"

namespace test_openal_missed_stops {

using namespace vek_test;
using vek::OpenALAudioDeviceProbe;

namespace {

const ALenum kMissedStopsStateEvent = 0x1223;

class OpenALMissedStopsTest : public OpenALSourcesTest {
protected:
    uint32_t newEffectSource(vek::IDeviceSound* p_sound, uint32_t p_playbackID)
    {
        return m_device->createSoundSourceForDeviceSpeaker(p_sound, 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          &OpenALTestRecorder::onSoundEvent, m_recorder.context(),
                                                          p_playbackID);
    }

    // Per source: the state-change calls that found it STOPPED.
    std::map<uint32_t, int> stopReports()
    {
        std::map<uint32_t, int> reports;
        for (const OpenALTestRecorder::Call& call : m_recorder.calls()) {
            if (!call.m_queueBuffer && call.m_state == vek::VEK_SOUND_SOURCE_STATE_STOPPED) {
                ++reports[call.m_soundSourceID];
            }
        }
        return reports;
    }

    // Waits until OpenAL itself reports p_id stopped.
    bool openALStopped(uint32_t p_id)
    {
        vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, p_id);
        const ALuint name = source != nullptr ? source->m_alSource : 0;
        return openALTestWaitFor([&] { return openALTestSourceInt(name, AL_SOURCE_STATE) == AL_STOPPED; });
    }
};

}  // namespace

// 128 sources of 64 frames started together end within one or two mixer
// updates: far more stop events than OpenAL Soft 1.19 keeps. Each source's
// callback still finds it STOPPED, once.
TEST_F(OpenALMissedStopsTest, ManySourcesEndingTogetherEachReportTheirStopOnce)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(64));
    ASSERT_NE(nullptr, sound.get());
    const uint32_t kSources = 128;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        m_recorder.clear();
        std::vector<unsigned int> ids;
        vek::Array<unsigned int> all;
        for (uint32_t index = 0; index < kSources; ++index) {
            const uint32_t id = newEffectSource(sound.get(), 100 + index);
            ASSERT_NE(0u, id) << logText();
            ids.push_back(id);
            all.pushBack(id);
        }
        ASSERT_EQ(1, m_device->playSoundsInSourceQueue(all));
        EXPECT_TRUE(openALTestWaitFor([&] { return stopReports().size() == kSources; }, 3.0))
            << stopReports().size() << " of " << kSources << " sources reported their stop";
        // Late events of the same stops call nobody.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        std::map<uint32_t, int> reports = stopReports();
        std::string wrong;
        for (const unsigned int id : ids) {
            if (reports[id] != 1 || m_device->getSoundSourceState(id) != vek::VEK_SOUND_SOURCE_STATE_STOPPED) {
                wrong += " " + std::to_string(id) + ":" + std::to_string(reports[id]);
            }
            ASSERT_EQ(1, m_device->deleteSoundSource(id));
        }
        EXPECT_EQ("", wrong) << "sources not STOPPED with their stop reports";
    }
}

// A stop found by a creation's check while the source's own events wait
// (the test holds the source), or found by the event first: reported once
// either way, also against later events and checks, after the records of
// the buffers played; a new start reports its own stop again. The callback
// may delete its source and create another one.
TEST_F(OpenALMissedStopsTest, CheckAndLateEventReportAStopOnce)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(64));
    ASSERT_NE(nullptr, sound.get());
    const struct {
        bool m_checkFirst;
        bool m_deleteWhenStopped;
        // Two buffers queued instead of the device sound's own.
        bool m_queued;
    } cases[] = {{true, false, false}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "check first " << entry.m_checkFirst << ", delete "
                                        << entry.m_deleteWhenStopped << ", queued " << entry.m_queued);
        m_recorder.clear();
        std::atomic<uint32_t> created(0);
        if (entry.m_deleteWhenStopped) {
            m_recorder.m_onSoundEvent = [&](uint32_t p_id) {
                if (m_device->getSoundSourceState(p_id) == vek::VEK_SOUND_SOURCE_STATE_STOPPED &&
                    m_device->deleteSoundSource(p_id)) {
                    created = newEffectSource(sound.get(), 2);
                }
            };
        }
        const uint32_t id = entry.m_queued ? newQueueSource(1) : newEffectSource(sound.get(), 1);
        ASSERT_NE(0u, id);
        const int buffers = entry.m_queued ? 2 : 0;
        for (int push = 0; push < buffers; ++push) {
            ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                              &OpenALTestRecorder::onQueueBuffer, nullptr));
        }
        vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, id);
        ASSERT_NE(nullptr, source);
        source->addRef();
        const ALuint name = source->m_alSource;
        const std::thread::id mainThread = std::this_thread::get_id();

        if (entry.m_checkFirst) {
            // OpenAL's thread waits for the source while the check runs here
            // (released also when an assertion returns early).
            std::unique_lock<vek::RecursiveMutex> hold(source->m_mutex);
            ASSERT_EQ(1, m_device->playSoundSource(id));
            ASSERT_TRUE(openALStopped(id));
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            const uint32_t other = newQueueSource(3);
            hold.unlock();
            const std::vector<OpenALTestRecorder::Call> calls = m_recorder.calls();
            ASSERT_EQ(size_t(buffers + 1), calls.size());
            for (const OpenALTestRecorder::Call& call : calls) {
                EXPECT_EQ(mainThread, call.m_thread);
                EXPECT_EQ(id, call.m_soundSourceID);
                EXPECT_EQ(&call != &calls.back(), call.m_queueBuffer);
            }
            EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_STOPPED, calls.back().m_state);
            ASSERT_EQ(1, m_device->deleteSoundSource(other));
        } else {
            ASSERT_EQ(1, m_device->playSoundSource(id));
            ASSERT_TRUE(openALTestWaitFor([&] { return stopReports().count(id) == 1; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            const uint32_t other = newQueueSource(3);
            ASSERT_EQ(1, m_device->deleteSoundSource(other));
            // Repeated state events of the same stop, enough to run the
            // event thread's check too.
            for (int event = 0; event < 20; ++event) {
                vek::openALEventCallback(kMissedStopsStateEvent, name, 0, 0, "", m_device);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_EQ(1, stopReports()[id]);
        EXPECT_EQ(size_t(buffers), m_recorder.countQueueBuffers());

        if (entry.m_deleteWhenStopped) {
            EXPECT_NE(0u, created.load());
            EXPECT_EQ(nullptr, OpenALAudioDeviceProbe::source(*m_device, id));
            EXPECT_EQ(1u, OpenALAudioDeviceProbe::sourceCount(*m_device));
            m_recorder.m_onSoundEvent = nullptr;
            EXPECT_EQ(1, m_device->deleteSoundSource(created.load()));
        } else {
            // Started again: this stop is a new one.
            if (entry.m_queued) {
                ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                                  nullptr, nullptr));
            }
            ASSERT_EQ(1, m_device->playSoundSource(id));
            EXPECT_TRUE(openALTestWaitFor([&] { return stopReports()[id] == 2; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            EXPECT_EQ(2, stopReports()[id]);
            ASSERT_EQ(1, m_device->deleteSoundSource(id));
        }
        source->release();
        EXPECT_EQ(0u, OpenALAudioDeviceProbe::sourceCount(*m_device));
    }
}

}  // namespace test_openal_missed_stops
