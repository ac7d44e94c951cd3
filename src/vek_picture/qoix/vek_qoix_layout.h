// Whether qoix can hold a pixel format, decided from its descriptor: the one
// format test of the extraction, the image's codec choice and the image's
// qoix transfer.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_LAYOUT_H
#define VEK_PICTURE_QOIX_VEK_QOIX_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>

namespace vek {

class IImage;

// The colour models a caller takes. The only difference between the callers'
// format tests: the image side also takes model 7, held as RGB.
enum QoixColorModelsEnum : uint32_t {
    // Luminance, alpha, luminance with alpha and RGB (the extraction).
    QOIX_COLOR_MODELS_NAMED = 0,
    // Those and model 7 (the image's codec choice and its transfer).
    QOIX_COLOR_MODELS_WITH_7 = 1,
};

// How qoix holds a pixel format. Channels are indexed 0 R (or the single
// value), 1 G, 2 B, 3 A, as in the descriptor.
struct QoixLayout {
    PixelFormatDescriptor m_descriptor;
    // 8 or 16 bits a channel, and 1 to 4 channels, in the qoix file.
    uint32_t m_outputBits;
    uint32_t m_outputChannels;
    // Above 16 bits per pixel: each channel's place in output-sample units.
    uint32_t m_positions[4];
};

// False when qoix cannot hold the format: one plane without palette,
// one-bit or unsigned integer samples, a colour model of p_models, at most
// 16 bits a channel in fields that fit and do not overlap, 1, 2, 4, 8, 16,
// 24, 32, 48 or 64 bits a pixel, a known channel order, and above 16 bits
// whole samples of the output width at places of their own.
bool_t vek_getQoixLayout(const PixelFormatDescriptor& p_descriptor, QoixColorModelsEnum p_models,
                         QoixLayout& p_layout);

// The bytes of one row of p_width pixels of the layout.
uint64_t vek_getQoixRowBytes(const QoixLayout& p_layout, uint64_t p_width);

// The image is not empty and its data holds every row of the layout.
bool_t vek_holdsQoixRows(const IImage* p_image, const QoixLayout& p_layout);

}  // namespace vek

#endif
