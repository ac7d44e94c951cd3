// Ending a 2D layer: its composed commands are expanded into device records
// (the text layout) before the device's command buffer is ended.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics_context.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_graphics/context/vek_code_syntax.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/context/vek_text_ellipsis_layout.h"
#include "vek_graphics/context/vek_text_layout_lines.h"
#include "vek_graphics/context/vek_text_layout_metrics.h"
#include "vek_graphics/context/vek_text_measurer.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// The glyph requested for a password mask: its first character.
uint32_t getTextLayoutMaskCodePoint(const String& p_mask)
{
    uint32_t codePoint = 0;
    vek_decodeUTF8Character(p_mask.getData(), p_mask.getLength(), codePoint);
    return codePoint;
}

// The query point in layout coordinates.
Vector2<float> mapTextLayoutPointerQuery(const PointerFeedbackQuery& p_query, const ComposedDraw2DTextCommand& p_command,
                                         const Rect<float>& p_content, float p_lineHeight)
{
    Vector2<float> point;
    if (p_query.inLayerCoordinates) {
        // Inverts a copy, leaving the command's own transform intact. With a plain scale by 2, the
        // layer point (20, 10) becomes (10, 5).
        Matrix3x3<float> inverse = p_command.m_transform;
        inverse.invert();
        const Vector3<float> mapped = inverse * Vector3<float>(p_query.point.x, p_query.point.y, 1.0f);
        // Divides by z to undo a projective transform; a z of zero skips the division.
        point = mapped.z != 0.0f ? Vector2<float>(mapped.x / mapped.z, mapped.y / mapped.z)
                                 : Vector2<float>(mapped.x, mapped.y);
    } else {
        const TextPage& page = p_command.m_textPage;
        // The point is relative to the visible page here. Horizontal skip is subtracted as it
        // stands, vertical skip is counted in lines: y 5, content.y 10, a skip of 2 and a line
        // height of 20 give 5 + 10 - 40 = -25.
        point.x = p_query.point.x + p_content.x - static_cast<float>(page.skipPosition.x);
        point.y = p_query.point.y + p_content.y - static_cast<float>(page.skipPosition.y) * p_lineHeight;
    }
    // Applies to both kinds of query: an offset of 1 moves the point down by one line height.
    point.y += static_cast<float>(p_query.lineOffset) * p_lineHeight;
    return point;
}

uint32_t truncateTextLayoutWidth(double p_value)
{
    // Drops the fraction and clamps to the uint32_t range before the cast: 12.9 gives 12, -3 gives
    // 0, and 1e10 gives 4294967295.
    return p_value <= 0.0 ? 0u : static_cast<uint32_t>(std::min(p_value, 4294967295.0));
}

}  // namespace

// Finishes the layer opened by beginDraw2DRenderingLayer: expands its composed commands into the
// command buffer, ends the buffer on the device and gives up the current layer, after which a new
// one can begin.
void GraphicsContext::endDraw2DRenderingLayer()
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    // Expansion can call feedback callbacks while the layer is still current. A nested end from
    // one of them would close the buffer that the outer call is still recording into.
    if (m_endingDraw2DRenderingLayer) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__,
                "The current draw 2D rendering layer is being ended, it cannot be ended from a text feedback callback");
        return;
    }
    m_endingDraw2DRenderingLayer = 1;
    const IListOfObjects* commands = m_currentDraw2DRenderingLayer->getComposedDrawCommands();
    if (commands != nullptr && !commands->isEmpty()) {
        // Walked from a copy that holds every command: feedback callbacks may
        // record into the layer or change its list.
        Array<IObject*> entries;
        for (IListOfObjects::const_iterator it = commands->begin(); it != commands->end(); ++it) {
            IObject* entry = *it;
            if (entry == nullptr || !entry->findClassGUID(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID)) {
                vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__,
                                    "(*it)->findClassGUID(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID)");
            }
            // Keeps the command alive even if a callback removes it from the layer's list;
            // balanced by the release loop below.
            entry->addRef();
            entries.pushBack(entry);
        }
        // Only the copied entries are expanded, so composed commands that a callback adds to the
        // list during this loop are not picked up.
        for (size_t index = 0; index < entries.getSize(); ++index) {
            expandComposedDraw2DCommand(entries.getData()[index], __PRETTY_FUNCTION__);
        }
        for (size_t index = 0; index < entries.getSize(); ++index) {
            entries.getData()[index]->release();
        }
    }
    m_endingDraw2DRenderingLayer = 0;
    // Comes after all expansion because the expanded text is recorded into this same buffer.
    m_device->endCommandBuffer2D(m_currentDraw2DRenderingLayer->getCommandBuffer(0));
    // The layer is released only now, since the buffer was fetched through it on the line before.
    vek_releaseCountedReference(m_currentDraw2DRenderingLayer);
    m_currentDraw2DRenderingLayer = nullptr;
}

