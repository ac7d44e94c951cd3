/*
 * Lays out one run of text as glyph quads in a queued text record. The run is decoded character by
 * character from a moving pen; each character that has a glyph may add a quad, is compared with
 * the cursor and selection pointers, and then advances the pen. Quads are grouped by character
 * code through indices into the record's rectangle list, next to the descriptor set for that code.
 * The glyphs and descriptor sets must therefore be in place before the layout runs, since neither
 * is created here.
 */
#include <cstring>

#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/commands/vek_vulkan_text_rect_blocks.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/text/vek_vulkan_text_record_checks.h"

namespace {

// The most quads a run reserves room for before it is laid out.
const size_t g_textReservedQuads = 1024;

}  // namespace

namespace vek {

// Returns the glyph even when no quad is added, because the caller still needs its advance and
// bearing. Null means that the font face has no glyph for the code.
VulkanGlyph* VulkanGraphicsDevice::pushBackGlyphBitmapRendering(
    VulkanFontFace* p_vulkanFontFace, const Rect<float>& p_clipRect, const Vector2<float>& p_pen, uint32_t p_code,
    HashMap<unsigned int, Pair<VkDescriptorSet_T*, Array<unsigned int>*>>& p_descriptorSetsGlyphs,
    Array<Rect<float>*>& p_glyphRects, Array<unsigned int>& p_glyphCodes, VulkanTextRectBlocks* p_rectBlocks)
{
    VEK_ASSERT(p_vulkanFontFace != NULL);
    VulkanGlyph* glyph = p_vulkanFontFace->getGlyph(p_code);
    if (glyph == nullptr) {
        return nullptr;
    }
    HashMap<unsigned int, Pair<VkDescriptorSet_T*, Array<unsigned int>*>>::iterator it =
        p_descriptorSetsGlyphs.find(p_code);
    // No quad for a code without a prepared descriptor set, for a glyph without a bitmap such as a
    // blank, or for a pen beyond the right clip edge. With a clip from 10 to 110, a pen at 110
    // still draws and one at 111 does not. Nothing is culled on the left.
    if (it == p_descriptorSetsGlyphs.end() || glyph->m_texture == nullptr ||
        p_clipRect.x + p_clipRect.width < p_pen.x) {
        return glyph;
    }
    VEK_ASSERT(it->m_second.m_second != NULL);
    // The padded bitmap, its top edge above the baseline.
    const Rect<float> placed(p_pen.x + glyph->m_bearing.x, p_pen.y - glyph->m_bearing.y, glyph->m_width,
                             glyph->m_height);
    // With blocks the rectangle lives in the record's block storage, otherwise in a heap
    // allocation of its own.
    Rect<float>* rect = p_rectBlocks != nullptr ? p_rectBlocks->make(placed) : new Rect<float>(placed);
    // The index is taken before the rectangle is appended, so it is the position the rectangle is
    // about to get. Rectangles and codes are appended in pairs and stay parallel.
    it->m_second.m_second->pushBack(static_cast<unsigned int>(p_glyphRects.getSize()));
    p_glyphRects.pushBack(rect);
    p_glyphCodes.pushBack(p_code);
    return glyph;
}

// The cursor and selection results are written only on a match and never cleared, so the caller
// has to initialise them, also for the early returns. The advanced pen is local and is not handed
// back.
void VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering(
    IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command, const Vector2<float>& p_pen,
    const Rect<float>& p_clipRect, const char* p_text, size_t p_length, const char* p_replacement,
    const char* p_cursor, bool_t p_createCursor, bool_t p_findCursor, bool_t* p_cursorFound, float* p_cursorX,
    bool_t p_findSelection, const char* p_selectionFirst, const char* p_selectionLast, float* p_selectionMinX,
    float* p_selectionMaxX, bool_t* p_selectionFound, float p_cursorY, float p_cursorHeight)
{
    VulkanDraw2DTextCommand* command =
        vek_vulkanQueuedTextRecord(*this, p_commandBuffer, p_command, __PRETTY_FUNCTION__);
    if (command == nullptr) {
        return;
    }
    if (command->m_fontFace == nullptr) {
        VEK_LOG_WARN("Vulkan text command has NULL font face");
        return;
    }
    Vector2<float> pen = p_pen;
    if (p_length == 0 || p_text == nullptr) {
        return;
    }
    // The replacement is decoded once and then stands in for each character of the run.
    uint32_t replacementCode = 0;
    if (p_replacement != nullptr) {
        vek_decodeUTF8CharacterWithVariation(p_replacement, std::strlen(p_replacement), replacementCode);
    }
    // Equal pointers mean an empty selection, which reports nothing.
    const bool_t findSelection = p_findSelection && p_selectionFirst != p_selectionLast;
    // At most one quad per byte of the run: room for them at once (for a
    // long run only the first ones; the rest grow as they come).
    const size_t expected = p_length < g_textReservedQuads ? p_length : g_textReservedQuads;
    command->m_glyphRectBlocks.reserve(expected);
    vek_vulkanReserveMore(command->m_glyphRects, expected);
    vek_vulkanReserveMore(command->m_glyphCodes, expected);
    size_t offset = 0;
    while (offset < p_length) {
        const char* character = p_text + offset;
        if (*character == '\r') {
            ++offset;
            continue;
        }
        // Only the bytes left in the run are read: a sequence cut by the
        // run's end decodes as U+FFFD.
        uint32_t code = 0;
        const size_t consumed = vek_decodeUTF8CharacterWithVariation(character, p_length - offset, code);
        offset += consumed;
        // Replaced after decoding, so the offset still moves by the bytes of the real character
        // and the cursor and selection pointers keep matching the original text.
        if (p_replacement != nullptr) {
            code = replacementCode;
        }
        VulkanGlyph* glyph = pushBackGlyphBitmapRendering(command->m_fontFace, p_clipRect, pen, code,
                                                          command->m_descriptorSetsGlyphs, command->m_glyphRects,
                                                          command->m_glyphCodes, &command->m_glyphRectBlocks);
        // A character without a glyph takes no width and cannot match the cursor or a selection
        // end.
        if (glyph == nullptr) {
            continue;
        }
        // One unit left of the glyph's bitmap: pen 50 and bearing 2 give 51. Cursor and selection
        // share this edge.
        const float left = pen.x + glyph->m_bearing.x - 1.0f;
        // Compared by address, so the cursor has to point at the first byte of a character in this
        // run. A cursor behind the last character is not found here.
        if (p_findCursor && character == p_cursor && command->m_cursorAttribute != nullptr) {
            if (p_createCursor) {
                // A cursor up to 3 units left of the clip snaps onto its edge.
                const float x = left >= p_clipRect.x - 3.0f && left < p_clipRect.x ? p_clipRect.x : left;
                command->placeCursorRect(Rect<float>(x, p_cursorY, 1.0f, p_cursorHeight));
            }
            if (p_cursorX != nullptr) {
                *p_cursorX = left;
            }
            if (p_cursorFound != nullptr) {
                *p_cursorFound = 1;
            }
        }
        // Both ends are included, but only left edges are measured: edges 20, 30 and 41 give a
        // range of 20 to 41, which ends where the last character begins. The caller seeds minimum
        // and maximum, as they are only ever narrowed or widened by comparison.
        if (findSelection && character >= p_selectionFirst && character <= p_selectionLast &&
            command->m_selectionAttribute != nullptr) {
            if (p_selectionMinX != nullptr && left < *p_selectionMinX) {
                *p_selectionMinX = left;
            }
            if (p_selectionMaxX != nullptr && left > *p_selectionMaxX) {
                *p_selectionMaxX = left;
            }
            if (p_selectionFound != nullptr) {
                *p_selectionFound = 1;
            }
        }
        // Advances for clipped and blank glyphs too, so the following characters keep their
        // places.
        pen.x += glyph->m_advance.x;
    }
}

}  // namespace vek
