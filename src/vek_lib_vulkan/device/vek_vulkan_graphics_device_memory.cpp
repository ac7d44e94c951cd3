/*
 * Serves device memory in power-of-two blocks and keeps returned blocks for reuse instead of
 * giving them back to the driver. Block size and memory type together form a key, and
 * m_freeDeviceMemory holds one free list per key. m_deviceMemorySizes remembers the key of each
 * block made here, so a returned handle finds its list again. Blocks reach the driver only when
 * the whole pool is released.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

// Takes the lowest index whose mask bit is set and whose flags include all of p_required; extra
// flags do not matter. With mask 0b110, type 0 is skipped even if its flags fit. p_index stays
// untouched when 0 is returned.
bool_t VulkanGraphicsDevice::findMemoryTypeIn(const VkPhysicalDeviceMemoryProperties& p_properties,
                                              uint32_t p_typeMask, VkMemoryPropertyFlags p_required,
                                              uint32_t& p_index)
{
    uint32_t mask = p_typeMask;
    for (uint32_t i = 0; i < p_properties.memoryTypeCount && i < VK_MAX_MEMORY_TYPES; ++i, mask >>= 1) {
        if ((mask & 1u) != 0 && (p_properties.memoryTypes[i].propertyFlags & p_required) == p_required) {
            p_index = i;
            return 1;
        }
    }
    return 0;
}

bool_t VulkanGraphicsDevice::findMemoryType(uint32_t p_typeMask, VkMemoryPropertyFlags p_required,
                                            uint32_t& p_index) const
{
    return findMemoryTypeIn(m_vkPhysicalDeviceMemoryProperties, p_typeMask, p_required, p_index);
}

bool_t VulkanGraphicsDevice::deviceMemoryPoolKey(VkDeviceSize p_size, uint32_t p_memoryTypeIndex, uint64_t& p_key)
{
    // Requests of 2 GiB or more would get blocks of 4 GiB or more.
    if (p_size >= (VkDeviceSize(1) << 31)) {
        return 0;
    }
    // The type fills the upper 32 bits and the block size the lower 32, hence the limit above.
    // 5000 bytes of type 2 give a block of 8192 and the key 0x200002000.
    const uint64_t blockSize = vek_getNextPowerOfTwo(size_t(p_size));
    p_key = (uint64_t(p_memoryTypeIndex) << 32) | (blockSize & 0xFFFFFFFFull);
    return 1;
}

VkDeviceMemory_T* VulkanGraphicsDevice::allocateDeviceMemory(VkDeviceSize p_size, uint32_t p_memoryTypeIndex)
{
    uint64_t key = 0;
    if (!deviceMemoryPoolKey(p_size, p_memoryTypeIndex, key)) {
        VEK_LOG_WARN("Device memory request of %llu bytes needs a block of 4 GiB or more. Unable to allocate",
                     (unsigned long long)p_size);
        return nullptr;
    }
    if (m_vkDevice == VK_NULL_HANDLE) {
        return nullptr;
    }
    auto lists = m_freeDeviceMemory.find(key);
    if (lists != m_freeDeviceMemory.end() && lists->m_second != nullptr && !lists->m_second->isEmpty()) {
        VkDeviceMemory_T* reused = lists->m_second->back();
        lists->m_second->popBack();
        return reused;
    }
    VkMemoryAllocateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    info.pNext = nullptr;
    // Allocates the rounded size, not p_size, so that the block can later serve any request with
    // the same key.
    info.allocationSize = VkDeviceSize(key & 0xFFFFFFFFull);
    info.memoryTypeIndex = p_memoryTypeIndex;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkAllocateMemory(m_vkDevice, &info, nullptr, &memory);
    if (result != VK_SUCCESS || memory == VK_NULL_HANDLE) {
        VEK_LOG_WARN("vkAllocateMemory failed with error:0x%X", unsigned(result));
        return nullptr;
    }
    m_deviceMemorySizes.insert(memory, key);
    return memory;
}

void VulkanGraphicsDevice::freeDeviceMemory(VkDeviceMemory_T* p_memory)
{
    if (p_memory == nullptr || m_vkDevice == VK_NULL_HANDLE) {
        return;
    }
    auto known = m_deviceMemorySizes.find(p_memory);
    if (known == m_deviceMemorySizes.end()) {
        m_vk.vkFreeMemory(m_vkDevice, p_memory, nullptr);
        return;
    }
    // The block is parked, not freed, and the next allocation with this key may return it at once,
    // so the GPU must be done with it.
    const uint64_t key = known->m_second;
    auto lists = m_freeDeviceMemory.find(key);
    List<VkDeviceMemory_T*>* list = nullptr;
    if (lists != m_freeDeviceMemory.end()) {
        list = lists->m_second;
    }
    if (list == nullptr) {
        list = new List<VkDeviceMemory_T*>();
        m_freeDeviceMemory.insert(key, list);
    }
    list->pushBack(p_memory);
}

// Frees parked blocks only. One still in use is forgotten here, and freeDeviceMemory then passes
// it straight to vkFreeMemory.
void VulkanGraphicsDevice::releaseDeviceMemoryPool()
{
    for (auto it = m_freeDeviceMemory.begin(); it != m_freeDeviceMemory.end(); ++it) {
        List<VkDeviceMemory_T*>* list = it->m_second;
        if (list == nullptr) {
            continue;
        }
        if (m_vkDevice != VK_NULL_HANDLE) {
            for (auto block = list->begin(); block != list->end(); ++block) {
                m_vk.vkFreeMemory(m_vkDevice, *block, nullptr);
            }
        }
        delete list;
    }
    m_freeDeviceMemory.clear();
    m_deviceMemorySizes.clear();
}

}  // namespace vek
