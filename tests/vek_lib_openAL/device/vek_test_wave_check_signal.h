// The sound that the wave-writer check plays and finds again in OpenAL
// Soft's output file: mono, 16-bit, never silent, so that its start shows.
#ifndef VEK_TEST_WAVE_CHECK_SIGNAL_H
#define VEK_TEST_WAVE_CHECK_SIGNAL_H

#include <cmath>
#include <cstdint>

namespace vek_test {

const uint32_t kWaveCheckRate = 22050;
const uint64_t kWaveCheckFrames = 4410;

// Sample p_frame: a tone over an offset, between 4000 and 25000, with a
// slow ramp so that no stretch repeats.
inline int16_t waveCheckSample(uint64_t p_frame)
{
    const double time = double(p_frame) / double(kWaveCheckRate);
    return int16_t(std::lround(16000.0 + 9000.0 * std::sin(2.0 * M_PI * 330.0 * time) - 3000.0 * time / 0.2));
}

}  // namespace vek_test

#endif
