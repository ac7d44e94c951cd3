// The demo sound effects: the game's fixed effects and its combat sounds,
// each made by the recipe its name asks for (the name's digit varies it).
#include "game/sound/quorvantis_sound_effects.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_random.h"
#include "tools/demo_data/quorvantis_demo_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace quorvantis::demo {

namespace {

constexpr double kRate = double(kEffectRate);

// Every sample of a mono buffer from a function of the time in seconds.
template <typename F>
AudioBuffer render(double p_seconds, F p_sample)
{
    AudioBuffer buffer(kEffectRate, 1, p_seconds);
    // p_sample runs once per frame, in rising order. The recipes rely on this: their lambdas keep
    // a phase, a random sequence or a filter by reference, and a skipped or reordered call would
    // change the samples after it.
    for (uint64_t frame = 0; frame < buffer.frames(); ++frame) {
        buffer.m_samples[frame] = p_sample(double(frame) / kRate);
    }
    return buffer;
}

// A dull thud with a scrape of noise (steps).
AudioBuffer thump(double p_seconds, double p_frequency, float p_noise, uint32_t p_seed)
{
    Random random(p_seed);
    LowPass filter(900.0, kEffectRate);
    double phase = 0.0;
    return render(p_seconds, [&](double p_time) {
        // The pitch falls from twice p_frequency to p_frequency in the first 50 ms and stays
        // there, as glide clamps its time. The phase, in turns, is summed frame by frame because
        // p_time times a changing frequency would give a different pitch.
        phase += glide(p_frequency * 2.0, p_frequency, p_time / 0.05) / kRate;
        const float body = wave(WAVE_SINE, phase) * percussive(p_time, 0.002, 0.035);
        const float grit = filter.run(random.signedNext()) * p_noise * percussive(p_time, 0.001, 0.02);
        return body + grit;
    });
}

AudioBuffer click()
{
    Random random(5);
    return render(0.05, [&](double p_time) {
        return (0.6f * wave(WAVE_SQUARE, p_time * 2400.0) + 0.4f * random.signedNext()) *
               percussive(p_time, 0.0005, 0.006);
    });
}

// A heavy door: a motor hum gliding up (or down) with grinding noise and a
// thud at the end.
AudioBuffer door(bool p_up)
{
    Random random(p_up ? 17 : 19);
    LowPass grind(500.0, kEffectRate);
    const double seconds = 1.1;
    double phase = 0.0;
    return render(seconds, [&](double p_time) {
        const double t = p_time / seconds;
        phase += glide(p_up ? 70.0 : 140.0, p_up ? 140.0 : 70.0, t) / kRate;
        const float hum = 0.5f * wave(WAVE_SAW, phase) + 0.3f * wave(WAVE_SQUARE, phase * 0.5);
        const float body = (hum + 0.8f * grind.run(random.signedNext())) * float(std::min(1.0, t * 12.0));
        // The time passed to percussive is negative until 0.9 s, which gives 0, so the thud starts
        // there, just after the motor begins to fade at 0.88 s (t = 0.8).
        const float stop = wave(WAVE_SINE, p_time * 55.0) * percussive(p_time - (seconds - 0.2), 0.003, 0.06);
        return 0.5f * body * float(t < 0.8 ? 1.0 : std::max(0.0, (1.0 - t) / 0.2)) + stop;
    });
}

// Rising shimmering chord.
AudioBuffer teleport()
{
    const double seconds = 1.6;
    const double notes[] = {1.0, 1.25, 1.5, 2.0};
    double phases[4] = {};
    return render(seconds, [&](double p_time) {
        const double t = p_time / seconds;
        const double base = glide(220.0, 880.0, t);
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
            // Each note has its own frequency and so needs its own phase; the ratios 1, 1.25, 1.5
            // and 2 make a major chord with its octave.
            phases[i] += base * notes[i] / kRate;
            sum += wave(WAVE_TRIANGLE, phases[i]) * (0.6f + 0.4f * wave(WAVE_SINE, p_time * (5.0 + i)));
        }
        return sum * float(std::sin(3.14159265 * t));
    });
}

