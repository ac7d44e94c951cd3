// The portable kernels: the reference arithmetic over every row pair.
#include "vek_picture/yuv/vek_yuv420_kernels.h"
#include "vek_picture/yuv/vek_yuv420_reference.h"

namespace vek {

// Builds the matrix once and hands each row pair to the reference arithmetic. The unnamed last
// flag is not needed, because p_u and p_v already say which chroma byte comes first.
void convertRGBToYUV420Portable(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                                uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                                uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                                bool_t p_blueFirst, bool_t p_interleaved, bool_t)
{
    int32_t matrix[3][3];
    // Blue-first pixels get swapped matrix columns here, so the inner loop can multiply bytes 0, 1
    // and 2 in memory order.
    vek_getYuv420Matrix(p_colorSpaceIndex, p_blueFirst, matrix);
    const bool_t limitedRange = vek_isLimitedRangeIndex(p_colorSpaceIndex);
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        // The signed 64-bit product lets a negative p_pitch walk upwards from p_rgb.
        const uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        vek_convertRGBPairsToYuv420(matrix, limitedRange, row0, row0 + p_pitch, p_bytesPerPixel, y0, y0 + p_yStride,
                                    p_u + size_t(pair) * p_uStride, p_v + size_t(pair) * p_vStride, chromaStep, 0,
                                    p_width / 2);
    }
}

// The pixel order goes down to the reference function as a flag, since it is applied when the
// bytes are stored. Each pair of rows shares one chroma row.
void convertYUV420ToRGBPortable(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                                const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                                uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex,
                                uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t)
{
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    // Halving rounds down: a height of 5 gives two row pairs and leaves the fifth RGB row
    // unwritten, and a height of 0 or 1 writes nothing.
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        const uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        vek_convertYuv420PairsToRGB(p_colorSpaceIndex, y0, y0 + p_yStride, p_u + size_t(pair) * p_uStride,
                                    p_v + size_t(pair) * p_vStride, chromaStep, row0, row0 + p_pitch,
                                    p_bytesPerPixel, p_blueFirst, 0, p_width / 2);
    }
}

}  // namespace vek
