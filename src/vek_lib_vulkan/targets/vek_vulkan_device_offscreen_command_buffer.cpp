// The frame's offscreen command buffer: begun on first need in a frame,
// ended and submitted ahead of the frame's own work.
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Several users in one frame can call this; the first call begins the buffer and the later ones
// find the flag set and go on recording into it.
bool_t VulkanGraphicsDevice::beginOffscreenCommandBuffer()
{
    if (m_offscreenCommandBufferStarted) {
        return 1;
    }
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    VkResult result = VK_SUCCESS;
    if (m_vkOffscreenCommandBuffer == VK_NULL_HANDLE) {
        VkCommandBufferAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocateInfo.commandPool = m_vkGraphicsCommandPool;
        allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocateInfo.commandBufferCount = 1;
        // The handle is received in a local, so after a failed allocation the field stays null and
        // the next call allocates again.
        VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
        result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &allocateInfo, &commandBuffer);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkAllocateCommandBuffers returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
        m_vkOffscreenCommandBuffer = commandBuffer;
    } else {
        // The buffer is allocated once and reset for each later frame. Vulkan allows this only
        // when the GPU has finished with it and the pool was created with individual resets
        // allowed.
        result = m_vk.vkResetCommandBuffer(m_vkOffscreenCommandBuffer, 0);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkResetCommandBuffer returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
    }
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    // Each recording is submitted once and then recorded anew, which is what this flag promises to
    // the driver.
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    result = m_vk.vkBeginCommandBuffer(m_vkOffscreenCommandBuffer, &beginInfo);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkBeginCommandBuffer returned error: 0x%X", static_cast<unsigned>(result));
    }
    // After a failed begin the flag stays 0, so the next call resets the buffer and tries again.
    m_offscreenCommandBufferStarted = result == VK_SUCCESS ? 1 : 0;
    return m_offscreenCommandBufferStarted;
}

}  // namespace vek
