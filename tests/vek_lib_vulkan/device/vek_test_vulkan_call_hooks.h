// Stand-ins for a few of a device's Vulkan entry points: they count the
// memory calls and make a chosen call fail with a chosen result, and pass
// everything else to the real entry point. Install them on a device after
// its start; one device at a time.
//
//     VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
//     hooks.m_failures["vkMapMemory"] = VK_ERROR_MEMORY_MAP_FAILED;
#ifndef VEK_TEST_VULKAN_CALL_HOOKS_H
#define VEK_TEST_VULKAN_CALL_HOOKS_H

#include <map>
#include <string>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

struct VulkanCallHooks {
    vek::VulkanDeviceEntryPoints m_real;
    // Name of the entry point, result it returns instead of being called.
    std::map<std::string, VkResult> m_failures;
    // Allocation sizes of the vkAllocateMemory calls that reached the driver.
    std::vector<VkDeviceSize> m_allocationSizes;
    std::vector<VkDeviceMemory> m_freedBlocks;
    int m_submits = 0;
    // The barriers and copies recorded, in order.
    struct Recorded {
        bool m_copy;
        VkPipelineStageFlags m_srcStage, m_dstStage;
        VkAccessFlags m_srcAccess, m_dstAccess;
        // The buffer barrier's buffer, or the copy's source and destination.
        VkBuffer m_buffer, m_destination;
        VkDeviceSize m_offset, m_size;
        bool m_global;
    };
    std::vector<Recorded> m_recorded;

    // The result to answer for p_name, or VK_SUCCESS to call the real one.
    VkResult failure(const char* p_name) const
    {
        auto it = m_failures.find(p_name);
        return it != m_failures.end() ? it->second : VK_SUCCESS;
    }
};

inline VulkanCallHooks& vulkanCallHooks()
{
    static VulkanCallHooks s_hooks;
    return s_hooks;
}

inline VkResult VKAPI_CALL hookAllocateMemory(VkDevice p_device, const VkMemoryAllocateInfo* p_info,
                                              const VkAllocationCallbacks* p_allocator, VkDeviceMemory* p_memory)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkAllocateMemory") != VK_SUCCESS) {
        return hooks.failure("vkAllocateMemory");
    }
    hooks.m_allocationSizes.push_back(p_info->allocationSize);
    return hooks.m_real.vkAllocateMemory(p_device, p_info, p_allocator, p_memory);
}

inline void VKAPI_CALL hookFreeMemory(VkDevice p_device, VkDeviceMemory p_memory,
                                      const VkAllocationCallbacks* p_allocator)
{
    vulkanCallHooks().m_freedBlocks.push_back(p_memory);
    vulkanCallHooks().m_real.vkFreeMemory(p_device, p_memory, p_allocator);
}

inline VkResult VKAPI_CALL hookCreateBuffer(VkDevice p_device, const VkBufferCreateInfo* p_info,
                                            const VkAllocationCallbacks* p_allocator, VkBuffer* p_buffer)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkCreateBuffer") != VK_SUCCESS) {
        return hooks.failure("vkCreateBuffer");
    }
    return hooks.m_real.vkCreateBuffer(p_device, p_info, p_allocator, p_buffer);
}

inline VkResult VKAPI_CALL hookBindBufferMemory(VkDevice p_device, VkBuffer p_buffer, VkDeviceMemory p_memory,
                                                VkDeviceSize p_offset)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkBindBufferMemory") != VK_SUCCESS) {
        return hooks.failure("vkBindBufferMemory");
    }
    return hooks.m_real.vkBindBufferMemory(p_device, p_buffer, p_memory, p_offset);
}

inline VkResult VKAPI_CALL hookMapMemory(VkDevice p_device, VkDeviceMemory p_memory, VkDeviceSize p_offset,
                                         VkDeviceSize p_size, VkMemoryMapFlags p_flags, void** p_data)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkMapMemory") != VK_SUCCESS) {
        return hooks.failure("vkMapMemory");
    }
    return hooks.m_real.vkMapMemory(p_device, p_memory, p_offset, p_size, p_flags, p_data);
}

inline VkResult VKAPI_CALL hookAllocateCommandBuffers(VkDevice p_device, const VkCommandBufferAllocateInfo* p_info,
                                                      VkCommandBuffer* p_buffers)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkAllocateCommandBuffers") != VK_SUCCESS) {
        return hooks.failure("vkAllocateCommandBuffers");
    }
    return hooks.m_real.vkAllocateCommandBuffers(p_device, p_info, p_buffers);
}

