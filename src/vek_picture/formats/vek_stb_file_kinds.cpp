#include "vek_picture/formats/vek_stb_file_kinds.h"

#include "vek_picture/formats/vek_header_bytes.h"
#include "vek_picture/formats/vek_stb_hdr_checks.h"
#include "vek_picture/formats/vek_stb_jpeg_checks.h"

#include <climits>
#include <cstring>

#include <stb/stb_image.h>

namespace {

using vek::StbFileKind;

bool_t startsWith(const unsigned char* p_data, size_t p_size, size_t p_offset, const char* p_text)
{
    const size_t length = std::strlen(p_text);
    return p_size >= p_offset + length && std::memcmp(p_data + p_offset, p_text, length) == 0;
}

// Rows of whole bytes, their padding to 4 bytes left out (stb_image reads
// no padding after the last row).
uint64_t bmpLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    if (p_size < 18) {
        return 0;
    }
    const uint32_t headerSize = vek::readLittleEndian32(p_data + 14);
    uint64_t width = 0;
    uint64_t height = 0;
    uint32_t bits = 0;
    if (headerSize == 12 && p_size >= 26) {
        width = vek::readLittleEndian16(p_data + 18);
        height = vek::readLittleEndian16(p_data + 20);
        bits = vek::readLittleEndian16(p_data + 24);
    } else if ((headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124) && p_size >= 30) {
        width = vek::readLittleEndian32(p_data + 18);
        // Negative heights are stored top-down.
        const int64_t signedHeight = int32_t(vek::readLittleEndian32(p_data + 22));
        height = uint64_t(signedHeight < 0 ? -signedHeight : signedHeight);
        bits = vek::readLittleEndian16(p_data + 28);
    } else {
        return 0;
    }
    if (width > vek::kStbMostSide || height > vek::kStbMostSide) {
        return 0;
    }
    return 14 + uint64_t(headerSize) + height * vek::divideRoundingUp(width * bits, 8);
}

// Raw pixels, or runs of up to 128 pixels of one value behind a count byte.
uint64_t tgaLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    if (p_size < 18) {
        return 0;
    }
    const bool_t runLengths = p_data[2] >= 8;
    const uint64_t pixels = uint64_t(vek::readLittleEndian16(p_data + 12)) * vek::readLittleEndian16(p_data + 14);
    // A colour index, or the pixel itself.
    const uint64_t pixelBytes = vek::divideRoundingUp(p_data[16], 8);
    return 18 + (runLengths ? vek::divideRoundingUp(pixels, 128) * (1 + pixelBytes) : pixels * pixelBytes);
}

// One plane a channel, of which stb_image reads up to four: raw samples,
// or runs of up to 128 samples in two bytes.
uint64_t psdLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    constexpr size_t kHeaderBytes = 26;
    if (p_size < kHeaderBytes) {
        return 0;
    }
    const uint32_t channelsInFile = vek::readBigEndian16(p_data + 12);
    const uint64_t channels = channelsInFile == 0 ? 1 : (channelsInFile > 4 ? 4 : channelsInFile);
    const uint64_t height = vek::readBigEndian32(p_data + 14);
    const uint64_t width = vek::readBigEndian32(p_data + 18);
    if (width > vek::kStbMostSide || height > vek::kStbMostSide) {
        return 0;
    }
    const uint64_t pixels = width * height;
    const uint64_t sampleBytes = vek::readBigEndian16(p_data + 22) == 16 ? 2 : 1;
    // The colour mode data, the image resources and the layers come before
    // the compression; lengths stb_image would not skip leave it unknown.
    uint64_t position = kHeaderBytes;
    for (int section = 0; section < 3 && position + 4 <= p_size; ++section) {
        const uint32_t length = vek::readBigEndian32(p_data + position);
        position = length > uint32_t(INT_MAX) ? uint64_t(p_size) : position + 4 + length;
    }
    const bool_t raw = position + 2 <= p_size && vek::readBigEndian16(p_data + position) == 0;
    return kHeaderBytes + channels * (raw ? pixels * sampleBytes : vek::divideRoundingUp(pixels, 128) * 2);
}

// Raw samples after the header.
uint64_t pnmLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (p_size > INT_MAX || !stbi_info_from_memory(p_data, int(p_size), &width, &height, &channels) || width < 0 ||
        height < 0 || uint64_t(width) > vek::kStbMostSide || uint64_t(height) > vek::kStbMostSide) {
        return 0;
    }
    const uint64_t sampleBytes = stbi_is_16_bit_from_memory(p_data, int(p_size)) ? 2 : 1;
    return uint64_t(width) * uint64_t(height) * uint64_t(channels) * sampleBytes;
}

