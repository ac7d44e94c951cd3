// A mapped host-visible staging buffer the device keeps across uploads:
// writes take consecutive slices of it, and the slices are free again once
// the upload work that reads them has run or been dropped.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_STAGING_ARENA_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_STAGING_ARENA_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>

namespace vek {

struct VulkanStagingArena {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    uint8_t* m_mapped = nullptr;
    size_t m_capacity = 0;
    // Bytes taken by slices that pending upload work still reads.
    size_t m_used = 0;
};

}  // namespace vek

#endif
