// The RGB and YUV 4:2:0 kernels at 1920 x 1080, 4-byte pixels, I420 and
// NV12, BT.601 limited range: each kernel this processor runs, both
// directions, called directly.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Times conversion kernels by calling them through function pointers on random buffers. Static
// initialisation runs registerKernels, which enters a benchmark for each usable kernel in both
// chroma layouts; the kernel and the layout flag travel as extra arguments to runToYUV or
// runToRGB. Those two make their own Buffers, whose chroma pointers must agree with the chroma
// stride on the layout.
const uint32_t kWidth = 1920;
const uint32_t kHeight = 1080;

struct Buffers {
    std::vector<uint8_t> m_rgb;
    std::vector<uint8_t> m_yuv;

    // Chroma is halved in both directions, so the YUV frame takes 1920 * 1080 * 3 / 2 = 3110400
    // bytes: 2073600 for Y and 518400 each for U and V.
    Buffers() : m_rgb(size_t(kWidth) * kHeight * 4), m_yuv(size_t(kWidth) * kHeight * 3 / 2)
    {
        std::mt19937 random(7);
        for (uint8_t& byte : m_rgb) {
            byte = static_cast<uint8_t>(random());
        }
        for (uint8_t& byte : m_yuv) {
            byte = static_cast<uint8_t>(random());
        }
    }

    uint8_t* y() { return m_yuv.data(); }
    // The chroma starts right after the Y plane in both layouts, so the flag is not used.
    uint8_t* u(bool) { return m_yuv.data() + size_t(kWidth) * kHeight; }
    // Interleaved V sits one byte after U; planar V follows the whole U plane of 960 * 540 =
    // 518400 bytes, at offset 2592000.
    uint8_t* v(bool p_interleaved)
    {
        return u(p_interleaved) + (p_interleaved ? 1 : size_t(kWidth / 2) * (kHeight / 2));
    }
};

void runToYUV(benchmark::State& p_state, vek::RGBToYUV420Kernel p_kernel, bool p_interleaved)
{
    Buffers buffers;
    // An interleaved row holds 960 pairs of U and V, 1920 bytes; a planar row holds 960 bytes of
    // one of them.
    const uint32_t chromaStride = p_interleaved ? kWidth : kWidth / 2;
    for (auto _ : p_state) {
        p_kernel(kWidth, kHeight, buffers.m_rgb.data(), kWidth * 4, buffers.y(), buffers.u(p_interleaved),
                 buffers.v(p_interleaved), kWidth, chromaStride, chromaStride, 2, 4, 0, p_interleaved,
                 p_interleaved);
        benchmark::DoNotOptimize(buffers.m_yuv.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kWidth * kHeight);
}

void runToRGB(benchmark::State& p_state, vek::YUV420ToRGBKernel p_kernel, bool p_interleaved)
{
    Buffers buffers;
    const uint32_t chromaStride = p_interleaved ? kWidth : kWidth / 2;
    for (auto _ : p_state) {
        p_kernel(kWidth, kHeight, buffers.y(), buffers.u(p_interleaved), buffers.v(p_interleaved), kWidth,
                 chromaStride, chromaStride, buffers.m_rgb.data(), kWidth * 4, 2, 4, 0, p_interleaved,
                 p_interleaved);
        benchmark::DoNotOptimize(buffers.m_rgb.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kWidth * kHeight);
}

void registerKernels()
{
    struct ToYUV {
        const char* m_name;
        vek::RGBToYUV420Kernel m_kernel;
        bool m_available;
    };
    struct ToRGB {
        const char* m_name;
        vek::YUV420ToRGBKernel m_kernel;
        bool m_available;
    };
    const ToYUV toYUV[] = {
        {"Portable", &vek::convertRGBToYUV420Portable, true},
#ifdef VEK_YUV420_X86
        {"SSE2", &vek::convertRGBToYUV420SSE2, true},
        {"SSSE3", &vek::convertRGBToYUV420SSSE3, vek::isSSSE3Supported() != 0},
        {"AVX2", &vek::convertRGBToYUV420AVX2, vek::isAVX2Supported() != 0},
#endif
    };
    const ToRGB toRGB[] = {
        {"Portable", &vek::convertYUV420ToRGBPortable, true},
#ifdef VEK_YUV420_X86
        {"SSE2", &vek::convertYUV420ToRGBSSE2, true},
        {"AVX2", &vek::convertYUV420ToRGBAVX2, vek::isAVX2Supported() != 0},
#endif
    };
    for (bool interleaved : {false, true}) {
        const std::string layout = interleaved ? "NV12" : "I420";
        for (const ToYUV& kernel : toYUV) {
            // Leaves out a kernel whose processor check failed, as running it could stop the
            // program with an illegal instruction.
            if (kernel.m_available) {
                // Gives names such as RGBAToYUV/NV12/SSE2, so a benchmark filter can pick by
                // direction, layout or kernel.
                benchmark::RegisterBenchmark(("RGBAToYUV/" + layout + "/" + kernel.m_name).c_str(), runToYUV,
                                             kernel.m_kernel, interleaved)
                    ->Unit(benchmark::kMillisecond);
            }
        }
        for (const ToRGB& kernel : toRGB) {
            if (kernel.m_available) {
                benchmark::RegisterBenchmark(("YUVToRGBA/" + layout + "/" + kernel.m_name).c_str(), runToRGB,
                                             kernel.m_kernel, interleaved)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

// The comma expression calls registerKernels for its effect and yields true, so initialising this
// constant is what registers the benchmarks at program start.
const bool g_registered = (registerKernels(), true);

}  // namespace
