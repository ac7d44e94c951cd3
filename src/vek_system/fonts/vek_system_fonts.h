// The system module's font functions: the FreeType library object, font
// faces made from descriptions (installed or built-in fonts, with emoji and
// fallback faces), their sizes and metrics, glyph bitmaps and the family
// listing. The module's function table holds the extern_ functions.
#ifndef VEK_SYSTEM_FONTS_VEK_SYSTEM_FONTS_H
#define VEK_SYSTEM_FONTS_VEK_SYSTEM_FONTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/system/vek_font_face.h"
#include "vek_common/system/vek_font_family_info.h"
#include "vek_common/system/vek_font_size_metrics.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"

#include <cstdint>

// Creates the module's FreeType library object; false (logged) on failure.
bool_t initializeFreeType();
// Destroys it (and every face still open on it).
void deinitializeFreeType();

namespace vek {

// A new face for the description, else for "Liberation Sans" with the same
// style; null when neither opens. Size 12 pixels until set.
FontFace extern_createFontFaceFromDescription(const FontDescription& p_description);
// Closes every FreeType face of the handle; false for null.
bool_t extern_deleteFontFace(FontFace p_face);
// Pixel height (truncated); false for null, sizes outside (0, 65535] or a
// FreeType error.
bool_t extern_setFontSize(FontFace p_face, float p_size);
// Points at 96 dpi; fails as extern_setFontSize does.
bool_t extern_setCharSize(FontFace p_face, float p_size);
// The primary face's metrics at its current size; false for null.
bool_t extern_getFontSizeMetrics(FontFace p_face, FontSizeMetrics& p_metrics);
// One glyph: p_key holds the code point in bits 0 to 20, bit 21 asks for text
// presentation, bit 22 for emoji presentation; p_margin transparent pixels
// surround the bitmap. A new record owned by the caller, or null.
GlyphBitmapInfo* extern_convertGlyphToBitmap(FontFace p_face, uint32_t p_key, uint32_t p_margin);
// Appends the built-in families (p_builtIn) or the installed ones.
void extern_enumerateFontFamilies(bool_t p_builtIn, List<FontFamilyInfo>& p_families);

}  // namespace vek

#endif
