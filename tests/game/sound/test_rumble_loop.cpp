// The rumble loop: its span, its samples against a plain double-precision
// version of the same steps, the join of its end to its start, and the
// sources it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/sound/quorvantis_rumble_loop.h"
#include "game/vek_test_game_audio.h"
#include "vek_sample/vek_sample_initialize.h"

namespace test_rumble_loop {

using vek_test::Owned;

namespace {

// An explosion-like stereo sample: decaying noise over a low tone, the two
// channels apart.
int32_t explosion(uint64_t p_frame, uint32_t p_channel, uint32_t p_rate)
{
    // The noise is a hash of frame and channel, so the same arguments give the same sample on each
    // call. The channel term is 0 for channel 0, which sets the two channels' noise apart.
    uint32_t h = uint32_t(p_frame * 2654435761u) ^ (p_channel * 0x9E3779B9u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const double t = double(p_frame) / double(p_rate);
    // The low 16 bits become a value from -1 to just under 1. At 1.25 s the decay leaves an
    // amplitude of 9000 * exp(-1.875), about 1380.
    const double noise = (double(h & 0xFFFF) / 32768.0 - 1.0) * 9000.0 * std::exp(-t * 1.5);
    const double tone = 12000.0 * std::sin(2.0 * M_PI * (55.0 + 10.0 * p_channel) * t);
    // The constant 700 is an offset that the loop has to lose again when its average is
    // subtracted. The sum stays within 9000 + 12000 + 700 = 21700, so the clamp does not cut the
    // wave.
    return int32_t(std::lround(std::clamp(noise + tone + 700.0, -32768.0, 32767.0)));
}

vek::IAudioTrack* explosionTrack(uint64_t p_frames, uint32_t p_rate, uint32_t p_channels,
                                 vek::AudioFormatEnum p_format = vek::VEK_AUDIO_FORMAT_INT_16_LE)
{
    vek::IAudioTrack* track = vek_test::newInt16Track(
        p_frames, p_rate, p_channels == 2 ? vek::VEK_AUDIO_MODEL_STEREO : vek::VEK_AUDIO_MODEL_MONO,
        p_channels == 2 ? vek::VEK_AUDIO_ORDER_STEREO_L_R : vek::VEK_AUDIO_ORDER_MONO, p_channels,
        [p_rate](uint64_t p_frame, uint32_t p_channel) { return int16_t(explosion(p_frame, p_channel, p_rate)); });
    // For the refusal cases the track is initialised again in the other format, with the same
    // frames, rate, model and order. The caller owns the result.
    if (p_format != vek::VEK_AUDIO_FORMAT_INT_16_LE) {
        track->init(p_frames, p_rate, p_format, track->getModel(), track->getOrder());
    }
    return track;
}

// The same steps in double precision.
std::vector<double> referenceLoop(vek::IAudioTrack* p_track)
{
    const uint64_t rate = p_track->getSamplesPerSec();
    const uint32_t channels = p_track->getNumOfChannels();
    const int16_t* samples = reinterpret_cast<const int16_t*>(p_track->getData());
    // Averages the interleaved channels of one frame, which makes the loop mono.
    auto mean = [&](uint64_t p_frame) {
        double sum = 0.0;
        for (uint32_t c = 0; c < channels; ++c) {
            sum += samples[p_frame * channels + c];
        }
        return sum / channels;
    };
    // At 44100 Hz the fade is 3969 frames, the start 35280 + 3969 = 39249 and the length 55125 -
    // 39249 = 15876. Each division rounds down.
    const uint64_t fade = rate * 90 / 1000;
    const uint64_t start = rate * 100 / 125 + fade;
    const uint64_t n = rate * 1250 / 1000 - start;
    std::vector<double> x(n);
    double sum = 0.0;
    for (uint64_t k = 0; k < n; ++k) {
        x[k] = mean(start + k);
        // Over the last fade frames the weight rises from 0 to 1 along half a cosine, from the
        // loop's own end to the frames before its start. At k = n - 1 the sample is wholly
        // mean(start - 1), which mean(start), the first sample, follows in the source, so the wrap
        // has no jump.
        if (k >= n - fade) {
            const double w = std::cos(double(k + fade - n) * M_PI / double(fade - 1));
            x[k] += (mean(start - n + k) - x[k]) * (0.5 - 0.5 * w);
        }
        sum += x[k];
    }
    const double average = sum / double(n);
    // The factor of a one-pole low-pass at 420 Hz, about 0.058 at 44100 Hz. Two run in series, t
    // feeding o.
    const double u = 1.0 - std::exp(-2.0 * M_PI * 420.0 / double(rate));
    double t = 0.0;
    double o = 0.0;
    std::vector<double> out(n);
    // The first pass brings t and o to their state at the loop's end; the second starts from there
    // and overwrites out. After a single pass the start would still rise from zero and not meet
    // the end.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint64_t k = 0; k < n; ++k) {
            t += (x[k] - average - t) * u;
            o += (t - o) * u;
            out[k] = std::clamp(std::round(o), -32768.0, 32767.0);
        }
    }
    return out;
}

std::vector<int16_t> samplesOf(vek::IAudioTrack* p_track)
{
    const int16_t* data = reinterpret_cast<const int16_t*>(p_track->getData());
    return std::vector<int16_t>(data, data + p_track->getNumOfSamples());
}

}  // namespace

