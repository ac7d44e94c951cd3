// The audio context over the OpenAL device (OpenAL Soft's null driver) next
// to OpenAL called directly:
// - pushing one mono chunk onto a stream playback against alSourceQueueBuffers
//   + alSourceUnqueueBuffers on a raw source (each pushed chunk is then
//   completed, unqueued and reported by the device's event function, so that
//   the queue does not grow: untimed, and timed in a second run);
// - setAudioRenderingVolume over a slot of 64 stereo playbacks against 128
//   alSourcef(AL_GAIN);
// - creating and deleting a mono effect playback while 50 looped stereo
//   playbacks (100 sources) play;
// - the refill latency of a stream: from the queue-buffer function's call
//   (a chunk has been played) to the next chunk queued, over 1,000 chunks,
//   as median and 99th percentile (counters, microseconds).
#include "vek_bench_core_setup.h"
#include "vek_bench_short_run.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/device/vek_openal_event_callback.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const uint32_t kRate = 44100;

std::string programDirectory()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return ".";
    }
    const std::string path(buffer, size_t(length));
    return path.substr(0, path.rfind('/'));
}

[[noreturn]] void failBench(const char* p_what)
{
    std::fprintf(stderr, "%s\n", p_what);
    std::exit(1);
}

// The audio context with its OpenAL device, made once per process and
// closed at its end.
class BenchAudio {
public:
    static BenchAudio& get()
    {
        static BenchAudio s_audio;
        return s_audio;
    }
    vek::IAudioContext* context() const { return m_context; }
    // What OpenAL's event thread hands the device's event function.
    void* openALDevice() const { return m_openALDevice; }

    // A device sound of p_frames frames of a tone, mono or stereo; the
    // caller releases it.
    vek::IDeviceSound* newToneSound(uint64_t p_frames, bool p_stereo) const
    {
        const uint32_t channels = p_stereo ? 2 : 1;
        vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
        track->init(p_frames, kRate, vek::VEK_AUDIO_FORMAT_INT_16_LE,
                    p_stereo ? vek::VEK_AUDIO_MODEL_STEREO : vek::VEK_AUDIO_MODEL_MONO,
                    p_stereo ? vek::VEK_AUDIO_ORDER_STEREO_L_R : vek::VEK_AUDIO_ORDER_MONO);
        int16_t* samples = reinterpret_cast<int16_t*>(track->getData());
        for (uint64_t frame = 0; frame < p_frames; ++frame) {
            for (uint32_t channel = 0; channel < channels; ++channel) {
                samples[frame * channels + channel] =
                    int16_t(std::lround(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(frame) / kRate)));
            }
        }
        vek::ISound* sound = vek_createObject<vek::ISound>();
        if (!sound->importFromAudioTrack(track)) {
            failBench("sound not imported");
        }
        track->release();
        vek::IDeviceSound* deviceSound = m_context->createDeviceSoundFromSystemResource(sound);
        sound->release();
        if (deviceSound == nullptr) {
            failBench("no device sound");
        }
        return deviceSound;
    }

private:
    BenchAudio()
    {
        setenv("ALSOFT_DRIVERS", "null", 1);
        vek_bench::setUpCore();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_librariesDirectory = vek::String((programDirectory() + "/").c_str());
        data->m_libOpenALInitialize = &vek::libOpenALInitialize;
        if (data->libOpenALInitialize() != 1) {
            failBench("OpenAL module not started (libopenal.so beside the program?)");
        }
        m_context = vek_createObject<vek::IAudioContext>();
        vek::IObject* device = vek_createObjectFromName(vek::String("OpenALAudioDevice"));
        m_device = dynamic_cast<vek::IAudioDevice*>(device);
        m_openALDevice = dynamic_cast<vek::OpenALAudioDevice*>(device);
        if (m_context == nullptr || m_device == nullptr || m_openALDevice == nullptr) {
            failBench("no audio context or OpenAL device");
        }
        m_context->setDevice(m_device);
        vek::AudioDeviceSettings settings{};
        settings.m_model = vek::VEK_AUDIO_MODEL_STEREO;
        if (!m_context->initialize(nullptr, settings)) {
            failBench("audio context not initialised");
        }
    }
    ~BenchAudio()
    {
        m_context->deinitialize();
        m_context->release();
        m_device->release();
    }

    vek::IAudioContext* m_context = nullptr;
    vek::IAudioDevice* m_device = nullptr;
    vek::OpenALAudioDevice* m_openALDevice = nullptr;
};

