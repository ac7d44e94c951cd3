// Some drivers read every descriptor of a bound set, written or not: the
// bindings a set's writer leaves out get the device's empty resources (the
// default transform buffer, the empty path buffers, the empty texture).
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_DESCRIPTOR_SET_COMPLETION_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_DESCRIPTOR_SET_COMPLETION_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

class IDrawingAttribute;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;

// The bindings of the device's shared descriptor-set layout.
constexpr uint32_t VEK_VULKAN_SET_BINDINGS = 18;

// The writes of one set, gathered for a single vkUpdateDescriptorSets: the
// writer's buffers and images (with the infos they point to), then
// complete() for every binding still unwritten. The writes point into the
// object, which therefore stays where it is until they are used.
struct VulkanSetWrites {
    VkWriteDescriptorSet m_writes[2 * VEK_VULKAN_SET_BINDINGS];
    VkDescriptorBufferInfo m_bufferInfos[12];
    // Image infos 0 and 1 serve bindings 6 and 7; the material texture
    // writer continues after them.
    VkDescriptorImageInfo m_imageInfos[12];
    VkDescriptorImageInfo m_emptyImage;
    uint32_t m_count;
    uint32_t m_bufferCount;
    VkDescriptorSet m_set;

    // No writes yet, aimed at p_set.
    void reset(VkDescriptorSet p_set);
    VkWriteDescriptorSet& append(uint32_t p_binding, VkDescriptorType p_type);
    // p_size bytes of the buffer from p_offset.
    void buffer(uint32_t p_binding, VkDescriptorType p_type, VkBuffer p_buffer, VkDeviceSize p_size,
                VkDeviceSize p_offset = 0);
    // Image info p_index at binding 6 + p_index.
    void image(uint32_t p_index, VkSampler p_sampler, const VulkanImageTexture2D* p_texture);
    // Every binding from 2 on that no write names gets the device's empty
    // resource of its type: the default transform buffer (2), the empty path
    // buffers (3 to 5), the empty texture with p_sampler (6 to 17). A
    // resource the device lacks (or whose Vulkan object is missing) leaves
    // its bindings out.
    void complete(VulkanGraphicsDevice& p_device, VkSampler p_sampler);
};

// A transform set: every binding after the two it writes.
void vek_vulkanCompleteTransformSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set);
// A material set: the texture slots the material has no texture for, and
// the probe and shadow map bindings its shading does not bind.
void vek_vulkanCompleteMaterialSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set,
                                   IDrawingAttribute* p_attribute);

}  // namespace vek

#endif
