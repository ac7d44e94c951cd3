/*
 * Cuts device-local pages into uniform slots and keeps a free list per size class. A block's size
 * is turned into a class by sizeClassOf, and take hands out a slot of that class. A slot given
 * back returns to its free list at once, or waits in the retired list until reclaim. A page's
 * slots stay in the class it was made for, and pages are destroyed only by release.
 */
#include "vek_lib_vulkan/device/vek_vulkan_uniform_pages.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

bool_t VulkanUniformPages::sizeClassOf(size_t p_size, size_t p_alignment, uint32_t& p_class)
{
    if (p_size == 0 || p_size > kLargestSlot || p_alignment == 0 || p_alignment > kLargestSlot) {
        return 0;
    }
    uint32_t sizeClass = 0;
    // Finds the smallest class that holds the block: 300 bytes at alignment 64 try 64, 128, 256
    // and 512, which is class 3.
    while ((p_alignment << sizeClass) < p_size) {
        ++sizeClass;
    }
    // Reached only with alignments below 16: 4096 bytes fit class 8 at alignment 16, but would
    // need class 10 at alignment 4.
    if (sizeClass >= kSizeClasses) {
        return 0;
    }
    p_class = sizeClass;
    return 1;
}

size_t VulkanUniformPages::slotAlignment(const VulkanGraphicsDevice& p_device)
{
    const VkDeviceSize limit = p_device.m_vkPhysicalDeviceProperties.limits.minUniformBufferOffsetAlignment;
    // Vulkan requires the limit to be a power of two, as kSmallestSlot is, so the larger of them
    // is a valid alignment for sizeClassOf.
    return limit > VkDeviceSize(kSmallestSlot) ? size_t(limit) : kSmallestSlot;
}

bool_t VulkanUniformPages::addPage(VulkanGraphicsDevice& p_device, uint32_t p_class)
{
    if (p_device.m_vkDevice == VK_NULL_HANDLE) {
        return 0;
    }
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = VkDeviceSize(kPageSize);
    info.usage = VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    Page page = {VK_NULL_HANDLE, VK_NULL_HANDLE};
    VkResult result = p_device.m_vk.vkCreateBuffer(p_device.m_vkDevice, &info, nullptr, &page.m_buffer);
    if (result != VK_SUCCESS || page.m_buffer == VK_NULL_HANDLE) {
        VEK_LOG_WARN("vkCreateBuffer failed with error:0x%X", unsigned(result));
        return 0;
    }
    VkMemoryRequirements requirements = {};
    p_device.m_vk.vkGetBufferMemoryRequirements(p_device.m_vkDevice, page.m_buffer, &requirements);
    uint32_t type = 0;
    if (p_device.findMemoryType(requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, type)) {
        page.m_memory = p_device.allocateDeviceMemory(requirements.size, type);
    }
    if (page.m_memory != VK_NULL_HANDLE) {
        result = p_device.m_vk.vkBindBufferMemory(p_device.m_vkDevice, page.m_buffer, page.m_memory, 0);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkBindBufferMemory failed with error:0x%X", unsigned(result));
            p_device.freeDeviceMemory(page.m_memory);
            page.m_memory = VK_NULL_HANDLE;
        }
    }
    // One exit for a missing memory type, a failed allocation and a failed bind: the buffer is
    // destroyed and the page is not listed.
    if (page.m_memory == VK_NULL_HANDLE) {
        p_device.m_vk.vkDestroyBuffer(p_device.m_vkDevice, page.m_buffer, nullptr);
        return 0;
    }
    m_pages.push_back(page);
    // At alignment 64, class 2 has slots of 256 bytes: 256 of them in a page, at offsets 0 to
    // 65280.
    const size_t size = slotSize(p_class, slotAlignment(p_device));
    std::vector<VulkanUniformSlot>& free = m_free[p_class];
    // Taken from the back: the page's first slot goes first.
    for (size_t i = kPageSize / size; i-- > 0;) {
        VulkanUniformSlot slot;
        slot.m_buffer = page.m_buffer;
        slot.m_memory = page.m_memory;
        slot.m_offset = VkDeviceSize(i * size);
        slot.m_sizeClass = p_class;
        free.push_back(slot);
    }
    return 1;
}

bool_t VulkanUniformPages::take(VulkanGraphicsDevice& p_device, uint32_t p_class, VulkanUniformSlot& p_slot)
{
    if (p_class >= kSizeClasses) {
        return 0;
    }
    std::vector<VulkanUniformSlot>& free = m_free[p_class];
    // addPage fills this same vector, so the reference sees the new slots and back() has one to
    // give.
    if (free.empty() && !addPage(p_device, p_class)) {
        return 0;
    }
    p_slot = free.back();
    free.pop_back();
    return 1;
}

void VulkanUniformPages::giveBack(const VulkanUniformSlot& p_slot, bool_t p_mayBeUsed)
{
    // A default slot, which has no buffer, is ignored.
    if (p_slot.m_buffer == VK_NULL_HANDLE || p_slot.m_sizeClass >= kSizeClasses) {
        return;
    }
    if (p_mayBeUsed) {
        m_retired.push_back(p_slot);
    } else {
        m_free[p_slot.m_sizeClass].push_back(p_slot);
    }
}

void VulkanUniformPages::reclaim()
{
    for (const VulkanUniformSlot& slot : m_retired) {
        m_free[slot.m_sizeClass].push_back(slot);
    }
    m_retired.clear();
}

void VulkanUniformPages::release(VulkanGraphicsDevice& p_device)
{
    for (const Page& page : m_pages) {
        if (p_device.m_vkDevice != VK_NULL_HANDLE) {
            p_device.m_vk.vkDestroyBuffer(p_device.m_vkDevice, page.m_buffer, nullptr);
        }
        p_device.freeDeviceMemory(page.m_memory);
    }
    m_pages.clear();
    // The listed slots name buffers that are now destroyed. With the lists empty, a later take
    // makes a new page.
    for (std::vector<VulkanUniformSlot>& free : m_free) {
        free.clear();
    }
    m_retired.clear();
}

}  // namespace vek
