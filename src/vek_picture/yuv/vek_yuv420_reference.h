// The reference arithmetic of the RGB and YUV 4:2:0 conversion, one row pair
// of 2 x 2 blocks at a time: the portable kernels use it for whole rows, the
// vector kernels for the columns their vector step leaves.
#ifndef VEK_PICTURE_YUV_VEK_YUV420_REFERENCE_H
#define VEK_PICTURE_YUV_VEK_YUV420_REFERENCE_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// RGB to YUV rows (Y, U, V) in 1/65536, columns R, G, B, by colour-space index.
inline constexpr int32_t kYuv420FromRGB[4][3][3] = {
    {{11965, 40254, 4063}, {-6595, -22188, 28784}, {28784, -26145, -2639}},
    {{13932, 46871, 4731}, {-7508, -25259, 32768}, {32768, -29763, -3004}},
    {{16828, 33038, 6416}, {-9713, -19070, 28784}, {28784, -24103, -4681}},
    {{19595, 38469, 7471}, {-11058, -21709, 32768}, {32768, -27439, -5328}},
};

// Y scale, Cr to R, Cb to G, Cr to G, Cb to B in 1/256, by colour-space index.
inline constexpr int32_t kYuv420ToRGB[4][5] = {
    {298, 458, -54, -136, 540},
    {256, 403, -47, -119, 475},
    {298, 408, -100, -208, 516},
    {256, 358, -88, -182, 453},
};

// Indexes above 3 convert as BT.709 full range.
inline uint32_t vek_getServedColorSpaceIndex(uint32_t p_index)
{
    return p_index <= 3 ? p_index : 1;
}

inline bool_t vek_isLimitedRangeIndex(uint32_t p_index)
{
    return (vek_getServedColorSpaceIndex(p_index) & 1) == 0;
}

inline uint8_t vek_clampToByte(int32_t p_value)
{
    return static_cast<uint8_t>(p_value < 0 ? 0 : (p_value > 255 ? 255 : p_value));
}

// The matrix with its columns in the pixel's byte order.
inline void vek_getYuv420Matrix(uint32_t p_colorSpaceIndex, bool_t p_blueFirst, int32_t p_matrix[3][3])
{
    const uint32_t index = vek_getServedColorSpaceIndex(p_colorSpaceIndex);
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            p_matrix[row][p_blueFirst ? 2 - column : column] = kYuv420FromRGB[index][row][column];
        }
    }
}

inline int32_t vek_applyYuv420Row(const int32_t p_row[3], int32_t p_b0, int32_t p_b1, int32_t p_b2)
{
    return (p_row[0] * p_b0 + p_row[1] * p_b1 + p_row[2] * p_b2 + 32768) >> 16;
}

// Column pairs [p_first, p_end) of one row pair. p_u and p_v are the row
// pair's chroma rows; p_chromaStep is 1, or 2 for byte pairs.
inline void vek_convertRGBPairsToYuv420(const int32_t p_matrix[3][3], bool_t p_limitedRange, const uint8_t* p_row0,
                                        const uint8_t* p_row1, uint32_t p_bytesPerPixel, uint8_t* p_y0,
                                        uint8_t* p_y1, uint8_t* p_u, uint8_t* p_v, uint32_t p_chromaStep,
                                        uint32_t p_first, uint32_t p_end)
{
    const int32_t lumaOffset = p_limitedRange ? 16 : 0;
    for (uint32_t pair = p_first; pair < p_end; ++pair) {
        int32_t sums[3] = {0, 0, 0};
        for (uint32_t dy = 0; dy < 2; ++dy) {
            const uint8_t* row = dy == 0 ? p_row0 : p_row1;
            uint8_t* luma = dy == 0 ? p_y0 : p_y1;
            for (uint32_t dx = 0; dx < 2; ++dx) {
                const uint8_t* pixel = row + (size_t(2) * pair + dx) * p_bytesPerPixel;
                luma[size_t(2) * pair + dx] =
                    vek_clampToByte(vek_applyYuv420Row(p_matrix[0], pixel[0], pixel[1], pixel[2]) + lumaOffset);
                sums[0] += pixel[0];
                sums[1] += pixel[1];
                sums[2] += pixel[2];
            }
        }
        const int32_t a0 = sums[0] >> 2;
        const int32_t a1 = sums[1] >> 2;
        const int32_t a2 = sums[2] >> 2;
        p_u[size_t(pair) * p_chromaStep] = vek_clampToByte(vek_applyYuv420Row(p_matrix[1], a0, a1, a2) + 128);
        p_v[size_t(pair) * p_chromaStep] = vek_clampToByte(vek_applyYuv420Row(p_matrix[2], a0, a1, a2) + 128);
    }
}

// Column pairs [p_first, p_end) of one row pair, YUV to RGB.
inline void vek_convertYuv420PairsToRGB(uint32_t p_colorSpaceIndex, const uint8_t* p_y0, const uint8_t* p_y1,
                                        const uint8_t* p_u, const uint8_t* p_v, uint32_t p_chromaStep,
                                        uint8_t* p_row0, uint8_t* p_row1, uint32_t p_bytesPerPixel,
                                        bool_t p_blueFirst, uint32_t p_first, uint32_t p_end)
{
    const int32_t* factors = kYuv420ToRGB[vek_getServedColorSpaceIndex(p_colorSpaceIndex)];
    const int32_t lumaOffset = vek_isLimitedRangeIndex(p_colorSpaceIndex) ? 16 : 0;
    for (uint32_t pair = p_first; pair < p_end; ++pair) {
        const int32_t cb = int32_t(p_u[size_t(pair) * p_chromaStep]) - 128;
        const int32_t cr = int32_t(p_v[size_t(pair) * p_chromaStep]) - 128;
        const int32_t redTerm = factors[1] * cr + 128;
        const int32_t greenTerm = factors[2] * cb + factors[3] * cr + 128;
        const int32_t blueTerm = factors[4] * cb + 128;
        for (uint32_t dy = 0; dy < 2; ++dy) {
            const uint8_t* luma = dy == 0 ? p_y0 : p_y1;
            uint8_t* row = dy == 0 ? p_row0 : p_row1;
            for (uint32_t dx = 0; dx < 2; ++dx) {
                const int32_t yt = factors[0] * (int32_t(luma[size_t(2) * pair + dx]) - lumaOffset);
                const uint8_t red = vek_clampToByte((yt + redTerm) >> 8);
                const uint8_t green = vek_clampToByte((yt + greenTerm) >> 8);
                const uint8_t blue = vek_clampToByte((yt + blueTerm) >> 8);
                uint8_t* pixel = row + (size_t(2) * pair + dx) * p_bytesPerPixel;
                pixel[0] = p_blueFirst ? blue : red;
                pixel[1] = green;
                pixel[2] = p_blueFirst ? red : blue;
                if (p_bytesPerPixel == 4) {
                    pixel[3] = 255;
                }
            }
        }
    }
}

}  // namespace vek

#endif
