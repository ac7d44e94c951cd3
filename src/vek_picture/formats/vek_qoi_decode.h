// The QOI decoder the loaders use: the ops checked and decoded in one pass
// straight into an image's rows.
#ifndef VEK_PICTURE_FORMATS_VEK_QOI_DECODE_H
#define VEK_PICTURE_FORMATS_VEK_QOI_DECODE_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

constexpr size_t QOI_HEADER_BYTES = 14;
constexpr size_t QOI_END_BYTES = 8;

struct QoiHeader {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_channels = 0;
    uint32_t m_colorSpace = 0;
};

// True when the bytes start with a header the decoder takes: the magic,
// width and height above 0 and under 400 million pixels together, 3 or 4
// channels, colour space 0 or 1, and room for the end marker.
bool_t qoiReadHeader(const unsigned char* p_bytes, size_t p_size, QoiHeader& p_header);

// True when the ops of a file with a QOI header code every pixel the header
// claims and the end marker follows them; walks the ops without decoding.
bool_t qoiOpsCodeEveryPixel(const unsigned char* p_bytes, size_t p_size);

// Decodes the ops of a file qoiReadHeader took into p_header.m_height rows of
// p_header.m_width * p_header.m_channels bytes, p_pitch apart. False, with
// the rows partly written, exactly when qoiOpsCodeEveryPixel is false.
bool_t qoiDecodeRows(const unsigned char* p_bytes, size_t p_size, const QoiHeader& p_header, unsigned char* p_rows,
                     size_t p_pitch);

}  // namespace vek

#endif
