// Face choice per glyph key and the glyph bitmap records.
#include "vek_common/base/vek_log.h"
#include "vek_system/fonts/vek_font_matching.h"
#include "vek_system/fonts/vek_free_type_library.h"
#include "vek_system/fonts/vek_glyph_bitmaps.h"
#include "vek_system/fonts/vek_system_font_face.h"
#include "vek_system/fonts/vek_system_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vek {

namespace {

bool_t hasGlyph(FT_FaceRec_* p_face, uint32_t p_code)
{
    // Index 0 is FreeType's missing glyph, so it counts as not having the character.
    return FT_Get_Char_Index(p_face, p_code) != 0;
}

bool_t hasColorGlyphs(FT_FaceRec_* p_face)
{
    return (p_face->face_flags & FT_FACE_FLAG_COLOR) != 0;
}

// Opens the family's regular face at the record's size; null when it cannot
// be opened or sized (the next miss tries again).
FT_FaceRec_* openExtraFace(const SystemFontFace& p_face, const char* p_family)
{
    FontDescription description;
    description.family = p_family;
    FT_FaceRec_* face = vek_createPrimaryFontFace(description);
    if (face != nullptr && !vek_applyFaceSize(face, p_face.m_isCharSize, p_face.m_size)) {
        vek_releaseFontFace(face);
        face = nullptr;
    }
    return face;
}

}  // namespace

// Picks a face for a sanitized key, trying the primary, the emoji face and the fallbacks in an
// order set by the presentation bits. The result still belongs to p_face, so callers must not
// release it. It is never null while the primary face exists, but it may lack the character.
FT_FaceRec_* vek_selectFaceForCharacter(SystemFontFace& p_face, uint32_t p_key)
{
    uint32_t code = p_key & VEK_GLYPH_KEY_CODE_MASK;
    bool_t textPresentation = (p_key & VEK_GLYPH_KEY_TEXT_PRESENTATION) != 0;
    FT_FaceRec_* primary = p_face.m_primaryFace;
    // The common case, answered without the cache. An emoji request skips the primary at first,
    // and a text request skips it when the face has colour glyphs.
    if ((p_key & VEK_GLYPH_KEY_EMOJI_PRESENTATION) == 0 && (!textPresentation || !hasColorGlyphs(primary)) &&
        hasGlyph(primary, code)) {
        return primary;
    }
    // The cache uses the whole key, so one character with different presentation bits can lead to
    // different faces.
    HashMap<uint32_t, FT_FaceRec_*>::iterator cached = p_face.m_faceCache.find(p_key);
    if (cached != p_face.m_faceCache.end()) {
        return cached->m_second;
    }
    if (textPresentation) {
        // Succeeds only for a key with both presentation bits; with the text bit alone, the first
        // test would already have returned.
        if (!hasColorGlyphs(primary) && hasGlyph(primary, code)) {
            return primary;
        }
    } else {
        if (p_face.m_emojiFace == nullptr) {
            p_face.m_emojiFace = openExtraFace(p_face, "VEK Color Emoji");
        }
        if (p_face.m_emojiFace != nullptr && hasGlyph(p_face.m_emojiFace, code)) {
            p_face.m_faceCache.insert(p_key, p_face.m_emojiFace);
            return p_face.m_emojiFace;
        }
        // Matters for emoji requests that the emoji face cannot serve: the primary is preferred
        // over the fallbacks.
        if (hasGlyph(primary, code)) {
            return primary;
        }
    }
    // If no fallback has the character, the primary is cached too, so the search is not repeated
    // for this key. Cached pointers share the faces held in the record and carry no ownership.
    FT_FaceRec_* result = primary;
    for (uint32_t index = 0; index < VEK_FALLBACK_FONT_COUNT; ++index) {
        if (p_face.m_fallbackFaces[index] == nullptr) {
            p_face.m_fallbackFaces[index] = openExtraFace(p_face, g_fallbackFamilyNames[index]);
        }
        if (p_face.m_fallbackFaces[index] != nullptr && hasGlyph(p_face.m_fallbackFaces[index], code)) {
            result = p_face.m_fallbackFaces[index];
            break;
        }
    }
    p_face.m_faceCache.insert(p_key, result);
    return result;
}

