/*
 * Places the planes of a 4:2:0 picture in one buffer, counts the bytes a conversion touches and
 * converts in integer fixed point, one 2 x 2 block at a time. vek_getYuv420Layout must fill the
 * layout record first, because both conversions take their size, strides and offsets from it. The
 * conversions check no bounds, so the caller compares its buffers with m_touchedBytes and
 * vek_getYuv420RGBTouchedBytes beforehand. The only shared data are constant tables.
 */
#include "vek_picture/yuv/vek_yuv420_layout.h"

namespace vek {

namespace {

// Rows of the matrix in 1/65536, columns R, G, B, by colour-space index.
const int32_t kToYUV[4][3][3] = {
    {{11965, 40254, 4063}, {-6595, -22188, 28784}, {28784, -26145, -2639}},
    {{13932, 46871, 4731}, {-7508, -25259, 32768}, {32768, -29763, -3004}},
    {{16828, 33038, 6416}, {-9713, -19070, 28784}, {28784, -24103, -4681}},
    {{19595, 38469, 7471}, {-11058, -21709, 32768}, {32768, -27439, -5328}},
};

// Y scale, Cr to R, Cb to G, Cr to G, Cb to B in 1/256, by colour-space index.
const int32_t kToRGB[4][5] = {
    {298, 458, -54, -136, 540},
    {256, 403, -47, -119, 475},
    {298, 408, -100, -208, 516},
    {256, 358, -88, -182, 453},
};

// Clamps to a byte; without it a result of 256 would wrap to 0.
uint8_t limited(int32_t p_value)
{
    return static_cast<uint8_t>(p_value < 0 ? 0 : (p_value > 255 ? 255 : p_value));
}

// Keeps the table lookups in bounds: any index above 3 becomes 1.
uint32_t servedIndex(uint32_t p_index)
{
    return p_index <= 3 ? p_index : 1;
}

}  // namespace

// Worth asking before vek_getYuv420Layout, which lays out any format it does not name as I420.
bool_t vek_isYuv420Format(PixelFormatEnum p_format)
{
    return p_format == VEK_PIXEL_FORMAT_YUV_I420 || p_format == VEK_PIXEL_FORMAT_YUV_YV12 ||
           p_format == VEK_PIXEL_FORMAT_YUV_NV12 || p_format == VEK_PIXEL_FORMAT_YUV_NV21;
}

void vek_getYuv420Layout(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_alignment,
                         Yuv420Layout& p_layout)
{
    const uint64_t alignment = p_alignment == 0 ? 16 : p_alignment;
    // The mask rounds up correctly only for powers of two. Width 100 at alignment 16 gives 115
    // with the low four bits cleared, which is 112.
    const uint64_t alignedWidth = (uint64_t(p_width) + alignment - 1) & ~(alignment - 1);
    p_layout.m_width = p_width;
    p_layout.m_height = p_height;
    p_layout.m_yStride = alignedWidth;
    const uint64_t ySize = uint64_t(p_height) * alignedWidth;
    const uint64_t planarStride = alignedWidth / 2;
    // Multiplies before halving, so an odd height adds half a row: 5 rows at stride 56 give 140
    // bytes, though a conversion fills only two chroma rows.
    const uint64_t chromaSize = uint64_t(p_height) * planarStride / 2;
    const bool_t interleaved = p_format == VEK_PIXEL_FORMAT_YUV_NV12 || p_format == VEK_PIXEL_FORMAT_YUV_NV21;
    p_layout.m_chromaStride = interleaved ? alignedWidth : planarStride;
    p_layout.m_chromaStep = interleaved ? 2 : 1;
    switch (p_format) {
        case VEK_PIXEL_FORMAT_YUV_YV12:
            // YV12 stores V first. For 100 x 50 at alignment 16 the Y plane takes 5600 bytes and
            // each chroma plane 1400, so V starts at 5600 and U at 7000.
            p_layout.m_uOffset = ySize + chromaSize;
            p_layout.m_vOffset = ySize;
            break;
        case VEK_PIXEL_FORMAT_YUV_NV12:
            p_layout.m_uOffset = ySize;
            // The two chroma offsets differ by one byte and the step is 2, so the samples
            // alternate within a row.
            p_layout.m_vOffset = ySize + 1;
            break;
        case VEK_PIXEL_FORMAT_YUV_NV21:
            p_layout.m_uOffset = ySize + 1;
            p_layout.m_vOffset = ySize;
            break;
        default:
            p_layout.m_uOffset = ySize;
            p_layout.m_vOffset = ySize + chromaSize;
            break;
    }
    const uint64_t rowPairs = p_height / 2;
    const uint64_t columnPairs = p_width / 2;
    // Must come before the sums below: with no whole block, the unsigned rowPairs - 1 or
    // columnPairs - 1 would wrap to a huge value.
    if (rowPairs == 0 || columnPairs == 0) {
        p_layout.m_touchedBytes = 0;
        return;
    }
    // The last row ends at its last converted pixel, not at the stride: for 100 x 50, 49 x 112 +
    // 100 = 5588.
    const uint64_t yEnd = (2 * rowPairs - 1) * alignedWidth + 2 * columnPairs;
    // For the same picture in I420 this is 24 x 56 + 49 + 1 = 1394, so V ends at 7000 + 1394 =
    // 8394, the touched size.
    const uint64_t chromaRow = (rowPairs - 1) * p_layout.m_chromaStride + (columnPairs - 1) * p_layout.m_chromaStep + 1;
    const uint64_t uEnd = p_layout.m_uOffset + chromaRow;
    const uint64_t vEnd = p_layout.m_vOffset + chromaRow;
    // Which plane ends last depends on the layout, so all three ends are compared.
    uint64_t end = yEnd > uEnd ? yEnd : uEnd;
    p_layout.m_touchedBytes = end > vEnd ? end : vEnd;
}

uint64_t vek_getYuv420RGBTouchedBytes(uint32_t p_width, uint32_t p_height, uint64_t p_pitch,
                                      uint32_t p_bytesPerPixel)
{
    const uint64_t rowPairs = p_height / 2;
    const uint64_t columnPairs = p_width / 2;
    if (rowPairs == 0 || columnPairs == 0) {
        return 0;
    }
    // Padding after the last row is not required: 100 x 50 at 4 bytes and pitch 416 needs 49 x 416
    // + 400 = 20784 bytes.
    return (2 * rowPairs - 1) * p_pitch + 2 * columnPairs * p_bytesPerPixel;
}

void vek_convertRGBToYuv420(const Yuv420Layout& p_layout, const uint8_t* p_rgb, uint64_t p_pitch,
                            uint32_t p_bytesPerPixel, bool_t p_blueFirst, uint8_t* p_yuv, uint32_t p_colorSpaceIndex)
{
    const uint32_t index = servedIndex(p_colorSpaceIndex);
    // Even indices are the limited-range ones in both tables.
    const bool_t limitedRange = (index & 1) == 0;
    int32_t matrix[3][3];
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            // Swaps the outer columns once for blue-first pixels, so the loop below can take bytes
            // in memory order.
            matrix[row][p_blueFirst ? 2 - column : column] = kToYUV[index][row][column];
        }
    }
    // Rounds to nearest by adding half of 65536. Limited-range BT.709 white sums to 56282 x 255,
    // which gives 219, and the offset of 16 makes it 235.
    const auto apply = [&](uint32_t p_row, int32_t p_b0, int32_t p_b1, int32_t p_b2) {
        return (matrix[p_row][0] * p_b0 + matrix[p_row][1] * p_b1 + matrix[p_row][2] * p_b2 + 32768) >> 16;
    };
    for (uint64_t pair = 0; pair < p_layout.m_height / 2; ++pair) {
        for (uint64_t column = 0; column < p_layout.m_width / 2; ++column) {
            int32_t sums[3] = {0, 0, 0};
            for (uint32_t dy = 0; dy < 2; ++dy) {
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    const uint8_t* pixel = p_rgb + (2 * pair + dy) * p_pitch + (2 * column + dx) * p_bytesPerPixel;
                    const int32_t luma = apply(0, pixel[0], pixel[1], pixel[2]) + (limitedRange ? 16 : 0);
                    p_yuv[(2 * pair + dy) * p_layout.m_yStride + 2 * column + dx] = limited(luma);
                    // Chroma comes from the summed RGB bytes, not from averaged chroma results; a
                    // fourth byte is ignored.
                    for (uint32_t k = 0; k < 3; ++k) {
                        sums[k] += pixel[k];
                    }
                }
            }
            const uint64_t chroma = pair * p_layout.m_chromaStride + column * p_layout.m_chromaStep;
            // The average truncates before the matrix is applied. Pure blue with the factor 32768
            // gives 128, plus 128 is 256, which the clamp brings to 255.
            p_yuv[p_layout.m_uOffset + chroma] = limited(apply(1, sums[0] >> 2, sums[1] >> 2, sums[2] >> 2) + 128);
            p_yuv[p_layout.m_vOffset + chroma] = limited(apply(2, sums[0] >> 2, sums[1] >> 2, sums[2] >> 2) + 128);
        }
    }
}

