#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Placeholder until the shader-module work lands.
VkShaderModule_T* VulkanGraphicsDevice::compileShaderToSPIRV(ShaderStageEnum, const String&)
{
    return nullptr;
}

VkPipeline_T* VulkanGraphicsDevice::createScissorLevelPipeline(bool_t)
{
    return nullptr;
}

IDeviceMaterial* VulkanGraphicsDevice::createDeviceMaterial(IMaterial*, const IHashMapOfObjects<IObject*>*)
{
    return nullptr;
}

bool_t VulkanGraphicsDevice::updateDeviceMaterial(IDeviceMaterial*, IMaterial*, const IHashMapOfObjects<IObject*>*)
{
    return 0;
}

bool_t VulkanGraphicsDevice::deleteDeviceMaterial(IDeviceMaterial*)
{
    return 0;
}

bool_t VulkanGraphicsDevice::refreshMaterial(VulkanMaterial*, bool_t, bool_t)
{
    return 0;
}

}  // namespace vek
