// The sound synthesiser of the demo data: buffers of float samples and the
// few voices, envelopes and filters the sound effects and the music are
// made of, and the Ogg Vorbis file of a buffer (16-bit samples encoded by
// the Ogg Vorbis module).
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_SYNTH_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_SYNTH_H

#include <cstdint>
#include <string>
#include <vector>

namespace quorvantis::demo {

inline constexpr uint32_t kEffectRate = 22050;
inline constexpr uint32_t kMusicRate = 44100;

// Interleaved samples, nominally -1 to 1.
struct AudioBuffer {
    uint32_t m_rate = kEffectRate;
    uint32_t m_channels = 1;
    std::vector<float> m_samples;

    AudioBuffer(uint32_t p_rate, uint32_t p_channels, double p_seconds);
    uint64_t frames() const { return m_samples.size() / m_channels; }
    // Adds the sample to channel p_channel of the frame (when inside).
    void add(uint64_t p_frame, uint32_t p_channel, float p_value)
    {
        if (p_frame < frames()) {
            m_samples[p_frame * m_channels + p_channel] += p_value;
        }
    }
};

enum WaveEnum { WAVE_SINE, WAVE_SQUARE, WAVE_SAW, WAVE_TRIANGLE };

// The wave at phase p_phase (in turns).
float wave(WaveEnum p_wave, double p_phase);

// An exponential glide from p_from to p_to over the time (p_t 0 to 1).
double glide(double p_from, double p_to, double p_t);

// Attack, then exponential decay to silence: p_attack seconds up, then
// e^(-t / p_decay).
float percussive(double p_time, double p_attack, double p_decay);

// A one-pole low-pass: its coefficient for a cut-off at a rate.
class LowPass {
public:
    LowPass(double p_cutoff, uint32_t p_rate) { setCutoff(p_cutoff, p_rate); }
    void setCutoff(double p_cutoff, uint32_t p_rate);
    float run(float p_value)
    {
        m_state += (p_value - m_state) * m_coefficient;
        return m_state;
    }

private:
    float m_coefficient = 1.0f;
    float m_state = 0.0f;
};

// Scales the buffer so that its largest sample is p_peak, fades the last
// p_fadeSeconds out and the first 2 ms in (no clicks).
void finish(AudioBuffer& p_buffer, float p_peak, double p_fadeSeconds);

// The buffer as 16-bit samples in an Ogg Vorbis file; false when the
// track cannot be made or written.
bool writeOgg(const AudioBuffer& p_buffer, const std::string& p_path);

}  // namespace quorvantis::demo

#endif