TEST(RumbleLoopTest, CutsAndSmoothsTheLoopLikeThePlainVersion)
{
    quorvantis::RumbleLoopSpan span{};
    ASSERT_TRUE(quorvantis::computeRumbleLoopSpan(44100, span));
    EXPECT_EQ(span.m_fade, 3969u);
    EXPECT_EQ(span.m_start, 39249u);
    EXPECT_EQ(span.m_end, 55125u);
    EXPECT_EQ(span.m_length, 15876u);

    vek_test::CoreSetup setup(true);
    setup->m_sampleInitialize = &vek::sampleInitialize;
    ASSERT_EQ(setup->sampleInitialize(), 1);
    Owned<vek::IAudioTrack> source(explosionTrack(55125, 44100, 2));
    Owned<vek::IAudioTrack> loop(quorvantis::buildRumbleLoopTrack(source.get()));
    ASSERT_NE(loop.get(), nullptr);
    EXPECT_EQ(loop->getNumOfSamples(), 15876u);
    EXPECT_EQ(loop->getNumOfChannels(), 1u);
    EXPECT_EQ(loop->getSamplesPerSec(), 44100u);
    EXPECT_EQ(loop->getFormat(), vek::VEK_AUDIO_FORMAT_INT_16_LE);
    const std::vector<int16_t> samples = samplesOf(loop.get());
    const std::vector<double> reference = referenceLoop(source.get());
    ASSERT_EQ(samples.size(), reference.size());
    int worst = 0;
    for (size_t k = 0; k < samples.size(); ++k) {
        worst = std::max(worst, int(std::lround(std::fabs(samples[k] - reference[k]))));
    }
    // Both sides are whole numbers, so the 1 leaves room for a different rounding.
    EXPECT_LE(worst, 1);

    // The wrap from the last sample to the first is a step like the others.
    std::vector<int> steps;
    for (size_t k = 1; k < samples.size(); ++k) {
        steps.push_back(std::abs(samples[k] - samples[k - 1]));
    }
    // Sorted, the 15875 steps give percentiles: index 15875 * 9 / 10 = 14287 holds a step that
    // about nine tenths do not exceed, the limit for the join.
    std::sort(steps.begin(), steps.end());
    const int join = std::abs(samples.front() - samples.back());
    EXPECT_LE(join, steps[steps.size() * 9 / 10]) << "median step " << steps[steps.size() / 2];
    // A constant loop would pass the join check with steps of 0; this rules it out.
    EXPECT_GT(steps.back(), 0);
}

