/*
 * Keeps descriptor pools with their set arrays in a fixed array whose first m_count entries are in
 * use. A pool moves out through take and back through giveBack, and release must run while the
 * device still exists, since the destructor frees only the arrays.
 */
#include "vek_lib_vulkan/device/vek_vulkan_recycled_descriptor_pools.h"

namespace vek {

VulkanRecycledDescriptorPools::~VulkanRecycledDescriptorPools()
{
    // The pools went with their device; only the arrays remain.
    for (uint32_t i = 0; i < m_count; ++i) {
        delete[] m_pools[i].m_sets;
    }
}

// Best fit: with kept pools of 4, 8 and 16 sets, a request for 5 gets the one with 8. p_pool is
// left unchanged when none fits.
bool_t VulkanRecycledDescriptorPools::take(uint32_t p_sets, VulkanRecycledDescriptorPool& p_pool)
{
    uint32_t best = m_count;
    for (uint32_t i = 0; i < m_count; ++i) {
        const uint32_t count = m_pools[i].m_setCount;
        if (count >= p_sets && (best == m_count || count < m_pools[best].m_setCount)) {
            best = i;
        }
    }
    if (best == m_count) {
        return 0;
    }
    p_pool = m_pools[best];
    // The last one takes its place.
    m_pools[best] = m_pools[--m_count];
    // Blanks the vacated entry so that no second copy of its handles remains.
    m_pools[m_count] = VulkanRecycledDescriptorPool();
    return 1;
}

// Ownership passes here in either case; the GPU must be done with the pool's sets, as the pool may
// be destroyed at once or rewritten by its next user.
void VulkanRecycledDescriptorPools::giveBack(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device,
                                             const VulkanRecycledDescriptorPool& p_pool)
{
    if (p_device == VK_NULL_HANDLE || m_count >= kKeptPools) {
        destroy(p_vk, p_device, p_pool);
        return;
    }
    m_pools[m_count++] = p_pool;
}

void VulkanRecycledDescriptorPools::release(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device)
{
    for (uint32_t i = 0; i < m_count; ++i) {
        destroy(p_vk, p_device, m_pools[i]);
        m_pools[i] = VulkanRecycledDescriptorPool();
    }
    m_count = 0;
}

void VulkanRecycledDescriptorPools::destroy(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device,
                                            const VulkanRecycledDescriptorPool& p_pool)
{
    // Without a device there is no pool left to destroy, but the array is host memory and is still
    // freed.
    if (p_device != VK_NULL_HANDLE && p_pool.m_pool != VK_NULL_HANDLE && p_vk.vkDestroyDescriptorPool != nullptr) {
        p_vk.vkDestroyDescriptorPool(p_device, p_pool.m_pool, nullptr);
    }
    delete[] p_pool.m_sets;
}

}  // namespace vek
