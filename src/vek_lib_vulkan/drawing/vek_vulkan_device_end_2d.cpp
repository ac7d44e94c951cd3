#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Placeholder until the 2D recording lands.
void VulkanGraphicsDevice::endCommandBuffer2D(IDeviceCommandBuffer2D*) {}

void VulkanGraphicsDevice::execCommandBuffer2D(IDeviceCommandBuffer2D*) {}

void VulkanGraphicsDevice::pushMaterialTextureMatrix(VkCommandBuffer, IDrawingAttribute*, uint32_t, uint32_t,
                                                     const Rect<float>*, bool_t)
{
}

}  // namespace vek