void vek_convertYuv420ToRGB(const Yuv420Layout& p_layout, const uint8_t* p_yuv, uint32_t p_colorSpaceIndex,
                            uint8_t* p_rgb, uint64_t p_pitch, uint32_t p_bytesPerPixel, bool_t p_blueFirst)
{
    const int32_t* factors = kToRGB[servedIndex(p_colorSpaceIndex)];
    const bool_t limitedRange = (servedIndex(p_colorSpaceIndex) & 1) == 0;
    for (uint64_t pair = 0; pair < p_layout.m_height / 2; ++pair) {
        for (uint64_t column = 0; column < p_layout.m_width / 2; ++column) {
            const uint64_t chroma = pair * p_layout.m_chromaStride + column * p_layout.m_chromaStep;
            // Chroma is stored around 128; removing that makes it signed, so grey adds no colour.
            const int32_t cb = int32_t(p_yuv[p_layout.m_uOffset + chroma]) - 128;
            const int32_t cr = int32_t(p_yuv[p_layout.m_vOffset + chroma]) - 128;
            for (uint32_t dy = 0; dy < 2; ++dy) {
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    const int32_t luma = p_yuv[(2 * pair + dy) * p_layout.m_yStride + 2 * column + dx];
                    // Scaled by 256. In limited range 16 maps to 0, and 235 gives 298 x 219 =
                    // 65262, which rounds to 255.
                    const int32_t yt = factors[0] * (limitedRange ? luma - 16 : luma);
                    const uint8_t red = limited((yt + factors[1] * cr + 128) >> 8);
                    const uint8_t green = limited((yt + factors[2] * cb + factors[3] * cr + 128) >> 8);
                    const uint8_t blue = limited((yt + factors[4] * cb + 128) >> 8);
                    uint8_t* pixel = p_rgb + (2 * pair + dy) * p_pitch + (2 * column + dx) * p_bytesPerPixel;
                    pixel[0] = p_blueFirst ? blue : red;
                    pixel[1] = green;
                    pixel[2] = p_blueFirst ? red : blue;
                    // Only 4-byte pixels have this byte; with 3-byte pixels the write would land
                    // on the next pixel.
                    if (p_bytesPerPixel == 4) {
                        pixel[3] = 255;
                    }
                }
            }
        }
    }
}

}  // namespace vek
