// The part of a rectangle of rows that lies inside an image's data.
#ifndef VEK_PICTURE_IMAGE_VEK_IMAGE_ROWS_H
#define VEK_PICTURE_IMAGE_VEK_IMAGE_ROWS_H

#include <cstdint>

namespace vek {

// Limits p_columns and p_rows so that every row, the first starting at
// p_offset and each next one p_pitch bytes further, lies inside p_size bytes.
inline void vek_limitRowsToData(uint64_t p_offset, uint64_t p_pitch, uint64_t p_size, uint32_t p_bitsPerPixel,
                                uint32_t& p_columns, uint32_t& p_rows)
{
    if (p_offset >= p_size || p_bitsPerPixel == 0) {
        p_columns = 0;
        p_rows = 0;
        return;
    }
    const uint64_t room = p_size - p_offset;
    if ((uint64_t(p_columns) * p_bitsPerPixel + 7) / 8 > room) {
        p_columns = static_cast<uint32_t>(room * 8 / p_bitsPerPixel);
    }
    const uint64_t rowBytes = (uint64_t(p_columns) * p_bitsPerPixel + 7) / 8;
    if (p_rows > 1 && p_pitch > 0) {
        const uint64_t rows = (room - rowBytes) / p_pitch + 1;
        if (rows < p_rows) {
            p_rows = static_cast<uint32_t>(rows);
        }
    }
}

// True when p_rows rows of p_rowBytes bytes, p_pitch apart, fit in p_size.
inline bool vek_holdsRows(uint64_t p_size, uint64_t p_pitch, uint64_t p_rowBytes, uint32_t p_rows)
{
    return p_rows == 0 || p_rowBytes == 0 || uint64_t(p_rows - 1) * p_pitch + p_rowBytes <= p_size;
}

}  // namespace vek

#endif
