/*
 * Makes the raw material of the demo sounds and writes it out. wave, glide, percussive and LowPass
 * give single values from which callers build samples; finish then scales and fades a whole
 * buffer, and writeOgg converts it to 16 bits and exports it through an audio track. Call finish
 * before writeOgg, which clips whatever lies outside -1 to 1.
 */
#include "tools/demo_data/quorvantis_demo_synth.h"

#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvantis::demo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

AudioBuffer::AudioBuffer(uint32_t p_rate, uint32_t p_channels, double p_seconds)
    : m_rate(p_rate), m_channels(p_channels), m_samples(size_t(std::ceil(p_seconds * p_rate)) * p_channels, 0.0f)
{
}

float wave(WaveEnum p_wave, double p_phase)
{
    // floor keeps this in 0 to 1 for negative phases too: -0.25 becomes 0.75.
    const double turn = p_phase - std::floor(p_phase);
    switch (p_wave) {
    case WAVE_SQUARE:
        return turn < 0.5 ? 1.0f : -1.0f;
    case WAVE_SAW:
        return float(2.0 * turn - 1.0);
    case WAVE_TRIANGLE:
        return float(turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn);
    default:
        return float(std::sin(kTwoPi * turn));
    }
}

double glide(double p_from, double p_to, double p_t)
{
    // Equal times give equal ratios: 220 to 880 is at 440 halfway. p_from must not be 0, and both
    // ends need the same sign.
    return p_from * std::pow(p_to / p_from, std::clamp(p_t, 0.0, 1.0));
}

float percussive(double p_time, double p_attack, double p_decay)
{
    if (p_time < 0.0) {
        return 0.0f;
    }
    if (p_time < p_attack) {
        return float(p_time / p_attack);
    }
    return float(std::exp(-(p_time - p_attack) / p_decay));
}

void LowPass::setCutoff(double p_cutoff, uint32_t p_rate)
{
    // 900 Hz at 22050 gives about 0.23. The 1 Hz minimum keeps the coefficient above 0, so the
    // filter still follows its input.
    m_coefficient = float(1.0 - std::exp(-kTwoPi * std::max(p_cutoff, 1.0) / double(p_rate)));
}

void finish(AudioBuffer& p_buffer, float p_peak, double p_fadeSeconds)
{
    float largest = 0.0f;
    for (float sample : p_buffer.m_samples) {
        largest = std::max(largest, std::fabs(sample));
    }
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = largest > 0.0f ? p_peak / largest : 0.0f;
    const uint64_t frames = p_buffer.frames();
    const uint64_t fadeIn = std::min<uint64_t>(frames, p_buffer.m_rate / 500);
    const uint64_t fadeOut = std::min<uint64_t>(frames, uint64_t(p_fadeSeconds * p_buffer.m_rate));
    for (uint64_t frame = 0; frame < frames; ++frame) {
        float level = gain;
        if (frame < fadeIn) {
            level *= float(frame) / float(fadeIn);
        }
        // Adding fadeOut avoids an unsigned underflow. With 661 fade frames the level goes from
        // 661/662 down to 1/662 on the last frame.
        if (frame + fadeOut >= frames && fadeOut > 0) {
            level *= float(frames - frame) / float(fadeOut + 1);
        }
        for (uint32_t channel = 0; channel < p_buffer.m_channels; ++channel) {
            p_buffer.m_samples[frame * p_buffer.m_channels + channel] *= level;
        }
    }
}

bool writeOgg(const AudioBuffer& p_buffer, const std::string& p_path)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    if (track == nullptr) {
        return false;
    }
    const bool stereo = p_buffer.m_channels == 2;
    track->init(p_buffer.frames(), p_buffer.m_rate, vek::VEK_AUDIO_FORMAT_INT_16_LE,
                stereo ? vek::VEK_AUDIO_MODEL_STEREO : vek::VEK_AUDIO_MODEL_MONO,
                stereo ? vek::VEK_AUDIO_ORDER_STEREO_L_R : vek::VEK_AUDIO_ORDER_MONO);
    // The track must hold exactly two bytes per sample before the loop writes into its memory.
    bool written = track->getData() != nullptr && track->getDataSize() == p_buffer.m_samples.size() * 2;
    if (written) {
        uint8_t* bytes = track->getData();
        for (size_t index = 0; index < p_buffer.m_samples.size(); ++index) {
            // Clamping before scaling keeps the result within -32767 to 32767, so the cast cannot
            // overflow.
            const int16_t value =
                int16_t(std::lround(std::clamp(p_buffer.m_samples[index], -1.0f, 1.0f) * 32767.0f));
            std::memcpy(bytes + index * 2, &value, 2);
        }
        written = vek_exportToFile(vek::IAudioTrack::getClassGUIDStatic(), track, vek::String(p_path.c_str()),
                                   vek::String(), nullptr) != 0;
    }
    // Reached after a failed export as well, so the track is released either way.
    track->release();
    return written;
}

}  // namespace quorvantis::demo
