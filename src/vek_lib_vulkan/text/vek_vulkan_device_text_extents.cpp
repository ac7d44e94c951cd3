/*
 * Measures one run of UTF-8 text against a font face by walking it character by character and
 * growing a box from the glyph metrics. The bitmap path resets the extents, decodes each character
 * and hands its code to addGlyphToTextExtents, which keeps m_advanceX as the pen and widens the
 * box around it. The returned pointer marks where measuring stopped, so a caller can continue from
 * there. The path-rendering variant measures nothing and returns the start of the text.
 */
#include <cstring>

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

namespace vek {

// Returns null and leaves the extents untouched when the face has no glyph for the code.
VulkanGlyph* VulkanGraphicsDevice::addGlyphToTextExtents(VulkanFontFace* p_fontFace, uint32_t p_code,
                                                         TextExtents& p_extents)
{
    VulkanGlyph* glyph = p_fontFace->getGlyph(p_code);
    if (glyph == nullptr) {
        return nullptr;
    }
    // The right edge is taken from the pen before it moves, so this must precede the advance
    // below. With the pen at 10, a glyph 12 wide and an advance of 11, the width becomes at least
    // 22 and the pen 21.
    if (p_extents.m_advanceX + glyph->m_width > p_extents.m_width) {
        p_extents.m_width = p_extents.m_advanceX + glyph->m_width;
    }
    p_extents.m_advanceX += glyph->m_advance.x;
    if (glyph->m_bearing.x > p_extents.m_x) {
        p_extents.m_x = glyph->m_bearing.x;
    }
    if (glyph->m_height > p_extents.m_height) {
        p_extents.m_height = glyph->m_height;
    }
    // The bearing is negated, so the glyph with the largest y bearing sets the smallest m_y.
    if (-glyph->m_bearing.y < p_extents.m_y) {
        p_extents.m_y = -glyph->m_bearing.y;
    }
    return glyph;
}

const char* VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(IDeviceFontFace* p_fontFace,
                                                                      const char* p_text, size_t p_length,
                                                                      const char* p_replacement, float p_maxWidth,
                                                                      TextExtents& p_extents)
{
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to calculate text extents");
        return p_text;
    }
    if (p_fontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to calculate text "
                     "extents");
        return p_text;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    VulkanFontFace* fontFace = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(p_fontFace));
    VEK_ASSERT(fontFace != nullptr);
    // The refusals above leave the caller's extents as they were; from here on even empty or null
    // text gives fresh ones.
    p_extents = TextExtents();
    if (p_length == 0 || p_text == nullptr) {
        return p_text;
    }
    uint32_t replacementCode = 0;
    if (p_replacement != nullptr) {
        vek_decodeUTF8CharacterWithVariation(p_replacement, std::strlen(p_replacement), replacementCode);
    }
    size_t offset = 0;
    while (offset < p_length && p_text[offset] != 0) {
        const char* character = p_text + offset;
        if (*character == '\r') {
            ++offset;
            continue;
        }
        // A sequence cut by the end of the text decodes as U+FFFD.
        uint32_t code = 0;
        // The source character is decoded even when a replacement is measured in its place,
        // because its byte length moves the offset.
        offset += vek_decodeUTF8CharacterWithVariation(character, p_length - offset, code);
        if (p_replacement != nullptr) {
            code = replacementCode;
        }
        const float penBefore = p_extents.m_advanceX;
        // The result is ignored: a character without a glyph adds nothing to the box and measuring
        // goes on.
        addGlyphToTextExtents(fontFace, code, p_extents);
        // A limit of zero or less means no limit. With a limit of 20, the pen at 10 and a glyph 12
        // wide, the width of 22 stops the loop and the pen goes back to 10.
        if (p_maxWidth > 0.0f && p_extents.m_width > p_maxWidth) {
            // The first character that does not fit; the box still holds it.
            p_extents.m_advanceX = penBefore;
            return character;
        }
    }
    return p_text + offset;
}

const char* VulkanGraphicsDevice::calculateTextExtentsPathRendering(IDeviceFontFace* p_fontFace,
                                                                    const char* p_text, size_t, const char*, float,
                                                                    TextExtents&)
{
    // Path-rendered text is not available on this device (its capability
    // says so); the extents are left as they are.
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to calculate text extents");
    } else {
        VEK_LOG_WARN("Path rendering is not supported");
    }
    return p_text;
}

}  // namespace vek
