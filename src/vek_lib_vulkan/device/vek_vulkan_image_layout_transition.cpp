/*
 * Records one image barrier that moves a color image from one layout to another, with access masks
 * and stages chosen by the caller.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Only records: the change happens when the command buffer runs. Each access mask must be one its
// stage mask supports, and an old layout of VK_IMAGE_LAYOUT_UNDEFINED lets the driver drop the
// image's contents.
void VulkanGraphicsDevice::recordImageLayoutTransition(VkCommandBuffer p_commandBuffer, VkImage p_image,
                                                       VkAccessFlags p_srcAccess, VkAccessFlags p_dstAccess,
                                                       VkImageLayout p_oldLayout, VkImageLayout p_newLayout,
                                                       VkPipelineStageFlags p_srcStage, VkPipelineStageFlags p_dstStage)
{
    VkImageMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = p_srcAccess;
    barrier.dstAccessMask = p_dstAccess;
    barrier.oldLayout = p_oldLayout;
    barrier.newLayout = p_newLayout;
    // Ignored on both sides, so no queue family ownership is transferred.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = p_image;
    barrier.subresourceRange.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    // Covers mip level 0 of array layer 0 alone; other levels or layers keep their layout.
    barrier.subresourceRange.baseMipLevel = 0;
    barrier.subresourceRange.levelCount = 1;
    barrier.subresourceRange.baseArrayLayer = 0;
    barrier.subresourceRange.layerCount = 1;
    m_vk.vkCmdPipelineBarrier(p_commandBuffer, p_srcStage, p_dstStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

}  // namespace vek
