#include "vek_lib_vulkan/device/vek_vulkan_recycled_descriptor_pools.h"

namespace vek {

VulkanRecycledDescriptorPools::~VulkanRecycledDescriptorPools()
{
    // The pools went with their device; only the arrays remain.
    for (size_t i = 0; i < m_pools.getSize(); ++i) {
        delete[] m_pools.getData()[i].m_sets;
    }
}

bool_t VulkanRecycledDescriptorPools::take(uint32_t p_sets, VulkanRecycledDescriptorPool& p_pool)
{
    size_t best = m_pools.getSize();
    for (size_t i = 0; i < m_pools.getSize(); ++i) {
        const uint32_t count = m_pools.getData()[i].m_setCount;
        if (count >= p_sets && (best == m_pools.getSize() || count < m_pools.getData()[best].m_setCount)) {
            best = i;
        }
    }
    if (best == m_pools.getSize()) {
        return 0;
    }
    p_pool = m_pools.getData()[best];
    // The last one takes its place.
    m_pools.getData()[best] = m_pools.getData()[m_pools.getSize() - 1];
    m_pools.popBack();
    return 1;
}

void VulkanRecycledDescriptorPools::giveBack(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device,
                                             const VulkanRecycledDescriptorPool& p_pool)
{
    if (p_device == VK_NULL_HANDLE || m_pools.getSize() >= kKeptPools) {
        destroy(p_vk, p_device, p_pool);
        return;
    }
    m_pools.pushBack(p_pool);
}

void VulkanRecycledDescriptorPools::release(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device)
{
    for (size_t i = 0; i < m_pools.getSize(); ++i) {
        destroy(p_vk, p_device, m_pools.getData()[i]);
    }
    m_pools.clear();
}

void VulkanRecycledDescriptorPools::destroy(const VulkanDeviceEntryPoints& p_vk, VkDevice p_device,
                                            const VulkanRecycledDescriptorPool& p_pool)
{
    if (p_device != VK_NULL_HANDLE && p_pool.m_pool != VK_NULL_HANDLE && p_vk.vkDestroyDescriptorPool != nullptr) {
        p_vk.vkDestroyDescriptorPool(p_device, p_pool.m_pool, nullptr);
    }
    delete[] p_pool.m_sets;
}

}  // namespace vek
