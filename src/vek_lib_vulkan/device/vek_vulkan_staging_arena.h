// A mapped host-visible staging buffer the device keeps across uploads:
// writes take consecutive slices of it, and the slices are free again once
// the upload work that reads them has run or been dropped.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_STAGING_ARENA_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_STAGING_ARENA_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

// A copy from a slice of the arena into a uniform slot, not yet recorded.
struct VulkanSlotCopy {
    VkBuffer m_target;
    VkBufferCopy m_region;
};

struct VulkanStagingArena {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    uint8_t* m_mapped = nullptr;
    size_t m_capacity = 0;
    // Bytes taken by slices that pending upload work still reads.
    size_t m_used = 0;
};

// The uniform slot copies of the open upload command buffer that wait to
// be recorded together: one host-write barrier over the slices they read,
// then one copy per page.
struct VulkanPendingSlotCopies {
    std::vector<VulkanSlotCopy> m_copies;
    // The arena bytes their slices span.
    size_t m_first = 0;
    size_t m_end = 0;
};

class VulkanGraphicsDevice;

// Records, in the device's open upload command buffer, the barrier that makes
// the host's writes to [p_offset, p_offset + p_size) of p_staging visible to
// transfers.
void vek_vulkanRecordStagingWriteBarrier(VulkanGraphicsDevice& p_device, VkBuffer p_staging, VkDeviceSize p_offset,
                                         VkDeviceSize p_size);

// Records the device's pending slot copies into its open upload command
// buffer (the barrier over their slices, one copy per page) and forgets
// them; without an upload command buffer they are only forgotten.
void vek_vulkanRecordSlotCopies(VulkanGraphicsDevice& p_device);

}  // namespace vek

#endif
