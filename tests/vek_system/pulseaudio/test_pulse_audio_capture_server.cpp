// The PulseAudio capture on the program's server: a tone played into
// vek_null comes back from its monitor with its frequency and level, short
// captures read whole frames only, and the monitor-source search takes the
// last source whose name ends in the part "monitor".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_system/pulseaudio/vek_pulse_monitor_source.h"
#include "vek_system/pulseaudio/vek_test_pulseaudio.h"

namespace test_pulse_audio_capture_server {

using namespace vek;
using namespace vek_test;

namespace {

constexpr double kToneFrequency = 1000.0;
constexpr double kToneAmplitude = 0.5;

// One channel of an interleaved stereo float track.
std::vector<float> channelOf(IAudioTrack* p_track, uint32_t p_channel)
{
    std::vector<float> samples(p_track->getNumOfSamples());
    const uint8_t* data = p_track->getData();
    for (size_t index = 0; index < samples.size(); ++index) {
        std::memcpy(&samples[index], data + (index * 2 + p_channel) * sizeof(float), sizeof(float));
    }
    return samples;
}

// The frequency from the rising zero crossings (placed between samples by
// linear interpolation) of p_samples[p_first, end).
double frequencyOf(const std::vector<float>& p_samples, size_t p_first, double p_rate)
{
    double firstCrossing = -1.0;
    double lastCrossing = -1.0;
    int crossings = 0;
    for (size_t index = p_first + 1; index < p_samples.size(); ++index) {
        const double before = p_samples[index - 1];
        const double after = p_samples[index];
        if (before < 0.0 && after >= 0.0) {
            const double at = double(index - 1) + (-before) / (after - before);
            if (firstCrossing < 0.0) {
                firstCrossing = at;
            }
            lastCrossing = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    return (crossings - 1) * p_rate / (lastCrossing - firstCrossing);
}

double rmsOf(const std::vector<float>& p_samples, size_t p_first)
{
    double sum = 0.0;
    for (size_t index = p_first; index < p_samples.size(); ++index) {
        sum += double(p_samples[index]) * p_samples[index];
    }
    return std::sqrt(sum / double(p_samples.size() - p_first));
}

// The first sample of the tone: the monitor gives silence until the played
// stream reaches it.
size_t toneStart(const std::vector<float>& p_samples)
{
    for (size_t index = 0; index < p_samples.size(); ++index) {
        if (std::fabs(p_samples[index]) > 0.05f) {
            return index;
        }
    }
    return p_samples.size();
}

}  // namespace

TEST(PulseAudioCaptureServer, ToneFromTheNullSinksMonitor)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    PulseAudioTone tone(server, kToneFrequency, kToneAmplitude, 4.0);
    ASSERT_TRUE(tone.playing()) << tone.failure();

    ASSERT_EQ(1, capture->initialize(20000));
    ASSERT_EQ(1, capture->start());
    bool_t error = 2;
    IAudioTrack* track = capture->captureAudioTrack(1000000, &error);
    ASSERT_NE(nullptr, track);
    EXPECT_EQ(0, error);
    EXPECT_EQ(48000u, track->getNumOfSamples());
    EXPECT_EQ(384000u, track->getDataSize());
    EXPECT_EQ(48000u, track->getSamplesPerSec());
    EXPECT_EQ(2u, track->getNumOfChannels());
    EXPECT_EQ(VEK_AUDIO_FORMAT_FLOAT_32_LE, track->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, track->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_STEREO_L_R, track->getOrder());

    // After the leading latency: 1 kHz within 0.2 %, the level (RMS of a
    // sine of amplitude 0.5) within 2 %, on both channels alike.
    const std::vector<float> left = channelOf(track, 0);
    const std::vector<float> right = channelOf(track, 1);
    const size_t start = toneStart(left);
    ASSERT_LT(start, size_t(24000)) << "the tone took more than 0.5 s to arrive";
    const size_t first = start + 480;
    EXPECT_NEAR(kToneFrequency, frequencyOf(left, first, 48000.0), kToneFrequency * 0.002);
    const double expectedRms = kToneAmplitude / std::sqrt(2.0);
    EXPECT_NEAR(expectedRms, rmsOf(left, first), expectedRms * 0.02);
    EXPECT_NEAR(expectedRms, rmsOf(right, first), expectedRms * 0.02);
    double largestDifference = 0.0;
    for (size_t index = first; index < left.size(); ++index) {
        largestDifference = std::fmax(largestDifference, std::fabs(double(left[index]) - right[index]));
    }
    EXPECT_LT(largestDifference, 1e-3);
    track->release();
    EXPECT_EQ(1, capture->stop());
    EXPECT_EQ(1, capture->deinitialize());
}

// Whole frames only: 1 us holds none (an empty track, nothing read), 23 us
// one, 100 us four. A read of the duration's own byte count (38 bytes for
// 100 us) would leave the stream off a frame boundary: the tone read after
// them is still whole frames of equal channels.
TEST(PulseAudioCaptureServer, ShortCapturesReadWholeFrames)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    PulseAudioTone tone(server, kToneFrequency, kToneAmplitude, 10.0);
    ASSERT_TRUE(tone.playing()) << tone.failure();
    ASSERT_EQ(1, capture->initialize(20000));
    ASSERT_EQ(1, capture->start());
    struct Case {
        uint32_t m_duration;
        uint64_t m_frames;
    };
    const Case cases[] = {{1, 0}, {23, 1}, {100, 4}, {1, 0}, {1000, 48}, {100000, 4800}};
    for (const Case& entry : cases) {
        LogCapture log;
        bool_t error = 2;
        IAudioTrack* track = capture->captureAudioTrack(entry.m_duration, &error);
        ASSERT_NE(nullptr, track) << entry.m_duration;
        EXPECT_EQ(0, error) << entry.m_duration;
        EXPECT_EQ(entry.m_frames, track->getNumOfSamples()) << entry.m_duration;
        EXPECT_EQ(entry.m_frames * 8, track->getDataSize()) << entry.m_duration;
        EXPECT_EQ(48000u, track->getSamplesPerSec());
        EXPECT_TRUE(loggedLines().empty()) << loggedLines().front().m_message;
        const std::vector<float> left = channelOf(track, 0);
        const std::vector<float> right = channelOf(track, 1);
        for (size_t index = 0; index < left.size(); ++index) {
            ASSERT_LE(std::fabs(left[index]), kToneAmplitude + 0.01) << entry.m_duration << " us, frame " << index;
            ASSERT_NEAR(left[index], right[index], 1e-3) << entry.m_duration << " us, frame " << index;
        }
        if (entry.m_frames == 4800) {
            EXPECT_GT(rmsOf(left, 0), 0.3) << "the tone is not in the last capture";
        }
        track->release();
    }
}

// "monitor" (no dot) is no monitor's name; of two monitors in one list the
// later is taken, with its rate, which initialize then records at.
TEST(PulseAudioCaptureServer, MonitorSourceSearch)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    EXPECT_STREQ("vek_null.monitor", getMonitorSource().getData());
    EXPECT_EQ(48000u, vek_getMonitorSourceRate());
    {
        PulseAudioModule plain(server, {"module-null-source", "source_name=monitor", "rate=32000"});
        ASSERT_TRUE(plain.loaded());
        EXPECT_STREQ("vek_null.monitor", getMonitorSource().getData());
        EXPECT_EQ(48000u, vek_getMonitorSourceRate());

        PulseAudioModule dotted(server, {"module-null-source", "source_name=vek.extra.monitor", "rate=22050"});
        ASSERT_TRUE(dotted.loaded());
        EXPECT_STREQ("vek.extra.monitor", getMonitorSource().getData());
        EXPECT_EQ(22050u, vek_getMonitorSourceRate());

        ASSERT_EQ(1, capture->initialize(0));
        EXPECT_EQ(22050u, capture->getSampleRate());
        ASSERT_EQ(1, capture->start());
        IAudioTrack* track = capture->captureAudioTrack(10000, nullptr);
        ASSERT_NE(nullptr, track);
        EXPECT_EQ(220u, track->getNumOfSamples());
        EXPECT_EQ(22050u, track->getSamplesPerSec());
        track->release();
        EXPECT_EQ(1, capture->deinitialize());
    }
    EXPECT_STREQ("vek_null.monitor", getMonitorSource().getData());
}

}  // namespace test_pulse_audio_capture_server
