/*
 * Draws three full-screen filters into the frame being recorded: a colour, a masked image and a
 * Gaussian blur. Each method runs the frame checks, drops arguments that would draw nothing, makes
 * sure the filter resources exist and hands a pipeline, its push constants and, where it samples a
 * texture, a descriptor set to recordFilterDraw. The blur also needs the frame's own pixels as
 * input, so it interrupts the render pass, copies the frame image to a scratch texture and
 * restarts the pass before drawing. Calls are valid only on an initialized device while a frame is
 * being rendered.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// Upper bound of the radius pushed to the blur shader; a larger request is reduced to it, so 12 is
// drawn as 8.
const float g_filterBlurRadiusLimit = 8.0f;

}  // namespace

// The refusals every filter draw starts with, logged under its name; then
// the 2D layers executed before the filter go into the frame.
#define VEK_VULKAN_FILTER_CHECK_FRAME()                                            \
    do {                                                                           \
        if (!m_initialized) {                                                      \
            VEK_LOG_WARN("This graphics device has not been initialized yet");     \
            return;                                                                \
        }                                                                          \
        if (!m_frameRenderingStarted) {                                            \
            VEK_LOG_WARN("Unable to draw if the rendering is not started before"); \
            return;                                                                \
        }                                                                          \
        flushPending2DLayers(1);                                                   \
    } while (0)

namespace vek {

void VulkanGraphicsDevice::drawFilterColorMask(const ColorRGBA<float>& p_color)
{
    // The macro holds plain return statements that leave the calling method, so it fits only
    // methods returning void.
    VEK_VULKAN_FILTER_CHECK_FRAME();
    // Written so that a NaN alpha draws nothing either.
    if (!(p_color.a > 0.0f)) {
        return;
    }
    if (!initFilterResources()) {
        VEK_LOG_WARN("Unable to initialize Vulkan transition filter resources");
        return;
    }
    // Alpha is capped at 1, so 1.5 is pushed as 1 and 0.25 stays; the colour channels go through
    // as given. The four floats fill the vec4 the shader reads at offset 0.
    const float push[4] = {p_color.r, p_color.g, p_color.b, p_color.a < 1.0f ? p_color.a : 1.0f};
    // No descriptor set is passed, because this shader samples no texture.
    recordFilterDraw(m_vkColorMaskPipeline, VK_NULL_HANDLE, push, sizeof(push), 0);
}

void VulkanGraphicsDevice::drawFilterImageMask(IDeviceImageTexture2D* p_mask, float p_value)
{
    VEK_VULKAN_FILTER_CHECK_FRAME();
    // The negated comparison also turns away a NaN opacity.
    if (p_mask == nullptr || !(p_value > 0.0f)) {
        return;
    }
    // The interface may belong to a texture of another class; the cast then gives null and the
    // draw is refused.
    VulkanImageTexture2D* texture = const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(p_mask));
    if (texture == nullptr) {
        VEK_LOG_WARN("The filter image texture is not a Vulkan image texture");
        return;
    }
    // Another device's image view cannot be sampled here.
    if (p_mask->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("The filter image texture has been created by a different graphics device");
        return;
    }
    if (!initFilterResources()) {
        VEK_LOG_WARN("Unable to initialize Vulkan transition filter resources");
        return;
    }
    // A texture without an image view has nothing to bind, so the draw is skipped without a
    // warning.
    if (texture->m_vkImageView == VK_NULL_HANDLE) {
        return;
    }
    VkDescriptorSet set = allocateFilterDescriptorSet(texture);
    if (set == VK_NULL_HANDLE) {
        return;
    }
    // Opacity is capped at 1: a p_value of 2.5 draws like 1, while 0.4 is pushed unchanged.
    const float opacity = p_value < 1.0f ? p_value : 1.0f;
    recordFilterDraw(m_vkImageMaskPipeline, set, &opacity, sizeof(opacity), 0);
}

// Blurs what the frame holds so far. An image being rendered to cannot simply be sampled by the
// same pass, so the shader reads a copy in m_blurScratchTexture and writes its result back to the
// frame.
void VulkanGraphicsDevice::drawFilterGaussianBlur(float p_radius)
{
    VEK_VULKAN_FILTER_CHECK_FRAME();
    if (!(p_radius > 0.0f)) {
        return;
    }
    // vkCmdCopyImage requires its source image to have transfer-source usage, which not every
    // surface offers.
    if (!m_surfaceSupportsTransferSource) {
        VEK_LOG_WARN("The Vulkan framebuffer does not support transfer-source operations; Gaussian blur is unavailable");
        return;
    }
    // The order matters: prepareFilterTexture runs only once the shared resources exist, and the
    // scratch texture used below depends on its success.
    if (!initFilterResources() || !prepareFilterTexture()) {
        VEK_LOG_WARN("Unable to initialize Vulkan Gaussian blur resources");
        return;
    }
    if (m_swapchainImages == nullptr || m_currentSwapchainImageIndex >= m_swapchainImageCount) {
        return;
    }
    const VulkanSwapchainImage& record = m_swapchainImages[m_currentSwapchainImageIndex];
    // A record without a swapchain image falls back to the image in m_ownImage.
    const VkImage frameImage = record.m_swapchainImage != VK_NULL_HANDLE ? record.m_swapchainImage : record.m_ownImage;
    if (frameImage == VK_NULL_HANDLE) {
        return;
    }
    VulkanImageTexture2D* texture = m_blurScratchTexture;
    const VkImageLayout oldLayout = static_cast<VkImageLayout>(texture->m_vkImageLayout);
    // The tracked layout is set ahead to the one the commands below leave the image in. Nothing
    // has been recorded yet, so a failed allocation only has to put the old value back, and the
    // render pass is still open and untouched.
    texture->m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    VkDescriptorSet set = allocateFilterDescriptorSet(texture);
    if (set == VK_NULL_HANDLE) {
        texture->m_vkImageLayout = oldLayout;
        return;
    }

    // An undefined layout means the image has no contents or earlier access to wait for. Otherwise
    // a previous blur may still be sampling it, so the barrier waits for the fragment shader
    // before the copy overwrites it.
    const bool_t undefined = oldLayout == VK_IMAGE_LAYOUT_UNDEFINED ? 1 : 0;
    // Vulkan forbids vkCmdCopyImage inside a render pass, so the pass ends here and restarts after
    // the last barrier.
    m_vk.vkCmdEndRenderPass(m_vkFrameCommandBuffer);
    recordImageLayoutTransition(m_vkFrameCommandBuffer, texture->m_vkImage, undefined ? 0 : VK_ACCESS_SHADER_READ_BIT,
                                VK_ACCESS_TRANSFER_WRITE_BIT, oldLayout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                undefined ? VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT : VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                                VK_PIPELINE_STAGE_TRANSFER_BIT);
    // Waits for the colour writes of the pass just ended. The old layout named here has to match
    // the one that pass leaves the frame image in.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, frameImage, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                                VK_ACCESS_TRANSFER_READ_BIT, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                                VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                VK_PIPELINE_STAGE_TRANSFER_BIT);
    // The copy stays inside both images: the frame image has the surface's
    // extent, the copy target the size it was made with.
    VkImageCopy region = {};
    region.srcSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    region.srcSubresource.layerCount = 1;
    region.dstSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    region.dstSubresource.layerCount = 1;
    // Takes the smaller side: a surface 1920 wide with a scratch texture 2048 wide copies 1920
    // columns.
    region.extent.width = m_surfaceWidth < texture->getWidth() ? m_surfaceWidth : texture->getWidth();
    region.extent.height = m_surfaceHeight < texture->getHeight() ? m_surfaceHeight : texture->getHeight();
    region.extent.depth = 1;
    m_vk.vkCmdCopyImage(m_vkFrameCommandBuffer, frameImage, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, texture->m_vkImage,
                        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // Makes the copied pixels visible to the fragment shader, which samples them in the draw at
    // the end of this method.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, texture->m_vkImage, VK_ACCESS_TRANSFER_WRITE_BIT,
                                VK_ACCESS_SHADER_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    // Puts the frame image back in the layout it had before the copy, so the restarted pass finds
    // it as the ended one left it.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, frameImage, VK_ACCESS_TRANSFER_READ_BIT,
                                VK_ACCESS_MEMORY_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    restartRenderPass();

    // The first two values are the size of one surface pixel in texture coordinates, for example 1
    // / 800 = 0.00125 for a width of 800; the third is the capped radius, the fourth is padding
    // set to 0.
    const float push[4] = {1.0f / static_cast<float>(m_surfaceWidth), 1.0f / static_cast<float>(m_surfaceHeight),
                           p_radius < g_filterBlurRadiusLimit ? p_radius : g_filterBlurRadiusLimit, 0.0f};
    recordFilterDraw(m_vkGaussianBlurPipeline, set, push, sizeof(push), 1);
}

}  // namespace vek

#undef VEK_VULKAN_FILTER_CHECK_FRAME
