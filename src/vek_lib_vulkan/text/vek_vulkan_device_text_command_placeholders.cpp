// Placeholders until the text commands are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                         IDeviceFontFace*, const HashMap<unsigned int, unsigned int>&)
{
}

}  // namespace vek
