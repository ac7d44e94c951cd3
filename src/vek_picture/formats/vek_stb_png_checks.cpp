#include "vek_picture/formats/vek_stb_png_checks.h"

#include "vek_picture/formats/vek_header_bytes.h"

#include <atomic>
#include <climits>
#include <cstring>

#include <zlib.h>

namespace {

using vek::readBigEndian32;
using vek::writeBigEndian32;

constexpr size_t kSignatureBytesOfPng = 8;
// Length, type and CRC around a chunk's data.
constexpr size_t kFrameBytesOfPngChunk = 12;
// The zlib header ahead of the deflate stream; stb_image checks it itself
// and skips the Adler-32 trailer, so the stream is inflated raw.
constexpr size_t kZlibHeaderBytes = 2;
constexpr size_t kAdlerBytes = 4;
constexpr size_t kStoredBlockBytes = 65535;
constexpr size_t kStoredBlockHeaderBytes = 5;
// More output is left to stb_image: a chunk length stays below 2^31.
constexpr uint64_t kMostStoredBytes = uint64_t(1) << 30;
// Deflate codes at most 258 bytes in two bits.
constexpr uint64_t kMostInflatedPerByte = 1033;

std::atomic<bool> s_storing{true};

bool_t isPngChunkOfType(const unsigned char* p_chunk, const char* p_type)
{
    return std::memcmp(p_chunk + 4, p_type, 4) == 0;
}

// The chunks up to IEND, as stb_image reads them.
struct PngChunks {
    // IEND reached, every chunk before it within the data.
    bool_t m_whole = 0;
    // stb_image then inflates the stream without a zlib header.
    bool_t m_cgbi = 0;
    size_t m_end = 0;
    // The first IDAT chunk with data; 0 when there is none.
    size_t m_firstData = 0;
    uint64_t m_dataBytes = 0;
    unsigned char m_zlibHeader[kZlibHeaderBytes] = {};
};

PngChunks walkPngChunks(const unsigned char* p_data, size_t p_size)
{
    PngChunks chunks;
    size_t headerBytes = 0;
    for (size_t position = kSignatureBytesOfPng; position + kFrameBytesOfPngChunk <= p_size;) {
        const unsigned char* chunk = p_data + position;
        if (isPngChunkOfType(chunk, "IEND")) {
            chunks.m_whole = 1;
            chunks.m_end = position;
            break;
        }
        // stb_image sizes its buffer of image data by the lengths it reads.
        const size_t length = readBigEndian32(chunk);
        if (length > p_size - position - kFrameBytesOfPngChunk) {
            break;
        }
        chunks.m_cgbi |= isPngChunkOfType(chunk, "CgBI");
        if (isPngChunkOfType(chunk, "IDAT") && length > 0) {
            if (chunks.m_firstData == 0) {
                chunks.m_firstData = position;
            }
            for (size_t index = 0; index < length && headerBytes < kZlibHeaderBytes; ++index) {
                chunks.m_zlibHeader[headerBytes++] = chunk[8 + index];
            }
            chunks.m_dataBytes += length;
        }
        position += kFrameBytesOfPngChunk + length;
    }
    return chunks;
}

// More bytes than stb_image's filters take from the image data of the first
// chunk's header, interlaced or not; 0 when that is no IHDR it accepts or
// the rows need more than kMostStoredBytes.
uint64_t pngImageDataBound(const unsigned char* p_data, size_t p_size)
{
    const unsigned char* chunk = p_data + kSignatureBytesOfPng;
    if (p_size < kSignatureBytesOfPng + kFrameBytesOfPngChunk + 13 || readBigEndian32(chunk) != 13 ||
        !isPngChunkOfType(chunk, "IHDR")) {
        return 0;
    }
    const unsigned char* header = chunk + 8;
    const uint64_t width = readBigEndian32(header);
    const uint64_t height = readBigEndian32(header + 4);
    const uint32_t depth = header[8];
    static const uint8_t s_channelsOfColourType[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint32_t channels = header[9] < 7 ? s_channelsOfColourType[header[9]] : 0;
    const bool_t knownDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    if (!knownDepth || channels == 0 || width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) {
        return 0;
    }
    // Every row with its filter byte; the passes of an interlaced image add
    // fewer than two filter bytes and two partial bytes a row.
    const uint64_t rows = height * (1 + (width * channels * depth + 7) / 8);
    const uint64_t bound = rows + 4 * height + 64;
    return bound <= kMostStoredBytes ? bound : 0;
}

uint64_t storedStreamBytes(uint64_t p_raw)
{
    const uint64_t blocks = p_raw == 0 ? 1 : (p_raw + kStoredBlockBytes - 1) / kStoredBlockBytes;
    return kZlibHeaderBytes + p_raw + blocks * kStoredBlockHeaderBytes + kAdlerBytes;
}

// Stored deflate blocks at the end of a file being written, holding what an
// inflater writes straight into them, up to a number of bytes.
class StoredBlocks {
public:
    StoredBlocks(vek::Array<unsigned char>& p_file, uint64_t p_most) : m_file(p_file), m_most(p_most) {}

    // Starts the first block; false when the file cannot grow.
    bool_t open() { return openBlock(); }

    // Points the stream's output at the room of the open block; false once
    // the blocks hold the most bytes or the file cannot grow.
    bool_t aim(z_stream& p_stream)
    {
        if (m_used == kStoredBlockBytes) {
            closeBlock(0);
            if (!openBlock()) {
                return 0;
            }
        }
        const uint64_t left = m_most - m_total;
        const size_t room = left < kStoredBlockBytes - m_used ? size_t(left) : kStoredBlockBytes - m_used;
        if (room == 0 || !reserve(room)) {
            return 0;
        }
        p_stream.next_out = m_file.m_data + m_file.m_size;
        p_stream.avail_out = uInt(room);
        return 1;
    }

    // Counts the bytes the stream wrote since aim.
    void take(size_t p_count)
    {
        m_file.resize(m_file.m_size + p_count);
        m_used += p_count;
        m_total += p_count;
    }

    // Marks the open block the last; an Adler-32 of zeros follows (stb_image
    // does not read it).
    bool_t close()
    {
        closeBlock(1);
        static const unsigned char s_zeros[kAdlerBytes] = {};
        return append(s_zeros, sizeof(s_zeros));
    }

    bool_t append(const unsigned char* p_bytes, size_t p_count)
    {
        if (!reserve(p_count)) {
            return 0;
        }
        const size_t at = m_file.m_size;
        m_file.resize(at + p_count);
        std::memcpy(m_file.m_data + at, p_bytes, p_count);
        return 1;
    }

private:
    // Room for the count of bytes past the end, the capacity doubling.
    bool_t reserve(size_t p_count)
    {
        const size_t size = m_file.m_size;
        if (size + p_count <= m_file.getCapacity()) {
            return 1;
        }
        const size_t doubled = 2 * m_file.getCapacity();
        if (!m_file.resize(size + p_count > doubled ? size + p_count : doubled)) {
            return 0;
        }
        m_file.resize(size);
        return 1;
    }

    bool_t openBlock()
    {
        static const unsigned char s_header[kStoredBlockHeaderBytes] = {};
        m_block = m_file.m_size;
        m_used = 0;
        return append(s_header, sizeof(s_header));
    }

    void closeBlock(bool_t p_last)
    {
        unsigned char* header = m_file.m_data + m_block;
        header[0] = p_last ? 1 : 0;
        header[1] = uint8_t(m_used);
        header[2] = uint8_t(m_used >> 8);
        header[3] = uint8_t(~m_used);
        header[4] = uint8_t(~m_used >> 8);
    }

    vek::Array<unsigned char>& m_file;
    const uint64_t m_most;
    uint64_t m_total = 0;
    size_t m_block = 0;
    size_t m_used = 0;
};

// Inflates the stream's input into a small buffer: Z_STREAM_END once the
// stream ended, Z_OK when the input is used up before that, else the
// failure.
int inflateDropping(z_stream& p_stream)
{
    unsigned char scratch[16384];
    for (;;) {
        p_stream.next_out = scratch;
        p_stream.avail_out = sizeof(scratch);
        const int status = inflate(&p_stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) {
            return status;
        }
        // Room left in the output: all the input it could take is taken.
        if (p_stream.avail_out != 0) {
            return p_stream.avail_in == 0 ? Z_OK : Z_DATA_ERROR;
        }
    }
}

// As inflateDropping, into the blocks; p_full is set, with Z_OK, when they
// could take no more (input may be left).
int inflateStoring(z_stream& p_stream, StoredBlocks& p_blocks, bool_t& p_full)
{
    for (;;) {
        if (!p_blocks.aim(p_stream)) {
            p_full = 1;
            return Z_OK;
        }
        const uInt room = p_stream.avail_out;
        const int status = inflate(&p_stream, Z_NO_FLUSH);
        p_blocks.take(room - p_stream.avail_out);
        if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) {
            return status;
        }
        if (p_stream.avail_out != 0) {
            return p_stream.avail_in == 0 ? Z_OK : Z_DATA_ERROR;
        }
    }
}

// The file up to the first IDAT chunk with data, then that chunk's header
// and the zlib header; false when the array cannot grow.
bool_t startStoredFile(const unsigned char* p_data, size_t p_size, const PngChunks& p_chunks, uint64_t p_most,
                       vek::Array<unsigned char>& p_file)
{
    p_file.clear();
    const size_t expected = p_size + size_t(storedStreamBytes(p_most)) + kFrameBytesOfPngChunk;
    if (!p_file.resize(expected)) {
        return 0;
    }
    // Grow-only from here: the size marks the bytes written.
    p_file.setSizeWithinCapacity(0);
    p_file.pushBack(p_data, p_chunks.m_firstData + 4);
    p_file.pushBack(reinterpret_cast<const unsigned char*>("IDAT"), 4);
    p_file.pushBack(p_chunks.m_zlibHeader, kZlibHeaderBytes);
    return p_file.m_size == p_chunks.m_firstData + 10 ? 1 : 0;
}

// Ends the stored IDAT chunk (its CRC left 0, stb_image does not read it)
// and copies the chunks after it; the other IDAT chunks keep no data.
bool_t finishStoredFile(const unsigned char* p_data, size_t p_size, const PngChunks& p_chunks, StoredBlocks& p_blocks,
                        vek::Array<unsigned char>& p_file)
{
    if (!p_blocks.close()) {
        return 0;
    }
    const size_t chunkStart = p_chunks.m_firstData;
    writeBigEndian32(p_file.m_data + chunkStart, uint32_t(p_file.m_size - chunkStart - 8));
    static const unsigned char s_noCrc[4] = {};
    if (!p_blocks.append(s_noCrc, sizeof(s_noCrc))) {
        return 0;
    }
    unsigned char emptyChunk[kFrameBytesOfPngChunk] = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    writeBigEndian32(emptyChunk + 8, uint32_t(crc32(0, emptyChunk + 4, 4)));
    size_t position = chunkStart + kFrameBytesOfPngChunk + readBigEndian32(p_data + chunkStart);
    while (position < p_chunks.m_end) {
        const unsigned char* chunk = p_data + position;
        const size_t length = readBigEndian32(chunk);
        const bool_t emptied = isPngChunkOfType(chunk, "IDAT") && length > 0;
        if (!(emptied ? p_blocks.append(emptyChunk, sizeof(emptyChunk))
                      : p_blocks.append(chunk, kFrameBytesOfPngChunk + length))) {
            return 0;
        }
        position += kFrameBytesOfPngChunk + length;
    }
    return p_blocks.append(p_data + p_chunks.m_end, p_size - p_chunks.m_end);
}

}  // namespace

