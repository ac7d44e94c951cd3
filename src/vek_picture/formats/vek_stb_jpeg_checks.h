// What the stb loaders check of a JPEG file before stb_image decodes it,
// from its markers: how many 8 x 8 blocks its frame claims, and whether its
// scans give every component its values (stb_image leaves a component that
// no scan codes as uninitialised memory).
#ifndef VEK_PICTURE_FORMATS_VEK_STB_JPEG_CHECKS_H
#define VEK_PICTURE_FORMATS_VEK_STB_JPEG_CHECKS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

struct JpegScans {
    // Set once a baseline, extended or progressive frame header was read.
    bool_t m_frame = 0;
    // The fewest bytes of a file with the frame's blocks: each block of a
    // scan codes at least one bit.
    uint64_t m_leastBytes = 0;
    // Set when a component of the frame is in no scan (progressive: in no
    // first scan of its DC values).
    bool_t m_uncoded = 0;
};

// Walks the markers of a file that starts with the start-of-image marker
// up to the end-of-image marker, or as far as they can be read.
JpegScans readJpegScans(const unsigned char* p_data, size_t p_size);

}  // namespace vek

#endif
