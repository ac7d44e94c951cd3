// The demo music: three short stereo pieces (title, loading, ending) played
// by a small sequencer: a pad of detuned saws, a plucked bass, an arpeggio
// and, in two of them, drums. The looping pieces wrap their note tails
// around to their start, so that the loop has no seam.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_random.h"
#include "tools/demo_data/quorvantis_demo_synth.h"

#include <cmath>

namespace quorvantis::demo {

namespace {

// A bar's harmony, reduced to the triad that play() builds: the third lies 3 semitones above the
// root when m_minor is set and 4 otherwise, and the fifth lies 7 above in both cases.
struct Chord {
    int m_root;  // MIDI note of the chord's root
    bool m_minor;
};

struct Song {
    const char* m_name;  // below "sfx/musics/", without ".ogg"
    double m_bpm;
    // One chord per bar of four beats. The number of bars also fixes the length of the buffer: 8
    // bars at 96 bpm give 8 * 4 * 0.625 = 20 seconds.
    std::vector<Chord> m_bars;
    bool m_drums;
    bool m_loop;
    WaveEnum m_lead;
};

double noteFrequency(double p_note)
{
    // Equal temperament around note 69 at 440 Hz, where 12 notes double the frequency: note 57
    // gives 220 Hz.
    return 440.0 * std::pow(2.0, (p_note - 69.0) / 12.0);
}

class Sequencer {
public:
    Sequencer(const Song& p_song)
        : m_song(p_song), m_beat(60.0 / p_song.m_bpm),
          m_buffer(kMusicRate, 2, m_beat * 4.0 * double(p_song.m_bars.size()))
    {
    }

    // Each voice adds its samples to the same buffer, so finish() has to wait until the last note
    // is mixed. Call this once per object, because a second run would add the notes on top of the
    // finished mix.
    AudioBuffer play()
    {
        for (size_t bar = 0; bar < m_song.m_bars.size(); ++bar) {
            const Chord& chord = m_song.m_bars[bar];
            const double start = double(bar) * 4.0 * m_beat;
            const int third = chord.m_minor ? 3 : 4;
            // {57, true} becomes 57, 60, 64 and {53, false} becomes 53, 57, 60.
            const int triad[3] = {chord.m_root, chord.m_root + third, chord.m_root + 7};
            for (int i = 0; i < 3; ++i) {
                // Spreads the triad across the stereo field: the root at 0.8, the third at 0.5,
                // the fifth at 0.2.
                pad(start, 4.0 * m_beat, noteFrequency(triad[i]), 0.5f - 0.3f * float(i - 1));
            }
            for (int eighth = 0; eighth < 8; ++eighth) {
                // The bass sits two octaves below the root and jumps up one octave on the fourth
                // and eighth notes of the bar. Root 57 plays 33, and 45 on those two.
                const int octave = eighth % 4 == 3 ? 0 : -12;
                pluck(start + eighth * m_beat / 2.0, m_beat / 2.0, noteFrequency(chord.m_root - 12 + octave), WAVE_SAW,
                      0.5f, 0.35f, 500.0);
            }
            for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
                // Climbs the triad one octave up, then two octaves up. For A minor on 57 that is
                // 69, 72, 76, 81, 84, 88. The figure takes 6 steps and the bar has 16, so it runs
                // twice, plays its first four notes again and restarts with the next bar.
                const int note = triad[sixteenth % 3] + 12 * (sixteenth % 6 < 3 ? 1 : 2);
                pluck(start + sixteenth * m_beat / 4.0, m_beat / 4.0, noteFrequency(note), m_song.m_lead,
                      sixteenth % 2 == 0 ? 0.2f : 0.8f, 0.12f, 2600.0);
            }
            if (m_song.m_drums) {
                for (int beat = 0; beat < 4; ++beat) {
                    if (beat % 2 == 0) {
                        kick(start + beat * m_beat);
                    }
                    hat(start + (beat + 0.5) * m_beat);
                }
            }
        }
        finish(m_buffer, 0.8f, m_song.m_loop ? 0.0 : 1.5);
        return m_buffer;
    }

private:
    // Starts are computed from the bar and beat index and rounded here one by one, so rounding
    // errors do not add up over the piece.
    uint64_t frameAt(double p_seconds) const { return uint64_t(std::llround(p_seconds * kMusicRate)); }

    // One sample into both channels, p_pan 0 left to 1 right; wrapped
    // around the end when the song loops.
    void put(uint64_t p_frame, float p_value, float p_pan)
    {
        const uint64_t frames = m_buffer.frames();
        if (p_frame >= frames) {
            if (!m_song.m_loop) {
                return;
            }
            // A remainder instead of a subtraction, so that a tail longer than the whole loop
            // would still land inside the buffer.
            p_frame %= frames;
        }
        m_buffer.add(p_frame, 0, p_value * (1.0f - p_pan));
        m_buffer.add(p_frame, 1, p_value * p_pan);
    }

