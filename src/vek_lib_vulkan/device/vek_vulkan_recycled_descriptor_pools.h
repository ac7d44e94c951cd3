// Descriptor pools given back by the records that used them, each with all
// of its sets still allocated: a later record that needs no more sets takes
// one and writes the sets it uses anew, so that neither the pool nor its
// sets are made again. Whatever is kept goes with the device.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECYCLED_DESCRIPTOR_POOLS_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECYCLED_DESCRIPTOR_POOLS_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

// A pool and every set allocated from it (the array is made with new[]).
struct VulkanRecycledDescriptorPool {
    VkDescriptorPool m_pool = VK_NULL_HANDLE;
    VkDescriptorSet* m_sets = nullptr;
    uint32_t m_setCount = 0;
};

class VulkanRecycledDescriptorPools {
public:
    // At most this many pools are kept; one given back beyond is destroyed.
    static constexpr uint32_t kKeptPools = 128;

    VulkanRecycledDescriptorPools() = default;
    VulkanRecycledDescriptorPools(const VulkanRecycledDescriptorPools&) = delete;
    VulkanRecycledDescriptorPools& operator=(const VulkanRecycledDescriptorPools&) = delete;
    // Whatever is still kept must have been released with its device.
    ~VulkanRecycledDescriptorPools();

    // Hands out (and forgets) the kept pool with the fewest sets that has at
    // least p_sets; false when none has.
    bool_t take(uint32_t p_sets, VulkanRecycledDescriptorPool& p_pool);
    // Keeps the pool for a later take, or destroys it (with its set array)
    // when kKeptPools are kept already or p_device is null.
    void giveBack(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device, const VulkanRecycledDescriptorPool& p_pool);
    // Destroys every kept pool; none is kept afterwards.
    void release(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device);
    uint32_t getKeptCount() const { return m_count; }

private:
    static void destroy(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device,
                        const VulkanRecycledDescriptorPool& p_pool);

    VulkanRecycledDescriptorPool m_pools[kKeptPools];
    uint32_t m_count = 0;
};

}  // namespace vek

#endif
