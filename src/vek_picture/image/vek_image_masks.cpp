// Masks of one byte a pixel: a colour painted where a mask is set, and an
// alpha channel made from an AND mask.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_image_rows.h"

#include <algorithm>
#include <cstdint>

namespace vek {

namespace {

// The part of one axis inside both images: the starts move past negative
// positions and the length shrinks to what both images hold.
void clipMaskAxis(int64_t& p_dstStart, int64_t& p_maskStart, int64_t& p_length, int64_t p_dstSize, int64_t p_maskSize)
{
    // Both starts move by the same amount so that they still point at matching pixels. With starts
    // -3 and 2, length 10 and sizes 20 and 8, the skip is 3, the starts become 0 and 5, and the
    // length drops to 7 and then to the 3 pixels the mask has left.
    const int64_t skip = std::max<int64_t>(0, std::max(-p_dstStart, -p_maskStart));
    p_dstStart += skip;
    p_maskStart += skip;
    p_length -= skip;
    p_length = std::min(p_length, std::min(p_dstSize - p_dstStart, p_maskSize - p_maskStart));
    // A start beyond the end of either image gives a negative length, which the caller's cast to
    // unsigned would turn into a huge one.
    if (p_length < 0) {
        p_length = 0;
    }
}

// Puts the most significant byte in first, so bytes 34 12 read as 0x1234 in little-endian order
// and as 0x3412 otherwise. writeMaskedWord undoes this when given the same size and order.
uint32_t readMaskedWord(const uint8_t* p_pixel, uint32_t p_bytes, bool_t p_littleEndian)
{
    uint32_t word = 0;
    for (uint32_t index = 0; index < p_bytes; ++index) {
        word = (word << 8) | p_pixel[p_littleEndian ? p_bytes - 1 - index : index];
    }
    return word;
}

// Takes the word from its low byte upwards: for two bytes, 0x1234 stores 34 at index 0 in
// little-endian order and at index 1 otherwise. Bits above the given bytes are dropped.
void writeMaskedWord(uint8_t* p_pixel, uint32_t p_bytes, bool_t p_littleEndian, uint32_t p_word)
{
    for (uint32_t index = 0; index < p_bytes; ++index) {
        p_pixel[p_littleEndian ? index : p_bytes - 1 - index] = static_cast<uint8_t>(p_word >> (8 * index));
    }
}

}  // namespace

// Components are clamped to 0..1; the painted area is clipped to both
// images.
bool_t Image::drawMask(const Vector2<int>& p_position, const IImage* p_maskImage, const Rect<int>& p_rect,
                       const ColorRGBA<float>& p_color)
{
    if (p_maskImage == nullptr) {
        VEK_LOG_WARN("Cannot draw mask: NULL maskImage");
        return 0;
    }
    PixelFormatDescriptor mask = {};
    if (!vek_getPixelFormatDescriptor(p_maskImage->getFormat(), mask)) {
        VEK_LOG_WARN("Cannot draw mask: mask image format has invalid descriptor");
        return 0;
    }
    if (mask.m_bitsPerPixel != 8) {
        VEK_LOG_WARN("Cannot draw mask: unsupported bpp:%u", mask.m_bitsPerPixel);
        return 0;
    }
    PixelFormatDescriptor dst = {};
    if (!vek_getPixelFormatDescriptor(m_format, dst)) {
        VEK_LOG_WARN("Cannot draw mask: dest image format has invalid descriptor");
        return 0;
    }
    if (dst.m_bitsPerPixel != 32) {
        VEK_LOG_WARN("Cannot draw mask: unsupported bpp:%u", dst.m_bitsPerPixel);
        return 0;
    }
    if (dst.m_colorModel != VEK_PIXEL_COLOR_MODEL_RGB) {
        VEK_LOG_WARN("Cannot draw mask: destination is not an RGB image");
        return 0;
    }
    const float components[4] = {p_color.r, p_color.g, p_color.b, p_color.a};
    uint32_t value = 0;
    // The colour is packed into a pixel value once, before the loop, as each painted pixel gets
    // the same value. Slots the format lacks add nothing.
    for (uint32_t slot = 0; slot < 4; ++slot) {
        if (dst.m_bits[slot] == 0) {
            continue;
        }
        // The comparison with zero comes first and is false for a NaN, which therefore becomes 0
        // instead of reaching the integer cast.
        const float component = components[slot] > 0.0f ? (components[slot] < 1.0f ? components[slot] : 1.0f) : 0.0f;
        // Scaling to 16 bits and dropping the low bits fits the slot's width: 1.0 gives 255 in 8
        // bits and 31 in 5 bits, while 0.5 gives 32767 and then 127 in 8 bits.
        const uint32_t scaled = static_cast<uint32_t>(component * 65535.0f) >> (16 - dst.m_bits[slot]);
        value |= scaled << dst.m_shifts[slot];
    }
    const uint32_t maskWidth = p_maskImage->getWidth();
    const uint32_t maskHeight = p_maskImage->getHeight();
    // A negative width turns into a very large unsigned number, so the mask's full width is taken;
    // the height works the same way.
    int64_t width = static_cast<uint32_t>(p_rect.width) < maskWidth ? static_cast<uint32_t>(p_rect.width) : maskWidth;
    int64_t height =
        static_cast<uint32_t>(p_rect.height) < maskHeight ? static_cast<uint32_t>(p_rect.height) : maskHeight;
    // The rectangle places the painted area in this image and gives its size, while the position
    // is where reading starts inside the mask.
    int64_t dstX = p_rect.x;
    int64_t dstY = p_rect.y;
    int64_t maskX = p_position.x;
    int64_t maskY = p_position.y;
    // Clipping has to come before the offsets are computed: a negative start would wrap round when
    // converted to unsigned.
    clipMaskAxis(dstX, maskX, width, m_width, maskWidth);
    clipMaskAxis(dstY, maskY, height, m_height, maskHeight);
    uint32_t columns = static_cast<uint32_t>(width);
    uint32_t rows = static_cast<uint32_t>(height);
    if (columns == 0 || rows == 0) {
        return 1;
    }
    const uint64_t maskPitch = p_maskImage->getPitch();
    // A destination pixel is 4 bytes, so column 3 of row 2 with a pitch of 64 starts at 2 * 64 + 3
    // * 4 = 140. The mask has one byte a pixel and needs no factor.
    const uint64_t dstOffset = uint64_t(dstY) * m_pitch + uint64_t(dstX) * 4;
    const uint64_t maskOffset = uint64_t(maskY) * maskPitch + uint64_t(maskX);
    // The offsets are passed along because the rows start inside the data and not at its
    // beginning. If nothing is left, the loops below do not run.
    vek_limitRowsToData(dstOffset, m_pitch, m_data.m_size, 32, columns, rows);
    vek_limitRowsToData(maskOffset, maskPitch, p_maskImage->getDataSize(), 8, columns, rows);
    uint8_t* dstRow = m_data.m_data + dstOffset;
    const uint8_t* maskRow = static_cast<const uint8_t*>(p_maskImage->getData()) + maskOffset;
    for (uint32_t row = 0; row < rows; ++row, dstRow += m_pitch, maskRow += maskPitch) {
        for (uint32_t column = 0; column < columns; ++column) {
            // The mask is a plain switch: a value of 1 paints as fully as 255, and the colour's
            // alpha is stored, not blended.
            if (maskRow[column] != 0) {
                writeMaskedWord(dstRow + size_t(column) * 4, 4, 0, value);
            }
        }
    }
    return 1;
}

// The new alpha is capped at the alpha slot's largest value (0 without an
// alpha slot); formats without channel fields are left as they are.
bool_t Image::simulateANDMask(const IImage* p_srcImage)
{
    if (p_srcImage == nullptr) {
        VEK_LOG_WARN("srcImage is NULL");
        return 0;
    }
    PixelFormatDescriptor src = {};
    if (!vek_getPixelFormatDescriptor(p_srcImage->getFormat(), src)) {
        VEK_LOG_WARN("Src image format has invalid descriptor");
        return 0;
    }
    PixelFormatDescriptor dst = {};
    if (!vek_getPixelFormatDescriptor(m_format, dst)) {
        VEK_LOG_WARN("Dst image format has invalid descriptor");
        return 0;
    }
    // A source that is not one byte a pixel changes nothing and counts as success, whereas an
    // unsupported destination size is a failure.
    if (src.m_bitsPerPixel != 8) {
        return 1;
    }
    const uint32_t bpp = dst.m_bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 32) {
        VEK_LOG_WARN("Unsupported dst bits per pixel:%d", static_cast<int>(bpp));
        return 0;
    }
    if ((dst.m_channelType != VEK_PIXEL_CHANNEL_TYPE_BIT &&
         dst.m_channelType != VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER) ||
        dst.m_colorModel == VEK_PIXEL_COLOR_MODEL_YUV) {
        return 1;
    }
    uint32_t columns = m_width < p_srcImage->getWidth() ? m_width : p_srcImage->getWidth();
    uint32_t rows = m_height < p_srcImage->getHeight() ? m_height : p_srcImage->getHeight();
    const uint32_t srcPitch = p_srcImage->getPitch();
    vek_limitRowsToData(0, m_pitch, m_data.m_size, bpp, columns, rows);
    vek_limitRowsToData(0, srcPitch, p_srcImage->getDataSize(), 8, columns, rows);
    if (columns == 0 || rows == 0) {
        return 1;
    }
    const uint32_t bytes = bpp / 8;
    const bool_t littleEndian = dst.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    // An 8-bit slot gives 255 and a 1-bit slot gives 1. The shift is done in 64 bits because
    // shifting a 32-bit one by 32 would be undefined.
    const uint32_t alphaMax = dst.m_bits[3] == 0 ? 0 : static_cast<uint32_t>((uint64_t(1) << dst.m_bits[3]) - 1);
    uint8_t* dstRow = m_data.m_data;
    const uint8_t* maskRow = static_cast<const uint8_t*>(p_srcImage->getData());
    for (uint32_t row = 0; row < rows; ++row, dstRow += m_pitch, maskRow += srcPitch) {
        for (uint32_t column = 0; column < columns; ++column) {
            uint8_t* pixel = dstRow + size_t(column) * bytes;
            const uint32_t word = readMaskedWord(pixel, bytes, littleEndian);
            uint32_t channels[4];
            for (uint32_t slot = 0; slot < 4; ++slot) {
                channels[slot] = (word & dst.m_masks[slot]) >> dst.m_shifts[slot];
            }
            // Pixels that already have some alpha keep it, so only those with zero alpha take a
            // value from the mask.
            if (channels[3] == 0) {
                const uint32_t sum = channels[0] + channels[1] + channels[2];
                // A zero mask byte makes the pixel fully opaque. Otherwise alpha is the mean of
                // the three colour channels, but at least 1: channels 10, 20 and 33 give 21, and
                // black gives 1.
                const uint32_t alpha = maskRow[column] == 0 ? alphaMax : (sum < 3 ? 1 : sum / 3);
                channels[3] = alpha < alphaMax ? alpha : alphaMax;
            }
            // The word is put together from the four slots alone, so bits outside their masks are
            // written back as 0.
            uint32_t rebuilt = 0;
            for (uint32_t slot = 0; slot < 4; ++slot) {
                rebuilt |= channels[slot] << dst.m_shifts[slot];
            }
            writeMaskedWord(pixel, bytes, littleEndian, rebuilt);
        }
    }
    return 1;
}

}  // namespace vek
