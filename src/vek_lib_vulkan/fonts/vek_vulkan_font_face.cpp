/*
 * Stores the glyph records of a font face, finds them by code and frees them. The face owns the
 * records, each of which holds one reference to its texture, while the atlas holds a reference of
 * its own. Both releaseGlyphs and the destructor end in deleteGlyphs, which leaves table, map and
 * atlas empty and so can run again without harm.
 */
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// The texture's upload may still be pending: the device's pre-rendering
// queue holds its own reference until that work has run.
void vek_vulkanDeleteGlyph(VulkanGlyph* p_glyph)
{
    if (p_glyph == nullptr) {
        return;
    }
    if (p_glyph->m_texture != nullptr) {
        p_glyph->m_texture->release();
        p_glyph->m_texture = nullptr;
    }
    delete p_glyph;
}

VulkanFontFace::VulkanFontFace() : WDeviceFontFace(), m_fontDescription(), m_systemFontFace(nullptr), m_glyphs()
{
    WDeviceFontFace::initObjectInterface();
    // The initialiser list leaves the table out, so its entries are indeterminate until this loop;
    // getGlyph and deleteGlyphs rely on null for an unused code.
    for (VulkanGlyph*& glyph : m_glyphTable) {
        glyph = nullptr;
    }
}

VulkanFontFace::~VulkanFontFace()
{
    IGraphicsDevice* device = getGraphicsDevice(0);
    if (device != nullptr) {
        device->deleteDeviceFontFace(this);
    }
    // Finds only null entries and an empty map if the device's call has already deleted the
    // glyphs.
    deleteGlyphs();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanFontFace, WDeviceFontFace, VEK_VULKAN_FONT_FACE_CLASS_GUID)

void VulkanFontFace::releaseGlyphs()
{
    m_fontDescription = FontDescription();
    deleteGlyphs();
    m_systemFontFace = nullptr;
}

VulkanGlyph* VulkanFontFace::getGlyph(uint32_t p_code) const
{
    // Code 255 is the last one in the table; 256 already goes to the map.
    if (p_code <= 255) {
        return m_glyphTable[p_code];
    }
    HashMap<unsigned int, VulkanGlyph*>::const_iterator found = m_glyphs.find(p_code);
    return found != m_glyphs.end() ? found->m_second : nullptr;
}

void VulkanFontFace::deleteGlyphs()
{
    // The m_inAtlas marks need no reset here, since the records carrying them are deleted next.
    vek_vulkanReleaseGlyphAtlas(m_glyphAtlas);
    for (VulkanGlyph*& glyph : m_glyphTable) {
        vek_vulkanDeleteGlyph(glyph);
        glyph = nullptr;
    }
    for (HashMap<unsigned int, VulkanGlyph*>::iterator it = m_glyphs.begin(); it != m_glyphs.end(); ++it) {
        vek_vulkanDeleteGlyph(it->m_second);
    }
    // Until this call the map still holds pointers to the freed records.
    m_glyphs.clear();
}

}  // namespace vek
