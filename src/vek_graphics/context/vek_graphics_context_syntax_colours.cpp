// The extra device text records of a CODE text, one per syntax colour.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_graphics/context/vek_code_syntax.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"

namespace vek {

namespace {

// Palette entries 0 to 4 colour categories 1 to 5; entry 5 the line numbers.
constexpr uint32_t kSyntaxColourCategoryEntries = 5;
constexpr uint32_t kSyntaxColourLineNumberEntry = 5;

}  // namespace

void GraphicsContext::recordSyntaxColourCommands(ComposedDraw2DTextCommand* p_command,
                                                 IDrawingAttribute* p_cursorAttribute,
                                                 IDrawingAttribute* p_selectionAttribute)
{
    // The fill material tested here is set by recordTextCommand, so this has to run after the
    // attributes are taken. Without a fill, or without the context's own colour material, no extra
    // records are made and the main record stands alone.
    if (p_command->m_textPage.pageType != VEK_TEXT_PAGE_TYPE_CODE || p_command->m_fillDeviceMaterial == nullptr ||
        m_colorMaterial == nullptr || m_colorDeviceMaterial == nullptr) {
        return;
    }
    // The palette is chosen by the textbox background at record time, so records already made keep
    // their colours when the theme changes.
    const ColorRGBA<float>* palette =
        getCodeSyntaxPalette(useLightCodeSyntaxColors(m_themePalette[VEK_GUI_COLOR_TYPE_TEXTBOX_BACKGROUND]));
    // A page without a line counter takes entries 0 to 4, five records at most; with one it takes
    // 0 to 5, six at most.
    const uint32_t entryCount =
        p_command->m_textPage.lineCounter ? kSyntaxColourLineNumberEntry + 1 : kSyntaxColourCategoryEntries;
    const String* text = p_command->m_text;
    IDeviceCommandBuffer2D* commandBuffer = m_currentDraw2DRenderingLayer->getCommandBuffer(0);

    for (uint32_t entry = 0; entry < entryCount; ++entry) {
        IDrawingAttribute* attribute = createColorDrawingAttribute(palette[entry], 0, 0.0f, 0);
        if (attribute == nullptr) {
            // The line number entry is the last, so leaving the loop here skips nothing.
            if (entry == kSyntaxColourLineNumberEntry) {
                break;
            }
            continue;
        }
        // Without a uniform buffer no record is made and the slot keeps its value, but the
        // attribute is still released below.
        if (attribute->getMutableDeviceUniformBuffer(0) != nullptr) {
            const bool_t lineNumbers = entry == kSyntaxColourLineNumberEntry;
            // Each record covers the whole text with the same layout as the main one. The line
            // number record gets no cursor or selection.
            DeviceDraw2DTextCommand* record = m_device->cmdDraw2DText(
                commandBuffer, text != nullptr ? text->getData() : nullptr, text != nullptr ? text->getLength() : 0,
                p_command->m_indentation, &p_command->m_fontDescription, &p_command->m_textPage, &p_command->m_rect,
                &p_command->m_transform, p_command->m_uniformBuffer, attribute, nullptr,
                lineNumbers ? nullptr : p_cursorAttribute, lineNumbers ? nullptr : p_selectionAttribute);
            // As the main record: held by the buffer and by the command.
            if (record != nullptr) {
                record->addRef();
            }
            // Slots are shifted by one: entry 0 goes to slot 1 and entry 5 to slot 6. A null
            // record clears the slot.
            DeviceDraw2DTextCommand*& slot = p_command->m_syntaxTextCommands[entry + 1];
            if (slot != nullptr) {
                slot->release();
            }
            slot = record;
        }
        attribute->release();
    }
}

}  // namespace vek
