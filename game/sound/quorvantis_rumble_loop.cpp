/*
 * Turns an audio file into a loop that repeats without a seam. The file is imported as a track,
 * its span is computed from the sample rate, the frames are cut and crossfaded as floats, then
 * filtered back to 16 bits and copied into a new mono track. That track is wrapped in a sound,
 * from which the game's audio context makes the device sound. The intermediate objects are
 * released on the way, so the caller receives only the device sound.
 */
#include "game/sound/quorvantis_rumble_loop.h"

#include "game/sound/quorvantis_game_audio.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/serialization/vek_data_callbacks.h"

#include <cmath>
#include <vector>

namespace quorvantis {

namespace {

// 2 pi x 420 Hz.
constexpr float kLowPassAngularFrequency = 2638.938f;

// The channel means of a 16-bit track's frames, one float each.
class ChannelMeans {
public:
    // Keeps a bare pointer into the track's data, so the track must outlive this object.
    explicit ChannelMeans(vek::IAudioTrack* p_track)
        : m_samples(reinterpret_cast<const int16_t*>(p_track->getData())), m_channels(p_track->getNumOfChannels())
    {
    }

    float operator()(uint64_t p_frame) const
    {
        // The channels of a frame lie side by side, so frame f begins at sample f times the
        // channel count.
        const int16_t* frame = m_samples + p_frame * m_channels;
        float sum = 0.0f;
        for (uint32_t channel = 0; channel < m_channels; ++channel) {
            sum += static_cast<float>(frame[channel]);
        }
        return sum / static_cast<float>(m_channels);
    }

private:
    const int16_t* m_samples;
    uint32_t m_channels;
};

// The loop's frames before filtering: the source from the start, its last
// fade frames blended by a raised cosine into the frames just before the
// start, so that the end joins the beginning.
std::vector<float> cutLoop(const ChannelMeans& p_means, const RumbleLoopSpan& p_span)
{
    const uint64_t n = p_span.m_length;
    const uint64_t fade = p_span.m_fade;
    const double pi = std::acos(-1.0);
    std::vector<float> loop(n);
    for (uint64_t k = 0; k < n; ++k) {
        float x = p_means(p_span.m_start + k);
        // Within the fade k + fade - n runs from 0 to fade - 1, so the unsigned difference does
        // not wrap. The cosine falls from 1 to -1 and the weight of y rises from 0 to 1. The last
        // value is therefore wholly the frame at m_start - 1, which the loop's first frame follows
        // in the source. The divisor needs a fade of at least 2 frames.
        if (k >= n - fade) {
            const float w = static_cast<float>(std::cos(static_cast<double>(k + fade - n) * pi / static_cast<double>(fade - 1)));
            const float y = p_means(p_span.m_start - n + k);
            x = x + (y - x) * (0.5f - 0.5f * w);
        }
        loop[k] = x;
    }
    return loop;
}

// Two one-pole low-passes in series on the values less their mean, run once
// to bring their state to the loop's wrap, then again for the output.
std::vector<int16_t> filterLoop(const std::vector<float>& p_loop, uint32_t p_rate)
{
    // Summed in double, as a float total would lose small values over thousands of frames.
    double sum = 0.0;
    for (float x : p_loop) {
        sum += x;
    }
    const float mean = static_cast<float>(sum / static_cast<double>(p_loop.size()));
    // The share of the remaining difference each step takes up; at 48000 Hz it is 1 - exp(-0.055),
    // about 0.0535.
    const float u = 1.0f - std::exp(-kLowPassAngularFrequency / static_cast<float>(p_rate));
    float t = 0.0f;
    float o = 0.0f;
    // This pass's output is dropped. Starting the output from a zero state instead would make the
    // first samples disagree with the last ones and be heard as a click at each repeat.
    for (float x : p_loop) {
        t += (x - mean - t) * u;
        o += (t - o) * u;
    }
    std::vector<int16_t> samples(p_loop.size());
    for (size_t k = 0; k < p_loop.size(); ++k) {
        t += (p_loop[k] - mean - t) * u;
        o += (t - o) * u;
        const long rounded = std::lround(o);
        // Clamped before the cast, which would otherwise wrap a value beyond 16 bits to the
        // opposite sign.
        samples[k] = static_cast<int16_t>(rounded < -32768 ? -32768 : rounded > 32767 ? 32767 : rounded);
    }
    return samples;
}

}  // namespace

bool computeRumbleLoopSpan(uint32_t p_rate, RumbleLoopSpan& p_span)
{
    const uint64_t rate = p_rate;
    // Keeps the fade at 2 frames or more, as cutLoop divides by fade - 1: a rate of 23 gives 2070
    // / 1000 = 2, while 22 would give 1.
    if (rate * 90 < 2000) {
        return false;
    }
    // At 48000 Hz the fade is 4320 frames, the start 38400 + 4320 = 42720, the end 60000 and the
    // length 17280. The start lies more than a fade into the source, so the blended frames before
    // it exist.
    p_span.m_fade = rate * 90 / 1000;
    p_span.m_start = rate * 100 / 125 + p_span.m_fade;
    p_span.m_end = rate * 1250 / 1000;
    p_span.m_length = p_span.m_end - p_span.m_start;
    return true;
}

vek::IAudioTrack* buildRumbleLoopTrack(vek::IAudioTrack* p_source)
{
    RumbleLoopSpan span;
    // The order matters: the null test guards the calls after it, and span is filled before its
    // end is compared with the track's length.
    if (p_source == nullptr || p_source->getNumOfChannels() < 1 ||
        p_source->getFormat() != vek::VEK_AUDIO_FORMAT_INT_16_LE || p_source->getData() == nullptr ||
        !computeRumbleLoopSpan(p_source->getSamplesPerSec(), span) || p_source->getNumOfSamples() < span.m_end) {
        return nullptr;
    }
    const uint32_t rate = p_source->getSamplesPerSec();
    const std::vector<int16_t> samples = filterLoop(cutLoop(ChannelMeans(p_source), span), rate);
    vek::IAudioTrack* loop = vek_createObject<vek::IAudioTrack>();
    if (loop == nullptr) {
        return nullptr;
    }
    loop->init(samples.size(), rate, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO,
               vek::VEK_AUDIO_ORDER_MONO);
    // The copy below writes samples.size() values, so the buffer must exist and have exactly that
    // size.
    if (loop->getData() == nullptr || loop->getDataSize() != samples.size() * sizeof(int16_t)) {
        loop->release();
        return nullptr;
    }
    std::copy(samples.begin(), samples.end(), reinterpret_cast<int16_t*>(loop->getData()));
    return loop;
}

vek::IDeviceSound* buildRumbleLoop(const vek::String& p_path)
{
    vek::IObject* imported =
        vek_importFromFile(vek::IAudioTrack::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, p_path, vek::String(), nullptr);
    if (imported == nullptr) {
        return nullptr;
    }
    // An object of another type gives null here, which buildRumbleLoopTrack accepts. The release
    // goes through imported for that reason, and the loop holds its own samples by then.
    vek::IAudioTrack* source = dynamic_cast<vek::IAudioTrack*>(imported);
    vek::IAudioTrack* loop = buildRumbleLoopTrack(source);
    imported->release();
    if (loop == nullptr) {
        return nullptr;
    }
    vek::IDeviceSound* deviceSound = nullptr;
    vek::ISound* sound = vek_createObject<vek::ISound>();
    vek::IAudioContext* context = getGameAudio().m_audioContext;
    // A failure here only leaves deviceSound null, so that the releases below still run.
    if (sound != nullptr && sound->importFromAudioTrack(loop) && context != nullptr) {
        deviceSound = context->createDeviceSoundFromSystemResource(sound);
    }
    if (sound != nullptr) {
        sound->release();
    }
    loop->release();
    return deviceSound;
}

}  // namespace quorvantis
