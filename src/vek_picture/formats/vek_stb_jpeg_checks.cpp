#include "vek_picture/formats/vek_stb_jpeg_checks.h"

#include "vek_picture/formats/vek_header_bytes.h"

#include <cstring>

namespace {

constexpr unsigned kBaseline = 0xC0;
constexpr unsigned kExtended = 0xC1;
constexpr unsigned kProgressive = 0xC2;
constexpr unsigned kStartOfScan = 0xDA;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kFirstRestart = 0xD0;
constexpr unsigned kLastRestart = 0xD7;
// stb_image decodes up to four components.
constexpr uint32_t kMostComponents = 4;

bool_t isRestart(unsigned p_marker)
{
    return p_marker >= kFirstRestart && p_marker <= kLastRestart;
}

struct Frame {
    bool_t m_progressive = 0;
    uint32_t m_count = 0;
    unsigned m_ids[kMostComponents] = {};
    bool_t m_coded[kMostComponents] = {};
};

// The blocks of the frame header's components, each over its own sampled
// size; false when the header is cut or holds more components than are
// decoded.
bool_t readFrame(const unsigned char* p_segment, size_t p_length, unsigned p_marker, Frame& p_frame,
                 uint64_t& p_blocks)
{
    if (p_length < 6) {
        return 0;
    }
    const uint64_t height = vek::readBigEndian16(p_segment + 1);
    const uint64_t width = vek::readBigEndian16(p_segment + 3);
    const uint32_t count = p_segment[5];
    if (count == 0 || count > kMostComponents || p_length < 6 + 3 * size_t(count)) {
        return 0;
    }
    uint64_t most[2] = {1, 1};
    for (uint32_t index = 0; index < count; ++index) {
        const unsigned sampling = p_segment[6 + 3 * index + 1];
        most[0] = (sampling >> 4) > most[0] ? (sampling >> 4) : most[0];
        most[1] = (sampling & 15) > most[1] ? (sampling & 15) : most[1];
    }
    p_blocks = 0;
    for (uint32_t index = 0; index < count; ++index) {
        const unsigned sampling = p_segment[6 + 3 * index + 1];
        const uint64_t columns = vek::divideRoundingUp(vek::divideRoundingUp(width * (sampling >> 4), most[0]), 8);
        const uint64_t rows = vek::divideRoundingUp(vek::divideRoundingUp(height * (sampling & 15), most[1]), 8);
        p_blocks += columns * rows;
        p_frame.m_ids[index] = p_segment[6 + 3 * index];
    }
    p_frame.m_count = count;
    p_frame.m_progressive = p_marker == kProgressive;
    return 1;
}

void readScan(const unsigned char* p_segment, size_t p_length, Frame& p_frame)
{
    if (p_length < 1) {
        return;
    }
    const size_t count = p_segment[0];
    if (p_length < 4 + 2 * count) {
        return;
    }
    const unsigned first = p_segment[1 + 2 * count];
    const unsigned high = p_segment[3 + 2 * count] >> 4;
    // A progressive scan of AC values or of later DC bits refines values
    // that its first DC scan set.
    if (p_frame.m_progressive && (first != 0 || high != 0)) {
        return;
    }
    for (size_t component = 0; component < count; ++component) {
        for (uint32_t index = 0; index < p_frame.m_count; ++index) {
            if (p_frame.m_ids[index] == p_segment[1 + 2 * component]) {
                p_frame.m_coded[index] = 1;
            }
        }
    }
}

// The position of the marker that ends the coded data starting at
// p_position (the size when none does): 0xFF followed by neither a stuffed
// 0, another 0xFF nor a restart marker.
size_t skipCodedData(const unsigned char* p_data, size_t p_size, size_t p_position)
{
    while (p_position + 1 < p_size) {
        const void* found = std::memchr(p_data + p_position, 0xFF, p_size - 1 - p_position);
        if (found == nullptr) {
            break;
        }
        p_position = size_t(static_cast<const unsigned char*>(found) - p_data);
        const unsigned next = p_data[p_position + 1];
        if (next != 0 && next != 0xFF && !isRestart(next)) {
            return p_position;
        }
        ++p_position;
    }
    return p_size;
}

}  // namespace

namespace vek {

JpegScans readJpegScans(const unsigned char* p_data, size_t p_size)
{
    JpegScans result;
    Frame frame;
    // Past the start-of-image marker, which fill bytes may precede.
    size_t position = 0;
    while (position < p_size && p_data[position] == 0xFF) {
        ++position;
    }
    ++position;
    while (position < p_size) {
        if (p_data[position] != 0xFF) {
            // stb_image passes padding between the segments before the
            // frame header, and no later.
            if (result.m_frame) {
                break;
            }
            ++position;
            continue;
        }
        while (position < p_size && p_data[position] == 0xFF) {
            ++position;
        }
        if (position >= p_size) {
            break;
        }
        const unsigned marker = p_data[position++];
        if (marker == kEndOfImage) {
            break;
        }
        if (isRestart(marker)) {
            continue;
        }
        if (position + 2 > p_size) {
            break;
        }
        const size_t length = readBigEndian16(p_data + position);
        if (length < 2 || length > p_size - position) {
            break;
        }
        const unsigned char* segment = p_data + position + 2;
        position += length;
        if (!result.m_frame && (marker == kBaseline || marker == kExtended || marker == kProgressive)) {
            uint64_t blocks = 0;
            result.m_frame = readFrame(segment, length - 2, marker, frame, blocks);
            result.m_leastBytes = vek::divideRoundingUp(blocks, 8);
        } else if (marker == kStartOfScan && result.m_frame) {
            readScan(segment, length - 2, frame);
            position = skipCodedData(p_data, p_size, position);
        }
    }
    for (uint32_t index = 0; index < frame.m_count && result.m_frame; ++index) {
        result.m_uncoded = result.m_uncoded || !frame.m_coded[index];
    }
    return result;
}

}  // namespace vek
