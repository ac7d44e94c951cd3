// What a FontFace handle points to: the primary FreeType face of a
// description, the colour emoji face and the fallback faces opened when a
// character needs them, the current size and the faces chosen per glyph key.
#ifndef VEK_SYSTEM_FONTS_VEK_SYSTEM_FONT_FACE_H
#define VEK_SYSTEM_FONTS_VEK_SYSTEM_FONT_FACE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"

#include <cstdint>

struct FT_FaceRec_;

#define VEK_FALLBACK_FONT_COUNT 4

namespace vek {

// "Liberation Sans", "VEK Unicode Symbols", "VEK Unicode Symbols2",
// "VEK Unicode CJK".
extern const char* const g_fallbackFamilyNames[VEK_FALLBACK_FONT_COUNT];

// Owns its FreeType faces; used by one thread at a time.
struct SystemFontFace {
    // Never null.
    FT_FaceRec_* m_primaryFace = nullptr;
    FT_FaceRec_* m_emojiFace = nullptr;
    FT_FaceRec_* m_fallbackFaces[VEK_FALLBACK_FONT_COUNT] = {nullptr, nullptr, nullptr, nullptr};
    float m_size = 12.0f;
    // The size is in points (96 dpi), else in pixels.
    bool_t m_isCharSize = 0;
    // Glyph key to the face chosen for it, for keys the primary face did not
    // answer at once.
    HashMap<uint32_t, FT_FaceRec_*> m_faceCache;
};

// Gives p_face the size (points at 96 dpi when p_isCharSize, else pixels).
bool_t vek_applyFaceSize(FT_FaceRec_* p_face, bool_t p_isCharSize, float p_size);

// The face that draws the glyph key (see extern_convertGlyphToBitmap).
FT_FaceRec_* vek_selectFaceForCharacter(SystemFontFace& p_face, uint32_t p_key);

}  // namespace vek

#endif
