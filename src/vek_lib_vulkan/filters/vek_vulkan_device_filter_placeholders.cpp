// Placeholders until the filters are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::drawFilterColorMask(const ColorRGBA<float>&) {}

void VulkanGraphicsDevice::drawFilterImageMask(IDeviceImageTexture2D*, float) {}

void VulkanGraphicsDevice::drawFilterGaussianBlur(float) {}

}  // namespace vek