GlyphBitmapInfo* extern_convertGlyphToBitmap(FontFace p_handle, uint32_t p_key, uint32_t p_margin)
{
    if (p_handle == nullptr) {
        return nullptr;
    }
    // An empty key yields a record without a bitmap, which callers can tell from the null of a
    // failure. Keys with invalid bits go on and are drawn as U+FFFD.
    if (vek_isGlyphKeyEmpty(p_key) && (p_key & VEK_GLYPH_KEY_INVALID_BITS) == 0) {
        return new GlyphBitmapInfo();
    }
    uint32_t key = vek_sanitizeGlyphKey(p_key);
    uint32_t code = key & VEK_GLYPH_KEY_CODE_MASK;
    FT_FaceRec_* face = vek_selectFaceForCharacter(*static_cast<SystemFontFace*>(p_handle), key);
    FT_UInt index = FT_Get_Char_Index(face, code);
    // The chosen face may lack the character. If it lacks U+FFFD as well, index 0 stays and its
    // missing-glyph shape is rendered.
    if (index == 0) {
        index = FT_Get_Char_Index(face, 0xFFFD);
    }
    FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT | FT_LOAD_COLOR);
    if (error != 0) {
        VEK_LOG_WARN("Unable to render glyph for charCode:%u with error:%d", code, error);
        return nullptr;
    }
    // The slot belongs to the face and is overwritten by its next glyph load, so pixels and
    // metrics are copied out before returning.
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmapInfo* glyph = new GlyphBitmapInfo();
    glyph->m_color = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    // A glyph without pixels, such as a space, skips the image but still gets its metrics below.
    if (bitmap.buffer != nullptr && bitmap.width != 0 && bitmap.rows != 0) {
        GlyphBitmapModeEnum mode;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            mode = VEK_GLYPH_BITMAP_MODE_GRAY;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            mode = VEK_GLYPH_BITMAP_MODE_COLOR;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            mode = VEK_GLYPH_BITMAP_MODE_MONO;
        } else {
            glyph->release();
            return nullptr;
        }
        glyph->m_bitmap = vek_convertBitmapToImage(bitmap.buffer, bitmap.width, bitmap.rows, bitmap.pitch, mode,
                                                   p_margin);
        if (glyph->m_bitmap == nullptr) {
            glyph->release();
            return nullptr;
        }
    }
    float margin = static_cast<float>(p_margin);
    // Advances are 26.6 fixed point: 640 / 64 is 10 pixels.
    glyph->m_advance = Vector2<float>(static_cast<float>(slot->advance.x) / 64.0f,
                                      static_cast<float>(slot->advance.y) / 64.0f);
    // The margin moves the image's corner left and up, and the top bearing grows upwards: left 2,
    // top 12 and margin 3 give (-1, 15).
    glyph->m_bearing = Vector2<float>(static_cast<float>(slot->bitmap_left) - margin,
                                      static_cast<float>(slot->bitmap_top) + margin);
    // Colour glyphs take their size from the bitmap's pixels. Others use the 26.6 metrics, which
    // may be fractional: a width of 600 with margin 3 gives 9.375 + 6 = 15.375, so it can differ
    // from the image's width.
    if (glyph->m_color) {
        glyph->m_width = static_cast<float>(bitmap.width) + 2.0f * margin;
        glyph->m_height = static_cast<float>(bitmap.rows) + 2.0f * margin;
    } else {
        glyph->m_width = static_cast<float>(slot->metrics.width) / 64.0f + 2.0f * margin;
        glyph->m_height = static_cast<float>(slot->metrics.height) / 64.0f + 2.0f * margin;
    }
    return glyph;
}

}  // namespace vek
