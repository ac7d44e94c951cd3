/*
 * Adds cursor and selection rectangles at positions given by the caller to a text record that is
 * already queued. Both methods first resolve the command to its record and do nothing if that
 * fails. They then require the descriptor sets made when the record was prepared, so preparation
 * has to come first.
 */
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/text/vek_vulkan_text_record_checks.h"

namespace vek {

void VulkanGraphicsDevice::cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* p_commandBuffer,
                                                     DeviceDraw2DTextCommand* p_command,
                                                     const Vector2<float>& p_position, const Rect<float>& p_textRect,
                                                     bool_t p_show, float p_y, float p_height)
{
    VulkanDraw2DTextCommand* command =
        vek_vulkanQueuedTextRecord(*this, p_commandBuffer, p_command, __PRETTY_FUNCTION__);
    if (command == nullptr || !p_show) {
        return;
    }
    // The cursor is one unit wide and stands one unit left of the position. With a text rectangle
    // starting at 100, position 100 gives 99 and snaps to 100, while position 97 gives 96 and
    // stays there.
    Rect<float> rect(p_position.x - 1.0f, p_y, 1.0f, p_height);
    // A cursor up to 3 units left of the text rectangle snaps onto its edge.
    if (rect.x >= p_textRect.x - 3.0f && rect.x < p_textRect.x) {
        rect.x = p_textRect.x;
    }
    // A record that was not prepared with a cursor (or whose preparation
    // failed) has no set to draw it with.
    if (command->m_descriptorSetsCursorRect.m_first == nullptr) {
        VEK_LOG_WARN("Vulkan text command has no cursor descriptor set");
        return;
    }
    command->placeCursorRect(rect);
}

void VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* p_commandBuffer,
                                                            DeviceDraw2DTextCommand* p_command,
                                                            const Rect<float>& p_selectionRect)
{
    VulkanDraw2DTextCommand* command =
        vek_vulkanQueuedTextRecord(*this, p_commandBuffer, p_command, __PRETTY_FUNCTION__);
    if (command == nullptr) {
        return;
    }
    // Both halves are needed: the set to draw with, and the index array that the new rectangle is
    // entered into.
    if (command->m_descriptorSetsSelectionRects.m_first == nullptr ||
        command->m_descriptorSetsSelectionRects.m_second == nullptr) {
        VEK_LOG_WARN("Vulkan text command has no selection descriptor set");
        return;
    }
    // One unit is added to the height, so a selection of height 20 is drawn 21 high.
    Rect<float>* rect =
        new Rect<float>(p_selectionRect.x, p_selectionRect.y, p_selectionRect.width, p_selectionRect.height + 1.0f);
    // The index has to be taken before the rectangle is appended: with two rectangles present the
    // new one gets index 2.
    command->m_descriptorSetsSelectionRects.m_second->pushBack(
        static_cast<unsigned int>(command->m_selectionRects.getSize()));
    command->m_selectionRects.pushBack(rect);
}

}  // namespace vek
