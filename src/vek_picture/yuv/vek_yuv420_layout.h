// Packed 8-bit RGB to and from 4:2:0 YUV in the layouts I420, YV12, NV12 and
// NV21: where the planes lie in one buffer, how many bytes a conversion
// touches, and the portable arithmetic.
#ifndef VEK_PICTURE_YUV_VEK_YUV420_LAYOUT_H
#define VEK_PICTURE_YUV_VEK_YUV420_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// The planes of a picture of p_width x p_height in p_format (one of the four
// layouts) whose rows are aligned to p_alignment (16 or 1) pixels: Y stride
// the aligned width, planar chroma stride half of it, interleaved chroma
// rows of the Y stride. Offsets count from the start of the Y plane.
struct Yuv420Layout {
    uint32_t m_width;
    uint32_t m_height;
    uint64_t m_yStride;
    uint64_t m_chromaStride;
    uint64_t m_uOffset;
    uint64_t m_vOffset;
    // 1 for planar chroma, 2 for byte pairs.
    uint32_t m_chromaStep;
    // Bytes from the Y plane's start to the last one converted, plus one.
    uint64_t m_touchedBytes;
};

bool_t vek_isYuv420Format(PixelFormatEnum p_format);
void vek_getYuv420Layout(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_alignment,
                         Yuv420Layout& p_layout);

// Bytes of the RGB buffer a conversion touches: whole 2 x 2 blocks only.
uint64_t vek_getYuv420RGBTouchedBytes(uint32_t p_width, uint32_t p_height, uint64_t p_pitch,
                                      uint32_t p_bytesPerPixel);

// Colour-space index of the arithmetic: 0 BT.709 limited, 1 BT.709 full,
// 2 BT.601 limited, 3 BT.601 full; any other value is BT.709 full.
// Converts whole 2 x 2 blocks; an odd last row or column is not written.
// p_bytesPerPixel is 3 or 4; with p_blueFirst bytes 0 and 2 are blue and red.
void vek_convertRGBToYuv420(const Yuv420Layout& p_layout, const uint8_t* p_rgb, uint64_t p_pitch,
                            uint32_t p_bytesPerPixel, bool_t p_blueFirst, uint8_t* p_yuv, uint32_t p_colorSpaceIndex);
void vek_convertYuv420ToRGB(const Yuv420Layout& p_layout, const uint8_t* p_yuv, uint32_t p_colorSpaceIndex,
                            uint8_t* p_rgb, uint64_t p_pitch, uint32_t p_bytesPerPixel, bool_t p_blueFirst);

}  // namespace vek

#endif
