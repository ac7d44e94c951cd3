/*
 * Turns the ops of a QOI file into pixel rows, or walks them just to learn whether they cover the
 * image. qoiReadHeader comes before qoiDecodeRows, whose row count, row length and channel count
 * come from the header it fills; qoiOpsCodeEveryPixel reads the size from the bytes itself. Both
 * walks stop starting ops eight bytes before the end of the file and finish in endsWithMarker.
 * They must accept the same files, so a change to op lengths in one has to be made in the other.
 */
#include "vek_picture/formats/vek_qoi_decode.h"

#include "vek_picture/formats/vek_header_bytes.h"

#include <cstring>

namespace qoi_decode_detail {

const unsigned char kEndMarker[vek::QOI_END_BYTES] = {0, 0, 0, 0, 0, 0, 0, 1};
constexpr uint64_t kMostPixels = 400000000;
constexpr unsigned kOpRgb = 0xFE;
constexpr unsigned kOpRgba = 0xFF;

struct Pixel {
    unsigned char m_rgba[4];
};

// The slot of a pixel among the 64 remembered ones. Opaque black gives 255 * 11 = 2805, and 2805 %
// 64 = 53.
inline unsigned hashOf(const Pixel& p_pixel)
{
    return (p_pixel.m_rgba[0] * 3u + p_pixel.m_rgba[1] * 5u + p_pixel.m_rgba[2] * 7u + p_pixel.m_rgba[3] * 11u) % 64u;
}

// Wraps around at both ends instead of clamping: 1 with a delta of -2 gives 255.
inline unsigned char added(unsigned char p_value, int p_delta)
{
    return static_cast<unsigned char>((int(p_value) + p_delta) & 0xFF);
}

// The position test comes first because it guarantees eight readable bytes for the comparison. An
// op that ran into the marker leaves p_position past p_opsEnd and fails here.
inline bool_t endsWithMarker(const unsigned char* p_bytes, size_t p_position, size_t p_opsEnd)
{
    return p_position <= p_opsEnd && std::memcmp(p_bytes + p_position, kEndMarker, vek::QOI_END_BYTES) == 0;
}

// Every op starts before p_opsEnd; its later bytes, at most four, lie in the
// end marker's eight.
template <uint32_t CHANNELS>
bool_t decodeRows(const unsigned char* p_bytes, size_t p_opsEnd, uint32_t p_width, uint32_t p_height,
                  unsigned char* p_rows, size_t p_pitch)
{
    Pixel index[64] = {};
    Pixel pixel = {{0, 0, 0, 255}};
    size_t position = vek::QOI_HEADER_BYTES;
    // Lives outside the row loop because a run may cross rows: with 10 pixels a row, 5 repeats
    // left at x = 7 fill 3 pixels here and 2 in the next row.
    uint32_t run = 0;
    for (uint32_t row = 0; row < p_height; ++row) {
        unsigned char* out = p_rows + size_t(row) * p_pitch;
        uint32_t x = 0;
        while (x < p_width) {
            if (run > 0) {
                // The pixels a run repeats in this row.
                const uint32_t count = run < p_width - x ? run : p_width - x;
                for (uint32_t step = 0; step < count; ++step) {
                    std::memcpy(out, pixel.m_rgba, CHANNELS);
                    out += CHANNELS;
                }
                run -= count;
                x += count;
                continue;
            }
            if (position >= p_opsEnd) {
                return 0;
            }
            const unsigned op = p_bytes[position++];
            // The two whole-byte ops are tested before the two-bit tags: 0xFE and 0xFF also have
            // both top bits set and would otherwise be taken for runs.
            if (op == kOpRgb) {
                pixel.m_rgba[0] = p_bytes[position];
                pixel.m_rgba[1] = p_bytes[position + 1];
                pixel.m_rgba[2] = p_bytes[position + 2];
                position += 3;
            } else if (op == kOpRgba) {
                std::memcpy(pixel.m_rgba, p_bytes + position, 4);
                position += 4;
            } else if ((op & 0xC0) == 0x00) {
                pixel = index[op];
            } else if ((op & 0xC0) == 0x40) {
                // Three 2-bit differences stored with a bias of 2, so each is -2 to 1. Op 0x7B
                // holds 3, 2, 3 and adds 1 to red, 0 to green and 1 to blue; alpha stays.
                pixel.m_rgba[0] = added(pixel.m_rgba[0], int((op >> 4) & 3) - 2);
                pixel.m_rgba[1] = added(pixel.m_rgba[1], int((op >> 2) & 3) - 2);
                pixel.m_rgba[2] = added(pixel.m_rgba[2], int(op & 3) - 2);
            } else if ((op & 0xC0) == 0x80) {
                const unsigned second = p_bytes[position++];
                // Red and blue are coded relative to the green difference. Op 0xA5 followed by
                // 0x97 gives green 37 - 32 = 5, red 5 - 8 + 9 = 6 and blue 5 - 8 + 7 = 4.
                const int green = int(op & 0x3F) - 32;
                pixel.m_rgba[0] = added(pixel.m_rgba[0], green - 8 + int((second >> 4) & 0x0F));
                pixel.m_rgba[1] = added(pixel.m_rgba[1], green);
                pixel.m_rgba[2] = added(pixel.m_rgba[2], green - 8 + int(second & 0x0F));
            } else {
                // Counts the repeats after the pixel written below: 0xC0 codes one pixel, 0xC5
                // codes 1 + 5 = 6.
                run = op & 0x3F;
            }
            index[hashOf(pixel)] = pixel;
            std::memcpy(out, pixel.m_rgba, CHANNELS);
            out += CHANNELS;
            ++x;
        }
    }
    // Repeats left over once the last row is full are dropped, as in qoiOpsCodeEveryPixel.
    return endsWithMarker(p_bytes, position, p_opsEnd);
}

}  // namespace qoi_decode_detail

