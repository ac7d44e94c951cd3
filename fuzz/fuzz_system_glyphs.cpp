// Glyph keys and bitmap copies from arbitrary bytes. The first four bytes
// are a glyph key, which must sanitize to a valid, stable key; the rest
// describe a bitmap (mode, width, rows, margin, row padding, direction)
// followed by its pixels in an exactly sized heap buffer. A copied image
// must hold the pixels inside a zero margin, without any read outside.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/fonts/vek_glyph_bitmaps.h"

namespace {

using vek_fuzz::check;

using vek_fuzz::QuietPicture;

void checkKey(uint32_t p_key)
{
    uint32_t key = vek::vek_sanitizeGlyphKey(p_key);
    uint32_t code = key & VEK_GLYPH_KEY_CODE_MASK;
    check((key & VEK_GLYPH_KEY_INVALID_BITS) == 0);
    check(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF));
    check(vek::vek_sanitizeGlyphKey(key) == key);
    check(key == p_key || key == 0xFFFD);
}

// Byte p_x of row p_y of the bitmap as the image must show it.
void checkImage(const vek::IImage* p_image, const std::vector<uint8_t>& p_buffer, uint32_t p_width, uint32_t p_rows,
                size_t p_pitch, bool p_bottomUp, vek::GlyphBitmapModeEnum p_mode, uint32_t p_margin)
{
    uint32_t bytesPerPixel = p_mode == vek::VEK_GLYPH_BITMAP_MODE_COLOR ? 4 : 1;
    check(p_image->getWidth() == p_width + 2 * p_margin && p_image->getHeight() == p_rows + 2 * p_margin);
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        const uint8_t* row = data + size_t(y) * p_image->getPitch();
        for (uint32_t x = 0; x < p_image->getWidth(); ++x) {
            const uint8_t* pixel = row + size_t(x) * bytesPerPixel;
            if (y < p_margin || y >= p_rows + p_margin || x < p_margin || x >= p_width + p_margin) {
                for (uint32_t b = 0; b < bytesPerPixel; ++b) {
                    check(pixel[b] == 0);
                }
                continue;
            }
            uint32_t sy = y - p_margin;
            uint32_t sx = x - p_margin;
            const uint8_t* src = p_buffer.data() + size_t(p_bottomUp ? p_rows - 1 - sy : sy) * p_pitch;
            if (p_mode == vek::VEK_GLYPH_BITMAP_MODE_GRAY) {
                check(pixel[0] == src[sx]);
            } else if (p_mode == vek::VEK_GLYPH_BITMAP_MODE_MONO) {
                check(pixel[0] == (((src[sx / 8] >> (7 - sx % 8)) & 1) != 0 ? 255 : 0));
            } else {
                const uint8_t* bgra = src + size_t(sx) * 4;
                bool clear = bgra[3] == 0;
                check(pixel[0] == (clear ? 0 : bgra[2]) && pixel[1] == (clear ? 0 : bgra[1]) &&
                      pixel[2] == (clear ? 0 : bgra[0]) && pixel[3] == bgra[3]);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    if (p_size < 4) {
        return 0;
    }
    uint32_t key;
    std::memcpy(&key, p_data, 4);
    checkKey(key);
    if (p_size < 12) {
        return 0;
    }
    vek::GlyphBitmapModeEnum mode = static_cast<vek::GlyphBitmapModeEnum>(p_data[4] % 3);
    uint32_t width = p_data[5] | uint32_t(p_data[6] & 0x01) << 8;
    uint32_t rows = p_data[7] | uint32_t(p_data[8] & 0x01) << 8;
    // Mostly small margins, sometimes ones that must be refused.
    uint32_t margin = p_data[9] < 250 ? p_data[9] % 8 : 32763u + p_data[9] - 250u;
    uint32_t padding = p_data[10] % 8;
    bool bottomUp = (p_data[11] & 1) != 0;
    size_t rowBytes = mode == vek::VEK_GLYPH_BITMAP_MODE_COLOR  ? size_t(width) * 4
                      : mode == vek::VEK_GLYPH_BITMAP_MODE_MONO ? (size_t(width) + 7) / 8
                                                                : size_t(width);
    // A short pitch (padding 7) must be refused.
    size_t pitch = padding == 7 ? (rowBytes > 0 ? rowBytes - 1 : 0) : rowBytes + padding;
    std::vector<uint8_t> buffer(pitch * rows);
    size_t available = p_size - 12;
    if (!buffer.empty() && available != 0) {
        std::memcpy(buffer.data(), p_data + 12, available < buffer.size() ? available : buffer.size());
    }
    int32_t signedPitch = bottomUp ? -static_cast<int32_t>(pitch) : static_cast<int32_t>(pitch);
    vek::IImage* image =
        vek::vek_convertBitmapToImage(buffer.empty() ? nullptr : buffer.data(), width, rows, signedPitch, mode, margin);
    uint32_t largest = width > rows ? width : rows;
    uint64_t imageBytes = uint64_t(width + 2 * margin) * (rows + 2 * margin) *
                          (mode == vek::VEK_GLYPH_BITMAP_MODE_COLOR ? 4 : 1);
    bool refused = buffer.empty() || width == 0 || rows == 0 || margin > 32767 || largest + 2 * margin > 65535 ||
                   imageBytes > VEK_GLYPH_IMAGE_MAX_BYTES || pitch < rowBytes;
    check((image == nullptr) == refused);
    if (image != nullptr) {
        checkImage(image, buffer, width, rows, pitch, bottomUp, mode, margin);
        image->release();
    }
    return 0;
}
