/*
 * Records one filter draw into a secondary command buffer of its own and executes it from the
 * frame's command buffer, and begins the window render pass again on that same buffer. The pass is
 * begun for secondary contents, which is why a filter draw cannot be recorded directly into the
 * frame buffer. A draw that fails at any step before execution leaves the frame buffer as it was.
 * Executed buffers are collected in m_filterCommandBuffers, because they have to outlive the
 * submission of the frame.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"

namespace {

// The size of the filter pipeline layout's push-constant range.
const uint32_t g_filterDrawPushConstantsLimit = 32;

}  // namespace

namespace vek {

void VulkanGraphicsDevice::recordFilterDraw(VkPipeline p_pipeline, VkDescriptorSet p_descriptorSet,
                                            const void* p_pushConstants, uint32_t p_pushConstantsSize,
                                            bool_t p_wholeSurface)
{
    if (p_pipeline == VK_NULL_HANDLE || m_vkFrameCommandBuffer == VK_NULL_HANDLE) {
        return;
    }
    // Vulkan wants push sizes in multiples of 4: 20 bytes pass, 18 fail, and 36 exceed the range.
    // Checking before the allocation leaves nothing to free here.
    if (p_pushConstants != nullptr && (p_pushConstantsSize > g_filterDrawPushConstantsLimit ||
                                       p_pushConstantsSize % 4 != 0)) {
        VEK_LOG_WARN("Unable to push %u bytes to a filter pipeline (at most %u, a multiple of 4)",
                     p_pushConstantsSize, g_filterDrawPushConstantsLimit);
        return;
    }
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    if (m_vk.vkAllocateCommandBuffers(m_vkDevice, &allocateInfo, &commandBuffer) != VK_SUCCESS) {
        return;
    }
    // A secondary buffer that continues a render pass must name a compatible pass and subpass. The
    // framebuffer may stay null, which only tells the driver that it is not known in advance.
    VkCommandBufferInheritanceInfo inheritance = {};
    inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
    inheritance.renderPass = m_vkWindowRenderPass;
    inheritance.subpass = 0;
    inheritance.framebuffer = VK_NULL_HANDLE;
    inheritance.occlusionQueryEnable = VK_FALSE;
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT | VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT;
    beginInfo.pInheritanceInfo = &inheritance;
    if (m_vk.vkBeginCommandBuffer(commandBuffer, &beginInfo) != VK_SUCCESS) {
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
        return;
    }
    // Viewport and scissor are not inherited from the primary buffer, so each recording sets its
    // own, either the full surface or the device's current ones.
    if (p_wholeSurface) {
        VkViewport viewport = {};
        viewport.width = static_cast<float>(m_surfaceWidth);
        viewport.height = static_cast<float>(m_surfaceHeight);
        viewport.minDepth = 0.0f;
        viewport.maxDepth = 1.0f;
        m_vk.vkCmdSetViewport(commandBuffer, 0, 1, &viewport);
        VkRect2D scissor = {};
        scissor.extent.width = m_surfaceWidth;
        scissor.extent.height = m_surfaceHeight;
        m_vk.vkCmdSetScissor(commandBuffer, 0, 1, &scissor);
    } else {
        applyViewportAndScissor(commandBuffer);
    }
    m_vk.vkCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, p_pipeline);
    if (p_descriptorSet != VK_NULL_HANDLE) {
        m_vk.vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_vkFilterPipelineLayout, 0, 1,
                                     &p_descriptorSet, 0, nullptr);
    }
    if (p_pushConstants != nullptr && p_pushConstantsSize > 0) {
        m_vk.vkCmdPushConstants(commandBuffer, m_vkFilterPipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                                p_pushConstantsSize, p_pushConstants);
    }
    // No vertex buffer is bound: the filter vertex shader derives its three corners from
    // gl_VertexIndex.
    m_vk.vkCmdDraw(commandBuffer, 3, 1, 0, 0);
    // Nothing refers to the buffer yet, so it can be freed at once; after vkCmdExecuteCommands it
    // must live until the GPU has finished.
    if (m_vk.vkEndCommandBuffer(commandBuffer) != VK_SUCCESS) {
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
        return;
    }
    m_vk.vkCmdExecuteCommands(m_vkFrameCommandBuffer, 1, &commandBuffer);
    m_filterCommandBuffers.pushBack(commandBuffer);
}

// Begins the pass only. Vulkan does not nest render passes, so one still active on the frame
// command buffer has to be ended first.
void VulkanGraphicsDevice::restartRenderPass()
{
    // Both colour attachments clear to transparent black; the depth anew.
    VkClearValue clearValues[3] = {};
    // Clear values are indexed by attachment: 0 and 1 are the colours, 2 is the depth. Depth 1.0
    // is the far end of the viewport's range.
    clearValues[2].depthStencil.depth = 1.0f;
    clearValues[2].depthStencil.stencil = 0;
    VkRenderPassBeginInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    info.renderPass = m_vkWindowRenderPass;
    info.framebuffer = m_swapchainImages[m_currentSwapchainImageIndex].m_framebuffer;
    info.renderArea.extent.width = m_surfaceWidth;
    info.renderArea.extent.height = m_surfaceHeight;
    info.clearValueCount = 3;
    info.pClearValues = clearValues;
    m_vk.vkCmdBeginRenderPass(m_vkFrameCommandBuffer, &info, VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS);
}

}  // namespace vek
