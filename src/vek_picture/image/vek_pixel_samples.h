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

}  // namespace vek

#endif
