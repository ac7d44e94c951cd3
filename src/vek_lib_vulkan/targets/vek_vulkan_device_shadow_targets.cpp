// The pool of shadow atlases waiting to be reused.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

namespace {

const uint64_t g_shadowTargetPoolSize = 4;

}  // namespace

// Takes over both the texture and its framebuffer: they go into the pool together or are destroyed
// here. With three pairs waiting a fourth is kept, a fifth is not.
void VulkanGraphicsDevice::recycleShadowTarget(VulkanImageTexture2D* p_texture, VkFramebuffer p_framebuffer)
{
    if (m_initialized && m_vkDepthOnlyRenderPass != VK_NULL_HANDLE && p_texture != nullptr &&
        p_framebuffer != VK_NULL_HANDLE && m_textureFramebuffers.getSize() < g_shadowTargetPoolSize) {
        m_textureFramebuffers.pushBack(Pair<VulkanImageTexture2D*, VkFramebuffer_T*>(p_texture, p_framebuffer));
        return;
    }
    // A framebuffer refers to image views, so it goes before its texture.
    if (p_framebuffer != VK_NULL_HANDLE && m_vkDevice != VK_NULL_HANDLE) {
        m_vk.vkDestroyFramebuffer(m_vkDevice, p_framebuffer, nullptr);
    }
    releaseTargetTexture(p_texture);
}

}  // namespace vek
