// The packed form of an image's pixel bytes: the rows of each plane one
// after another, plane 0 first, without the bytes beyond each row's pixels.
// A row keeps every byte that holds bits of its pixels (the partial last
// byte of a row of sub-byte pixels included).
#ifndef VEK_PICTURE_IMAGE_VEK_PACKED_PLANES_H
#define VEK_PICTURE_IMAGE_VEK_PACKED_PLANES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstddef>
#include <cstdint>

namespace vek {

struct PackedPlanes {
    uint32_t m_planeCount;
    // Per plane: rows, packed bytes of a row, bytes of a row in the image.
    uint64_t m_rows[4];
    uint64_t m_rowBytes[4];
    uint64_t m_pitch[4];
    // Sum of rows x packed row bytes, and of rows x image row bytes.
    uint64_t m_packedSize;
    uint64_t m_imageSize;
};

// The layout of an image of the descriptor's format laid out with p_pitch.
PackedPlanes vek_getPackedPlanes(const PixelFormatDescriptor& p_descriptor, uint32_t p_width, uint32_t p_height,
                                 uint32_t p_pitch);

// Copies the packed rows out of the image data into p_packed (m_packedSize
// bytes). False when a row would lie outside the p_dataSize bytes.
bool_t vek_packPlanes(const PackedPlanes& p_planes, const uint8_t* p_data, size_t p_dataSize, uint8_t* p_packed);

// Copies m_packedSize packed bytes to the start of their image rows; the
// bytes beyond each row stay as they are. False when a row would lie
// outside the p_dataSize bytes.
bool_t vek_unpackPlanes(const PackedPlanes& p_planes, const uint8_t* p_packed, uint8_t* p_data, size_t p_dataSize);

}  // namespace vek

#endif
