// The pixel columns of the frames of one GLD objects file. A column is a
// chain of posts (top row, length, pixels) ended by a byte 255, and columns
// may share posts: one may start anywhere in another's chain. Each post of a
// frame is read once, however many columns run through it.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_OBJECT_COLUMNS_H
#define GAME_LEVEL_QUORVANTIS_GLD_OBJECT_COLUMNS_H

#include "vek_common/containers/vek_array.h"

#include <cstdint>

class GLDObjectColumnDecoder {
public:
    // p_file: the whole file, of which every decoded frame is a stretch.
    GLDObjectColumnDecoder(const uint8_t* p_file, uint64_t p_fileSize);

    // Writes the columns whose chains start at p_columns (offsets from
    // p_frame, each below p_frameSize) into p_pixels and p_mask, p_width x
    // p_rows entries each, row-major and zero on entry; a post's pixels go
    // to rows top to top + length - 1 of its column, later posts over
    // earlier ones. False when a post reaches the end of the frame's bytes,
    // has length 0 or ends below the last row (or memory runs out).
    bool decode(const uint8_t* p_frame, uint64_t p_frameSize, const uint32_t* p_columns, uint32_t p_width,
                uint32_t p_rows, uint8_t* p_pixels, uint8_t* p_mask);

private:
    bool walkChains(const uint8_t* p_frame, uint64_t p_frameSize, const uint32_t* p_columns, uint32_t p_width,
                    uint32_t p_rows);
    void decodeSeparate(const uint8_t* p_frame, const uint32_t* p_columns, uint32_t p_width, uint8_t* p_pixels,
                        uint8_t* p_mask) const;
    bool decodeShared(const uint8_t* p_frame, const uint32_t* p_columns, uint32_t p_width, uint32_t p_rows,
                      uint8_t* p_pixels, uint8_t* p_mask);
    // Clears the marks of the last frame.
    void clearMarks();

    bool isMarked(const vek::Array<uint8_t>& p_bits, uint64_t p_position) const;
    void mark(vek::Array<uint8_t>& p_bits, uint64_t p_position, bool p_on);

    const uint8_t* m_file;
    uint64_t m_fileSize;
    // Offset of the frame being decoded in the file.
    uint64_t m_frameBase;
    // One bit per byte of the file: a post some column of the frame walked,
    // and a post where a column's walk met one walked before.
    vek::Array<uint8_t> m_walkedBits;
    vek::Array<uint8_t> m_joinBits;
    vek::Array<uint32_t> m_walked;
    vek::Array<uint32_t> m_joins;
    // Start << 32 | column, and the columns decoded from each join with the
    // rows below which they hold pixels.
    vek::Array<uint64_t> m_starts;
    vek::Array<uint8_t> m_joinColumns;
    vek::Array<uint32_t> m_joinExtents;
    vek::Array<uint8_t> m_column;
};

#endif
