// How the pixels of an integer pixel format map onto qoix's interleaved
// samples, decided from the format's descriptor.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_LAYOUT_H
#define VEK_PICTURE_QOIX_VEK_QOIX_EXTRACT_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_picture/qoix/vek_qoix_layout.h"

#include <cstdint>

namespace vek {

// The qoix layout and what the extraction adds to it.
struct QoixExtractLayout {
    QoixLayout m_layout;
    // QOI mode: 4 when the format has alpha, else 3, for every colour model.
    uint32_t m_qoiChannels;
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
