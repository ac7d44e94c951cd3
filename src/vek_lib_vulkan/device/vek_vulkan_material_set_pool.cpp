/*
 * Creates a descriptor pool sized so that a given number of material sets can be allocated from
 * it.
 */
#include "vek_lib_vulkan/device/vek_vulkan_material_set_pool.h"

namespace vek {

VkResult vek_vulkanCreateMaterialSetPool(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device, uint32_t p_sets,
                                         VkDescriptorPool& p_pool)
{
    // Counts are totals for the whole pool: 4 sets give 12 uniform buffers, 12 storage buffers and
    // 48 images.
    const VkDescriptorPoolSize sizes[3] = {
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 3 * p_sets},
        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 3 * p_sets},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 12 * p_sets},
    };
    // No flags are set, so sets cannot be freed one by one, only with a reset or destruction of
    // the pool.
    VkDescriptorPoolCreateInfo poolInfo = {};
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    poolInfo.maxSets = p_sets;
    poolInfo.poolSizeCount = 3;
    poolInfo.pPoolSizes = sizes;
    p_pool = VK_NULL_HANDLE;
    const VkResult result = p_vk.vkCreateDescriptorPool(p_device, &poolInfo, nullptr, &p_pool);
    if (result != VK_SUCCESS) {
        p_pool = VK_NULL_HANDLE;
    }
    return result;
}

}  // namespace vek
