/*
 * Strips the bytes beyond each row's pixels from an image buffer, and puts packed rows back into
 * one. vek_getPackedPlanes works out rows, row bytes and pitch for each plane, and the two copy
 * functions walk that layout in opposite directions. Both test the image buffer's size before the
 * first copy, so a failure leaves the output untouched. They do not test the packed buffer, which
 * the caller has to size by m_packedSize.
 */
#include "vek_picture/image/vek_packed_planes.h"

#include <cstring>

namespace vek {

namespace {

// True when every row of every plane lies inside p_dataSize bytes.
bool_t holdsPlanes(const PackedPlanes& p_planes, size_t p_dataSize)
{
    uint64_t offset = 0;
    for (uint32_t plane = 0; plane < p_planes.m_planeCount; ++plane) {
        const uint64_t rows = p_planes.m_rows[plane];
        // The last row needs only its pixel bytes, not a full pitch: 3 rows at pitch 8 with 6 row
        // bytes need 2 * 8 + 6 = 22 bytes. Testing rows first keeps rows - 1 from wrapping.
        if (rows != 0 && p_planes.m_rowBytes[plane] != 0 &&
            offset + (rows - 1) * p_planes.m_pitch[plane] + p_planes.m_rowBytes[plane] > p_dataSize) {
            return 0;
        }
        offset += rows * p_planes.m_pitch[plane];
    }
    return 1;
}

}  // namespace

PackedPlanes vek_getPackedPlanes(const PixelFormatDescriptor& p_descriptor, uint32_t p_width, uint32_t p_height,
                                 uint32_t p_pitch)
{
    PackedPlanes planes = {};
    const uint32_t count = p_descriptor.m_planeCount < 4 ? p_descriptor.m_planeCount : 4;
    for (uint32_t plane = 0; plane < count; ++plane) {
        const uint32_t widthDivisor = p_descriptor.m_planeWidthDivisors[plane];
        const uint32_t heightDivisor = p_descriptor.m_planeHeightDivisors[plane];
        if (widthDivisor == 0 || heightDivisor == 0) {
            // A skipped plane takes no index, so the planes after it move down and may differ from
            // the descriptor's numbering.
            continue;
        }
        const uint64_t bits = uint64_t(p_width) * p_descriptor.m_bitsPerPixel;
        const uint64_t unit = uint64_t(8) * widthDivisor;
        const uint32_t index = planes.m_planeCount++;
        planes.m_rows[index] = p_height / heightDivisor;
        // Rounds up to whole bytes: 5 pixels of 8 bits at width divisor 2 give (40 + 15) / 16 = 3.
        planes.m_rowBytes[index] = (bits + unit - 1) / unit;
        planes.m_pitch[index] = p_pitch / widthDivisor;
        planes.m_packedSize += planes.m_rows[index] * planes.m_rowBytes[index];
        planes.m_imageSize += planes.m_rows[index] * planes.m_pitch[index];
    }
    return planes;
}

bool_t vek_packPlanes(const PackedPlanes& p_planes, const uint8_t* p_data, size_t p_dataSize, uint8_t* p_packed)
{
    if (!holdsPlanes(p_planes, p_dataSize)) {
        return 0;
    }
    uint64_t plane = 0;
    for (uint32_t index = 0; index < p_planes.m_planeCount; ++index) {
        const size_t rowBytes = p_planes.m_rowBytes[index];
        for (uint64_t row = 0; row < p_planes.m_rows[index] && rowBytes != 0; ++row) {
            std::memcpy(p_packed, p_data + plane + row * p_planes.m_pitch[index], rowBytes);
            p_packed += rowBytes;
        }
        plane += p_planes.m_rows[index] * p_planes.m_pitch[index];
    }
    return 1;
}

bool_t vek_unpackPlanes(const PackedPlanes& p_planes, const uint8_t* p_packed, uint8_t* p_data, size_t p_dataSize)
{
    if (!holdsPlanes(p_planes, p_dataSize)) {
        return 0;
    }
    uint64_t plane = 0;
    for (uint32_t index = 0; index < p_planes.m_planeCount; ++index) {
        const size_t rowBytes = p_planes.m_rowBytes[index];
        for (uint64_t row = 0; row < p_planes.m_rows[index] && rowBytes != 0; ++row) {
            std::memcpy(p_data + plane + row * p_planes.m_pitch[index], p_packed, rowBytes);
            p_packed += rowBytes;
        }
        plane += p_planes.m_rows[index] * p_planes.m_pitch[index];
    }
    return 1;
}

}  // namespace vek
