// The glyph conversion of the device: one system font face at one size at a
// time, each glyph rasterised by the system module into a texture of its own.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// The glyphs are rendered with one transparent pixel around them.
static const uint32_t g_glyphConversionPadding = 1;

bool_t VulkanGraphicsDevice::beginGlyphsConversion(const FontDescription& p_font, void*& p_systemFontFace)
{
    if (m_glyphsConversionStarted) {
        VEK_LOG_WARN("This function cannot be called if the glyphs convertion already started");
        return 0;
    }
    if (!vek_system_setCharSize(p_systemFontFace, p_font.size)) {
        VEK_LOG_WARN("Unable to begin glyphs convertion. Cannot set char size");
        return 0;
    }
    m_glyphsConversionStarted = 1;
    m_glyphsConversionFont = p_font;
    m_glyphsConversionFace = p_systemFontFace;
    return 1;
}

GlyphBitmapInfo* VulkanGraphicsDevice::convertGlyphToBitmap(uint32_t p_code)
{
    if (!m_glyphsConversionStarted) {
        VEK_LOG_WARN("Unable to convert glyph if the convertion has not been started before");
        return nullptr;
    }
    return vek_system_convertGlyphToBitmap(m_glyphsConversionFace, p_code, g_glyphConversionPadding);
}

void VulkanGraphicsDevice::endGlyphsConversion()
{
    if (!m_glyphsConversionStarted) {
        VEK_LOG_WARN("The glyphs convertion didn't started at all, unable to end");
        return;
    }
    m_glyphsConversionStarted = 0;
}

// A coverage bitmap (LUMINANCE_8) is converted to RGBA_32 by the upload, a
// colour bitmap already is RGBA_32.
VulkanGlyph* VulkanGraphicsDevice::createVulkanGlyph(uint32_t p_code)
{
    GlyphBitmapInfo* info = convertGlyphToBitmap(p_code);
    if (info == nullptr) {
        return nullptr;
    }
    VulkanGlyph* glyph = new VulkanGlyph();
    if (info->m_bitmap != nullptr) {
        VulkanImageTexture2D* texture = new VulkanImageTexture2D();
        texture->setGraphicsDevice(getTopLevelInterface());
        if (!texture->update(0, 0, PixelFormatEnum(0), 0, nullptr, info->m_bitmap, 0, 0)) {
            texture->release();
            delete glyph;
            info->release();
            return nullptr;
        }
        glyph->m_texture = texture;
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
