/*
 * Gives two of the device's descriptor-set methods bodies that do no work.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Placeholder until the descriptor-set work lands.
bool_t VulkanGraphicsDevice::initDescriptorSetForMaterial(VulkanUniformBuffer*, VulkanUniformBuffer*,
                                                          VulkanUniformBuffer*, uint32_t&, uint32_t&,
                                                          IMaterialGraphicsAttribute*, VkDescriptorPool,
                                                          VkDescriptorSet_T*&, VulkanStorageBuffer*,
                                                          VulkanStorageBuffer*)
{
    // Reports failure without taking a set from the pool; the arguments passed by reference keep
    // the caller's values.
    return 0;
}

// Adds no writes and leaves the counts passed by reference as they were, so a caller submits just
// the entries it made itself.
void VulkanGraphicsDevice::bindTextureToDescriptorSet(VkDescriptorSet, VkWriteDescriptorSet*, uint32_t&, uint32_t,
                                                      VkDescriptorImageInfo*, uint32_t&, uint32_t&, uint32_t&,
                                                      IMaterialGraphicsAttribute*, VulkanImageTexture2D*,
                                                      MaterialTextureSampling*, VulkanImageTexture2D*)
{
}

}  // namespace vek