bool waitFor(const std::function<bool()>& p_done, double p_seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_seconds);
    while (!p_done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return p_done();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// --- Pushing one chunk -------------------------------------------------------

const uint64_t kChunkFrames = 16;
// OpenAL Soft's buffer-completed event type (alext.h may lack it).
const ALenum kBufferCompletedEvent = 0x19A4;
std::atomic<uint64_t> g_chunksPlayed{0};

void countPlayedChunk(vek::IAudioContext*, uint32_t, uint32_t, vek::IDeviceSound*, void*)
{
    ++g_chunksPlayed;
}

// The stream's one OpenAL source: the only one alive.
ALuint onlyOpenALSource()
{
    ALuint found = 0;
    for (ALuint name = 1; name <= 1024; ++name) {
        if (vek::alIsSource(name)) {
            if (found != 0) {
                return 0;
            }
            found = name;
        }
    }
    return found;
}

// Each pushed chunk is completed at once the way OpenAL's event thread
// completes it (the device's event function, for a buffer-completed event):
// the stream's source is stopped, so that OpenAL counts every queued buffer
// as processed, and the queue holds one chunk at most, as the raw source's.
// With t_timeCompletion the completion is timed too; otherwise the push
// alone is timed by hand (pausing the timers costs more than a push).
template <bool t_timeCompletion>
void BM_ContextPushChunkInStream(benchmark::State& p_state)
{
    vek::IAudioContext* context = BenchAudio::get().context();
    vek::IDeviceSound* chunk = BenchAudio::get().newToneSound(kChunkFrames, false);
    const uint32_t slot = context->createAudioRenderingSlot(1.0f, 1.0f);
    const uint32_t playback = context->createSoundPlaybackStreamForDeviceSpeakers(
        slot, 1.0f, 1.0f, 0, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::VEK_AUDIO_MODEL_MONO,
        vek::VEK_AUDIO_CHANNEL_TYPE_NONE, vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, &countPlayedChunk);
    const ALuint source = onlyOpenALSource();
    // One chunk played for real leaves the source stopped.
    g_chunksPlayed = 0;
    if (playback == 0 || source == 0 || !context->pushBackSoundInPlaybackStream(playback, chunk, nullptr) ||
        !context->playSoundPlayback(playback) || !waitFor([]() { return g_chunksPlayed.load() == 1; }, 5.0) ||
        !waitFor([&]() { return context->getSoundPlaybackState(playback) == vek::VEK_SOUND_PLAYBACK_STATE_STOPPED; },
                 5.0) ||
        !context->stopSoundPlayback(playback)) {
        p_state.SkipWithError("no stopped stream playback");
    }
    void* device = BenchAudio::get().openALDevice();
    uint64_t pushed = 1;
    for (auto _ : p_state) {
        const auto start = std::chrono::steady_clock::now();
        if (!context->pushBackSoundInPlaybackStream(playback, chunk, nullptr)) {
            p_state.SkipWithError("push refused");
            break;
        }
        if (!t_timeCompletion) {
            p_state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        ++pushed;
        vek::openALEventCallback(kBufferCompletedEvent, source, 1, 0, nullptr, device);
    }
    if (g_chunksPlayed.load() != pushed) {
        p_state.SkipWithError("a pushed chunk was not completed");
    }
    context->deleteSoundPlayback(playback);
    context->deleteAudioRenderingSlot(slot);
    chunk->release();
    p_state.SetItemsProcessed(int64_t(p_state.iterations()));
}
BENCHMARK_TEMPLATE(BM_ContextPushChunkInStream, false)->UseManualTime();
BENCHMARK_TEMPLATE(BM_ContextPushChunkInStream, true);

// The same chunk queued and unqueued again on a stopped raw source.
void BM_RawQueueAndUnqueueChunk(benchmark::State& p_state)
{
    BenchAudio::get();
    std::vector<int16_t> samples(kChunkFrames);
    for (uint64_t frame = 0; frame < kChunkFrames; ++frame) {
        samples[frame] = int16_t(std::lround(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(frame) / kRate)));
    }
    ALuint buffer = 0;
    ALuint source = 0;
    vek::alGenBuffers(1, &buffer);
    vek::alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * 2), ALsizei(kRate));
    vek::alGenSources(1, &source);
    // Played once with nothing queued, the source is stopped: every buffer
    // queued on it counts as processed.
    vek::alSourcePlay(source);
    vek::alGetError();
    for (auto _ : p_state) {
        ALuint name = buffer;
        vek::alSourceQueueBuffers(source, 1, &name);
        vek::alSourceUnqueueBuffers(source, 1, &name);
        benchmark::DoNotOptimize(name);
    }
    if (vek::alGetError() != AL_NO_ERROR) {
        p_state.SkipWithError("OpenAL refused the queue or the unqueue");
    }
    vek::alDeleteSources(1, &source);
    vek::alDeleteBuffers(1, &buffer);
    p_state.SetItemsProcessed(int64_t(p_state.iterations()));
}
BENCHMARK(BM_RawQueueAndUnqueueChunk);