// Short bright notes one after the other (pick-ups, terminals).
AudioBuffer chime(std::initializer_list<double> p_notes, double p_step, WaveEnum p_wave)
{
    const std::vector<double> notes(p_notes);
    // The extra 0.25 s lets the final note ring: four notes at 0.06 s take 0.49 s, and the last
    // starts at 0.18 s.
    const double seconds = p_step * double(notes.size()) + 0.25;
    return render(seconds, [&](double p_time) {
        float sum = 0.0f;
        for (size_t i = 0; i < notes.size(); ++i) {
            const double start = p_step * double(i);
            // A note that has not started has a negative time, for which percussive gives 0, so it
            // adds nothing yet. Started notes overlap while they decay.
            sum += wave(p_wave, (p_time - start) * notes[i]) * percussive(p_time - start, 0.003, 0.08);
        }
        return sum;
    });
}

// A falling zap (shots); p_buzz adds a square wave under it.
AudioBuffer zap(double p_from, double p_to, double p_seconds, float p_buzz, uint32_t p_seed)
{
    Random random(p_seed);
    double phase = 0.0;
    return render(p_seconds, [&](double p_time) {
        phase += glide(p_from, p_to, p_time / p_seconds) / kRate;
        const float tone = wave(WAVE_SAW, phase) + p_buzz * wave(WAVE_SQUARE, phase * 0.5);
        // The decay is a quarter of the length, so the level is down to about 2 percent (e^-4) at
        // the end, whatever p_seconds is.
        return (tone + 0.3f * random.signedNext()) * percussive(p_time, 0.002, p_seconds / 4.0);
    });
}

// A throaty cry: a wobbling low saw through a moving filter.
AudioBuffer growl(double p_base, double p_seconds, double p_wobble, double p_fall, uint32_t p_seed)
{
    Random random(p_seed);
    LowPass filter(800.0, kEffectRate);
    double phase = 0.0;
    return render(p_seconds, [&](double p_time) {
        const double t = p_time / p_seconds;
        // The pitch swings 15 percent either way, p_wobble times a second, while p_fall scales it
        // over the whole cry: 0.7 ends lower, and the 1.3 of the "dev" names ends higher.
        const double frequency = p_base * (1.0 + 0.15 * std::sin(6.2831853 * p_wobble * p_time)) * glide(1.0, p_fall, t);
        phase += frequency / kRate;
        // Opens from 400 Hz to 2000 Hz at the middle and closes again, replacing the constructor's
        // 800 Hz before the first sample. Only the coefficient changes; the filter keeps its
        // state, so the output does not jump.
        filter.setCutoff(400.0 + 1600.0 * std::sin(3.14159265 * t), kEffectRate);
        const float voice = filter.run(wave(WAVE_SAW, phase) + 0.25f * random.signedNext());
        return voice * float(std::sin(3.14159265 * t));
    });
}

// A high scream gliding down.
AudioBuffer scream(double p_base, double p_seconds, uint32_t p_seed)
{
    Random random(p_seed);
    double phase = 0.0;
    return render(p_seconds, [&](double p_time) {
        const double t = p_time / p_seconds;
        phase += p_base * glide(1.4, 0.7, t) * (1.0 + 0.04 * std::sin(6.2831853 * 11.0 * p_time)) / kRate;
        const float voice = 0.7f * wave(WAVE_SAW, phase) + 0.3f * wave(WAVE_SINE, phase * 2.0);
        // The square root makes the half sine swell faster (0.31 becomes 0.56 at t = 0.1). t stays
        // below 1, so the sine is not negative and std::pow gives no NaN.
        return (voice + 0.15f * random.signedNext()) * float(std::pow(std::sin(3.14159265 * t), 0.5));
    });
}

