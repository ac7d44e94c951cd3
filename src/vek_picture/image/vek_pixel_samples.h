// Reading and writing one pixel of a pixel format as four channel values
// (slots 0 red, luminance or index; 1 green; 2 blue; 3 alpha), as the image
// conversion uses them.
#ifndef VEK_PICTURE_IMAGE_VEK_PIXEL_SAMPLES_H
#define VEK_PICTURE_IMAGE_VEK_PIXEL_SAMPLES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>

namespace vek {

// One decoded pixel: integer values with their widths in bits, or floating
// values (m_isFloat), or double values of a luminance or alpha format
// (m_isDouble).
struct PixelSample {
    uint32_t m_values[4];
    uint32_t m_widths[4];
    float m_floats[4];
    double m_doubles[4];
    bool_t m_isFloat;
    bool_t m_isDouble;
};

// Whether the format's pixels can be read, and written, by the two
// functions below (writing also depends on the source's sample type).
bool_t vek_canReadPixelSample(const PixelFormatDescriptor& p_format);
bool_t vek_canWritePixelSample(const PixelFormatDescriptor& p_format, bool_t p_fromFloat);

// Reads pixel p_column of the row at p_row. The format must be readable.
void vek_readPixelSample(const PixelFormatDescriptor& p_format, const uint8_t* p_row, uint32_t p_column,
                         PixelSample& p_sample);

// Writes p_sample as pixel p_column of the row at p_row, scaled to the
// format's channel widths. One-bit formats are written bit by bit (the
// other bits of the byte kept). p_premultiply applies to the four 32-bit
// formats with alpha and integer samples.
void vek_writePixelSample(const PixelFormatDescriptor& p_format, uint8_t* p_row, uint32_t p_column,
                          const PixelSample& p_sample, bool_t p_premultiply);

// A conversion between two RGB formats of whole 8-bit integer channels in
// 3- or 4-byte pixels (no premultiplying), as a map of destination bytes:
// each taken from one source byte, set to a constant, or left as it held.
// It is found by running the two functions above on probe pixels, so it
// writes the bytes they write.
struct PixelByteMap {
    uint32_t m_srcBytes;
    uint32_t m_dstBytes;
    // Source byte of each destination byte.
    uint32_t m_sourceByte[4];
    // 0xFF where the destination byte comes from the source, else 0.
    uint32_t m_takeMask[4];
    // Destination bytes that are constant (in place), and those kept.
    uint32_t m_constants;
    uint32_t m_keepMask;
};

bool_t vek_getPixelByteMap(const PixelFormatDescriptor& p_srcFormat, const PixelFormatDescriptor& p_dstFormat,
                           bool_t p_premultiply, PixelByteMap& p_map);

// Converts p_columns pixels of one row by the map, pixel after pixel.
void vek_convertPixelBytes(const PixelByteMap& p_map, const uint8_t* p_srcRow, uint8_t* p_dstRow,
                           uint32_t p_columns);

}  // namespace vek

#endif