    void pad(double p_start, double p_length, double p_frequency, float p_pan)
    {
        LowPass filter(1400.0, kMusicRate);
        const uint64_t first = frameAt(p_start);
        // The extra 0.4 seconds hold the release, which has fallen to exp(-0.4 / 0.12), about 4
        // percent, when it is cut. In the last bar this part runs past the end of the buffer, and
        // put() wraps or drops it.
        const uint64_t count = frameAt(p_length + 0.4);
        for (uint64_t i = 0; i < count; ++i) {
            const double t = double(i) / kMusicRate;
            const double envelope = std::min(1.0, t / 0.3) * (t < p_length ? 1.0 : std::exp(-(t - p_length) / 0.12));
            // Two saws 0.3 percent above and below the note drift against each other: at 220 Hz
            // they are 1.32 Hz apart, which gives a slow beating.
            const float voice = 0.5f * (wave(WAVE_SAW, t * p_frequency * 1.003) + wave(WAVE_SAW, t * p_frequency * 0.997));
            put(first + i, 0.12f * float(envelope) * filter.run(voice), p_pan);
        }
    }

    void pluck(double p_start, double p_length, double p_frequency, WaveEnum p_wave, float p_pan, float p_level,
               double p_cutoff)
    {
        LowPass filter(p_cutoff, kMusicRate);
        const uint64_t first = frameAt(p_start);
        // A note sounds for one and a half times its slot and so overlaps the next one.
        const uint64_t count = frameAt(p_length * 1.5);
        for (uint64_t i = 0; i < count; ++i) {
            const double t = double(i) / kMusicRate;
            put(first + i, p_level * percussive(t, 0.004, p_length / 3.0) * filter.run(wave(p_wave, t * p_frequency)),
                p_pan);
        }
    }

    void kick(double p_start)
    {
        const uint64_t first = frameAt(p_start);
        double phase = 0.0;
        for (uint64_t i = 0; i < frameAt(0.25); ++i) {
            const double t = double(i) / kMusicRate;
            // The phase is summed sample by sample because the frequency changes during the note.
            // Multiplying t by the current frequency would bend the pitch further than the glide
            // asks.
            phase += glide(130.0, 45.0, t / 0.08) / kMusicRate;
            put(first + i, 0.9f * percussive(t, 0.002, 0.07) * wave(WAVE_SINE, phase), 0.5f);
        }
    }

    void hat(double p_start)
    {
        const uint64_t first = frameAt(p_start);
        float previous = 0.0f;
        for (uint64_t i = 0; i < frameAt(0.06); ++i) {
            const float noise = m_random.signedNext();
            // The difference of neighbouring noise samples weakens the low frequencies and leaves
            // the bright part.
            put(first + i, 0.25f * percussive(double(i) / kMusicRate, 0.001, 0.015) * (noise - previous), 0.6f);
            previous = noise;
        }
    }

    // Only a reference, so the song must outlive the sequencer.
    const Song& m_song;
    // Must stay declared before m_buffer, whose initialiser reads it to work out the length.
    double m_beat;
    AudioBuffer m_buffer;
    Random m_random{77};
};

DemoFile music(Song p_song)
{
    // The lambda runs after music() has returned, so it captures the song by value. That copy is
    // also what the Sequencer's reference points to while it plays.
    return DemoFile{std::string("sfx/musics/") + p_song.m_name + ".ogg",
                    [p_song](const std::string& p_path, Lettering&) { return writeOgg(Sequencer(p_song).play(), p_path); }};
}

}  // namespace

void addMusicFiles(std::vector<DemoFile>& p_files)
{
    // A minor, F, C, G twice; D minor, B flat, D minor, A; C, G, A minor, F,
    // C, F, G, C.
    p_files.push_back(music({"title", 96.0,
                             {{57, true}, {53, false}, {48, false}, {55, false},
                              {57, true}, {53, false}, {48, false}, {55, false}},
                             true, true, WAVE_SQUARE}));
    p_files.push_back(music({"loader", 124.0, {{50, true}, {46, false}, {50, true}, {45, false}}, true, true, WAVE_SAW}));
    p_files.push_back(music({"ending", 84.0,
                             {{48, false}, {55, false}, {57, true}, {53, false},
                              {48, false}, {53, false}, {55, false}, {48, false}},
                             false, false, WAVE_TRIANGLE}));
    // The level tracks "ingame_1" to "ingame_5".
    p_files.push_back(music({"ingame_1", 132.0, {{45, true}, {48, false}, {43, false}, {45, true}}, true, true,
                             WAVE_SAW}));
    p_files.push_back(music({"ingame_2", 118.0, {{50, true}, {53, false}, {48, false}, {46, false}}, true, true,
                             WAVE_SQUARE}));
    p_files.push_back(music({"ingame_3", 140.0, {{52, true}, {47, true}, {48, false}, {50, false}}, true, true,
                             WAVE_SAW}));
    p_files.push_back(music({"ingame_4", 104.0, {{43, false}, {50, false}, {52, true}, {48, false}}, true, false,
                             WAVE_TRIANGLE}));
    p_files.push_back(music({"ingame_5", 126.0, {{47, true}, {43, false}, {45, true}, {42, false}}, true, true,
                             WAVE_SQUARE}));
}

}  // namespace quorvantis::demo
