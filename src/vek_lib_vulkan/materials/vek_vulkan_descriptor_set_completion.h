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

// The bindings of the device's shared descriptor-set layout.
constexpr uint32_t VEK_VULKAN_SET_BINDINGS = 18;

// A transform set: every binding after the two it writes.
void vek_vulkanCompleteTransformSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set);
// A material set: the texture slots the material has no texture for, and
// the probe and shadow map bindings its shading does not bind.
void vek_vulkanCompleteMaterialSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set,
                                   IDrawingAttribute* p_attribute);

}  // namespace vek

#endif
