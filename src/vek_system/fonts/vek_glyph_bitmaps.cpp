/*
 * Checks glyph keys and copies rendered bitmaps into images with an empty margin. A key is meant
 * to be tested for emptiness and sanitized before its code is looked up. The conversion first
 * validates sizes, then creates the image, clears it and fills it row by row. Once the image
 * exists, a failed check releases it, so the caller receives either a complete image or null.
 */
#include "vek_system/fonts/vek_glyph_bitmaps.h"

#include "vek_common/picture/vek_i_image.h"

#include <cstdlib>
#include <cstring>

namespace vek {

bool_t vek_isGlyphKeyEmpty(uint32_t p_key)
{
    uint32_t code = p_key & VEK_GLYPH_KEY_CODE_MASK;
    return code == 0xFE0E || code == 0xFE0F || code == 0x200C || code == 0x200D ||
           (code >= 0xE0100 && code <= 0xE01EF);
}

uint32_t vek_sanitizeGlyphKey(uint32_t p_key)
{
    uint32_t code = p_key & VEK_GLYPH_KEY_CODE_MASK;
    // The mask keeps 21 bits, so a code can reach 0x1FFFFF and the upper bound needs its own test.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || (p_key & VEK_GLYPH_KEY_INVALID_BITS) != 0) {
        return 0xFFFD;
    }
    return p_key;
}

IImage* vek_convertBitmapToImage(const unsigned char* p_buffer, uint32_t p_width, uint32_t p_rows, int32_t p_pitch,
                                 GlyphBitmapModeEnum p_mode, uint32_t p_margin)
{
    // The margin limit keeps the subtraction below from wrapping: 65535 - 2 * 32767 is 1.
    if (p_buffer == nullptr || p_width == 0 || p_rows == 0 || p_margin > 32767) {
        return nullptr;
    }
    uint32_t largest = p_width > p_rows ? p_width : p_rows;
    if (largest > 65535 - 2 * p_margin) {
        return nullptr;
    }
    // Mono rows pack eight pixels per byte, rounded up: 10 pixels need 2 bytes.
    size_t rowBytes = p_mode == VEK_GLYPH_BITMAP_MODE_COLOR  ? size_t(p_width) * 4
                      : p_mode == VEK_GLYPH_BITMAP_MODE_MONO ? (size_t(p_width) + 7) / 8
                                                             : size_t(p_width);
    // Each padded side is at most 65535 here, so the 32-bit sums cannot wrap, and the product is
    // taken in 64 bits. A colour image of 8192 x 8192 is exactly at the limit and still allowed.
    uint64_t imageBytes = uint64_t(p_width + 2 * p_margin) * uint64_t(p_rows + 2 * p_margin) *
                          (p_mode == VEK_GLYPH_BITMAP_MODE_COLOR ? 4 : 1);
    if (imageBytes > VEK_GLYPH_IMAGE_MAX_BYTES) {
        return nullptr;
    }
    // Widened before taking the absolute value, because the most negative int32 has no positive
    // counterpart.
    size_t pitch = static_cast<size_t>(std::llabs(static_cast<long long>(p_pitch)));
    if (pitch < rowBytes) {
        return nullptr;
    }
    IImage* image = vek_createObject<IImage>();
    if (image == nullptr) {
        return nullptr;
    }
    uint32_t width = p_width + 2 * p_margin;
    uint32_t height = p_rows + 2 * p_margin;
    image->init(width, height, 0,
                p_mode == VEK_GLYPH_BITMAP_MODE_COLOR ? VEK_PIXEL_FORMAT_RGBA_32 : VEK_PIXEL_FORMAT_LUMINANCE_8,
                VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    unsigned char* pixels = static_cast<unsigned char*>(const_cast<void*>(image->getData()));
    size_t dstPitch = image->getPitch();
    // The outcome of init is judged by what the image reports; these checks keep the writes below
    // inside its buffer.
    if (pixels == nullptr || image->getWidth() != width || image->getHeight() != height ||
        dstPitch < size_t(width) * (p_mode == VEK_GLYPH_BITMAP_MODE_COLOR ? 4 : 1) ||
        image->getDataSize() < dstPitch * height) {
        image->release();
        return nullptr;
    }
    std::memset(pixels, 0, dstPitch * height);
    for (uint32_t row = 0; row < p_rows; ++row) {
        // A negative pitch: the buffer starts at the bottom row.
        const unsigned char* src = p_pitch >= 0 ? p_buffer + size_t(row) * pitch
                                                : p_buffer + size_t(p_rows - 1 - row) * pitch;
        unsigned char* dst = pixels + size_t(p_margin + row) * dstPitch;
        if (p_mode == VEK_GLYPH_BITMAP_MODE_COLOR) {
            dst += size_t(p_margin) * 4;
            for (uint32_t x = 0; x < p_width; ++x, src += 4, dst += 4) {
                // Fully transparent pixels keep the zeros from memset, whatever colour the source
                // holds.
                if (src[3] != 0) {
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                    dst[3] = src[3];
                }
            }
        } else if (p_mode == VEK_GLYPH_BITMAP_MODE_MONO) {
            dst += p_margin;
            for (uint32_t x = 0; x < p_width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
                dst[x] = (src[x / 8] & (0x80u >> (x % 8))) != 0 ? 255 : 0;
            }
        } else {
            std::memcpy(dst + p_margin, src, p_width);
        }
    }
    return image;
}

}  // namespace vek