namespace vek {

void setPngImageDataStoring(bool_t p_storing)
{
    s_storing = p_storing != 0;
}

PngImageDataEnum checkPngImageData(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_stored)
{
    const PngChunks chunks = walkPngChunks(p_data, p_size);
    if (!chunks.m_whole || chunks.m_firstData == 0) {
        return PngImageDataEnum::UNENDED;
    }
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return PngImageDataEnum::UNENDED;
    }
    // stb_image inflates no more than this to the same bytes, from the
    // same header.
    uint64_t most = s_storing && !chunks.m_cgbi ? pngImageDataBound(p_data, p_size) : 0;
    const uint64_t inflatable = chunks.m_dataBytes * kMostInflatedPerByte;
    most = most < inflatable ? most : inflatable;
    StoredBlocks blocks(p_stored, most);
    bool_t full = most == 0 || !startStoredFile(p_data, p_size, chunks, most, p_stored) || !blocks.open();
    size_t headerLeft = kZlibHeaderBytes;
    int status = Z_OK;
    uint64_t fed = 0;
    for (size_t position = chunks.m_firstData; position < chunks.m_end && status == Z_OK;) {
        const unsigned char* chunk = p_data + position;
        const size_t length = readBigEndian32(chunk);
        position += kFrameBytesOfPngChunk + length;
        if (!isPngChunkOfType(chunk, "IDAT") || length == 0) {
            continue;
        }
        const size_t skipped = length < headerLeft ? length : headerLeft;
        headerLeft -= skipped;
        stream.next_in = const_cast<Bytef*>(chunk + 8 + skipped);
        stream.avail_in = uInt(length - skipped);
        fed += length - skipped;
        if (!full) {
            status = inflateStoring(stream, blocks, full);
        }
        if (full && status == Z_OK) {
            status = inflateDropping(stream);
        }
    }
    const uint64_t used = fed - stream.avail_in;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        p_stored.clear();
        return PngImageDataEnum::UNENDED;
    }
    // stb_image may refuse a stream that ends within two bytes of its data
    // (it wants 16 bits at hand for every code): such a file goes to it as
    // it is, as does one whose output did not fit.
    const bool_t trailed = used + kAdlerBytes <= chunks.m_dataBytes - kZlibHeaderBytes;
    if (full || !trailed || !finishStoredFile(p_data, p_size, chunks, blocks, p_stored)) {
        p_stored.clear();
        return PngImageDataEnum::ENDS;
    }
    return PngImageDataEnum::STORED;
}

}  // namespace vek
