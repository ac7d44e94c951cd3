// Glyph keys and the copy of a FreeType bitmap into an image with a margin.
#ifndef VEK_SYSTEM_FONTS_VEK_GLYPH_BITMAPS_H
#define VEK_SYSTEM_FONTS_VEK_GLYPH_BITMAPS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

// Bits of a glyph key.
#define VEK_GLYPH_KEY_CODE_MASK 0x1FFFFFu
#define VEK_GLYPH_KEY_TEXT_PRESENTATION 0x200000u
#define VEK_GLYPH_KEY_EMOJI_PRESENTATION 0x400000u
#define VEK_GLYPH_KEY_INVALID_BITS 0xFF800000u

// Largest glyph image made, in pixel bytes: a failed allocation of a larger
// one would end the process.
#define VEK_GLYPH_IMAGE_MAX_BYTES (uint64_t(1) << 28)

namespace vek {

class IImage;

enum GlyphBitmapModeEnum : uint32_t {
    VEK_GLYPH_BITMAP_MODE_MONO = 0,
    VEK_GLYPH_BITMAP_MODE_GRAY = 1,
    VEK_GLYPH_BITMAP_MODE_COLOR = 2,
};

// Presentation selectors, joiners and variation selectors: no glyph at all.
bool_t vek_isGlyphKeyEmpty(uint32_t p_key);

// Surrogates, codes above U+10FFFF and keys with bits 23 to 31 set become
// U+FFFD without flags; other keys stay.
uint32_t vek_sanitizeGlyphKey(uint32_t p_key);

// A new image (width + 2m) x (rows + 2m), zero but for the bitmap at (m, m):
// LUMINANCE_8 for gray and mono (set bits 255), RGBA_32 for colour (BGRA
// reordered, pixels of alpha 0 all zero). Rows are p_pitch bytes apart; a
// negative pitch holds the rows bottom-up, starting at the buffer. Null for
// a null buffer, an empty bitmap, a margin above 32767, a side above
// 65535 - 2m, a pitch shorter than a row, or a failed image.
IImage* vek_convertBitmapToImage(const unsigned char* p_buffer, uint32_t p_width, uint32_t p_rows, int32_t p_pitch,
                                 GlyphBitmapModeEnum p_mode, uint32_t p_margin);

}  // namespace vek

#endif
