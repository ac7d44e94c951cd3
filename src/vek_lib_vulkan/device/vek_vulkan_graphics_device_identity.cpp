/*
 * Answers queries about the Vulkan device's names, type, capabilities and upload tile size; the
 * strings are function-local statics, so the returned references outlive the call.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

const String& VulkanGraphicsDevice::getLongName()
{
    static const String s_longName("VEK Vulkan Renderer");
    return s_longName;
}

const String& VulkanGraphicsDevice::getName()
{
    static const String s_name("vulkan");
    return s_name;
}

const String& VulkanGraphicsDevice::getDescription()
{
    static const String s_description("The basic Vulkan 2D/3D renderer provided by Veldmorrick Framework");
    return s_description;
}

GraphicsDeviceTypeEnum VulkanGraphicsDevice::getGraphicsDeviceType()
{
    return VEK_GRAPHICS_DEVICE_VULKAN;
}

void VulkanGraphicsDevice::getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities)
{
    p_capabilities.clear();
    static const unsigned int present[10] = {1, 1, 1, 1, 0, 1, 1, 0, 1, 1};
    // Ids start at 1 and the table at 0: id 5 reads present[4] and gets 0, as does id 8, while the
    // others get 1.
    for (unsigned int id = 1; id <= 10; ++id) {
        p_capabilities.insert(id, present[id - 1]);
    }
}

uint32_t VulkanGraphicsDevice::getTileWidth()
{
    // Chosen from the physical device's vendor ID during initialization.
    return m_textureUpdateTileWidth;
}

uint32_t VulkanGraphicsDevice::getTileHeight()
{
    return m_textureUpdateTileHeight;
}

}  // namespace vek
