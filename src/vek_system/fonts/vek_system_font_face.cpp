#include "vek_system/fonts/vek_system_font_face.h"

#include "vek_system/fonts/vek_font_matching.h"
#include "vek_system/fonts/vek_free_type_library.h"
#include "vek_system/fonts/vek_system_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace vek {

const char* const g_fallbackFamilyNames[VEK_FALLBACK_FONT_COUNT] = {"Liberation Sans", "VEK Unicode Symbols",
                                                                    "VEK Unicode Symbols2", "VEK Unicode CJK"};

namespace {

// Sizes in (0, 65535]; NaN fails.
bool_t isValidSize(float p_size)
{
    return p_size > 0.0f && p_size <= 65535.0f;
}

bool_t setSize(FontFace p_handle, float p_size, bool_t p_isCharSize)
{
    if (p_handle == nullptr || !isValidSize(p_size)) {
        return 0;
    }
    SystemFontFace* face = static_cast<SystemFontFace*>(p_handle);
    if (!vek_applyFaceSize(face->m_primaryFace, p_isCharSize, p_size)) {
        return 0;
    }
    for (FT_FaceRec_* fallback : face->m_fallbackFaces) {
        if (fallback != nullptr && !vek_applyFaceSize(fallback, p_isCharSize, p_size)) {
            return 0;
        }
    }
    if (face->m_emojiFace != nullptr && !vek_applyFaceSize(face->m_emojiFace, p_isCharSize, p_size)) {
        return 0;
    }
    face->m_isCharSize = p_isCharSize;
    face->m_size = p_size;
    return 1;
}

}  // namespace

bool_t vek_applyFaceSize(FT_FaceRec_* p_face, bool_t p_isCharSize, float p_size)
{
    if (p_isCharSize) {
        FT_F26Dot6 size = static_cast<FT_F26Dot6>(p_size * 64.0f);
        return FT_Set_Char_Size(p_face, size, size, 96, 96) == 0;
    }
    return FT_Set_Pixel_Sizes(p_face, 0, static_cast<FT_UInt>(p_size)) == 0;
}

FontFace extern_createFontFaceFromDescription(const FontDescription& p_description)
{
    FT_FaceRec_* primary = vek_createPrimaryFontFace(p_description);
    if (primary == nullptr) {
        FontDescription fallback(p_description);
        fallback.family = "Liberation Sans";
        primary = vek_createPrimaryFontFace(fallback);
        if (primary == nullptr) {
            return nullptr;
        }
    }
    SystemFontFace* face = new SystemFontFace();
    face->m_primaryFace = primary;
    return face;
}

bool_t extern_deleteFontFace(FontFace p_handle)
{
    if (p_handle == nullptr) {
        return 0;
    }
    SystemFontFace* face = static_cast<SystemFontFace*>(p_handle);
    for (FT_FaceRec_* fallback : face->m_fallbackFaces) {
        vek_releaseFontFace(fallback);
    }
    vek_releaseFontFace(face->m_emojiFace);
    vek_releaseFontFace(face->m_primaryFace);
    delete face;
    return 1;
}

bool_t extern_setFontSize(FontFace p_handle, float p_size)
{
    return setSize(p_handle, p_size, 0);
}

bool_t extern_setCharSize(FontFace p_handle, float p_size)
{
    return setSize(p_handle, p_size, 1);
}

bool_t extern_getFontSizeMetrics(FontFace p_handle, FontSizeMetrics& p_metrics)
{
    if (p_handle == nullptr) {
        return 0;
    }
    p_metrics = FontSizeMetrics();
    const FT_Size_Metrics& metrics = static_cast<SystemFontFace*>(p_handle)->m_primaryFace->size->metrics;
    p_metrics.m_ascender = static_cast<float>(metrics.ascender) / 64.0f;
    p_metrics.m_descender = static_cast<float>(metrics.descender) / 64.0f;
    p_metrics.m_lineHeight = static_cast<float>(metrics.height) / 64.0f;
    p_metrics.m_maxAdvance = static_cast<float>(metrics.max_advance) / 64.0f;
    return 1;
}

}  // namespace vek
