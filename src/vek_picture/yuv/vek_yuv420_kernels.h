// The kernels of the RGB and YUV 4:2:0 conversion and the processor checks
// that choose among them. Every kernel of a direction gives the same bytes.
#ifndef VEK_PICTURE_YUV_VEK_YUV420_KERNELS_H
#define VEK_PICTURE_YUV_VEK_YUV420_KERNELS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

#if defined(__x86_64__)
#define VEK_YUV420_X86 1
#endif

namespace vek {

// Whole 2 x 2 blocks: an odd last row or column is left alone. p_rgb is the
// first image row (p_pitch may be negative). Chroma sample n of a row pair
// lies at n x p_chromaStep, p_chromaStep 2 when p_interleaved; the vector
// steps move byte pairs from U (p_uFirst) or from V. Only 4-byte pixels take
// the vector steps.
typedef void (*RGBToYUV420Kernel)(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                                  uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                                  uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                                  bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
typedef void (*YUV420ToRGBKernel)(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                                  const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                                  uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex,
                                  uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);

void convertRGBToYUV420Portable(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                                uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                                uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                                bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
void convertYUV420ToRGBPortable(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                                const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                                uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex,
                                uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);

#ifdef VEK_YUV420_X86
// Vector step: 4 (SSE2, SSSE3) or 8 (AVX2) pixels of both rows.
void convertRGBToYUV420SSE2(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                            uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                            uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
void convertRGBToYUV420SSSE3(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                             uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                             uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                             bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
void convertRGBToYUV420AVX2(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                            uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                            uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
// Vector step: 16 (SSE2) or 32 (AVX2) pixels of both rows.
void convertYUV420ToRGBSSE2(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                            const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                            uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
void convertYUV420ToRGBAVX2(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                            const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                            uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst);
#endif

// Asked on every call: AVX2 with the operating system saving its registers,
// SSSE3, SSE2 (always on x86-64).
bool_t isAVX2Supported();
bool_t isSSSE3Supported();
bool_t isSSE2Supported();

// The kernel a conversion takes on this processor.
RGBToYUV420Kernel vek_chooseRGBToYUV420Kernel();
YUV420ToRGBKernel vek_chooseYUV420ToRGBKernel();

}  // namespace vek

#endif
