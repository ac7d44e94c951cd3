// Linear colour targets: made for a size, kept while the size holds, and
// given back with their framebuffer.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"
#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

namespace vek {

// The pointer is taken by reference and set to null, so a second call does nothing. Null is
// accepted, which lets releaseLinearTarget clear a target that was only partly built.
void VulkanGraphicsDevice::releaseTargetTexture(VulkanImageTexture2D*& p_texture)
{
    if (p_texture == nullptr) {
        return;
    }
    // Pending upload work may still name this texture, so it is finished before the reference is
    // dropped.
    vek_finishTextureUploads(this, static_cast<IDeviceImageTexture2D*>(p_texture));
    p_texture->release();
    p_texture = nullptr;
}

// The format and sample count of a target that exists are not compared:
// both stay as chosen with the render pass.
bool_t VulkanGraphicsDevice::prepareLinearTarget(LinearTarget& p_target, uint32_t p_width, uint32_t p_height)
{
    // The colour texture stands for the whole target: the other textures and the framebuffer were
    // made with it at the same size, so its width and height are enough to compare.
    if (p_target.m_colorTexture != nullptr && p_target.m_colorTexture->getWidth() == p_width &&
        p_target.m_colorTexture->getHeight() == p_height) {
        return 1;
    }
    // The framebuffer needs the render pass, and the pass's creation also settles the format and
    // sample count read below. prepareLinearTargetRenderPass therefore has to succeed first.
    if (!m_initialized || m_vkOffscreenRenderPass == VK_NULL_HANDLE) {
        return 0;
    }
    const VkSampleCountFlagBits samples = static_cast<VkSampleCountFlagBits>(m_offscreenSampleCount);
    const VkFormat colorFormat = static_cast<VkFormat>(m_offscreenColorFormat);
    // The new target is built in a local, so a failure at any step leaves p_target with its old
    // textures and framebuffer.
    LinearTarget made;
    // This is the texture that gets sampled later, so it has one sample whatever the sample count
    // of the pass. With multisampling it receives the resolved picture.
    made.m_colorTexture =
        createTargetTexture(p_width, p_height, colorFormat,
                            VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                            VK_SAMPLE_COUNT_1_BIT);
    if (made.m_colorTexture == nullptr) {
        return 0;
    }
    bool_t complete = 0;
    // The loop runs once; it only gives the failing steps a common exit, where whatever has been
    // made so far is released.
    do {
        if (samples != VK_SAMPLE_COUNT_1_BIT) {
            made.m_multisampleColorTexture =
                createTargetTexture(p_width, p_height, colorFormat, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                                    VK_IMAGE_ASPECT_COLOR_BIT, samples);
            if (made.m_multisampleColorTexture == nullptr) {
                break;
            }
        }
        const VkFormat depthFormat = static_cast<VkFormat>(m_depthFormat);
        // The view of a combined format has to name both parts. D24_UNORM_S8_UINT gives depth and
        // stencil, while D32_SFLOAT gives depth alone.
        const bool_t stencil = depthFormat == VK_FORMAT_D16_UNORM_S8_UINT || depthFormat == VK_FORMAT_D24_UNORM_S8_UINT ||
                               depthFormat == VK_FORMAT_D32_SFLOAT_S8_UINT;
        const VkImageAspectFlags depthAspect =
            stencil ? VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT : VK_IMAGE_ASPECT_DEPTH_BIT;
        made.m_depthTexture = createTargetTexture(p_width, p_height, depthFormat,
                                                  VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, depthAspect, samples);
        if (made.m_depthTexture == nullptr) {
            break;
        }
        VkImageView attachments[3];
        uint32_t attachmentCount = 0;
        // The order must match the attachment numbers in createOffscreenRenderPass: 0 is the
        // colour drawn into, 1 the depth, 2 the resolve target. Without multisampling the sampled
        // texture itself is number 0 and there is no number 2.
        if (made.m_multisampleColorTexture != nullptr) {
            attachments[attachmentCount++] = made.m_multisampleColorTexture->m_vkImageView;
            attachments[attachmentCount++] = made.m_depthTexture->m_vkImageView;
            attachments[attachmentCount++] = made.m_colorTexture->m_vkImageView;
        } else {
            attachments[attachmentCount++] = made.m_colorTexture->m_vkImageView;
            attachments[attachmentCount++] = made.m_depthTexture->m_vkImageView;
        }
        VkFramebufferCreateInfo framebufferInfo = {};
        framebufferInfo.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        framebufferInfo.renderPass = m_vkOffscreenRenderPass;
        framebufferInfo.attachmentCount = attachmentCount;
        framebufferInfo.pAttachments = attachments;
        framebufferInfo.width = p_width;
        framebufferInfo.height = p_height;
        framebufferInfo.layers = 1;
        if (m_vk.vkCreateFramebuffer(m_vkDevice, &framebufferInfo, nullptr, &made.m_framebuffer) != VK_SUCCESS) {
            // After a failed creation the handle is set to null so that releaseLinearTarget does
            // not try to destroy it.
            made.m_framebuffer = VK_NULL_HANDLE;
            break;
        }
        complete = 1;
    } while (false);
    if (!complete) {
        releaseLinearTarget(made);
        return 0;
    }
    // The render pass leaves the colour texture ready to be sampled.
    made.m_colorTexture->m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    // The old target goes only now that its replacement is complete. p_target then takes over the
    // pointers of made, which is why made is not released on this path.
    releaseLinearTarget(p_target);
    p_target = made;
    return 1;
}

// Each texture goes once the pending upload work that uses it has run.
void VulkanGraphicsDevice::releaseLinearTarget(LinearTarget& p_target)
{
    // The framebuffer refers to the views of the three textures, so it is destroyed before them.
    // Parts that are null are skipped.
    if (p_target.m_framebuffer != VK_NULL_HANDLE) {
        m_vk.vkDestroyFramebuffer(m_vkDevice, p_target.m_framebuffer, nullptr);
        p_target.m_framebuffer = VK_NULL_HANDLE;
    }
    releaseTargetTexture(p_target.m_colorTexture);
    releaseTargetTexture(p_target.m_multisampleColorTexture);
    releaseTargetTexture(p_target.m_depthTexture);
}

}  // namespace vek
