// The device's font faces: creation with the cache of system font faces
// (one per description apart from the size), the glyphs a text needs, and
// the deletion of the glyphs.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

namespace {

// The key of the system font face cache: the description without its size.
vek::String vulkanFontFacesDescriptionKey(const vek::FontDescription& p_font)
{
    // A bold "Sans" without the other styles gives "Sans-B:1-I:0-U:0-S:0-R:0", at size 12 as at
    // size 30. Any new field that changes the system face has to join the key, or two different
    // fonts would share one face.
    return vek::String::format("%s-B:%s-I:%s-U:%s-S:%s-R:%s", p_font.family.getData(), p_font.bold ? "1" : "0",
                               p_font.italic ? "1" : "0", p_font.underline ? "1" : "0", p_font.strikeOut ? "1" : "0",
                               p_font.raster ? "1" : "0");
}

vek::VulkanFontFace* vulkanFontFacesVulkanFontFace(vek::IDeviceFontFace* p_fontFace)
{
    return const_cast<vek::VulkanFontFace*>(vek_classObjectOf<vek::VulkanFontFace>(p_fontFace));
}

// Sizes the shared system font face for the description and copies its
// metrics into the font face (both results are not checked: a face that
// refuses the size keeps its metrics).
void vulkanFontFacesApplySize(vek::VulkanFontFace* p_fontFace, const vek::FontDescription& p_font)
{
    // The size is state of the shared system face, so the metrics have to be read right after it
    // is set; another font face may set a different size later.
    vek_system_setFontSize(p_fontFace->m_systemFontFace, p_font.size);
    vek::FontSizeMetrics metrics;
    vek_system_getFontSizeMetrics(p_fontFace->m_systemFontFace, metrics);
    p_fontFace->setFontSizeMetrics(metrics);
}

}  // namespace

namespace vek {

// Returns a new font face whose creation reference goes to the caller, or null on failure. Faces
// that differ only in size get separate objects but point to the same system face, so the size and
// metrics are applied on both paths.
IDeviceFontFace* VulkanGraphicsDevice::createDeviceFontFace(const FontDescription& p_font)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    VulkanFontFace* fontFace = new VulkanFontFace();
    fontFace->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    fontFace->m_fontDescription = p_font;
    const String key = vulkanFontFacesDescriptionKey(p_font);
    HashMap<String, void*>::iterator it = m_systemFontFaces.find(key);
    if (it != m_systemFontFaces.end()) {
        VEK_ASSERT(it->m_second != NULL);
        // The system face is borrowed from the cache, which keeps its entry; only the pointer is
        // copied.
        fontFace->m_systemFontFace = it->m_second;
        vulkanFontFacesApplySize(fontFace, p_font);
        return fontFace;
    }
    fontFace->m_systemFontFace = vek_system_createFontFaceFromDescription(p_font);
    // Nothing has been cached yet at this point, so a failed description is tried again on the
    // next call.
    if (fontFace->m_systemFontFace == nullptr) {
        VEK_LOG_WARN("Unable to create font face");
        fontFace->release();
        return nullptr;
    }
    vulkanFontFacesApplySize(fontFace, p_font);
    m_systemFontFaces.insert(key, fontFace->m_systemFontFace);
    return fontFace;
}

// Creates the glyphs that the font face does not have yet, between one begin and one end of the
// glyph conversion. Glyphs already present are skipped, so repeated calls with the same text cost
// only lookups. On failure the glyphs made so far stay in the face, and a later call goes on from
// there.
bool_t VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                                            const HashMap<unsigned int, unsigned int>& p_usedGlyphs)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device font face");
        return 0;
    }
    if (p_deviceFontFace == nullptr) {
        VEK_LOG_WARN("Device font face is NULL. Unable to update");
        return 0;
    }
    if (p_deviceFontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceFontFace->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    VulkanFontFace* fontFace = vulkanFontFacesVulkanFontFace(p_deviceFontFace);
    // Sets the character size again, since another font face sharing the system face may have
    // changed it. It also fails while a conversion is running, so every exit after this point has
    // to end the conversion.
    if (!beginGlyphsConversion(fontFace->m_fontDescription, fontFace->m_systemFontFace)) {
        return 0;
    }
    for (HashMap<unsigned int, unsigned int>::const_iterator it = p_usedGlyphs.begin(); it != p_usedGlyphs.end();
         ++it) {
        // The code is the value of the map entry; its key is not used.
        const uint32_t code = it->m_second;
        VulkanGlyph* glyph = nullptr;
        // Codes 0 to 255 index a direct table, the others go through the hash map: 65 sits in slot
        // 65, 8364 in the map.
        if (code <= 255) {
            if (fontFace->m_glyphTable[code] != nullptr) {
                continue;
            }
            glyph = createVulkanGlyph(code);
            // A failed glyph stores null here, which is the same as an empty slot, so it is tried
            // again next time.
            fontFace->m_glyphTable[code] = glyph;
        } else {
            HashMap<unsigned int, VulkanGlyph*>::iterator it2 = fontFace->m_glyphs.find(code);
            if (it2 != fontFace->m_glyphs.end()) {
                VEK_ASSERT(it2->m_second != NULL);
                continue;
            }
            glyph = createVulkanGlyph(code);
            if (glyph != nullptr) {
                fontFace->m_glyphs.insert(code, glyph);
            }
        }
        if (glyph == nullptr) {
            VEK_LOG_WARN("Unable to create glyph texture for charCode:%d", int(code));
            // Without this the started flag would stay set and each later begin would be refused.
            endGlyphsConversion();
            return 0;
        }
    }
    endGlyphsConversion();
    return 1;
}

// Drops the glyphs only: the font face object stays with its holder, and the cached system face is
// not touched here because other sizes may still use it.
bool_t VulkanGraphicsDevice::deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device font face");
        return 0;
    }
    if (p_deviceFontFace == nullptr) {
        VEK_LOG_WARN("Device font face is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceFontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceFontFace->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    vulkanFontFacesVulkanFontFace(p_deviceFontFace)->releaseGlyphs();
    return 1;
}

}  // namespace vek
