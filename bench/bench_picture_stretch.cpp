// Image stretch next to what it stands on: linear against stbir_resize
// called directly with the same settings, nearest pixel against a plain
// loop with the same pixel choice. RGBA_32 1024 x 1024 into 1600 x 900 and
// 512 x 512.
#include <benchmark/benchmark.h>

#include <stb_image_resize.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vek_bench_picture_setup.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/vek_picture_initialize.h"

namespace {

// Times stretching of a 1024 x 1024 image into the sizes given as benchmark arguments. Each
// benchmark builds a Pair, whose images are made before the timed loop and released when the
// function ends. The image versions share stretchImage and differ only in the interpolation they
// pass; the other two work on the raw bytes and pitches, through stbir or by their own loop. A
// resize that reports failure marks the benchmark as an error and ends its loop.
constexpr uint32_t kSourceSize = 1024;

uint8_t* bytesOf(vek::IImage* p_image)
{
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(p_image->getData()));
}

vek::IImage* rgbaImage(uint32_t p_width, uint32_t p_height)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    image->init(p_width, p_height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB,
                vek::VEK_PIXEL_FORMAT_NONE, 0);
    uint32_t state = 12345;
    for (size_t index = 0; index < image->getDataSize(); ++index) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of a generator modulo 2^32 repeat after short
        // cycles; the lowest bit just alternates.
        bytesOf(image)[index] = static_cast<uint8_t>(state >> 24);
    }
    return image;
}

// Source and destination of one benchmark, made once.
struct Pair {
    vek::IImage* m_source;
    vek::IImage* m_destination;

    explicit Pair(const benchmark::State& p_state)
    {
        vek_bench::setUpPicture();
        m_source = rgbaImage(kSourceSize, kSourceSize);
        m_destination = rgbaImage(static_cast<uint32_t>(p_state.range(0)), static_cast<uint32_t>(p_state.range(1)));
    }
    ~Pair()
    {
        m_source->release();
        m_destination->release();
    }
    // A copy would hold the same two pointers and release both images a second time.
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;
};

void stretchImage(benchmark::State& p_state, vek::InterpolationEnum p_interpolation)
{
    Pair pair(p_state);
    for (auto _ : p_state) {
        if (!pair.m_source->stretch(pair.m_destination, p_interpolation, vek::VEK_SUBSAMPLING_NONE)) {
            p_state.SkipWithError("stretch failed");
            // SkipWithError does not leave the loop by itself, so the break must follow.
            break;
        }
        benchmark::ClobberMemory();
    }
}

void BM_StretchLinearImage(benchmark::State& p_state)
{
    stretchImage(p_state, vek::VEK_INTERPOLATION_LINEAR);
}

// The call that stretch makes for RGBA_32 with interpolation 1.
void BM_StretchLinearStbir(benchmark::State& p_state)
{
    Pair pair(p_state);
    vek::IImage* source = pair.m_source;
    vek::IImage* destination = pair.m_destination;
    for (auto _ : p_state) {
        // The arguments 4, 3, 0 are four channels, alpha at index 3 and no flags, so stbir weights
        // colours by alpha. The linear colour space leaves out any sRGB conversion, and nullptr
        // selects the default allocator.
        const int resized = stbir_resize(
            source->getData(), int(source->getWidth()), int(source->getHeight()), int(source->getPitch()),
            bytesOf(destination), int(destination->getWidth()), int(destination->getHeight()),
            int(destination->getPitch()), STBIR_TYPE_UINT8, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP,
            STBIR_FILTER_TRIANGLE, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
        if (resized == 0) {
            p_state.SkipWithError("stbir_resize failed");
            break;
        }
        benchmark::ClobberMemory();
    }
}

void BM_StretchNearestImage(benchmark::State& p_state)
{
    stretchImage(p_state, vek::VEK_INTERPOLATION_POINT);
}

// The source pixel whose centre lies nearest to each destination pixel's
// centre, four bytes at a time, the source columns worked out once a call.
void BM_StretchNearestLoop(benchmark::State& p_state)
{
    Pair pair(p_state);
    const uint8_t* source = static_cast<const uint8_t*>(pair.m_source->getData());
    uint8_t* destination = bytesOf(pair.m_destination);
    const uint64_t sourceWidth = pair.m_source->getWidth();
    const uint64_t sourceHeight = pair.m_source->getHeight();
    const uint64_t sourcePitch = pair.m_source->getPitch();
    const uint64_t width = pair.m_destination->getWidth();
    const uint64_t height = pair.m_destination->getHeight();
    const uint64_t pitch = pair.m_destination->getPitch();
    std::vector<size_t> columns(width);
    for (auto _ : p_state) {
        for (uint64_t x = 0; x < width; ++x) {
            // Centres are doubled to stay in whole numbers: column 2 of 1600 gives 5 * 1024 / 3200
            // = 1, byte offset 4. The last one gives 3199 * 1024 / 3200 = 1023, still inside the
            // row.
            columns[x] = size_t(4 * ((2 * x + 1) * sourceWidth / (2 * width)));
        }
        for (uint64_t y = 0; y < height; ++y) {
            // Evaluated left to right, so the division yields a whole row before the pitch
            // multiplies it: y = 1 of 900 gives 3 * 1024 / 1800 = 1. Multiplying by the pitch
            // first could land in the middle of a row.
            const uint8_t* sourceRow = source + (2 * y + 1) * sourceHeight / (2 * height) * sourcePitch;
            uint8_t* row = destination + y * pitch;
            for (uint64_t x = 0; x < width; ++x) {
                std::memcpy(row + 4 * x, sourceRow + columns[x], 4);
            }
        }
        benchmark::ClobberMemory();
    }
}

void sizes(benchmark::internal::Benchmark* p_benchmark)
{
    // Pair reads these as width and height. 1600 x 900 enlarges the width and shrinks the height,
    // while 512 x 512 halves both.
    p_benchmark->Args({1600, 900})->Args({512, 512})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_StretchLinearImage)->Apply(sizes);
BENCHMARK(BM_StretchLinearStbir)->Apply(sizes);
BENCHMARK(BM_StretchNearestImage)->Apply(sizes);
BENCHMARK(BM_StretchNearestLoop)->Apply(sizes);