// --- Slot volume -------------------------------------------------------------

const uint32_t kSlotPlaybacks = 64;

void BM_ContextSlotVolume64StereoPlaybacks(benchmark::State& p_state)
{
    vek::IAudioContext* context = BenchAudio::get().context();
    vek::IDeviceSound* sound = BenchAudio::get().newToneSound(64, true);
    const uint32_t slot = context->createAudioRenderingSlot(1.0f, 1.0f);
    std::vector<uint32_t> playbacks;
    for (uint32_t index = 0; index < kSlotPlaybacks; ++index) {
        const uint32_t playback = context->createSoundPlaybackForDeviceSpeakers(
            slot, sound, 0.5f, 1.0f, 0, 0, 0, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::VEK_AUDIO_CHANNEL_TYPE_NONE,
            vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
        if (playback == 0) {
            p_state.SkipWithError("no playback");
            break;
        }
        playbacks.push_back(playback);
    }
    float volume = 0.5f;
    for (auto _ : p_state) {
        volume = volume == 0.5f ? 0.75f : 0.5f;
        if (!context->setAudioRenderingVolume(slot, volume)) {
            p_state.SkipWithError("slot volume refused");
            break;
        }
    }
    for (uint32_t playback : playbacks) {
        context->deleteSoundPlayback(playback);
    }
    context->deleteAudioRenderingSlot(slot);
    sound->release();
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kSlotPlaybacks * 2);
}
BENCHMARK(BM_ContextSlotVolume64StereoPlaybacks);

void BM_RawGainOf128Sources(benchmark::State& p_state)
{
    BenchAudio::get();
    std::vector<ALuint> sources(kSlotPlaybacks * 2);
    vek::alGenSources(ALsizei(sources.size()), sources.data());
    vek::alGetError();
    float volume = 0.5f;
    for (auto _ : p_state) {
        volume = volume == 0.5f ? 0.75f : 0.5f;
        for (ALuint source : sources) {
            vek::alSourcef(source, AL_GAIN, volume * 0.5f);
        }
    }
    if (vek::alGetError() != AL_NO_ERROR) {
        p_state.SkipWithError("OpenAL refused a gain");
    }
    vek::alDeleteSources(ALsizei(sources.size()), sources.data());
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(sources.size()));
}
BENCHMARK(BM_RawGainOf128Sources);

// --- Effect creation -----------------------------------------------------

const uint32_t kLoopedPlaybacks = 50;

