// Audio track conversion and channel access next to the plain code doing the
// same: INT_16_LE to FLOAT_32_LE against a loop, 44.1 to 48 kHz against one
// direct speexdsp call, 5.1 channel get and set against strided loops.
#include "vek_bench_core_setup.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/vek_sample_initialize.h"

#include <benchmark/benchmark.h>
#include <speex/speex_resampler.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Ten seconds of stereo at 44.1 kHz.
const uint64_t kFrames = 441000;

// Runs its body once per process, because newTrack calls it for every track it makes. The core is
// set up first, since the application data is filled in and used right after it.
void setUpSample()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    vek_bench::setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    // The initialiser has to be in the application data before the call below goes through it. A
    // result other than 1 ends the process, so no benchmark runs without the module.
    data->m_sampleInitialize = &vek::sampleInitialize;
    if (data->sampleInitialize() != 1) {
        std::fprintf(stderr, "sample initialisation failed\n");
        std::exit(1);
    }
}

// Makes a track holding one reference, which the caller gives back with release(). The random fill
// starts from the same seed in each call, so two tracks with the same data size hold the same
// bytes and a conversion and its plain counterpart read identical input.
vek::AudioTrack* newTrack(uint64_t p_frames, uint32_t p_rate, vek::AudioFormatEnum p_format, vek::AudioModelEnum p_model,
                          vek::AudioOrderEnum p_order, bool p_random)
{
    setUpSample();
    vek::AudioTrack* track = new vek::AudioTrack();
    track->init(p_frames, p_rate, p_format, p_model, p_order);
    if (p_random) {
        std::mt19937 random(5);
        // Moderate 16-bit values, valid in any format's low bytes.
        for (uint64_t at = 0; at < track->getDataSize(); ++at) {
            // Bytes stay within 0 to 63, so a little-endian 16-bit sample is at most 0x3f3f =
            // 16191. That is never negative and about half of full scale, 0.494 as a float.
            track->getData()[at] = static_cast<uint8_t>(random() & 0x3f);
        }
    } else {
        // Writing the zeros also touches the buffer's pages before a timed loop starts.
        std::memset(track->getData(), 0, track->getDataSize());
    }
    return track;
}

vek::AudioTrack* stereo16(uint64_t p_frames, uint32_t p_rate, bool p_random)
{
    return newTrack(p_frames, p_rate, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_STEREO,
                    vek::VEK_AUDIO_ORDER_STEREO_L_R, p_random);
}

// Source and target agree in frames, rate, model and channel order and differ in sample format
// alone, so the conversion has neither resampling nor remixing to do.
void BM_Convert_Int16ToFloat(benchmark::State& p_state)
{
    vek::AudioTrack* source = stereo16(kFrames, 44100, true);
    vek::AudioTrack* target = newTrack(kFrames, 44100, vek::VEK_AUDIO_FORMAT_FLOAT_32_LE, vek::VEK_AUDIO_MODEL_STEREO,
                                       vek::VEK_AUDIO_ORDER_STEREO_L_R, false);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(source->convert(target));
        benchmark::ClobberMemory();
    }
    // Items are single samples here, 441000 * 2 = 882000 in each iteration. The resampling and
    // channel benchmarks count frames, so their rates can't be compared with this one directly.
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames * 2);
    source->release();
    target->release();
}
BENCHMARK(BM_Convert_Int16ToFloat)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop_Int16ToFloat(benchmark::State& p_state)
{
    vek::AudioTrack* source = stereo16(kFrames, 44100, true);
    // One float for each interleaved sample, allocated and zeroed before timing, like the target
    // track of the benchmark above.
    std::vector<float> target(kFrames * 2);
    for (auto _ : p_state) {
        // Reading the bytes as int16_t matches INT_16_LE on a little-endian machine.
        const int16_t* in = reinterpret_cast<const int16_t*>(source->getData());
        for (size_t i = 0; i < target.size(); ++i) {
            // Scales by 2^-15, so -32768 becomes -1.0 and 16191 becomes about 0.494.
            target[i] = float(in[i]) * (1.0f / 32768.0f);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames * 2);
    source->release();
}
BENCHMARK(BM_PlainLoop_Int16ToFloat)->Unit(benchmark::kMicrosecond);

// The product comes first: 441000 * 48000 / 44100 = 480000 exactly, while 48000 / 44100 alone
// would be 1 in integers. The product of about 21 * 10^9 needs the 64-bit type.
const uint64_t kResampledFrames = kFrames * 48000 / 44100;

// Both tracks are 16-bit stereo with the same channel order, which leaves the rate as the
// difference between them. The target already has room for the ten seconds at the new rate.
void BM_Convert_Resample44100To48000(benchmark::State& p_state)
{
    vek::AudioTrack* source = stereo16(kFrames, 44100, true);
    vek::AudioTrack* target = stereo16(kResampledFrames, 48000, false);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(source->convert(target));
        benchmark::ClobberMemory();
    }
    // Counts the 441000 source frames, not the 480000 produced, as the direct speexdsp benchmark
    // does too.
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    source->release();
    target->release();
}
BENCHMARK(BM_Convert_Resample44100To48000)->Unit(benchmark::kMillisecond);

