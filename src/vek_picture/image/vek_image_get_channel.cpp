// Copying one channel of every pixel into an image of one sample a pixel.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_channel_positions.h"
#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace vek {

namespace {

// Copies one channel out of each pixel of an image into a destination whose whole pixel is a
// single sample. Image::getChannel works out how the channel lies in the source pixel from both
// format descriptors, cuts the area down to what both images and their data hold, then copies
// sample by sample. Packed pixels are assembled into a word, masked and shifted, while other
// pixels have the sample's bytes copied directly. The pixel widths accepted here depend on the
// sample size, so that check has to come after the destination's size is known to be 8, 16 or 32
// bits.
bool_t isAcceptedWidth(uint32_t p_sampleBits, uint32_t p_bitsPerPixel)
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

bool_t Image::getChannel(IImage* p_dstImage, uint32_t p_channel) const
{
    if (p_dstImage == nullptr) {
        VEK_LOG_WARN("dstImage is NULL");
        return 0;
    }
    PixelFormatDescriptor src = {};
    if (!vek_getPixelFormatDescriptor(m_format, src)) {
        VEK_LOG_WARN("Unable to get channel: src image format has invalid descriptor");
        return 0;
    }
    PixelFormatDescriptor dst = {};
    if (!vek_getPixelFormatDescriptor(p_dstImage->getFormat(), dst)) {
        VEK_LOG_WARN("Unable to get channel: dst image format has invalid descriptor");
        return 0;
    }
    const uint32_t sampleBits = dst.m_bitsPerPixel;
    // Other destination sizes leave the destination untouched and still count as success, unlike
    // an unaccepted source width, which fails.
    if (sampleBits != 8 && sampleBits != 16 && sampleBits != 32) {
        return 1;
    }
    if (!isAcceptedWidth(sampleBits, src.m_bitsPerPixel)) {
        VEK_LOG_WARN("Unsupported src bits per pixel:%d", static_cast<int>(src.m_bitsPerPixel));
        return 0;
    }
    ChannelAccess access;
    if (!vek_getChannelAccess(src, sampleBits, access)) {
        return 1;
    }
    uint32_t columns = m_width < p_dstImage->getWidth() ? m_width : p_dstImage->getWidth();
    uint32_t rows = m_height < p_dstImage->getHeight() ? m_height : p_dstImage->getHeight();
    // An image without rows succeeds even when the channel index is out of range, because this
    // test comes before the index is looked at.
    if (rows == 0) {
        return 1;
    }
    // The index is used below on the masks, shifts and positions, so it must be below the channel
    // count first.
    if (p_channel >= access.m_channels) {
        VEK_LOG_WARN("Unsupported channel index:%d", static_cast<int>(p_channel));
        return 0;
    }
    const uint32_t dstPitch = p_dstImage->getPitch();
    // The second call starts from the columns and rows the first one left, so the loop keeps to
    // the data of both images.
    vek_limitRowsToData(0, m_pitch, m_data.m_size, src.m_bitsPerPixel, columns, rows);
    vek_limitRowsToData(0, dstPitch, p_dstImage->getDataSize(), sampleBits, columns, rows);
    if (columns == 0 || rows == 0) {
        return 1;
    }
    const uint8_t* srcRow = m_data.m_data;
    uint8_t* dstRow = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dstImage->getData()));
    const uint32_t pixelBytes = src.m_bitsPerPixel / 8;
    const uint32_t sampleBytes = sampleBits / 8;
    const bool_t littleEndian = src.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    const uint32_t mask = src.m_masks[p_channel];
    const uint32_t shift = src.m_shifts[p_channel];
    // Positions count samples, not bytes: position 2 with 16-bit samples starts at byte 4.
    const uint32_t offset = access.m_positions[p_channel] * sampleBytes;
    for (uint32_t row = 0; row < rows; ++row, srcRow += m_pitch, dstRow += dstPitch) {
        for (uint32_t column = 0; column < columns; ++column) {
            const uint8_t* pixel = srcRow + size_t(column) * pixelBytes;
            if (access.m_packed) {
                uint32_t word = 0;
                for (uint32_t index = 0; index < pixelBytes; ++index) {
                    // The most significant byte is taken first: little-endian bytes 34 12 are read
                    // from the end and give 0x1234.
                    const uint32_t at = littleEndian ? pixelBytes - 1 - index : index;
                    word = (word << 8) | pixel[at];
                }
                // The field is stored unscaled: mask 0x07E0 with shift 5 turns 0xFFFF into 63, not
                // 255.
                dstRow[column] = static_cast<uint8_t>((word & mask) >> shift);
            } else {
                std::memcpy(dstRow + size_t(column) * sampleBytes, pixel + offset, sampleBytes);
            }
        }
    }
    return 1;
}

}  // namespace vek
