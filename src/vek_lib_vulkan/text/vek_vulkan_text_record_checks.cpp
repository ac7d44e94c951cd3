/*
 * Checks the arguments shared by operations that add to a text record, and gives back the record
 * as its Vulkan type or null when one of them is refused.
 */
#include "vek_lib_vulkan/text/vek_vulkan_text_record_checks.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanDraw2DTextCommand* vek_vulkanQueuedTextRecord(const VulkanGraphicsDevice& p_device,
                                                    IDeviceCommandBuffer2D* p_commandBuffer,
                                                    DeviceDraw2DTextCommand* p_command, const char* p_function)
{
    // The command buffer is checked before the command, and the second call runs only if the first
    // one passes. Both get p_function, so they can report under the caller's name.
    if (!p_device.mayQueueDraw2D(p_commandBuffer, p_function) ||
        p_device.queuingCommandBuffer2D(p_commandBuffer, p_function) == nullptr) {
        return nullptr;
    }
    if (p_command == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "The argument command is NULL");
        return nullptr;
    }
    // The exact class: a record that only answers findClassGUID for it is refused.
    if (p_command->getClassGUID() != VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "The argument command:0x%p is not a Vulkan draw 2d text command",
                static_cast<void*>(p_command));
        return nullptr;
    }
    // The downcast is unchecked and relies on the exact class comparison above.
    return static_cast<VulkanDraw2DTextCommand*>(p_command);
}

}  // namespace vek