constexpr size_t kPicPacketsStart = 104;
constexpr size_t kPicMostPackets = 10;
constexpr size_t kPicPacketBytes = 4;

// The values of a pixel that a packet holds, by its channel bits (red,
// green, blue, alpha).
unsigned picPacketValues(unsigned p_channels)
{
    unsigned values = 0;
    for (unsigned mask = 0x80; mask >= 0x10; mask >>= 1) {
        values += (p_channels & mask) != 0 ? 1 : 0;
    }
    return values;
}

// Every row holds each packet of the packet list: raw values, runs of up to
// 255 pixels, or runs of any length in one row (a count byte and the
// values).
uint64_t picLeastFileBytes(const unsigned char* p_data, size_t p_size)
{
    if (!vek::stbPicPacketsReadable(p_data, p_size)) {
        return 0;
    }
    const uint64_t width = vek::readBigEndian16(p_data + 92);
    const uint64_t height = vek::readBigEndian16(p_data + 94);
    uint64_t rowBytes = 0;
    size_t position = kPicPacketsStart;
    for (bool_t chained = 1; chained; position += kPicPacketBytes) {
        chained = p_data[position] != 0;
        const unsigned type = p_data[position + 2];
        const unsigned values = picPacketValues(p_data[position + 3]);
        rowBytes += type == 0 ? width * values
                              : (type == 1 ? vek::divideRoundingUp(width, 255) * (1 + values) : 1 + values);
    }
    return uint64_t(position) + height * rowBytes;
}

}  // namespace

namespace vek {

StbFileKind stbFileKindOf(const unsigned char* p_data, size_t p_size)
{
    if (startsWith(p_data, p_size, 0, "\x89PNG\r\n\x1a\n")) {
        return StbFileKind::PNG;
    }
    if (startsWith(p_data, p_size, 0, "BM")) {
        return StbFileKind::BMP;
    }
    if (startsWith(p_data, p_size, 0, "GIF87a") || startsWith(p_data, p_size, 0, "GIF89a")) {
        return StbFileKind::GIF;
    }
    if (startsWith(p_data, p_size, 0, "8BPS")) {
        return StbFileKind::PSD;
    }
    if (startsWith(p_data, p_size, 0, "\x53\x80\xF6\x34") && startsWith(p_data, p_size, 88, "PICT")) {
        return StbFileKind::PIC;
    }
    size_t fill = 0;
    while (fill < p_size && p_data[fill] == 0xFF) {
        ++fill;
    }
    if (fill > 0 && fill < p_size && p_data[fill] == 0xD8) {
        return StbFileKind::JPEG;
    }
    if (startsWith(p_data, p_size, 0, "P5") || startsWith(p_data, p_size, 0, "P6")) {
        return StbFileKind::PNM;
    }
    if (startsWith(p_data, p_size, 0, "#?RADIANCE\n") || startsWith(p_data, p_size, 0, "#?RGBE\n")) {
        return StbFileKind::HDR;
    }
    return StbFileKind::TGA;
}

const char* stbFileKindName(StbFileKind p_kind)
{
    static const char* const s_names[] = {"PNG", "BMP", "GIF", "PSD", "PIC", "JPEG", "PNM", "HDR", "TGA"};
    return s_names[uint32_t(p_kind)];
}

bool_t stbPicPacketsReadable(const unsigned char* p_data, size_t p_size)
{
    size_t position = kPicPacketsStart;
    for (size_t packet = 0; packet < kPicMostPackets; ++packet, position += kPicPacketBytes) {
        // stb_image wants a byte after each packet.
        if (position + kPicPacketBytes >= p_size || p_data[position + 1] != 8 ||
            picPacketValues(p_data[position + 3]) == 0) {
            return 0;
        }
        if (p_data[position] == 0) {
            return 1;
        }
    }
    return 0;
}

uint64_t stbLeastFileBytes(StbFileKind p_kind, const unsigned char* p_data, size_t p_size)
{
    switch (p_kind) {
        case StbFileKind::BMP:
            return bmpLeastFileBytes(p_data, p_size);
        case StbFileKind::TGA:
            return tgaLeastFileBytes(p_data, p_size);
        case StbFileKind::PSD:
            return psdLeastFileBytes(p_data, p_size);
        case StbFileKind::PNM:
            return pnmLeastFileBytes(p_data, p_size);
        case StbFileKind::PIC:
            return picLeastFileBytes(p_data, p_size);
        case StbFileKind::HDR:
            return hdrLeastFileBytes(p_data, p_size);
        case StbFileKind::JPEG:
            return vek::readJpegScans(p_data, p_size).m_leastBytes;
        case StbFileKind::PNG:
        case StbFileKind::GIF:
            break;
    }
    return 0;
}

}  // namespace vek
