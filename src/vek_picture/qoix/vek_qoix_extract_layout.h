// How the pixels of an integer pixel format map onto qoix's interleaved
// samples, decided from the format's descriptor.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_LAYOUT_H
#define VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>

namespace vek {

// Channels are indexed 0 R (or the single value), 1 G, 2 B, 3 A.
struct QoixExtractLayout {
    uint32_t m_bitsPerPixel;
    // 8 or 16.
    uint32_t m_sampleBits;
    uint32_t m_qoixChannels;
    uint32_t m_qoiChannels;
    uint32_t m_widths[4];
    // Up to 16 bits per pixel: the channel's bit position in the pixel word.
    uint32_t m_shifts[4];
    // Above 16 bits per pixel: the channel's place in output-sample units.
    uint32_t m_positions[4];
    bool_t m_littleEndian;
    // Luminance formats copy their value into G and B.
    bool_t m_grey;
    // Whole output-sized samples in R, G, B, A order: rows are copied as they
    // are when the pixel size matches the output channels too.
    bool_t m_samplesInOutputOrder;
};

// Fills p_layout for a format whose samples qoix can carry; false otherwise.
bool_t vek_describeQoixExtraction(const PixelFormatDescriptor& p_descriptor, QoixExtractLayout& p_layout);

}  // namespace vek

#endif
