#include "game/level/quorvantis_gld_object_columns.h"

#include <algorithm>
#include <cstring>

// A frame is decoded in two passes. The first follows each column's chain
// until its end byte or a post that an earlier column walked; such a post is
// a join, where chains meet and go on as one (offsets only grow along a
// chain, so chains never loop). Without joins every column is its own chain
// and is written as it is read. With joins, the second pass goes from the
// last join or column start of the frame to the first: it decodes the posts
// from there to the next join into one column and lays the column decoded
// from that join over it (later posts win), keeps the result when it starts
// at a join, and copies it to the columns that start there.

namespace {

constexpr uint8_t kColumnChainEnd = 255;
// The rows a post can reach (top at most 254, length at most 255): a
// column's pixels lie in the first 509 rows, however tall the frame.
constexpr uint32_t kPostRowSpan = 254 + 255;

template <typename T>
bool appendChecked(vek::Array<T>& p_array, T p_value)
{
    const size_t size = p_array.getSize();
    p_array.pushBack(p_value);
    return p_array.getSize() == size + 1;
}

template <typename T>
void keepCapacityOf(vek::Array<T>& p_array)
{
    p_array.setStorageMode(vek::ARRAY_STORAGE_GROW_ONLY, vek::ARRAY_GROWTH_POWER_OF_TWO);
}

// The post at p_post (checked) into a column whose rows lie p_stride apart.
inline void writeColumnPost(const uint8_t* p_post, size_t p_stride, uint8_t* p_pixels, uint8_t* p_mask)
{
    const size_t top = p_post[0];
    const size_t length = p_post[1];
    for (size_t k = 0; k < length; ++k) {
        const size_t at = (top + k) * p_stride;
        p_pixels[at] = p_post[2 + k];
        p_mask[at] = 1;
    }
}

}  // namespace

GLDObjectColumnDecoder::GLDObjectColumnDecoder(const uint8_t* p_file, uint64_t p_fileSize)
    : m_file(p_file), m_fileSize(p_fileSize), m_frameBase(0)
{
    keepCapacityOf(m_walked);
    keepCapacityOf(m_joins);
    keepCapacityOf(m_starts);
    keepCapacityOf(m_joinColumns);
    keepCapacityOf(m_joinExtents);
    keepCapacityOf(m_column);
}

bool GLDObjectColumnDecoder::isMarked(const vek::Array<uint8_t>& p_bits, uint64_t p_position) const
{
    const uint64_t at = m_frameBase + p_position;
    return (p_bits.m_data[at >> 3] >> (at & 7)) & 1;
}

void GLDObjectColumnDecoder::mark(vek::Array<uint8_t>& p_bits, uint64_t p_position, bool p_on)
{
    const uint64_t at = m_frameBase + p_position;
    const uint8_t bit = uint8_t(1u << (at & 7));
    p_bits.m_data[at >> 3] = p_on ? uint8_t(p_bits.m_data[at >> 3] | bit) : uint8_t(p_bits.m_data[at >> 3] & ~bit);
}

bool GLDObjectColumnDecoder::decode(const uint8_t* p_frame, uint64_t p_frameSize, const uint32_t* p_columns,
                                    uint32_t p_width, uint32_t p_rows, uint8_t* p_pixels, uint8_t* p_mask)
{
    if (m_walkedBits.isEmpty()) {
        const size_t bytes = size_t((m_fileSize + 7) / 8);
        if (!m_walkedBits.resize(bytes) || !m_joinBits.resize(bytes)) {
            m_walkedBits.clear();
            m_joinBits.clear();
            return false;
        }
        std::memset(m_walkedBits.getData(), 0, bytes);
        std::memset(m_joinBits.getData(), 0, bytes);
    }
    m_frameBase = uint64_t(p_frame - m_file);
    bool decoded = walkChains(p_frame, p_frameSize, p_columns, p_width, p_rows);
    if (decoded) {
        if (m_joins.isEmpty()) {
            decodeSeparate(p_frame, p_columns, p_width, p_pixels, p_mask);
        } else {
            decoded = decodeShared(p_frame, p_columns, p_width, p_rows, p_pixels, p_mask);
        }
    }
    clearMarks();
    return decoded;
}

bool GLDObjectColumnDecoder::walkChains(const uint8_t* p_frame, uint64_t p_frameSize, const uint32_t* p_columns,
                                        uint32_t p_width, uint32_t p_rows)
{
    for (uint32_t column = 0; column < p_width; ++column) {
        uint64_t position = p_columns[column];
        for (;;) {
            if (position >= p_frameSize) {
                return false;
            }
            if (isMarked(m_walkedBits, position)) {
                if (!isMarked(m_joinBits, position)) {
                    if (!appendChecked(m_joins, uint32_t(position))) {
                        return false;
                    }
                    mark(m_joinBits, position, true);
                }
                break;
            }
            const uint32_t top = p_frame[position];
            if (top == kColumnChainEnd) {
                break;
            }
            if (position + 1 >= p_frameSize) {
                return false;
            }
            const uint32_t length = p_frame[position + 1];
            if (length == 0 || top + length > p_rows || length > p_frameSize - position - 2) {
                return false;
            }
            if (!appendChecked(m_walked, uint32_t(position))) {
                return false;
            }
            mark(m_walkedBits, position, true);
            position += 2 + uint64_t(length);
        }
    }
    return true;
}

