// The descriptor pool of a number of sets of the device's material set
// layout: three uniform buffers, three storage buffers and twelve images a set.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_POOL_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_POOL_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

// The result of vkCreateDescriptorPool for p_sets sets (at least one);
// p_pool is VK_NULL_HANDLE unless it succeeded.
VkResult vek_vulkanCreateMaterialSetPool(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device, uint32_t p_sets,
                                         VkDescriptorPool& p_pool);

}  // namespace vek

#endif
