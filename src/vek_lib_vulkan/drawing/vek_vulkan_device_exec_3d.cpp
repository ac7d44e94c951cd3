/*
 * Puts a recorded 3D layer into the current frame. The layer is kept referenced in the frame's
 * list, pending 2D layers are flushed ahead of it, its shadow atlas is rendered in the offscreen
 * command buffer, and then its main recording is executed or presented through the linear target.
 * Both the device and the frame must have been started, and the layer must have been ended on this
 * same device.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

void VulkanGraphicsDevice::execCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer)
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
    VulkanCommandBuffer3D* layer = nullptr;
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        layer = const_cast<VulkanCommandBuffer3D*>(vek_classObjectOf<VulkanCommandBuffer3D>(p_commandBuffer));
    }
    if (layer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }
    // Its secondary buffers belong to another VkDevice.
    if (layer->vulkanDevice() != this) {
        VEK_LOG_WARN("Command buffer has been created by a different graphics device. Unable to execute");
        return;
    }
    // Null means the layer was never ended or its recording failed; it is skipped without a
    // message.
    if (layer->m_vkCommandBuffer == VK_NULL_HANDLE) {
        return;
    }
    // The frame command buffer names its buffers until the frame ends.
    p_commandBuffer->addRef();
    m_frame3DLayers.pushBack(p_commandBuffer);
    // Its draws test depth.
    flushPending2DLayers(1);
    // Without its shadow pass the layer is not drawn at all, though it stays in the frame's list.
    if (layer->m_vkShadowFramebuffer != VK_NULL_HANDLE && !executeShadowPass(layer)) {
        return;
    }
    if (layer->m_linearTargetRendering) {
        // This layer was recorded for the offscreen render pass, so its buffer is not executed
        // directly in the frame's pass.
        presentLinearTarget(layer);
    } else {
        m_vk.vkCmdExecuteCommands(m_vkFrameCommandBuffer, 1, &layer->m_vkCommandBuffer);
    }
}

bool_t VulkanGraphicsDevice::executeShadowPass(VulkanCommandBuffer3D* p_layer)
{
    if (p_layer->m_vkShadowCommandBuffer == VK_NULL_HANDLE || p_layer->m_shadowAtlas == nullptr) {
        return 0;
    }
    if (!beginOffscreenCommandBuffer()) {
        return 0;
    }
    VkClearValue clear = {};
    // 1.0 is the far end of Vulkan's depth range, so texels no caster covers hold the greatest
    // depth.
    clear.depthStencil.depth = 1.0f;
    clear.depthStencil.stencil = 0;
    VkRenderPassBeginInfo begin = {};
    begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    begin.renderPass = m_vkDepthOnlyRenderPass;
    begin.framebuffer = p_layer->m_vkShadowFramebuffer;
    begin.renderArea.extent.width = p_layer->m_shadowAtlas->getWidth();
    begin.renderArea.extent.height = p_layer->m_shadowAtlas->getHeight();
    begin.clearValueCount = 1;
    begin.pClearValues = &clear;
    // The contents flag is required because the pass is filled by vkCmdExecuteCommands; no inline
    // draws may be recorded in it.
    m_vk.vkCmdBeginRenderPass(m_vkOffscreenCommandBuffer, &begin, VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS);
    m_vk.vkCmdExecuteCommands(m_vkOffscreenCommandBuffer, 1, &p_layer->m_vkShadowCommandBuffer);
    m_vk.vkCmdEndRenderPass(m_vkOffscreenCommandBuffer);

    // The atlas just rendered may serve the next frame when the casters the
    // layer was recorded with are still what its records describe.
    if (p_layer->m_shadowCasterStates.m_valid) {
        // Rebuilt from the records as they are now, to notice casters that changed after the layer
        // was recorded.
        ShadowCasterStates current;
        current.rebuild(p_layer->getDrawCommands(), 1);
        if (current.m_valid && p_layer->m_shadowCasterStates.m_valid && current == p_layer->m_shadowCasterStates) {
            IDeviceCommandBuffer3D* layer = p_layer;
            if (m_lastCommandBuffer3D != layer) {
                // The new layer is referenced before the old one is released; a layer already held
                // takes no second reference.
                layer->addRef();
                if (m_lastCommandBuffer3D != nullptr) {
                    m_lastCommandBuffer3D->release();
                }
                m_lastCommandBuffer3D = layer;
            }
        }
    }
    // The pass counts as done even if the atlas is not kept for the next frame.
    return 1;
}

}  // namespace vek