void GLDObjectColumnDecoder::decodeSeparate(const uint8_t* p_frame, const uint32_t* p_columns, uint32_t p_width,
                                            uint8_t* p_pixels, uint8_t* p_mask) const
{
    for (uint32_t column = 0; column < p_width; ++column) {
        const uint8_t* post = p_frame + p_columns[column];
        while (post[0] != kColumnChainEnd) {
            writeColumnPost(post, p_width, p_pixels + column, p_mask + column);
            post += 2 + size_t(post[1]);
        }
    }
}

bool GLDObjectColumnDecoder::decodeShared(const uint8_t* p_frame, const uint32_t* p_columns, uint32_t p_width,
                                          uint32_t p_rows, uint8_t* p_pixels, uint8_t* p_mask)
{
    const uint32_t span = p_rows < kPostRowSpan ? p_rows : kPostRowSpan;
    const size_t joinCount = m_joins.getSize();
    const size_t columnBytes = 2 * size_t(span);
    if (!m_starts.resize(p_width) || !m_column.resize(columnBytes) || !m_joinExtents.resize(joinCount) ||
        !m_joinColumns.resize(joinCount * columnBytes)) {
        return false;
    }
    uint32_t* joins = m_joins.getData();
    uint64_t* starts = m_starts.getData();
    std::sort(joins, joins + joinCount);
    for (uint32_t column = 0; column < p_width; ++column) {
        starts[column] = (uint64_t(p_columns[column]) << 32) | column;
    }
    std::sort(starts, starts + p_width);
    uint8_t* pixels = m_column.getData();
    uint8_t* mask = pixels + span;
    // Rows below extent may be written: the column's, and the last one's.
    uint32_t extent = span;
    size_t nextJoin = joinCount;
    size_t nextStart = p_width;
    while (nextJoin > 0 || nextStart > 0) {
        const uint32_t startAt = nextStart > 0 ? uint32_t(starts[nextStart - 1] >> 32) : 0;
        const bool atJoin = nextJoin > 0 && (nextStart == 0 || joins[nextJoin - 1] >= startAt);
        const uint32_t from = atJoin ? joins[nextJoin - 1] : startAt;

        std::memset(pixels, 0, extent);
        std::memset(mask, 0, extent);
        extent = 0;
        uint64_t position = from;
        while (p_frame[position] != kColumnChainEnd) {
            if (position != from && isMarked(m_joinBits, position)) {
                const size_t join = size_t(std::lower_bound(joins, joins + joinCount, uint32_t(position)) - joins);
                const uint8_t* kept = m_joinColumns.getData() + join * columnBytes;
                const uint32_t keptExtent = m_joinExtents.m_data[join];
                for (uint32_t row = 0; row < keptExtent; ++row) {
                    if (kept[span + row] != 0) {
                        pixels[row] = kept[row];
                        mask[row] = 1;
                    }
                }
                extent = keptExtent > extent ? keptExtent : extent;
                break;
            }
            writeColumnPost(p_frame + position, 1, pixels, mask);
            const uint32_t end = uint32_t(p_frame[position]) + p_frame[position + 1];
            extent = end > extent ? end : extent;
            position += 2 + uint64_t(p_frame[position + 1]);
        }

        if (atJoin) {
            uint8_t* kept = m_joinColumns.getData() + (nextJoin - 1) * columnBytes;
            std::memcpy(kept, pixels, extent);
            std::memcpy(kept + span, mask, extent);
            m_joinExtents.m_data[nextJoin - 1] = extent;
            --nextJoin;
        }
        while (nextStart > 0 && uint32_t(starts[nextStart - 1] >> 32) == from) {
            const uint32_t column = uint32_t(starts[nextStart - 1]);
            for (uint32_t row = 0; row < extent; ++row) {
                p_pixels[size_t(row) * p_width + column] = pixels[row];
                p_mask[size_t(row) * p_width + column] = mask[row];
            }
            --nextStart;
        }
    }
    return true;
}

void GLDObjectColumnDecoder::clearMarks()
{
    for (size_t k = 0; k < m_walked.getSize(); ++k) {
        mark(m_walkedBits, m_walked.m_data[k], false);
    }
    for (size_t k = 0; k < m_joins.getSize(); ++k) {
        mark(m_joinBits, m_joins.m_data[k], false);
    }
    m_walked.resize(0);
    m_joins.resize(0);
}
