// Replacing one channel of every pixel by the samples of an image of one
// sample a pixel.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_channel_positions.h"
#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace vek {

namespace {

// Accepts a destination pixel that has room for whole samples: one to four of 8 bits, or two to
// four of 16 or 32 bits. A 16-bit sample fits a 48-bit pixel but not a 24-bit one. The caller has
// already ruled out other sample sizes, so the default case stands for 32.
bool_t isAcceptedDestination(uint32_t p_sampleBits, uint32_t p_bitsPerPixel)
{
    switch (p_sampleBits) {
        case 8:
            return p_bitsPerPixel == 8 || p_bitsPerPixel == 16 || p_bitsPerPixel == 24 || p_bitsPerPixel == 32;
        case 16:
            return p_bitsPerPixel == 32 || p_bitsPerPixel == 48 || p_bitsPerPixel == 64;
        default:
            return p_bitsPerPixel == 64 || p_bitsPerPixel == 96 || p_bitsPerPixel == 128;
    }
}

}  // namespace

bool_t Image::setChannel(const IImage* p_srcImage, uint32_t p_channel)
{
    if (p_srcImage == nullptr) {
        VEK_LOG_WARN("srcImage is NULL");
        return 0;
    }
    PixelFormatDescriptor src = {};
    if (!vek_getPixelFormatDescriptor(p_srcImage->getFormat(), src)) {
        VEK_LOG_WARN("Unable to set channel: src image format has invalid descriptor");
        return 0;
    }
    PixelFormatDescriptor dst = {};
    if (!vek_getPixelFormatDescriptor(m_format, dst)) {
        VEK_LOG_WARN("Unable to set channel: dst image format has invalid descriptor");
        return 0;
    }
    const uint32_t sampleBits = src.m_bitsPerPixel;
    // Returns 1 with the pixels untouched, as do formats without channel access below; 0 is kept
    // for cases that log a warning.
    if (sampleBits != 8 && sampleBits != 16 && sampleBits != 32) {
        return 1;
    }
    if (!isAcceptedDestination(sampleBits, dst.m_bitsPerPixel)) {
        VEK_LOG_WARN("Unsupported dst bits per pixel:%d", static_cast<int>(dst.m_bitsPerPixel));
        return 0;
    }
    ChannelAccess access;
    if (!vek_getChannelAccess(dst, sampleBits, access)) {
        return 1;
    }
    uint32_t columns = m_width < p_srcImage->getWidth() ? m_width : p_srcImage->getWidth();
    uint32_t rows = m_height < p_srcImage->getHeight() ? m_height : p_srcImage->getHeight();
    // Tested before the channel index, so an image without rows succeeds whatever the channel.
    if (rows == 0) {
        return 1;
    }
    if (p_channel >= access.m_channels) {
        VEK_LOG_WARN("Unsupported channel index:%d", static_cast<int>(p_channel));
        return 0;
    }
    const uint32_t srcPitch = p_srcImage->getPitch();
    // The second call narrows what the first one left, so the area fits both buffers. With 100
    // bytes, a pitch of 40 and rows of ten 32-bit pixels, (100 - 40) / 40 + 1 leaves 2 rows.
    vek_limitRowsToData(0, m_pitch, m_data.m_size, dst.m_bitsPerPixel, columns, rows);
    vek_limitRowsToData(0, srcPitch, p_srcImage->getDataSize(), sampleBits, columns, rows);
    if (columns == 0 || rows == 0) {
        return 1;
    }
    const uint8_t* srcRow = static_cast<const uint8_t*>(p_srcImage->getData());
    uint8_t* dstRow = m_data.m_data;
    const uint32_t pixelBytes = dst.m_bitsPerPixel / 8;
    const uint32_t sampleBytes = sampleBits / 8;
    const bool_t littleEndian = dst.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    const uint32_t shift = dst.m_shifts[p_channel];
    // Collects the bits of the other channels. Bits that belong to no channel are missing from it
    // and become 0 when a packed pixel is written back.
    uint64_t keep = 0;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        if (slot != p_channel) {
            keep |= dst.m_masks[slot];
        }
    }
    const uint32_t offset = access.m_positions[p_channel] * sampleBytes;
    for (uint32_t row = 0; row < rows; ++row, srcRow += srcPitch, dstRow += m_pitch) {
        for (uint32_t column = 0; column < columns; ++column) {
            uint8_t* pixel = dstRow + size_t(column) * pixelBytes;
            // Separate samples are copied byte for byte without conversion, and memcpy spares them
            // any alignment need.
            if (!access.m_packed) {
                std::memcpy(pixel + offset, srcRow + size_t(column) * sampleBytes, sampleBytes);
                continue;
            }
            // Assembles the pixel in its own byte order: little-endian bytes 11 22 33 44 become
            // 0x44332211.
            uint64_t word = 0;
            for (uint32_t index = 0; index < pixelBytes; ++index) {
                word = (word << 8) | pixel[littleEndian ? pixelBytes - 1 - index : index];
            }
            // The source byte is shifted into place, not rescaled. With 0x44332211, a keep of
            // 0x00FFFFFF, a shift of 24 and a sample of 0x80, the word becomes 0x80332211.
            word = (word & keep) | (uint64_t(srcRow[column]) << shift);
            for (uint32_t index = 0; index < pixelBytes; ++index) {
                pixel[littleEndian ? index : pixelBytes - 1 - index] = static_cast<uint8_t>(word >> (8 * index));
            }
        }
    }
    return 1;
}

}  // namespace vek
