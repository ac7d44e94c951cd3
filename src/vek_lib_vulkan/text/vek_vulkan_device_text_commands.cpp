/*
 * Queues a text draw by creating a record, filling it from the arguments and appending it to the
 * command buffer's list. No glyphs are laid out here; the record only carries the text, font,
 * page, rectangle and drawing attributes for the later steps. The returned pointer is borrowed
 * from the list.
 */
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

DeviceDraw2DTextCommand* VulkanGraphicsDevice::cmdDraw2DText(
    IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text, size_t p_length, TextIndentationEnum p_indentation,
    const FontDescription* p_font, const TextPage* p_page, const Rect<float>* p_rect,
    const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_attribute1,
    IDrawingAttribute* p_attribute2, IDrawingAttribute* p_attribute3, IDrawingAttribute* p_attribute4)
{
    // Both checks run before the record is created, so a refusal has nothing to undo.
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return nullptr;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return nullptr;
    }
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    record->setText(p_text);
    record->setTextLength(p_length);
    record->setIndentation(p_indentation);
    record->setFontDescription(p_font);
    record->setTextPage(p_page);
    record->setRect(p_rect);
    // The record's own 3x3 transform stays as it is.
    if (p_transform != nullptr) {
        // Without a transform the flag keeps the value the record was constructed with.
        record->m_hasTransform = 1;
        record->m_transform = vek_vulkanLiftTransform2D(*p_transform);
    }
    if (p_uniformBuffer != nullptr) {
        record->setUniformBuffer(p_uniformBuffer);
    }
    record->setBitmapTextAttribute(p_attribute1);
    record->setPathTextAttribute(p_attribute2);
    record->setCursorAttribute(p_attribute3);
    record->setSelectionAttribute(p_attribute4);
    // The list holds the creation reference, like every queued record; a
    // caller that keeps the returned record takes a reference of its own.
    commandBuffer->getMutableDrawCommands().pushBack(record);
    // Backs the device pointer stored next: each queued record accounts for one reference, so this
    // call and the assignment belong together.
    addRef();
    record->m_graphicsDevice = this;
    return record;
}

}  // namespace vek