void BM_ContextEffectCreateAndDeleteAmong100Sources(benchmark::State& p_state)
{
    vek::IAudioContext* context = BenchAudio::get().context();
    vek::IDeviceSound* looped = BenchAudio::get().newToneSound(kRate, true);
    vek::IDeviceSound* effect = BenchAudio::get().newToneSound(64, false);
    const uint32_t slot = context->createAudioRenderingSlot(1.0f, 1.0f);
    std::vector<uint32_t> playbacks;
    for (uint32_t index = 0; index < kLoopedPlaybacks; ++index) {
        const uint32_t playback = context->createSoundPlaybackForDeviceSpeakers(
            slot, looped, 0.5f, 1.0f, 1, 0, 1, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::VEK_AUDIO_CHANNEL_TYPE_NONE,
            vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
        if (playback == 0) {
            p_state.SkipWithError("no looped playback");
            break;
        }
        playbacks.push_back(playback);
    }
    for (auto _ : p_state) {
        const uint32_t playback = context->createSoundPlaybackForDeviceSpeakers(
            slot, effect, 0.5f, 1.0f, 1, 0, 0, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::VEK_AUDIO_CHANNEL_TYPE_NONE,
            vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, nullptr);
        if (playback == 0 || !context->deleteSoundPlayback(playback)) {
            p_state.SkipWithError("effect not created or not deleted");
            break;
        }
    }
    for (uint32_t playback : playbacks) {
        context->deleteSoundPlayback(playback);
    }
    context->deleteAudioRenderingSlot(slot);
    effect->release();
    looped->release();
    p_state.SetItemsProcessed(int64_t(p_state.iterations()));
}
BENCHMARK(BM_ContextEffectCreateAndDeleteAmong100Sources);

// --- Refill latency ----------------------------------------------------------

const uint64_t kRefillChunkFrames = 256;
// A short check (the smoke run) plays 50 chunks, once.
const uint32_t kRefillChunks = vek_bench::isShortRun() ? 50 : 1000;
// Chunks queued before the start (two mixer updates' worth); then each
// played chunk queues one more, kRefillChunks times.
const uint32_t kRefillAhead = 8;

struct Refill {
    vek::IDeviceSound* m_chunk = nullptr;
    std::atomic<uint32_t> m_pushed{0};
    std::atomic<uint32_t> m_played{0};
    std::atomic<uint32_t> m_refused{0};
    std::vector<double> m_latencies;
};
Refill* g_refill = nullptr;

// Runs on OpenAL's event thread: one chunk played, the next one queued.
void refillStream(vek::IAudioContext* p_context, uint32_t, uint32_t p_playbackID, vek::IDeviceSound*, void*)
{
    const auto called = std::chrono::steady_clock::now();
    Refill& refill = *g_refill;
    if (refill.m_pushed < kRefillAhead + kRefillChunks) {
        if (!p_context->pushBackSoundInPlaybackStream(p_playbackID, refill.m_chunk, nullptr)) {
            ++refill.m_refused;
        }
        ++refill.m_pushed;
        const auto queued = std::chrono::steady_clock::now();
        refill.m_latencies.push_back(std::chrono::duration<double, std::micro>(queued - called).count());
    }
    ++refill.m_played;
}

double percentile(std::vector<double> p_values, double p_fraction)
{
    if (p_values.empty()) {
        return 0.0;
    }
    std::sort(p_values.begin(), p_values.end());
    const size_t index = std::min(p_values.size() - 1, size_t(p_fraction * double(p_values.size())));
    return p_values[index];
}

void BM_ContextStreamRefillLatency(benchmark::State& p_state)
{
    vek::IAudioContext* context = BenchAudio::get().context();
    for (auto _ : p_state) {
        Refill refill;
        refill.m_chunk = BenchAudio::get().newToneSound(kRefillChunkFrames, false);
        refill.m_latencies.reserve(kRefillChunks);
        g_refill = &refill;
        const uint32_t slot = context->createAudioRenderingSlot(1.0f, 1.0f);
        const uint32_t playback = context->createSoundPlaybackStreamForDeviceSpeakers(
            slot, 1.0f, 1.0f, 0, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::VEK_AUDIO_MODEL_MONO,
            vek::VEK_AUDIO_CHANNEL_TYPE_NONE, vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, &refillStream);
        for (uint32_t index = 0; index < kRefillAhead && playback != 0; ++index) {
            context->pushBackSoundInPlaybackStream(playback, refill.m_chunk, nullptr);
            ++refill.m_pushed;
        }
        const bool started = playback != 0 && context->playSoundPlayback(playback);
        const uint32_t total = kRefillAhead + kRefillChunks;
        const double seconds = 4.0 * total * kRefillChunkFrames / kRate;
        const bool finished = started && waitFor([&]() { return refill.m_played.load() == total; }, seconds);
        context->deleteSoundPlayback(playback);
        context->deleteAudioRenderingSlot(slot);
        g_refill = nullptr;
        refill.m_chunk->release();
        if (!finished || refill.m_refused != 0) {
            const std::string message = "the stream did not play its " + std::to_string(kRefillChunks) + " chunks";
            p_state.SkipWithError(message.c_str());
            break;
        }
        p_state.counters["median_us"] = percentile(refill.m_latencies, 0.5);
        p_state.counters["p99_us"] = percentile(refill.m_latencies, 0.99);
        p_state.counters["refills"] = double(refill.m_latencies.size());
    }
}
// One run plays 1,000 chunks in real time (about 6 s).
BENCHMARK(BM_ContextStreamRefillLatency)->Iterations(1)->Repetitions(vek_bench::isShortRun() ? 1 : 3)->UseRealTime();

}  // namespace
