/*
 * Makes a VulkanBuffer tied to this device; it is given no size, so callers resize it before
 * writing.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanBuffer* VulkanGraphicsDevice::createVulkanBuffer(uint32_t p_usage, uint32_t p_memoryProperties)
{
    return new VulkanBuffer(this, p_usage, p_memoryProperties);
}

}  // namespace vek
