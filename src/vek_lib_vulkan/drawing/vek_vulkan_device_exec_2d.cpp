#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"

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
    // The others go into the frame when the next thing after them does
    // (flushPending2DLayers), which decides how their depth is tested.
    if (commandBuffer->m_vkCommandBuffer != VK_NULL_HANDLE) {
        p_commandBuffer->addRef();
        m_frame2DLayers.pushBack(p_commandBuffer);
    }
}

void VulkanGraphicsDevice::flushPending2DLayers(bool_t p_depthTestedLater)
{
    const size_t first = m_frame2DLayersRecorded;
    const size_t end = m_frame2DLayers.getSize();
    m_frame2DLayersRecorded = end;
    // Only Vulkan command buffers of this device are kept.
    auto layerAt = [this](size_t p_index) {
        return const_cast<VulkanCommandBuffer2D*>(
            vek_classObjectOf<VulkanCommandBuffer2D>(m_frame2DLayers.getData()[p_index]));
    };
    // A layer all at depth 0 passes the depth test whatever the buffer
    // holds, any other may not: the layers before the last such other one
    // (all of them when depth is tested later) are followed by a depth test.
    size_t testedBefore = p_depthTestedLater ? end : first;
    for (size_t i = end; !p_depthTestedLater && i-- > first;) {
        if (!layerAt(i)->m_depthFree) {
            testedBefore = i;
            break;
        }
    }
    for (size_t i = first; i < end; ++i) {
        VulkanCommandBuffer2D* layer = layerAt(i);
        VkCommandBuffer buffer = layer->m_vkCommandBuffer;
        if (i < testedBefore && layer->m_depthFree) {
            // Should that recording fail (logged), the layer is drawn as recorded.
            const VkCommandBuffer tested = vek_vulkanDepthTested2DRecording(*this, *layer);
            buffer = tested != VK_NULL_HANDLE ? tested : buffer;
        }
        if (buffer != VK_NULL_HANDLE) {
            m_vk.vkCmdExecuteCommands(m_vkFrameCommandBuffer, 1, &buffer);
        }
    }
}

}  // namespace vek
