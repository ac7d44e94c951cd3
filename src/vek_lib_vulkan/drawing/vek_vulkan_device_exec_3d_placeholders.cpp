// Placeholder until the 3D execution is built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::execCommandBuffer3D(IDeviceCommandBuffer3D*) {}

}  // namespace vek
