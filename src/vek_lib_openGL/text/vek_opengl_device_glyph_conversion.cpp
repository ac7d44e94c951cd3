// The glyph conversion of the device: one system font face at one size at a
// time; each glyph's bitmap, with a transparent border of one pixel, placed
// by its face in an atlas or a texture of its own.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace vek {

bool_t OpenGLDevice::beginGlyphsConversion(const FontDescription& p_fontDescription, void*& p_fontFace)
{
    if (m_glyphsConversionStarted) {
        VEK_LOG_WARN("This function cannot be called if the glyphs convertion already started");
        return 0;
    }
    // The size is set before any state changes, so a failure leaves the conversion closed and
    // needs no matching end.
    if (!vek_system_setCharSize(p_fontFace, p_fontDescription.size)) {
        VEK_LOG_WARN("Unable to begin glyphs convertion. Cannot set char size");
        return 0;
    }
    m_glyphsConversionStarted = 1;
    m_glyphsConversionFont = p_fontDescription;
    // Until the conversion ends, convertGlyphToBitmap reads from this face, so glyphs of another
    // face need a conversion of their own.
    m_glyphsConversionFace = p_fontFace;
    return 1;
}

GlyphBitmapInfo* OpenGLDevice::convertGlyphToBitmap(uint32_t p_codeValue)
{
    if (!m_glyphsConversionStarted) {
        VEK_LOG_WARN("Unable to convert glyph if the convertion has not been started before");
        return nullptr;
    }
    return vek_system_convertGlyphToBitmap(m_glyphsConversionFace, p_codeValue, 1);
}

void OpenGLDevice::endGlyphsConversion()
{
    if (!m_glyphsConversionStarted) {
        VEK_LOG_WARN("The glyphs convertion didn't started at all, unable to end");
        return;
    }
    // The flag alone tells whether a conversion is open; the font and face members keep their last
    // values.
    m_glyphsConversionStarted = 0;
}

// Turns one code into a glyph the caller owns, or null when there is no bitmap info or no texture.
// It must run between beginGlyphsConversion and endGlyphsConversion.
OpenGLGlyph* OpenGLDevice::createGlyph(OpenGLFontFace* p_fontFace, uint32_t p_codeValue)
{
    GlyphBitmapInfo* info = convertGlyphToBitmap(p_codeValue);
    if (info == nullptr) {
        return nullptr;
    }
    OpenGLGlyph* glyph = new OpenGLGlyph();
    // A glyph without a bitmap is still valid: its texture stays null, so no quad is recorded for
    // it, but its advance moves the pen.
    if (info->m_bitmap != nullptr) {
        glyph->m_texture = p_fontFace->createGlyphTexture(info->m_bitmap, &glyph->m_textureRect);
        if (glyph->m_texture == nullptr) {
            delete glyph;
            // The info is released on each way out after it was obtained, here and after the
            // fields are copied.
            info->release();
            return nullptr;
        }
    }
    glyph->m_isColor = info->m_color;
    glyph->m_width = info->m_width;
    glyph->m_height = info->m_height;
    glyph->m_advance = info->m_advance;
    glyph->m_bearing = info->m_bearing;
    info->release();
    return glyph;
}

}  // namespace vek
