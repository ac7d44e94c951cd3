/*
 * Picks queue families, a sample count and an upload tile size from reported values alone, without
 * calling Vulkan or keeping state.
 */
#include "vek_lib_vulkan/device/vek_vulkan_device_choices.h"

VekVulkanQueueFamilies vek_vulkan_chooseQueueFamilies(const VkQueueFamilyProperties* p_families,
                                                      const VkBool32* p_canPresent, uint32_t p_count)
{
    VekVulkanQueueFamilies chosen = {VEK_VULKAN_NO_QUEUE_FAMILY, VEK_VULKAN_NO_QUEUE_FAMILY};
    const VkQueueFlags graphicsAndCompute = VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT;
    for (uint32_t i = 0; i < p_count; ++i) {
        if ((p_families[i].queueFlags & graphicsAndCompute) != graphicsAndCompute) {
            continue;
        }
        if (chosen.m_graphics == VEK_VULKAN_NO_QUEUE_FAMILY) {
            chosen.m_graphics = i;
        }
        // Replaces an earlier graphics-only pick: if family 0 cannot present and family 1
        // qualifies and can, both indices become 1.
        if (p_canPresent[i]) {
            chosen.m_graphics = i;
            chosen.m_present = i;
            return chosen;
        }
    }
    // Reached only when no qualifying family can present, so the two indices differ if both are
    // found.
    for (uint32_t i = 0; i < p_count; ++i) {
        if (p_canPresent[i]) {
            chosen.m_present = i;
            break;
        }
    }
    return chosen;
}

uint32_t vek_vulkan_maxSampleCount(VkSampleCountFlags p_colorCounts, VkSampleCountFlags p_depthCounts)
{
    const VkSampleCountFlags both = p_colorCounts & p_depthCounts;
    // Vulkan's sample-count bits equal the counts themselves, so count doubles as the mask: with
    // 0x7 in both, the answer is 4.
    for (uint32_t count = 64; count >= 2; count /= 2) {
        if ((both & count) != 0) {
            return count;
        }
    }
    return 1;
}

VekVulkanTileSize vek_vulkan_textureUploadTileSize(uint32_t p_vendorID)
{
    switch (p_vendorID) {
    case 0x13B5:
        return {32, 32};
    case 0x14E4:
        return {128, 128};
    case 0x1010:
        return {64, 64};
    default:
        return {1, 1};
    }
}