// Dispatches one composed command. Text commands are the only supported kind; others are logged
// with their class name and skipped, and the remaining commands still get expanded.
void GraphicsContext::expandComposedDraw2DCommand(IObject* p_entry, const char* p_function)
{
    ComposedDraw2DTextCommand* text = nullptr;
    // Compares the exact class GUID, so a class derived from the text command with its own GUID is
    // treated as unsupported.
    if (p_entry->getClassGUID() == VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
        text = dynamic_cast<ComposedDraw2DTextCommand*>(p_entry);
    }
    if (text == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "Composed draw 2D command:0x%p with class name:%s is not supported",
                static_cast<void*>(p_entry), p_entry->getClassName().getData());
        return;
    }
    // Empty text, or text with neither a fill nor a stroke material, is skipped silently and its
    // feedback callback is not called. One of the two materials is enough to continue.
    if (text->m_text == nullptr || text->m_text->isEmpty() ||
        (text->m_fillDeviceMaterial == nullptr && text->m_strokeDeviceMaterial == nullptr)) {
        return;
    }
    expandTextCommand(text);
}

// Turns a text command into device records: obtains the face and glyphs, prepares the device
// resources, measures, places the lines and finally reports feedback. Later steps need the face
// and the content rectangle from earlier ones, so the order matters.
void GraphicsContext::expandTextCommand(ComposedDraw2DTextCommand* p_command)
{
    const String& text = *p_command->m_text;
    const TextPage& page = p_command->m_textPage;
    const bool_t code = page.pageType == VEK_TEXT_PAGE_TYPE_CODE;
    // Line numbers appear only on code pages whose command has a record for the line number
    // category.
    const bool_t lineCounter = code && p_command->m_syntaxTextCommands[VEK_CODE_SYNTAX_LINE_NUMBER] != nullptr;

    const char* mask = nullptr;
    uint32_t maskCodePoint = kNoExtraCodePoint;
    if (page.pageType == VEK_TEXT_PAGE_TYPE_PASSWORD && !page.passwordDisplayCharacter.isEmpty()) {
        // Points into the page's own string without copying it, so the command has to outlive the
        // measurer and the layout input.
        mask = page.passwordDisplayCharacter.getData();
        maskCodePoint = getTextLayoutMaskCodePoint(page.passwordDisplayCharacter);
    }

    // Filled by updateFontFaceForRendering, then shared by every prepare call below.
    HashMap<unsigned int, unsigned int> glyphs;
    IDeviceFontFace* face = nullptr;
    if (lineCounter) {
        String covered(text);
        // Line numbers need digits that the text itself may lack. The extended string only selects
        // glyphs; the layout still uses the original text.
        covered += "0123456789";
        face = updateFontFaceForRendering(covered, p_command->m_fontDescription, glyphs, maskCodePoint);
    } else {
        face = updateFontFaceForRendering(text, p_command->m_fontDescription, glyphs, maskCodePoint);
    }
    // Without a face nothing is drawn and no feedback is reported.
    if (face == nullptr) {
        return;
    }

    IDeviceCommandBuffer2D* buffer = m_currentDraw2DRenderingLayer->getCommandBuffer(0);
    m_device->cmdDraw2DTextPrepareResources(buffer, p_command->m_deviceTextCommand, face, glyphs);

    Array<uint8_t> categories;
    if (code) {
        classifyCodeSyntax(text, categories);
        // Each syntax category has its own device record, and unused ones are null. All of them
        // share the face and glyphs of the main text.
        for (DeviceDraw2DTextCommand* record : p_command->m_syntaxTextCommands) {
            if (record != nullptr) {
                m_device->cmdDraw2DTextPrepareResources(buffer, record, face, glyphs);
            }
        }
    }

    TextMeasurer measurer;
    measurer.device = m_device;
    measurer.fontFace = face;
    measurer.mask = mask;
    // Path rendering needs both a stroke material and device support. When it is on, the line
    // number column and the syntax categories below are switched off.
    measurer.pathRendering =
        p_command->m_strokeDeviceMaterial != nullptr && hasDeviceCapability(kGraphicsCapabilityTextPathRendering);

    float spaceAdvance = 0.0f;
    // Masked text leaves the space advance at zero.
    if (mask == nullptr) {
        TextExtents space;
        measurer.measureUnmasked(" ", 1, space);
        spaceAdvance = space.m_advanceX;
    }
    const TextLayoutMetrics metrics = makeTextLayoutMetrics(*face->getFontSizeMetrics(), spaceAdvance);
    Rect<float> content = makeTextContentRect(p_command->m_rect, page);

    // Starts with zero width, which is what the layout receives when no line numbers are shown.
    Rect<float> numberColumn(content.x, content.y, 0.0f, content.height);
    if (lineCounter && !measurer.pathRendering) {
        const uint32_t lines = countCodeTextLines(text.getData(), text.getLength());
        const float width = static_cast<float>(getLineNumberColumnCharacters(lines)) * spaceAdvance;
        // The column takes at most half of the content. Four characters at an advance of 8 need
        // 32: a content width of 400 leaves 368 for the text, while a width of 40 limits the
        // column to 20.
        numberColumn.width = std::max(std::min(width, content.width * 0.5f), 0.0f);
        content.x += numberColumn.width;
        content.width -= numberColumn.width;
    }

    Draw2DTextFeedback feedback;
    // Uses the content rectangle after the number column was cut off, so the reported area covers
    // the text alone.
    feedback.rect = content;
    feedback.transform = p_command->m_transform;
    // Counts whole lines only: a height of 100 at a line height of 16 is 6.25 and gives 6. A line
    // height of zero gives 0 instead of a division by zero.
    feedback.visibleLineCount =
        metrics.lineHeight > 0.0f ? truncateTextLayoutWidth(content.height / metrics.lineHeight) : 0;

    TextLineLayoutInput input;
    input.commandBuffer = buffer;
    input.command = p_command;
    input.measurer = measurer;
    input.metrics = metrics;
    input.firstBaselineOffset = vek_getTextBaselineOffset(*face->getFontSizeMetrics(), page.vPlacement, content.height);
    input.contentRect = content;
    input.numberColumn = numberColumn;
    // There must be one category per byte of text. On a size mismatch the layout gets null rather
    // than an array that could be read past its end.
    input.categories = code && !measurer.pathRendering && categories.getSize() == text.getLength()
                           ? categories.getData()
                           : nullptr;
    input.hasPointerQuery = p_command->m_pointerFeedbackQuery != nullptr;
    // The query is mapped with the final content rectangle, after the number column has shifted
    // it.
    if (input.hasPointerQuery) {
        input.pointerPoint =
            mapTextLayoutPointerQuery(*p_command->m_pointerFeedbackQuery, *p_command, content, metrics.lineHeight);
    }

    if (page.pageType == VEK_TEXT_PAGE_TYPE_ELLIPSIS) {
        // One run, ending in "..." when too wide; nothing is reported.
        vek_layOutEllipsisText(m_device, buffer, p_command->m_deviceTextCommand, face, measurer.pathRendering,
                               text.getData(), text.getLength(), p_command->m_indentation, page.vPlacement, content);
        return;
    }
    // Records the lines and fills in the feedback, whose text width is adjusted below.
    layoutTextLines(input, feedback);

    if (p_command->m_feedbackCallback != nullptr) {
        // With marginNewline the width reported is that of the content area, whatever the lines
        // measured.
        if (page.marginNewline) {
            feedback.textWidth = truncateTextLayoutWidth(content.width);
        } else if (!code) {
            // Takes the whole part of the content's left edge off the width: 130 with content.x at
            // 10.7 gives 130 - 10 = 120. Code pages keep the value from layoutTextLines.
            feedback.textWidth =
                truncateTextLayoutWidth(static_cast<double>(feedback.textWidth) - std::trunc(content.x));
        }
        // Called last, when this command's lines are already recorded. The callback may record
        // more into the layer, but endDraw2DRenderingLayer refuses to end it from here.
        p_command->m_feedbackCallback(p_command->m_feedbackObject, p_command->m_feedbackName, feedback);
    }
}

}  // namespace vek
