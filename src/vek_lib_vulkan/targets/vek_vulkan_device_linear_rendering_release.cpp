// The device's release of its offscreen rendering: the shadow reuse state,
// the offscreen command buffer, the linear targets, the atlas pool and the
// two render passes.
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// The GPU must be done with the offscreen work before this call, as Vulkan forbids freeing a
// command buffer that is still pending.
void VulkanGraphicsDevice::releaseLinearRenderingResources()
{
    if (m_lastCommandBuffer3D != nullptr) {
        IDeviceCommandBuffer3D* last = m_lastCommandBuffer3D;
        // The field is cleared before the release, so code that runs during the release cannot
        // reach the old pointer through the device.
        m_lastCommandBuffer3D = nullptr;
        last->release();
    }
    releaseTargetTexture(m_lastShadowAtlas);
    // The records go together with the atlas they describe; if they stayed, a later frame could
    // take its shadows for still being drawn.
    m_lastShadows.clear();
    m_lastShadowCasterStates.m_states.clear();
    m_lastShadowCasterStates.m_valid = 0;

    if (m_vkOffscreenCommandBuffer != VK_NULL_HANDLE) {
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &m_vkOffscreenCommandBuffer);
        m_vkOffscreenCommandBuffer = VK_NULL_HANDLE;
    }
    // With this flag left set, beginOffscreenCommandBuffer would return success at once although
    // the command buffer is gone.
    m_offscreenCommandBufferStarted = 0;

    LinearTarget* targets = m_linearTargets.getData();
    for (size_t i = 0; i < m_linearTargets.getSize(); ++i) {
        releaseLinearTarget(targets[i]);
    }
    m_linearTargets.clear();
    m_linearTargetsUsed = 0;
    if (m_vkOffscreenRenderPass != VK_NULL_HANDLE) {
        m_vk.vkDestroyRenderPass(m_vkDevice, m_vkOffscreenRenderPass, nullptr);
        m_vkOffscreenRenderPass = VK_NULL_HANDLE;
    }

    for (List<Pair<VulkanImageTexture2D*, VkFramebuffer_T*>>::iterator it = m_textureFramebuffers.begin();
         it != m_textureFramebuffers.end(); ++it) {
        // The framebuffer goes before the texture whose view it refers to. An entry without a
        // framebuffer still has its texture released.
        if (it->m_second != VK_NULL_HANDLE) {
            m_vk.vkDestroyFramebuffer(m_vkDevice, it->m_second, nullptr);
        }
        releaseTargetTexture(it->m_first);
    }
    m_textureFramebuffers.clear();
    if (m_vkDepthOnlyRenderPass != VK_NULL_HANDLE) {
        m_vk.vkDestroyRenderPass(m_vkDevice, m_vkDepthOnlyRenderPass, nullptr);
        m_vkDepthOnlyRenderPass = VK_NULL_HANDLE;
    }
}

}  // namespace vek