namespace vek {

bool_t qoiReadHeader(const unsigned char* p_bytes, size_t p_size, QoiHeader& p_header)
{
    if (p_bytes == nullptr || p_size < QOI_HEADER_BYTES + QOI_END_BYTES || std::memcmp(p_bytes, "qoif", 4) != 0) {
        return 0;
    }
    p_header.m_width = readBigEndian32(p_bytes + 4);
    p_header.m_height = readBigEndian32(p_bytes + 8);
    p_header.m_channels = p_bytes[12];
    p_header.m_colorSpace = p_bytes[13];
    // The limit is strict and uses the rounded-down quotient: at width 20000 it is 20000, so 19999
    // is the greatest height taken. The width test must stay ahead of this division. The fields
    // are filled even when the header is refused.
    return p_header.m_width != 0 && p_header.m_height != 0 && p_header.m_channels >= 3 &&
           p_header.m_channels <= 4 && p_header.m_colorSpace <= 1 &&
           p_header.m_height < qoi_decode_detail::kMostPixels / p_header.m_width;
}

bool_t qoiOpsCodeEveryPixel(const unsigned char* p_bytes, size_t p_size)
{
    if (p_size < QOI_HEADER_BYTES + QOI_END_BYTES) {
        return 0;
    }
    const uint64_t pixels = uint64_t(readBigEndian32(p_bytes + 4)) * readBigEndian32(p_bytes + 8);
    const size_t opsEnd = p_size - QOI_END_BYTES;
    size_t position = QOI_HEADER_BYTES;
    for (uint64_t coded = 0; coded < pixels; ++coded) {
        if (position >= opsEnd) {
            return 0;
        }
        const unsigned char op = p_bytes[position];
        if (op == qoi_decode_detail::kOpRgb || op == qoi_decode_detail::kOpRgba) {
            position += op == qoi_decode_detail::kOpRgb ? 4 : 5;
        } else if ((op & 0xC0) == 0xC0) {
            // A run of up to 62 pixels.
            position += 1;
            // The loop's own increment counts the run's first pixel, so just the repeats are added
            // here.
            coded += op & 0x3F;
        } else {
            // Index and difference in one byte, luma in two.
            position += (op & 0xC0) == 0x80 ? 2 : 1;
        }
    }
    return qoi_decode_detail::endsWithMarker(p_bytes, position, opsEnd);
}

bool_t qoiDecodeRows(const unsigned char* p_bytes, size_t p_size, const QoiHeader& p_header, unsigned char* p_rows,
                     size_t p_pitch)
{
    if (p_size < QOI_HEADER_BYTES + QOI_END_BYTES || p_rows == nullptr) {
        return 0;
    }
    const size_t opsEnd = p_size - QOI_END_BYTES;
    // Three channels have their own instance and anything else decodes as four, which relies on
    // qoiReadHeader having refused other counts.
    return p_header.m_channels == 3
               ? qoi_decode_detail::decodeRows<3>(p_bytes, opsEnd, p_header.m_width, p_header.m_height, p_rows,
                                                  p_pitch)
               : qoi_decode_detail::decodeRows<4>(p_bytes, opsEnd, p_header.m_width, p_header.m_height, p_rows,
                                                  p_pitch);
}

}  // namespace vek