inline VkResult VKAPI_CALL hookBeginCommandBuffer(VkCommandBuffer p_buffer, const VkCommandBufferBeginInfo* p_info)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkBeginCommandBuffer") != VK_SUCCESS) {
        return hooks.failure("vkBeginCommandBuffer");
    }
    return hooks.m_real.vkBeginCommandBuffer(p_buffer, p_info);
}

inline VkResult VKAPI_CALL hookQueueSubmit(VkQueue p_queue, uint32_t p_count, const VkSubmitInfo* p_submits,
                                           VkFence p_fence)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.failure("vkQueueSubmit") != VK_SUCCESS) {
        return hooks.failure("vkQueueSubmit");
    }
    ++hooks.m_submits;
    return hooks.m_real.vkQueueSubmit(p_queue, p_count, p_submits, p_fence);
}

inline void VKAPI_CALL hookCmdPipelineBarrier(VkCommandBuffer p_buffer, VkPipelineStageFlags p_srcStage,
                                              VkPipelineStageFlags p_dstStage, VkDependencyFlags p_flags,
                                              uint32_t p_memoryCount, const VkMemoryBarrier* p_memory,
                                              uint32_t p_bufferCount, const VkBufferMemoryBarrier* p_buffers,
                                              uint32_t p_imageCount, const VkImageMemoryBarrier* p_images)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    for (uint32_t i = 0; i < p_memoryCount; ++i) {
        hooks.m_recorded.push_back({false, p_srcStage, p_dstStage, p_memory[i].srcAccessMask,
                                    p_memory[i].dstAccessMask, VK_NULL_HANDLE, VK_NULL_HANDLE, 0, 0, true});
    }
    for (uint32_t i = 0; i < p_bufferCount; ++i) {
        hooks.m_recorded.push_back({false, p_srcStage, p_dstStage, p_buffers[i].srcAccessMask,
                                    p_buffers[i].dstAccessMask, p_buffers[i].buffer, VK_NULL_HANDLE,
                                    p_buffers[i].offset, p_buffers[i].size, false});
    }
    hooks.m_real.vkCmdPipelineBarrier(p_buffer, p_srcStage, p_dstStage, p_flags, p_memoryCount, p_memory,
                                      p_bufferCount, p_buffers, p_imageCount, p_images);
}

inline void VKAPI_CALL hookCmdCopyBuffer(VkCommandBuffer p_buffer, VkBuffer p_source, VkBuffer p_destination,
                                         uint32_t p_count, const VkBufferCopy* p_regions)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    for (uint32_t i = 0; i < p_count; ++i) {
        hooks.m_recorded.push_back({true, 0, 0, 0, 0, p_source, p_destination, p_regions[i].dstOffset,
                                    p_regions[i].size, false});
    }
    hooks.m_real.vkCmdCopyBuffer(p_buffer, p_source, p_destination, p_count, p_regions);
}

// Resets the hooks' state and puts them into p_device's table (again: the
// real entry points are kept from the first time).
inline VulkanCallHooks& installVulkanCallHooks(vek::VulkanGraphicsDevice* p_device)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    const bool installed = p_device->m_vk.vkAllocateMemory == &hookAllocateMemory;
    const vek::VulkanDeviceEntryPoints real = installed ? hooks.m_real : p_device->m_vk;
    hooks = VulkanCallHooks();
    hooks.m_real = real;
    p_device->m_vk.vkAllocateMemory = &hookAllocateMemory;
    p_device->m_vk.vkFreeMemory = &hookFreeMemory;
    p_device->m_vk.vkCreateBuffer = &hookCreateBuffer;
    p_device->m_vk.vkBindBufferMemory = &hookBindBufferMemory;
    p_device->m_vk.vkMapMemory = &hookMapMemory;
    p_device->m_vk.vkAllocateCommandBuffers = &hookAllocateCommandBuffers;
    p_device->m_vk.vkBeginCommandBuffer = &hookBeginCommandBuffer;
    p_device->m_vk.vkQueueSubmit = &hookQueueSubmit;
    p_device->m_vk.vkCmdPipelineBarrier = &hookCmdPipelineBarrier;
    p_device->m_vk.vkCmdCopyBuffer = &hookCmdCopyBuffer;
    return hooks;
}

}  // namespace vek_test

#endif
