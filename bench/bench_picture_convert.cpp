// Image convert at 2048 x 2048 next to a plain loop doing the same: RGB_24
// to RGBA_32 (alpha 255) and RGBA_32 to BGRA_32 (red and blue swapped).
#include "vek_bench_picture_setup.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/vek_picture_initialize.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Times two pixel format conversions, once through convert and once through a hand-written loop
// over the same sizes and formats. The benchmarks get their images from randomImage, which fills
// source and destination before timing starts, and release both after the loop. The hand loops
// read the pitch from each image, as init is given 0 for it. Items processed are pixels, so the
// rates of convert and loop can be compared directly.
const uint32_t kSize = 2048;

vek::Image* randomImage(vek::PixelFormatEnum p_format)
{
    vek_bench::setUpPicture();
    vek::Image* image = new vek::Image();
    image->init(kSize, kSize, 0, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    std::mt19937 random(3);
    uint8_t* data = const_cast<uint8_t*>(static_cast<const uint8_t*>(image->getData()));
    // Fills the full data size, which covers bytes past the pixels of a row if the pitch has them.
    // The fixed seed 3 gives the same bytes on each run, and the cast keeps the low 8 of the 32
    // random bits.
    for (size_t at = 0; at < image->getDataSize(); ++at) {
        data[at] = static_cast<uint8_t>(random());
    }
    return image;
}

void runConvert(benchmark::State& p_state, vek::PixelFormatEnum p_from, vek::PixelFormatEnum p_to)
{
    vek::Image* source = randomImage(p_from);
    vek::Image* destination = randomImage(p_to);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(source->convert(0, 0, 0, destination, 0, 0));
        // Makes the compiler treat the written pixels as read, so the stores can't be dropped or
        // put off past the iteration.
        benchmark::ClobberMemory();
    }
    // The product is worked out in 64 bits: at 4194304 pixels a pass, 1024 passes already reach
    // 2^32.
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kSize * kSize);
    source->release();
    destination->release();
}

void BM_Convert_RGB24ToRGBA32(benchmark::State& p_state)
{
    runConvert(p_state, vek::VEK_PIXEL_FORMAT_RGB_24, vek::VEK_PIXEL_FORMAT_RGBA_32);
}
BENCHMARK(BM_Convert_RGB24ToRGBA32)->Unit(benchmark::kMillisecond);

void BM_HandLoop_RGB24ToRGBA32(benchmark::State& p_state)
{
    vek::Image* source = randomImage(vek::VEK_PIXEL_FORMAT_RGB_24);
    vek::Image* destination = randomImage(vek::VEK_PIXEL_FORMAT_RGBA_32);
    for (auto _ : p_state) {
        const uint8_t* from = static_cast<const uint8_t*>(source->getData());
        uint8_t* to = const_cast<uint8_t*>(static_cast<const uint8_t*>(destination->getData()));
        for (uint32_t row = 0; row < kSize; ++row) {
            const uint8_t* in = from + size_t(row) * source->getPitch();
            uint8_t* out = to + size_t(row) * destination->getPitch();
            for (uint32_t column = 0; column < kSize; ++column) {
                // Pixels are 3 bytes apart in the source and 4 in the destination: column 5 reads
                // bytes 15 to 17 and writes 20 to 23, the last of them as 255 for opaque.
                out[4 * column] = in[3 * column];
                out[4 * column + 1] = in[3 * column + 1];
                out[4 * column + 2] = in[3 * column + 2];
                out[4 * column + 3] = 255;
            }
        }
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kSize * kSize);
    source->release();
    destination->release();
}
BENCHMARK(BM_HandLoop_RGB24ToRGBA32)->Unit(benchmark::kMillisecond);

void BM_Convert_RGBA32ToBGRA32(benchmark::State& p_state)
{
    runConvert(p_state, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_BGRA_32);
}
BENCHMARK(BM_Convert_RGBA32ToBGRA32)->Unit(benchmark::kMillisecond);

void BM_HandLoop_RGBA32ToBGRA32(benchmark::State& p_state)
{
    vek::Image* source = randomImage(vek::VEK_PIXEL_FORMAT_RGBA_32);
    vek::Image* destination = randomImage(vek::VEK_PIXEL_FORMAT_BGRA_32);
    for (auto _ : p_state) {
        const uint8_t* from = static_cast<const uint8_t*>(source->getData());
        uint8_t* to = const_cast<uint8_t*>(static_cast<const uint8_t*>(destination->getData()));
        for (uint32_t row = 0; row < kSize; ++row) {
            const uint8_t* in = from + size_t(row) * source->getPitch();
            uint8_t* out = to + size_t(row) * destination->getPitch();
            for (uint32_t column = 0; column < kSize; ++column) {
                // Swaps the outer colours by reading them crosswise: 10 20 30 40 becomes 30 20 10
                // 40. No temporary is needed, as source and destination are separate images.
                out[4 * column] = in[4 * column + 2];
                out[4 * column + 1] = in[4 * column + 1];
                out[4 * column + 2] = in[4 * column];
                out[4 * column + 3] = in[4 * column + 3];
            }
        }
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kSize * kSize);
    source->release();
    destination->release();
}
BENCHMARK(BM_HandLoop_RGBA32ToBGRA32)->Unit(benchmark::kMillisecond);

}  // namespace
