// One FreeType face for a font description: an installed family in the
// requested style, else a built-in family (falling back to its regular style).
#ifndef VEK_SYSTEM_FONTS_VEK_FONT_MATCHING_H
#define VEK_SYSTEM_FONTS_VEK_FONT_MATCHING_H

#include "vek_common/graphics/vek_font_description.h"

#include <cstdint>

struct FT_FaceRec_;

namespace vek {

// 0 regular, 1 bold, 2 italic, 3 bold italic.
inline uint32_t vek_getFontStyleIndex(bool_t p_bold, bool_t p_italic)
{
    return (p_bold ? 1u : 0u) + (p_italic ? 2u : 0u);
}

// A new face owned by the caller (closed with vek_releaseFontFace), or null.
// Asserts that the FreeType library object exists.
FT_FaceRec_* vek_createPrimaryFontFace(const FontDescription& p_description);

}  // namespace vek

#endif