void BM_Speex_Resample44100To48000(benchmark::State& p_state)
{
    vek::AudioTrack* source = stereo16(kFrames, 44100, true);
    // Interleaved stereo, so two values for each of the 480000 output frames.
    std::vector<int16_t> target(kResampledFrames * 2);
    for (auto _ : p_state) {
        int error = 0;
        // Two channels at quality 4. The state is created and destroyed inside the timed loop, so
        // the time includes building the filter, and each pass starts with no history from the
        // previous one.
        SpeexResamplerState* resampler = speex_resampler_init(2, 44100, 48000, 4, &error);
        // Both counts are frames per channel, and speexdsp overwrites them with the amounts it
        // consumed and wrote. They must therefore be set again before each call.
        spx_uint32_t in = kFrames;
        spx_uint32_t out = kResampledFrames;
        speex_resampler_process_interleaved_int(resampler, reinterpret_cast<const spx_int16_t*>(source->getData()),
                                                &in, target.data(), &out);
        speex_resampler_destroy(resampler);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    source->release();
}
BENCHMARK(BM_Speex_Resample44100To48000)->Unit(benchmark::kMillisecond);

// A 16-bit 5.1 track whose frames are six interleaved samples in the order FL, FR, FC, LFE, SL,
// SR. The strided loops take their offset and stride from this order.
vek::AudioTrack* surround(bool p_random)
{
    return newTrack(kFrames, 44100, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_SURROUND_5_1,
                    vek::VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, p_random);
}

void BM_GetChannel_Surround51(benchmark::State& p_state)
{
    vek::AudioTrack* track = surround(true);
    // Left without init(), because getChannel sets up its destination itself.
    vek::AudioTrack* channel = new vek::AudioTrack();
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(track->getChannel(channel, vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT));
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    channel->release();
    track->release();
}
BENCHMARK(BM_GetChannel_Surround51)->Unit(benchmark::kMicrosecond);

// The plain loop allocates its channel too, as getChannel re-initialises
// its destination.
void BM_StridedLoop_GetSurround51(benchmark::State& p_state)
{
    vek::AudioTrack* track = surround(true);
    for (auto _ : p_state) {
        // The vector also zeroes its memory before the loop overwrites it, and both passes are
        // timed.
        std::vector<int16_t> channel(kFrames);
        // Side left is the fifth channel, so its offset is 4 and its samples lie 6 apart: frame 0
        // is at 4, frame 1 at 10, frame 2 at 16.
        const int16_t* in = reinterpret_cast<const int16_t*>(track->getData()) + 4;
        for (uint64_t i = 0; i < kFrames; ++i) {
            channel[i] = in[i * 6];
        }
        benchmark::DoNotOptimize(channel.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    track->release();
}
BENCHMARK(BM_StridedLoop_GetSurround51)->Unit(benchmark::kMicrosecond);

void BM_SetChannel_Surround51(benchmark::State& p_state)
{
    // The target starts as silence and the mono source is random. Both are made before timing and
    // have the same frame count, rate and sample format.
    vek::AudioTrack* track = surround(false);
    vek::AudioTrack* channel = newTrack(kFrames, 44100, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO,
                                        vek::VEK_AUDIO_ORDER_MONO, true);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(track->setChannel(channel, vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT));
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    channel->release();
    track->release();
}
BENCHMARK(BM_SetChannel_Surround51)->Unit(benchmark::kMicrosecond);

void BM_StridedLoop_SetSurround51(benchmark::State& p_state)
{
    vek::AudioTrack* track = surround(false);
    vek::AudioTrack* channel = newTrack(kFrames, 44100, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO,
                                        vek::VEK_AUDIO_ORDER_MONO, true);
    for (auto _ : p_state) {
        int16_t* out = reinterpret_cast<int16_t*>(track->getData()) + 4;
        const int16_t* in = reinterpret_cast<const int16_t*>(channel->getData());
        for (uint64_t i = 0; i < kFrames; ++i) {
            // Writes sample 4 of each six-sample frame and leaves the other five channels
            // untouched.
            out[i * 6] = in[i];
        }
        benchmark::DoNotOptimize(track->getData());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kFrames);
    channel->release();
    track->release();
}
BENCHMARK(BM_StridedLoop_SetSurround51)->Unit(benchmark::kMicrosecond);

}  // namespace