TEST(RumbleLoopTest, RefusesSourcesItCannotCut)
{
    quorvantis::RumbleLoopSpan span{};
    // At 22 Hz the fade is 22 * 90 / 1000 = 1 frame, and the cosine ramp would divide by fade - 1
    // = 0. At 23 Hz it is 2 frames, the start 18 + 2 = 20, the end 28 and the length 8.
    EXPECT_FALSE(quorvantis::computeRumbleLoopSpan(22, span));
    ASSERT_TRUE(quorvantis::computeRumbleLoopSpan(23, span));
    EXPECT_EQ(span.m_length, 8u);

    vek_test::CoreSetup setup(true);
    setup->m_sampleInitialize = &vek::sampleInitialize;
    ASSERT_EQ(setup->sampleInitialize(), 1);
    struct Case {
        const char* name;
        uint64_t frames;
        uint32_t rate;
        uint32_t channels;
        vek::AudioFormatEnum format;
        bool built;
    };
    // The refused cases have one flaw each: the 22 Hz source has 100 frames where 1.25 s needs 27,
    // so its rate is what fails it.
    const Case cases[] = {
        {"1.25 s at 44.1 kHz", 55125, 44100, 2, vek::VEK_AUDIO_FORMAT_INT_16_LE, true},
        {"one frame short", 55124, 44100, 2, vek::VEK_AUDIO_FORMAT_INT_16_LE, false},
        {"8-bit samples", 55125, 44100, 2, vek::VEK_AUDIO_FORMAT_UINT_8, false},
        {"float samples", 55125, 44100, 1, vek::VEK_AUDIO_FORMAT_FLOAT_32_LE, false},
        {"22 Hz", 100, 22, 1, vek::VEK_AUDIO_FORMAT_INT_16_LE, false},
        {"23 Hz", 28, 23, 1, vek::VEK_AUDIO_FORMAT_INT_16_LE, true},
    };
    for (const Case& c : cases) {
        Owned<vek::IAudioTrack> source(explosionTrack(c.frames, c.rate, c.channels, c.format));
        Owned<vek::IAudioTrack> loop(quorvantis::buildRumbleLoopTrack(source.get()));
        EXPECT_EQ(loop.get() != nullptr, c.built) << c.name;
    }
    EXPECT_EQ(quorvantis::buildRumbleLoopTrack(nullptr), nullptr);
}

TEST(RumbleLoopTest, BuildsADeviceSoundFromAFile)
{
    vek_test::GameAudioSetup setup;
    vek_test::TemporaryDirectory directory;
    const std::string wav = directory.file("exp4.wav");
    auto value = [](uint64_t p_frame, uint32_t p_channel) { return explosion(p_frame, p_channel, 44100); };
    vek_test::writeWav(wav, 44100, 2, 16, 55125, value);
    Owned<vek::IDeviceSound> sound(quorvantis::buildRumbleLoop(vek::String(wav.c_str())));
    ASSERT_NE(sound.get(), nullptr) << setup.logText();
    EXPECT_EQ(vek_test::framesOf(sound.get()), 15876u);
    EXPECT_EQ(sound->getSound(0)->getNumOfChannels(), 1u);

    const std::string shortWav = directory.file("short.wav");
    vek_test::writeWav(shortWav, 44100, 2, 16, 55124, value);
    const std::string byteWav = directory.file("bytes.wav");
    vek_test::writeWav(byteWav, 44100, 1, 8, 55125, [](uint64_t p_frame, uint32_t) { return int32_t(p_frame % 256); });
    // One frame too few, 8-bit samples and a file that does not exist each give null, so there is
    // nothing to release.
    for (const std::string& path : {shortWav, byteWav, directory.file("none.wav")}) {
        EXPECT_EQ(quorvantis::buildRumbleLoop(vek::String(path.c_str())), nullptr) << path;
    }
}

}  // namespace test_rumble_loop