// Fast clicks of a small creature.
AudioBuffer chitter(uint32_t p_seed)
{
    Random random(p_seed);
    const double seconds = 0.6;
    return render(seconds, [&](double p_time) {
        // The envelope's time starts again every 45 ms, which gives 14 clicks in 0.6 s, the last
        // one cut short.
        const double local = std::fmod(p_time, 0.045);
        return (0.7f * wave(WAVE_SQUARE, p_time * 1800.0) + 0.3f * random.signedNext()) *
               percussive(local, 0.001, 0.008) * float(1.0 - p_time / seconds);
    });
}

// Filtered noise whose cut-off falls with its loudness, under a low boom;
// the rumble lasts the whole p_seconds.
AudioBuffer explosion(double p_seconds, double p_cutoff, uint32_t p_seed)
{
    Random random(p_seed);
    LowPass first(p_cutoff, kEffectRate);
    LowPass second(p_cutoff, kEffectRate);
    double phase = 0.0;
    return render(p_seconds, [&](double p_time) {
        const float level = percussive(p_time, 0.004, p_seconds / 3.0);
        // Both filters get the same cut-off and run in series, which cuts the highs more steeply
        // than one would. As level nears 0 the cut-off settles at 120 Hz.
        first.setCutoff(120.0 + p_cutoff * level, kEffectRate);
        second.setCutoff(120.0 + p_cutoff * level, kEffectRate);
        const float noise = second.run(first.run(random.signedNext())) * 2.5f;
        phase += glide(90.0, 38.0, p_time / 0.6) / kRate;
        const float boom = wave(WAVE_SINE, phase) * percussive(p_time, 0.004, 0.35);
        return noise * level + 0.8f * boom;
    });
}

// An electrical fault: a buzzing hum that crackles.
AudioBuffer fault(uint32_t p_seed)
{
    Random random(p_seed);
    const double seconds = 0.9;
    float crackle = 0.0f;
    return render(seconds, [&](double p_time) {
        // One draw per frame at 22050 frames a second gives about 44 crackles a second on average.
        // A new one sets the level back to 1 instead of adding to it, and it then halves about
        // every 6 ms.
        if (random.next() < 0.002f) {
            crackle = 1.0f;
        }
        crackle *= 0.995f;
        const float hum = 0.5f * wave(WAVE_SQUARE, p_time * 100.0) + 0.3f * wave(WAVE_SAW, p_time * 150.0);
        return (hum + crackle * random.signedNext()) * float(1.0 - p_time / seconds);
    });
}

// The number at the end of a name ("aln2": 2), 0 without one.
int variant(const std::string& p_name)
{
    // Only the last character counts, so "x12" would give 2. The empty test comes first because
    // back() needs a character.
    return !p_name.empty() && p_name.back() >= '0' && p_name.back() <= '9' ? p_name.back() - '0' : 0;
}

// An FNV-1a hash, so a name gets the same noise in every run and names that differ only in their
// digit get different seeds. Bytes are read as unsigned so that the result does not depend on
// whether char is signed.
uint32_t seedOf(const std::string& p_name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char byte : p_name) {
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}

bool startsWith(const std::string& p_name, const char* p_prefix)
{
    // compare stops at the end of the name, so a name shorter than the prefix is simply unequal.
    return p_name.compare(0, std::strlen(p_prefix), p_prefix) == 0;
}

