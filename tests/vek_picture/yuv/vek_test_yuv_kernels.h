// The kernels this processor runs, by name, and picture buffers laid out
// for calling a kernel directly.
#ifndef VEK_TEST_YUV_KERNELS_H
#define VEK_TEST_YUV_KERNELS_H

#include "vek_picture/yuv/vek_yuv420_kernels.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vek_test {

// Gives the kernel tests two things: lists of the conversion functions that can run on the current
// processor, and a picture whose buffers are laid out for passing straight to them. A test takes
// the first list entry as its reference, fills one YuvPicture, copies it for each further kernel
// and compares the whole buffers afterwards. The layout number 0 to 3 ties the parts together,
// since it selects the name, the chroma stride, the plane pointers and the two layout flags.
struct NamedRGBToYUVKernel {
    std::string m_name;
    vek::RGBToYUV420Kernel m_kernel;
};

struct NamedYUVToRGBKernel {
    std::string m_name;
    vek::YUV420ToRGBKernel m_kernel;
};

// Every kernel the processor can run, the portable one first.
inline std::vector<NamedRGBToYUVKernel> availableRGBToYUVKernels()
{
    // The tests take index 0 as the reference and compare from index 1 on, so the portable kernel
    // has to stay in front.
    std::vector<NamedRGBToYUVKernel> kernels = {{"portable", &vek::convertRGBToYUV420Portable}};
#ifdef VEK_YUV420_X86
    kernels.push_back({"SSE2", &vek::convertRGBToYUV420SSE2});
    // SSE2 is listed wherever the x86 kernels are built, but the wider sets ask the processor
    // first: calling a kernel with instructions it lacks would end the test program.
    if (vek::isSSSE3Supported()) {
        kernels.push_back({"SSSE3", &vek::convertRGBToYUV420SSSE3});
    }
    if (vek::isAVX2Supported()) {
        kernels.push_back({"AVX2", &vek::convertRGBToYUV420AVX2});
    }
#endif
    return kernels;
}

inline std::vector<NamedYUVToRGBKernel> availableYUVToRGBKernels()
{
    std::vector<NamedYUVToRGBKernel> kernels = {{"portable", &vek::convertYUV420ToRGBPortable}};
#ifdef VEK_YUV420_X86
    // This direction has no SSSE3 entry, so its list can be shorter than the other one.
    kernels.push_back({"SSE2", &vek::convertYUV420ToRGBSSE2});
    if (vek::isAVX2Supported()) {
        kernels.push_back({"AVX2", &vek::convertYUV420ToRGBAVX2});
    }
#endif
    return kernels;
}

// 0 I420, 1 YV12, 2 NV12, 3 NV21.
inline const char* yuvLayoutName(uint32_t p_layout)
{
    static const char* const s_names[] = {"I420", "YV12", "NV12", "NV21"};
    // There is no range check, so p_layout must be 0 to 3.
    return s_names[p_layout];
}

// One picture's RGB buffer and YUV planes with padding around every row, so
// that bytes a kernel must not touch are there to compare.
struct YuvPicture {
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_bytesPerPixel;
    uint32_t m_layout;
    // Bytes from one row to the next, negative when the rows are stored bottom-up.
    int64_t m_pitch;
    uint32_t m_yStride;
    uint32_t m_chromaStride;
    std::vector<uint8_t> m_rgb;
    std::vector<uint8_t> m_yuv;

    YuvPicture(uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel, uint32_t p_layout, bool p_bottomUp)
        : m_width(p_width), m_height(p_height), m_bytesPerPixel(p_bytesPerPixel), m_layout(p_layout)
    {
        // Three extra bytes per row keep the pitch from being just the pixels' size: 5 pixels of 3
        // bytes give 18, not 15.
        const int64_t rowBytes = int64_t(p_width) * p_bytesPerPixel + 3;
        m_pitch = p_bottomUp ? -rowBytes : rowBytes;
        m_rgb.assign(size_t(rowBytes) * (p_height + 1), 0);
        m_yStride = p_width + 7;
        // A row of interleaved pairs takes up to p_width bytes, so it shares the luma stride; a
        // separate chroma plane needs half. Width 5 gives 12 or 2 + 5 = 7.
        m_chromaStride = interleaved() ? m_yStride : p_width / 2 + 5;
        // One spare luma row and one spare chroma row per plane. A planar 5 x 3 picture gets 12 *
        // 4 + 2 * 7 * 2 = 76 bytes.
        m_yuv.assign(size_t(m_yStride) * (p_height + 1) + 2 * size_t(m_chromaStride) * (p_height / 2 + 1), 0);
    }

    bool interleaved() const { return m_layout >= 2; }
    bool uFirst() const { return m_layout == 2; }

    void fill(std::mt19937& p_random)
    {
        for (uint8_t& byte : m_rgb) {
            byte = static_cast<uint8_t>(p_random());
        }
        for (uint8_t& byte : m_yuv) {
            byte = static_cast<uint8_t>(p_random());
        }
    }

    // With a negative pitch the kernel starts at the picture's top row, which is the last one in
    // memory: for height 4 and a pitch of -18 that is offset 54. The spare row lies behind it.
    uint8_t* rgb() { return m_pitch < 0 ? m_rgb.data() + size_t(-m_pitch) * (m_height - 1) : m_rgb.data(); }
    uint8_t* y() { return m_yuv.data(); }
    uint8_t* chromaStart() { return m_yuv.data() + size_t(m_yStride) * m_height; }
    uint8_t* u()
    {
        switch (m_layout) {
            case 0:
                return chromaStart();
            case 1:
                // The second plane starts after the first one's rows and its spare row. For the 5
                // x 3 picture that is 36 + 7 * 2 = 50.
                return chromaStart() + size_t(m_chromaStride) * (m_height / 2 + 1);
            case 2:
                return chromaStart();
            default:
                // In NV21 the pair is V, U, so U starts one byte in; v() mirrors this for NV12.
                return chromaStart() + 1;
        }
    }
    uint8_t* v()
    {
        switch (m_layout) {
            case 0:
                return chromaStart() + size_t(m_chromaStride) * (m_height / 2 + 1);
            case 1:
                return chromaStart();
            case 2:
                return chromaStart() + 1;
            default:
                return chromaStart();
        }
    }

    void toYUV(vek::RGBToYUV420Kernel p_kernel, uint32_t p_colorSpaceIndex, bool p_blueFirst)
    {
        // The chroma stride is passed twice, once for U and once for V, as both planes have the
        // same width.
        p_kernel(m_width, m_height, rgb(), m_pitch, y(), u(), v(), m_yStride, m_chromaStride, m_chromaStride,
                 p_colorSpaceIndex, m_bytesPerPixel, p_blueFirst, interleaved(), uFirst());
    }

    void toRGB(vek::YUV420ToRGBKernel p_kernel, uint32_t p_colorSpaceIndex, bool p_blueFirst)
    {
        p_kernel(m_width, m_height, y(), u(), v(), m_yStride, m_chromaStride, m_chromaStride, rgb(), m_pitch,
                 p_colorSpaceIndex, m_bytesPerPixel, p_blueFirst, interleaved(), uFirst());
    }
};

}  // namespace vek_test

#endif
