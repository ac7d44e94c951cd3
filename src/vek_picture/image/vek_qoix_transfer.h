// Copying the pixels of an image imported from a qoi or qoix file into an
// image of another layout that qoix can hold, without the general
// conversion: every channel is widened to 16 bits and narrowed back, so
// values of equal width survive exactly.
#ifndef VEK_PICTURE_IMAGE_VEK_QOIX_TRANSFER_H
#define VEK_PICTURE_IMAGE_VEK_QOIX_TRANSFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>

namespace vek {

class IImage;

// How qoix holds a pixel format.
struct QoixLayout {
    PixelFormatDescriptor m_descriptor;
    // 8 or 16 bits a channel, and 1 to 4 channels, in the qoix file.
    uint32_t m_outputBits;
    uint32_t m_outputChannels;
    // Sample index of red (or luminance), green, blue and alpha inside a
    // pixel of more than 16 bits.
    uint32_t m_positions[4];
};

// False when qoix cannot hold the format: one plane without palette,
// one-bit or unsigned integer samples, a luminance, alpha, luminance-alpha
// or RGB model, at most 16 bits a channel in fields that fit and do not
// overlap, 1, 2, 4, 8, 16, 24, 32, 48 or 64 bits a pixel, a known channel
// order, and above 16 bits whole samples of the output width.
bool_t vek_getQoixLayout(PixelFormatEnum p_format, QoixLayout& p_layout);

// The bytes of one row of p_width pixels of the layout.
uint64_t vek_getQoixRowBytes(const QoixLayout& p_layout, uint64_t p_width);

// Copies p_source into p_destination, both of the same size with a qoix
// layout and data holding every row. False, with the destination
// unchanged, when any of that does not hold. Bytes of the destination's
// rows that no channel writes become 0; the pitch surplus is not touched.
bool_t vek_transferQoixPixels(const IImage* p_source, IImage* p_destination);

}  // namespace vek

#endif
