// The game's bitmap lettering: an atlas of 640 x 1344 pixels holding six
// bands of 224 rows, band k in text colour k, each four rows of sixteen
// 40 x 56 cells for the codes 0x20 to 0x5F. Lower-case letters use their
// capitals, UTF-8 continuation bytes are skipped, every other byte shows "?".
#ifndef GAME_INTERFACE_QUORVANTIS_LETTERING_H
#define GAME_INTERFACE_QUORVANTIS_LETTERING_H

#include "vek_common/geometry/vek_rect.h"

#include <cstddef>
#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kGlyphAtlasWidth = 640;
inline constexpr uint32_t kGlyphAtlasHeight = 1344;
inline constexpr float kGlyphCellWidth = 40.0f;
inline constexpr float kGlyphCellHeight = 56.0f;
// The height a glyph of nominal size 1 fills, per atlas pixel (size / 38)
// and the cell height the fitting keeps to (46 of the 56 rows).
inline constexpr float kGlyphNominalHeight = 38.0f;
inline constexpr float kGlyphFittedHeight = 46.0f;
// The atlas halved this many times (cells of 20 x 28, 10 x 14 and 5 x 7
// pixels): text drawn small samples the copy whose pixels come nearest to
// the drawable's, so that no stroke falls between two samples. Cells stay
// whole pixels of every copy.
inline constexpr uint32_t kGlyphAtlasReductions = 3;
// glyphCode of a byte that is neither measured nor drawn.
inline constexpr int kSkippedGlyph = -1;

// The atlas code (0x20 to 0x5F) a byte is drawn with, or kSkippedGlyph.
int glyphCode(unsigned char p_byte);

// The horizontal step after a code, in atlas pixels: 20, 29 or 39.
float glyphAdvance(int p_code);

// The cell of a code in the band of a text colour, in atlas pixels.
vek::Rect<float> glyphCell(int p_code, uint32_t p_band);

// The sum of the advances of the bytes.
float measureLettering(const char* p_text, size_t p_length);

}  // namespace quorvantis

#endif
