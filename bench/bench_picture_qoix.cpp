// qoix encode and decode of a 1024 x 1024 8-bit RGBA picture next to the QOI
// library on the same pixels.
#include "vek_picture/qoix/vek_qoix.h"

#include <benchmark/benchmark.h>
#include <qoi.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Times the qoix and QOI codecs on one shared picture of 4194304 raw bytes. The encoders run
// straight from the pixels and report the size of the last file as fileBytes. The decoders encode
// once before their loop and then decode that same buffer in every pass. Each buffer a codec
// returns is given to free by the benchmark that asked for it.
constexpr uint32_t kSide = 1024;

// Smooth gradients with a little grain, flat areas, blocks of noise and a
// soft-edged translucent disc.
const std::vector<unsigned char>& picture()
{
    // Built on the first call and reused afterwards; the fixed seed keeps file sizes comparable
    // between runs.
    static const std::vector<unsigned char> pixels = [] {
        std::vector<unsigned char> result(size_t(kSide) * kSide * 4);
        uint32_t seed = 2026;
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                unsigned char* pixel = &result[(size_t(y) * kSide + x) * 4];
                const bool noise = (x / 128 + y / 128) % 5 == 0;
                const bool flat = (x / 64) % 7 == 3 && (y / 96) % 3 == 1;
                const uint32_t grain = (seed >> 29) & 3;
                // Noise wins over flat. Pixel (200, 100) lies in tile 1 + 0, so it is not noise,
                // while 200 / 64 = 3 and 100 / 96 = 1 make it flat.
                if (noise) {
                    pixel[0] = uint8_t(seed >> 24);
                    pixel[1] = uint8_t(seed >> 16);
                    pixel[2] = uint8_t(seed >> 8);
                } else if (flat) {
                    pixel[0] = 40;
                    pixel[1] = 90;
                    pixel[2] = 160;
                } else {
                    pixel[0] = uint8_t(x / 4 + grain);
                    pixel[1] = uint8_t(y / 4 + grain);
                    pixel[2] = uint8_t((x + y) / 8 + (grain >> 1));
                }
                const int32_t dx = int32_t(x) - 700;
                const int32_t dy = int32_t(y) - 300;
                const int32_t distance = dx * dx + dy * dy;
                // Squared distances from (700, 300) are compared, so no root is taken. Within
                // radius 150 alpha is 128; from there to radius 170 it climbs to 128 + 6399 / 56 =
                // 242, and outside it is 255.
                pixel[3] = distance < 150 * 150 ? 128 : distance < 170 * 170 ? uint8_t(128 + (distance - 22500) / 56) : 255;
            }
        }
        return result;
    }();
    return pixels;
}

qoix_desc qoixDescription()
{
    qoix_desc desc;
    desc.width = kSide;
    desc.height = kSide;
    desc.channels = 4;
    desc.bits = 8;
    desc.colorspace = 0;
    return desc;
}

qoi_desc qoiDescription()
{
    qoi_desc desc;
    desc.width = kSide;
    desc.height = kSide;
    desc.channels = 4;
    // QOI_SRGB is 0, the value set in qoixDescription too.
    desc.colorspace = QOI_SRGB;
    return desc;
}

void BM_QoixEncode(benchmark::State& p_state)
{
    const qoix_desc desc = qoixDescription();
    size_t length = 0;
    for (auto _ : p_state) {
        void* encoded = qoix_encode(picture().data(), &desc, &length);
        benchmark::DoNotOptimize(encoded);
        std::free(encoded);
    }
    // Counts raw pixel bytes, not file bytes, so the rates of the two codecs stay comparable
    // whatever size their files have.
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(picture().size()));
    p_state.counters["fileBytes"] = double(length);
}

void BM_QoiEncode(benchmark::State& p_state)
{
    const qoi_desc desc = qoiDescription();
    int length = 0;
    for (auto _ : p_state) {
        void* encoded = qoi_encode(picture().data(), &desc, &length);
        benchmark::DoNotOptimize(encoded);
        std::free(encoded);
    }
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(picture().size()));
    p_state.counters["fileBytes"] = double(length);
}

void BM_QoixDecode(benchmark::State& p_state)
{
    const qoix_desc desc = qoixDescription();
    size_t length = 0;
    // Encoded ahead of the loop, so only decoding is timed. The buffer must live until the last
    // pass and is freed after the loop.
    void* encoded = qoix_encode(picture().data(), &desc, &length);
    for (auto _ : p_state) {
        qoix_desc decodedDesc;
        void* pixels = qoix_decode(encoded, length, &decodedDesc);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    std::free(encoded);
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(picture().size()));
}

void BM_QoiDecode(benchmark::State& p_state)
{
    const qoi_desc desc = qoiDescription();
    int length = 0;
    void* encoded = qoi_encode(picture().data(), &desc, &length);
    for (auto _ : p_state) {
        qoi_desc decodedDesc;
        // The 4 asks for RGBA output, so the decoded picture has as many bytes as picture().
        void* pixels = qoi_decode(encoded, length, &decodedDesc, 4);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    std::free(encoded);
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(picture().size()));
}

}  // namespace

BENCHMARK(BM_QoixEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QoiEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QoixDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QoiDecode)->Unit(benchmark::kMillisecond);
