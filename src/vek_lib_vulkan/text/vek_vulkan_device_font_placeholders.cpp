// Placeholders until the device font faces are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

IDeviceFontFace* VulkanGraphicsDevice::createDeviceFontFace(const FontDescription&)
{
    return nullptr;
}

bool_t VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(IDeviceFontFace*, const HashMap<unsigned int, unsigned int>&)
{
    return 0;
}

bool_t VulkanGraphicsDevice::deleteDeviceFontFace(IDeviceFontFace*)
{
    return 0;
}

}  // namespace vek
