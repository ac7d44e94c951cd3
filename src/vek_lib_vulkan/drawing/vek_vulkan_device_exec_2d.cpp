#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::execCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_frameRenderingStarted) {
        VEK_LOG_WARN("Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (p_commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer is NULL");
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = nullptr;
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        commandBuffer = const_cast<VulkanCommandBuffer2D*>(vek_classObjectOf<VulkanCommandBuffer2D>(p_commandBuffer));
    }
    if (commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }
    if (commandBuffer->vulkanDevice() != this) {
        VEK_LOG_WARN("Command buffer has been created by a different graphics device. Unable to execute");
        return;
    }
    // A buffer never ended (or whose recording failed) has nothing to run.
    if (commandBuffer->m_vkCommandBuffer != VK_NULL_HANDLE) {
        m_vk.vkCmdExecuteCommands(m_vkFrameCommandBuffer, 1, &commandBuffer->m_vkCommandBuffer);
    }
}

}  // namespace vek