// The sound of a name (without ".ogg"); false for a name without a recipe.
bool synthesise(const std::string& p_name, AudioBuffer& p_buffer)
{
    const double v = double(variant(p_name));
    const uint32_t seed = seedOf(p_name);
    if (p_name == "footstep") {
        p_buffer = thump(0.18, 90.0, 0.6f, seed);
    } else if (p_name == "click01") {
        p_buffer = click();
    } else if (p_name == "doorup01" || p_name == "doordown01") {
        p_buffer = door(p_name == "doorup01");
    } else if (p_name == "teleportation") {
        p_buffer = teleport();
    } else if (p_name == "item01") {
        p_buffer = chime({880.0, 1108.7, 1318.5, 1760.0}, 0.06, WAVE_TRIANGLE);
    } else if (p_name == "player_shoot01") {
        p_buffer = zap(1400.0, 300.0, 0.28, 0.3f, seed);
    } else if (p_name == "player_damage01") {
        p_buffer = growl(110.0, 0.35, 9.0, 0.7, seed);
    } else if (p_name == "walk") {
        p_buffer = thump(0.22, 60.0, 0.8f, seed);
    } else if (p_name == "term") {
        p_buffer = chime({1046.5, 1568.0}, 0.09, WAVE_SQUARE);
    } else if (startsWith(p_name, "aln")) {
        p_buffer = growl(140.0 + 40.0 * v, 0.7 + 0.1 * v, 5.0 + v, 0.8, seed);
    } else if (startsWith(p_name, "kng")) {
        p_buffer = growl(55.0 + 10.0 * v, 1.1, 3.0, 0.7, seed);
    } else if (p_name == "spid") {
        p_buffer = chitter(seed);
    } else if (startsWith(p_name, "dev")) {
        p_buffer = growl(80.0 + 25.0 * v, 0.5 + 0.08 * v, 14.0 + 3.0 * v, 1.3, seed);
    } else if (startsWith(p_name, "scm")) {
        p_buffer = scream(500.0 + 120.0 * v, 0.8, seed);
    } else if (startsWith(p_name, "hit")) {
        p_buffer = thump(0.2, 140.0, 1.0f, seed);
    } else if (startsWith(p_name, "dth")) {
        p_buffer = growl(120.0 + 30.0 * v, 1.2, 4.0, 0.4, seed);
    } else if (startsWith(p_name, "sht")) {
        // For example, "sht2" falls from 1400 to 220 Hz in 0.3 s with a buzz of 0.4; without a
        // digit the buzz is 0.
        p_buffer = zap(900.0 + 250.0 * v, 160.0 + 30.0 * v, 0.2 + 0.05 * v, 0.2f * float(v), seed);
    } else if (startsWith(p_name, "exp")) {
        // exp4 also feeds the rumble loop (frames 0.89 s to 1.25 s).
        p_buffer = explosion(1.2 + 0.3 * v, 2400.0 + 300.0 * v, seed);
    } else if (p_name == "faul") {
        p_buffer = fault(seed);
    } else {
        return false;
    }
    // The recipes may sum to more than 1 (teleport adds four voices), so the peak is set here,
    // before writeOgg clamps the samples.
    finish(p_buffer, 0.85f, 0.03);
    return true;
}

DemoFile sound(const std::string& p_name)
{
    // The name is captured by copy because the function leaves with the DemoFile and may run after
    // p_name is gone.
    return DemoFile{"sfx/sounds/" + p_name + ".ogg", [p_name](const std::string& p_path, Lettering&) {
                        AudioBuffer buffer(kEffectRate, 1, 0.0);
                        return synthesise(p_name, buffer) && writeOgg(buffer, p_path);
                    }};
}

}  // namespace

void addSoundFiles(std::vector<DemoFile>& p_files)
{
    for (const char* name : fixedSoundEffectNames) {
        p_files.push_back(sound(name));
    }
    std::set<std::string> seen;
    for (const CombatSoundFile& row : combatSoundFiles) {
        if (row.m_file == nullptr) {
            continue;
        }
        std::string name(row.m_file);
        // Without a dot rfind gives npos, and substr then keeps the whole name.
        name = name.substr(0, name.rfind('.'));
        // Rows may share a file; insert reports true only for the first of them, so the file is
        // listed once, in table order.
        if (seen.insert(name).second) {
            p_files.push_back(sound(name));
        }
    }
}

}  // namespace quorvantis::demo
