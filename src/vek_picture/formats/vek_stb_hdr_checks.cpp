/*
 * Parses the text header of a Radiance file the way stb_image does, so that a file can be judged
 * before any pixel is decoded. Both public checks take width, height and data offset from
 * readHdrSize and then part ways: one steps through the run counts without keeping values, the
 * other works out a lower bound on the file size from those three numbers. They share no state and
 * can run in either order.
 */
#include "vek_picture/formats/vek_stb_hdr_checks.h"

#include "vek_picture/formats/vek_header_bytes.h"
#include "vek_picture/formats/vek_stb_file_kinds.h"

#include <cstdlib>
#include <cstring>

namespace {

// One header line as stb_image reads it: up to the newline, at most 1023
// characters kept.
size_t readHdrLine(const unsigned char* p_data, size_t p_size, size_t p_position, char (&p_line)[1024])
{
    size_t length = 0;
    while (p_position < p_size && p_data[p_position] != '\n') {
        // Characters beyond the buffer are dropped while the position still moves on, so the next
        // call starts at a new line.
        if (length < sizeof(p_line) - 1) {
            p_line[length++] = static_cast<char>(p_data[p_position]);
        }
        ++p_position;
    }
    p_line[length] = 0;
    return p_position < p_size ? p_position + 1 : p_position;
}

struct HdrSize {
    // stb_image keeps both sizes as int.
    int m_width = 0;
    int m_height = 0;
    // Where the pixel data starts.
    size_t m_data = 0;
};

// The size line "-Y height +X width" after the header's empty line, as
// stb_image reads it; false when there is none.
bool_t readHdrSize(const unsigned char* p_data, size_t p_size, HdrSize& p_result)
{
    char line[1024];
    size_t position = readHdrLine(p_data, p_size, 0, line);
    do {
        // Past the end of the data a line reads as empty, so a header cut short ends this loop
        // too.
        position = readHdrLine(p_data, p_size, position, line);
    } while (line[0] != 0);
    position = readHdrLine(p_data, p_size, position, line);
    if (std::strncmp(line, "-Y ", 3) != 0) {
        return 0;
    }
    char* end = nullptr;
    p_result.m_height = static_cast<int>(std::strtol(line + 3, &end, 10));
    while (*end == ' ') {
        ++end;
    }
    if (std::strncmp(end, "+X ", 3) != 0) {
        return 0;
    }
    p_result.m_width = static_cast<int>(std::strtol(end + 3, nullptr, 10));
    p_result.m_data = position;
    return 1;
}

// stb_image reads rows of these widths as run-length coded scanlines.
bool_t hdrReadsRunLengths(int p_width)
{
    return p_width >= 8 && p_width < 32768;
}

}  // namespace

namespace vek {

bool_t hdrRunLengthsEnd(const unsigned char* p_data, size_t p_size)
{
    HdrSize size;
    if (!readHdrSize(p_data, p_size, size) || !hdrReadsRunLengths(size.m_width) || size.m_height <= 0) {
        return 1;
    }
    const int width = size.m_width;
    size_t position = size.m_data;
    // Past the end this yields 0 and still advances, so a count missing from cut data is taken as
    // 0.
    auto next = [&]() -> unsigned { return position < p_size ? p_data[position++] : (++position, 0u); };
    for (int row = 0; row < size.m_height; ++row) {
        const unsigned first = next();
        const unsigned second = next();
        const unsigned high = next();
        if (first != 2 || second != 2 || (high & 0x80) != 0) {
            return 1;
        }
        if (int((high << 8) | next()) != width) {
            return 1;
        }
        for (int component = 0; component < 4; ++component) {
            int done = 0;
            while (done < width) {
                int count = int(next());
                // A count byte of 131 repeats one value over 3 pixels and takes one more byte; 1
                // to 128 announce that many literal bytes.
                if (count > 128) {
                    count -= 128;
                    next();
                } else if (count == 0) {
                    return 0;
                } else {
                    position += size_t(count);
                }
                // stb_image refuses a run that overshoots the row, so its decoding ends here.
                if (count > width - done) {
                    return 1;
                }
                done += count;
            }
        }
    }
    return 1;
}

uint64_t hdrLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    HdrSize size;
    if (!readHdrSize(p_data, p_size, size) || size.m_width <= 0 || size.m_height <= 0 ||
        uint64_t(size.m_width) > kStbMostSide || uint64_t(size.m_height) > kStbMostSide) {
        return 0;
    }
    const uint64_t width = uint64_t(size.m_width);
    // Width 300 needs 3 runs a component, so 4 + 4 * 2 * 3 = 28 bytes; width 7 is flat, 4 * 7 =
    // 28.
    const uint64_t rowBytes = hdrReadsRunLengths(size.m_width) ? 4 + 4 * 2 * vek::divideRoundingUp(width, 127) : 4 * width;
    return uint64_t(size.m_data) + rowBytes * uint64_t(size.m_height);
}

}  // namespace vek
