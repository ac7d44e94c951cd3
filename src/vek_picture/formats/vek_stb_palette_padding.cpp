#include "vek_picture/formats/vek_stb_palette_padding.h"

#include "vek_picture/formats/vek_header_bytes.h"

#include <cstring>

#include <zlib.h>

namespace {

constexpr size_t kPngSignatureBytes = 8;
// Length, type and CRC around a chunk's data.
constexpr size_t kPngChunkFrame = 12;
constexpr size_t kPngWholePalette = 256 * 3;
constexpr unsigned char kPngIndexedColour = 3;

void appendZeros(vek::Array<unsigned char>& p_bytes, size_t p_count)
{
    static const unsigned char s_zeros[256] = {};
    while (p_count > 0) {
        const size_t count = p_count < sizeof(s_zeros) ? p_count : sizeof(s_zeros);
        p_bytes.pushBack(s_zeros, count);
        p_count -= count;
    }
}

bool_t isPngChunk(const unsigned char* p_chunk, const char* p_type)
{
    return std::memcmp(p_chunk + 4, p_type, 4) == 0;
}

}  // namespace

namespace vek {

PalettePaddingEnum padPngPalette(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_padded)
{
    // The IHDR chunk comes first; its colour type is byte 9 of its data.
    if (p_size < kPngSignatureBytes + kPngChunkFrame + 13 || !isPngChunk(p_data + kPngSignatureBytes, "IHDR") ||
        p_data[kPngSignatureBytes + 8 + 9] != kPngIndexedColour) {
        return PalettePaddingEnum::UNCHANGED;
    }
    // The chunks as stb_image reads them, up to IEND or to one that does not
    // fit: short palettes to grow, and the entries tRNS gives alpha.
    size_t palettes = 0;
    size_t entries = kPngWholePalette / 3;
    for (size_t position = kPngSignatureBytes; position + kPngChunkFrame <= p_size;) {
        const size_t length = readBigEndian32(p_data + position);
        if (length > p_size - position - kPngChunkFrame || isPngChunk(p_data + position, "IEND")) {
            break;
        }
        if (isPngChunk(p_data + position, "PLTE") && length > 0 && length % 3 == 0 && length <= kPngWholePalette) {
            palettes += length < kPngWholePalette ? 1 : 0;
            entries = length / 3;
        } else if (isPngChunk(p_data + position, "tRNS") && length > entries) {
            return PalettePaddingEnum::UNCHANGED;
        }
        position += kPngChunkFrame + length;
    }
    if (palettes == 0) {
        return PalettePaddingEnum::UNCHANGED;
    }
    p_padded.clear();
    size_t copied = 0;
    for (size_t position = kPngSignatureBytes; position + kPngChunkFrame <= p_size;) {
        const unsigned char* chunk = p_data + position;
        const size_t length = readBigEndian32(chunk);
        if (length > p_size - position - kPngChunkFrame || isPngChunk(chunk, "IEND")) {
            break;
        }
        if (isPngChunk(chunk, "PLTE") && length > 0 && length % 3 == 0 && length < kPngWholePalette) {
            p_padded.pushBack(p_data + copied, position - copied);
            unsigned char header[8];
            writeBigEndian32(header, uint32_t(kPngWholePalette));
            std::memcpy(header + 4, "PLTE", 4);
            p_padded.pushBack(header, sizeof(header));
            const size_t start = p_padded.m_size;
            p_padded.pushBack(chunk + 8, length);
            appendZeros(p_padded, kPngWholePalette - length);
            unsigned char crc[4];
            writeBigEndian32(crc, uint32_t(crc32(crc32(0, chunk + 4, 4), p_padded.m_data + start, uInt(kPngWholePalette))));
            p_padded.pushBack(crc, sizeof(crc));
            copied = position + kPngChunkFrame + length;
        }
        position += kPngChunkFrame + length;
    }
    p_padded.pushBack(p_data + copied, p_size - copied);
    return PalettePaddingEnum::PADDED;
}

PalettePaddingEnum padBmpPalette(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_padded)
{
    if (p_size < 18) {
        return PalettePaddingEnum::UNCHANGED;
    }
    const int64_t offset = int32_t(readLittleEndian32(p_data + 10));
    const uint32_t headerSize = readLittleEndian32(p_data + 14);
    uint32_t bits = 0;
    if (headerSize == 12 && p_size >= 26) {
        bits = readLittleEndian16(p_data + 24);
    } else if ((headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124) && p_size >= 34 &&
               readLittleEndian32(p_data + 30) == 0) {
        bits = readLittleEndian16(p_data + 28);
    }
    if ((bits != 1 && bits != 4 && bits != 8) || offset < 0) {
        return PalettePaddingEnum::UNCHANGED;
    }
    // stb_image counts the entries between the header and the pixel data
    // (for the 12-byte header from 12 bytes further on, so that it misses
    // four) and reads them from the end of the header. Zeros inserted
    // before the pixel data make it count and read every index.
    const int64_t headerEnd = 14 + int64_t(headerSize);
    const int64_t entryBytes = headerSize == 12 ? 3 : 4;
    if (offset < headerEnd + (headerSize == 12 ? entryBytes : 0)) {
        return PalettePaddingEnum::UNREADABLE;
    }
    const int64_t counted = offset - (headerSize == 12 ? 38 : headerEnd);
    const int64_t entries = counted / entryBytes;
    const int64_t needed = int64_t(1) << bits;
    // Without a whole entry stb_image refuses the longer headers itself.
    if (entries >= needed || offset > int64_t(p_size) || (headerSize != 12 && entries == 0)) {
        return PalettePaddingEnum::UNCHANGED;
    }
    const int64_t insertAt = offset;
    const int64_t added = entryBytes * needed - counted;
    if (offset + added > INT32_MAX) {
        return PalettePaddingEnum::UNCHANGED;
    }
    p_padded.clear();
    p_padded.pushBack(p_data, size_t(insertAt));
    appendZeros(p_padded, size_t(added));
    p_padded.pushBack(p_data + insertAt, p_size - size_t(insertAt));
    writeLittleEndian32(p_padded.m_data + 10, uint32_t(offset + added));
    return PalettePaddingEnum::PADDED;
}

}  // namespace vek
