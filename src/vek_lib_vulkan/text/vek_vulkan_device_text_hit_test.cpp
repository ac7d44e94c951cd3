/*
 * Maps a point to a byte offset in a single line of UTF-8 text, as needed to place a cursor. The
 * pen starts at the origin and moves right by each glyph's advance, while its y stays fixed. Each
 * glyph is split into two boxes: a hit in the left one gives the offset before the character, a
 * hit in the right one the offset after it. The index is written only when the result is 1.
 */
#include <cmath>
#include <cstring>

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

namespace {

// Edges included.
bool textHitTestContains(float p_x, float p_y, float p_width, float p_height, const vek::Vector2<float>& p_point)
{
    return p_point.x >= p_x && p_point.x <= p_x + p_width && p_point.y >= p_y && p_point.y <= p_y + p_height;
}

}  // namespace

namespace vek {

bool_t VulkanGraphicsDevice::pointInTextToRender(IDeviceFontFace* p_fontFace, const Vector2<float>& p_origin,
                                                 const char* p_text, size_t p_length, const char* p_maskCharacter,
                                                 const Vector2<float>& p_point, float p_lineHeight,
                                                 uint32_t& p_index)
{
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to get point in text to render");
        return 0;
    }
    if (p_fontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to get point in "
                     "text to render");
        return 0;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    VulkanFontFace* fontFace = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(p_fontFace));
    VEK_ASSERT(fontFace != nullptr);
    Vector2<float> pen = p_origin;
    if (p_length == 0 || p_text == nullptr) {
        return 0;
    }
    // With a mask character every glyph is measured as the mask, but the offsets still count bytes
    // of the real text.
    uint32_t maskCode = 0;
    if (p_maskCharacter != nullptr) {
        vek_decodeUTF8CharacterWithVariation(p_maskCharacter, std::strlen(p_maskCharacter), maskCode);
    }
    size_t offset = 0;
    while (offset < p_length && p_text[offset] != 0) {
        if (p_text[offset] == '\r') {
            ++offset;
            continue;
        }
        // A sequence cut by the end of the text decodes as U+FFFD.
        uint32_t code = 0;
        const size_t consumed = vek_decodeUTF8CharacterWithVariation(p_text + offset, p_length - offset, code);
        const VulkanGlyph* glyph = fontFace->getGlyph(p_maskCharacter != nullptr ? maskCode : code);
        // A character without a glyph takes no room: the offset passes it and the pen stays.
        if (glyph == nullptr) {
            offset += consumed;
            continue;
        }
        const float advance = glyph->m_advance.x;
        const float half = advance * 0.5f;
        const float halfWidth = std::ceil(half);
        // Boxes are widened to whole units. With the pen at 10.5 and an advance of 9, half is 4.5
        // and halfWidth 5, so the left box spans 10 to 15 and the right one 15 to 20. A point at
        // exactly 15 lies in both and counts as left, since that box is tested first.
        if (textHitTestContains(std::trunc(pen.x), pen.y, halfWidth, p_lineHeight, p_point)) {
            p_index = static_cast<uint32_t>(offset);
            return 1;
        }
        // Tested before the pen moves, but acted on after the offset has passed the character, so
        // the index lands behind all its bytes.
        const bool inRightHalf =
            textHitTestContains(std::ceil(pen.x + half), pen.y, halfWidth, p_lineHeight, p_point);
        pen.x += advance;
        offset += consumed;
        if (inRightHalf) {
            p_index = static_cast<uint32_t>(offset);
            return 1;
        }
    }
    return 0;
}

}  // namespace vek
