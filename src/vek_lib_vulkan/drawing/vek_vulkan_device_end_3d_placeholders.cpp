// Placeholder until the 3D recording is built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::endCommandBuffer3D(IDeviceCommandBuffer3D*) {}

}  // namespace vek
