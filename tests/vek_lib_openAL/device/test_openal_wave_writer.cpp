// The OpenAL device checked from outside: OpenAL Soft's wave writer (mono,
// 32-bit float, the sound's rate) records what a mono 16-bit sound played on
// the MONO speaker at volume 1 sends to the output; after the leading
// silence the file holds the sound's samples / 32768, and half of them at a
// master volume of 0.5. The WAV file is read here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_built_files.h"
#include "vek_test_wave_check_signal.h"

namespace test_openal_wave_writer {

using namespace vek_test;

namespace {

struct WaveFile {
    uint16_t m_formatTag;
    uint16_t m_channels;
    uint32_t m_rate;
    uint16_t m_bitsPerSample;
    std::vector<float> m_samples;
};

uint32_t readLittle(const std::vector<uint8_t>& p_bytes, size_t p_at, int p_size)
{
    uint32_t value = 0;
    for (int index = p_size - 1; index >= 0; --index) {
        value = (value << 8) | p_bytes[p_at + size_t(index)];
    }
    return value;
}

// The RIFF chunks "fmt " and "data" of p_bytes; false (with a failure) when
// the file is not a whole WAV file. An extensible format gives the tag of
// its sub-format.
bool parseWave(const std::vector<uint8_t>& p_bytes, WaveFile& p_wave)
{
    if (p_bytes.size() < 12 || std::memcmp(p_bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(p_bytes.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << "not a RIFF WAVE file (" << p_bytes.size() << " bytes)";
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= p_bytes.size()) {
        const uint32_t size = readLittle(p_bytes, at + 4, 4);
        const size_t body = at + 8;
        if (size > p_bytes.size() - body) {
            ADD_FAILURE() << "chunk at " << at << " runs past the end";
            return false;
        }
        if (std::memcmp(&p_bytes[at], "fmt ", 4) == 0 && size >= 16) {
            p_wave.m_formatTag = uint16_t(readLittle(p_bytes, body, 2));
            p_wave.m_channels = uint16_t(readLittle(p_bytes, body + 2, 2));
            p_wave.m_rate = readLittle(p_bytes, body + 4, 4);
            p_wave.m_bitsPerSample = uint16_t(readLittle(p_bytes, body + 14, 2));
            if (p_wave.m_formatTag == 0xFFFE && size >= 40) {
                p_wave.m_formatTag = uint16_t(readLittle(p_bytes, body + 24, 2));
            }
            haveFormat = true;
        } else if (std::memcmp(&p_bytes[at], "data", 4) == 0) {
            p_wave.m_samples.resize(size / 4);
            if (!p_wave.m_samples.empty()) {
                std::memcpy(p_wave.m_samples.data(), &p_bytes[body], p_wave.m_samples.size() * 4);
            }
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    EXPECT_TRUE(haveFormat);
    EXPECT_TRUE(haveData);
    return haveFormat && haveData;
}

}  // namespace

TEST(OpenALWaveWriter, MonoSoundReachesTheOutputSampleForSample)
{
    const std::string probe = getBuiltFile(VEK_TEST_OPENAL_WAVE_PROBE);
    ASSERT_TRUE(toolExists(probe.c_str())) << probe;
    struct Case {
        const char* m_masterVolume;
        double m_factor;
    };
    const Case cases[] = {{"1", 1.0}, {"0.5", 0.5}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_masterVolume);
        TemporaryDirectory directory;
        const std::string output = directory.file("output.wav");
        const std::string configuration = directory.file("alsoft.conf");
        const std::string text = "[general]\ndrivers = wave\nchannels = mono\nsample-type = float32\nfrequency = " +
                                 std::to_string(kWaveCheckRate) + "\n\n[wave]\nfile = " + output + "\n";
        writeFile(configuration, std::vector<uint8_t>(text.begin(), text.end()));
        const ToolResult played = runTool({probe, configuration, item.m_masterVolume}, directory);
        ASSERT_TRUE(played.m_ran) << probe;
        ASSERT_EQ(0, played.m_status) << played.m_output;

        WaveFile wave = {};
        ASSERT_TRUE(parseWave(readFile(output), wave));
        EXPECT_EQ(3, wave.m_formatTag);
        EXPECT_EQ(1, wave.m_channels);
        EXPECT_EQ(kWaveCheckRate, wave.m_rate);
        EXPECT_EQ(32, wave.m_bitsPerSample);

        // The sound starts with the first sample that is not silent.
        size_t start = 0;
        while (start < wave.m_samples.size() && std::fabs(wave.m_samples[start]) < 1e-3f) {
            EXPECT_EQ(0.0f, wave.m_samples[start]) << start;
            ++start;
        }
        ASSERT_GE(wave.m_samples.size(), start + kWaveCheckFrames) << "the file holds less than the sound";
        size_t mismatches = 0;
        double largest = 0.0;
        for (uint64_t frame = 0; frame < kWaveCheckFrames; ++frame) {
            const double expected = item.m_factor * double(waveCheckSample(frame)) / 32768.0;
            const double difference = std::fabs(double(wave.m_samples[start + frame]) - expected);
            largest = std::max(largest, difference);
            if (difference > 1e-4 && mismatches++ < 5) {
                ADD_FAILURE() << "frame " << frame << ": " << wave.m_samples[start + frame] << " instead of "
                              << expected;
            }
        }
        EXPECT_EQ(0u, mismatches) << "largest difference " << largest;
        // After the sound, silence again.
        for (size_t index = start + kWaveCheckFrames; index < wave.m_samples.size(); ++index) {
            ASSERT_LT(std::fabs(wave.m_samples[index]), 1e-6f) << index;
        }
    }
}

}  // namespace test_openal_wave_writer
