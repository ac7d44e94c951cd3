// Stand-ins for a few of a device's Vulkan entry points: they count the
// memory calls, record descriptor writes and sampler descriptions, can add
// format features and answer the cubic-filter question, make a chosen call
// fail with a chosen result, and pass everything else to the real entry
// point. Install them on a device after its start; one device at a time.
//
//     VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
//     hooks.m_failures["vkMapMemory"] = VK_ERROR_MEMORY_MAP_FAILED;
#ifndef VEK_TEST_VULKAN_CALL_HOOKS_H
#define VEK_TEST_VULKAN_CALL_HOOKS_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

struct VulkanCallHooks {
    // The device's table as it was before the hooks went in, held by value because the device's
    // own table is overwritten. A hook must call through this copy; going through the device's
    // table would call the hook again without end.
    vek::VulkanDeviceEntryPoints m_real;
    // Name of the entry point, result it returns instead of being called.
    std::map<std::string, VkResult> m_failures;
    // Allocation sizes of the vkAllocateMemory calls that reached the driver.
    std::vector<VkDeviceSize> m_allocationSizes;
    // Added before the driver call, in the order of the calls. A driver may reuse a freed handle's
    // value, so a handle listed here can also name a newer, live block.
    std::vector<VkDeviceMemory> m_freedBlocks;
    // Counts vkQueueSubmit calls, not the batches inside them, and leaves out those made to fail
    // through m_failures.
    int m_submits = 0;
    // The barriers and copies recorded, in order.
    struct Recorded {
        // True for a copy region, whose stages and access masks are then 0; false for a barrier.
        bool m_copy;
        VkPipelineStageFlags m_srcStage, m_dstStage;
        VkAccessFlags m_srcAccess, m_dstAccess;
        // The buffer barrier's buffer, or the copy's source and destination.
        VkBuffer m_buffer, m_destination;
        // For a copy this is the offset in the destination; the source offset is not kept. Both
        // are 0 for a global barrier.
        VkDeviceSize m_offset, m_size;
        // True for a VkMemoryBarrier, which names no buffer, so m_buffer is null.
        bool m_global;
    };
    std::vector<Recorded> m_recorded;
    // vkCmdCopyBuffer calls (m_recorded has one entry per region).
    int m_copyCalls = 0;
    // Every descriptor written through vkUpdateDescriptorSets, in order,
    // with the number of calls.
    struct DescriptorWrite {
        VkDescriptorSet m_set;
        uint32_t m_binding;
        VkDescriptorType m_type;
        VkBuffer m_buffer;
        // Both stay 0 when the write carried no buffer info, just as the sampler and view stay
        // null without image info.
        VkDeviceSize m_offset, m_range;
        VkSampler m_sampler;
        VkImageView m_view;
        VkImageLayout m_layout;
    };
    std::vector<DescriptorWrite> m_descriptorWrites;
    // Goes up once per call however many writes it holds, so a test can tell one batched update
    // from several small ones.
    int m_descriptorUpdates = 0;
    // vkAllocateDescriptorSets calls, failed ones included.
    int m_descriptorSetAllocations = 0;
    // The descriptions of the vkCreateSampler calls and the samplers made. A
    // cubic filter asked for is made linear (the test drivers have none).
    std::vector<VkSamplerCreateInfo> m_samplerInfos;
    // Holds successful creations only, each with the description as the caller gave it, cubic
    // filter included. A test can look up a sampler handle here and see what was asked for.
    std::vector<std::pair<VkSampler, VkSamplerCreateInfo>> m_createdSamplers;
    // Feature bits added to every optimal-tiling answer of
    // vkGetPhysicalDeviceFormatProperties.
    VkFormatFeatureFlags m_extraOptimalFeatures = 0;
    // -1: vkGetPhysicalDeviceImageFormatProperties2KHR goes to the driver;
    // 0 or 1: answered here with that filterCubic (and recorded).
    int m_filterCubicAnswer = -1;
    // Shallow copies: pNext still points into the caller's memory, which may be gone once the
    // query returns, so do not follow it from here.
    std::vector<VkPhysicalDeviceImageFormatInfo2> m_imageFormatQueries;
    // Runs parallel to m_imageFormatQueries, entry for entry. VK_IMAGE_VIEW_TYPE_MAX_ENUM marks a
    // query whose chain named no view type.
    std::vector<VkImageViewType> m_imageFormatQueryViewTypes;

    // The result to answer for p_name, or VK_SUCCESS to call the real one.
    VkResult failure(const char* p_name) const
    {
        // The name is matched by its full text, so a misspelt key simply never applies. The same
        // goes for an entry point whose hook does not ask here, such as vkCmdCopyBuffer. An entry
        // holding VK_SUCCESS acts like no entry.
        auto it = m_failures.find(p_name);
        return it != m_failures.end() ? it->second : VK_SUCCESS;
    }
};

// A static inside an inline function is one object for the whole program, even when several source
// files include this header. That single m_real is why two devices cannot be hooked at once.
// Nothing here locks, so hooked calls from several threads at once would race on the records.
inline VulkanCallHooks& vulkanCallHooks()
{
    static VulkanCallHooks s_hooks;
    return s_hooks;
}

inline VkResult VKAPI_CALL hookAllocateMemory(VkDevice p_device, const VkMemoryAllocateInfo* p_info,
                                              const VkAllocationCallbacks* p_allocator, VkDeviceMemory* p_memory)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // Checked before recording, so an allocation made to fail leaves no size behind and p_memory
    // unwritten.
    if (hooks.failure("vkAllocateMemory") != VK_SUCCESS) {
        return hooks.failure("vkAllocateMemory");
    }
    // Recorded before the driver answers, so a size the driver itself refuses is listed too.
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
    // On a forced failure p_buffer keeps whatever the caller had in it; the same holds for the
    // output arguments of the other hooks that can fail.
    if (hooks.failure("vkCreateBuffer") != VK_SUCCESS) {
        return hooks.failure("vkCreateBuffer");
    }
    return hooks.m_real.vkCreateBuffer(p_device, p_info, p_allocator, p_buffer);
}

inline VkResult VKAPI_CALL hookBindBufferMemory(VkDevice p_device, VkBuffer p_buffer, VkDeviceMemory p_memory,
                                                VkDeviceSize p_offset)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // A forced failure leaves the buffer unbound while both the buffer and the memory still exist,
    // so the caller's cleanup path has two objects to release.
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
    // With a forced failure nothing reaches the queue and p_fence is never signalled by this call,
    // so a caller that still waited on it without a timeout would hang.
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
    // Each barrier becomes its own entry, with the stages of the call repeated. A call with two
    // memory barriers and one buffer barrier adds three entries, the memory barriers first. Image
    // barriers are passed on but not recorded, so a call with only those adds nothing.
    for (uint32_t i = 0; i < p_memoryCount; ++i) {
        // The values are matched to the fields of Recorded by position; a field added or moved
        // there needs the same change in the three push_back calls that build one.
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
    // One call with three regions adds 1 here and three entries to m_recorded, which lets a test
    // check that copies were batched.
    ++hooks.m_copyCalls;
    for (uint32_t i = 0; i < p_count; ++i) {
        hooks.m_recorded.push_back({true, 0, 0, 0, 0, p_source, p_destination, p_regions[i].dstOffset,
                                    p_regions[i].size, false});
    }
    hooks.m_real.vkCmdCopyBuffer(p_buffer, p_source, p_destination, p_count, p_regions);
}

inline void VKAPI_CALL hookUpdateDescriptorSets(VkDevice p_device, uint32_t p_writeCount,
                                               const VkWriteDescriptorSet* p_writes, uint32_t p_copyCount,
                                               const VkCopyDescriptorSet* p_copies)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    ++hooks.m_descriptorUpdates;
    for (uint32_t i = 0; i < p_writeCount; ++i) {
        const VkWriteDescriptorSet& write = p_writes[i];
        // Starts with null handles and zero ranges, so the half that the write does not use is
        // recognisable in the record.
        VulkanCallHooks::DescriptorWrite recorded = {write.dstSet, write.dstBinding, write.descriptorType,
                                                     VK_NULL_HANDLE, 0, 0, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                     VK_IMAGE_LAYOUT_UNDEFINED};
        // The hook goes by which pointer is set, not by the descriptor type, so a pointer that is
        // not null must be valid even where Vulkan would ignore it. The first element of the info
        // array is the one recorded.
        if (write.pBufferInfo != nullptr) {
            recorded.m_buffer = write.pBufferInfo->buffer;
            recorded.m_offset = write.pBufferInfo->offset;
            recorded.m_range = write.pBufferInfo->range;
        }
        if (write.pImageInfo != nullptr) {
            recorded.m_sampler = write.pImageInfo->sampler;
            recorded.m_view = write.pImageInfo->imageView;
            recorded.m_layout = write.pImageInfo->imageLayout;
        }
        hooks.m_descriptorWrites.push_back(recorded);
    }
    // Descriptor copies are handed on here without being recorded.
    hooks.m_real.vkUpdateDescriptorSets(p_device, p_writeCount, p_writes, p_copyCount, p_copies);
}

inline VkResult VKAPI_CALL hookAllocateDescriptorSets(VkDevice p_device, const VkDescriptorSetAllocateInfo* p_info,
                                                      VkDescriptorSet* p_sets)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // Counted before the failure check, unlike the sizes in hookAllocateMemory, so a test can see
    // that a failed allocation was tried again.
    ++hooks.m_descriptorSetAllocations;
    if (hooks.failure("vkAllocateDescriptorSets") != VK_SUCCESS) {
        return hooks.failure("vkAllocateDescriptorSets");
    }
    return hooks.m_real.vkAllocateDescriptorSets(p_device, p_info, p_sets);
}

inline VkResult VKAPI_CALL hookCreateSampler(VkDevice p_device, const VkSamplerCreateInfo* p_info,
                                             const VkAllocationCallbacks* p_allocator, VkSampler* p_sampler)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // Stored ahead of the failure check, so m_samplerInfos also shows the descriptions of
    // creations that failed.
    hooks.m_samplerInfos.push_back(*p_info);
    if (hooks.failure("vkCreateSampler") != VK_SUCCESS) {
        return hooks.failure("vkCreateSampler");
    }
    // The filters are changed in a copy: the caller's description is const, and m_createdSamplers
    // must keep the filter that was really asked for.
    VkSamplerCreateInfo info = *p_info;
    if (info.magFilter == VK_FILTER_CUBIC_IMG) {
        info.magFilter = VK_FILTER_LINEAR;
    }
    if (info.minFilter == VK_FILTER_CUBIC_IMG) {
        info.minFilter = VK_FILTER_LINEAR;
    }
    const VkResult result = hooks.m_real.vkCreateSampler(p_device, &info, p_allocator, p_sampler);
    // The handle in p_sampler has a meaning only after success, so a failed creation must not be
    // paired with it.
    if (result == VK_SUCCESS) {
        hooks.m_createdSamplers.push_back(std::make_pair(*p_sampler, *p_info));
    }
    return result;
}

inline void VKAPI_CALL hookGetPhysicalDeviceFormatProperties(VkPhysicalDevice p_device, VkFormat p_format,
                                                             VkFormatProperties* p_properties)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // The driver has to fill the structure first, as it would overwrite bits set earlier. The
    // extra bits can then only add features, never hide one; linear-tiling and buffer features
    // stay as the driver gave them.
    hooks.m_real.vkGetPhysicalDeviceFormatProperties(p_device, p_format, p_properties);
    p_properties->optimalTilingFeatures |= hooks.m_extraOptimalFeatures;
}

inline VkResult VKAPI_CALL hookGetPhysicalDeviceImageFormatProperties2(VkPhysicalDevice p_device,
                                                                      const VkPhysicalDeviceImageFormatInfo2* p_info,
                                                                      VkImageFormatProperties2* p_properties)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    if (hooks.m_filterCubicAnswer < 0) {
        return hooks.m_real.vkGetPhysicalDeviceImageFormatProperties2KHR(p_device, p_info, p_properties);
    }
    // From here on the driver is not asked: only the filterCubic field of a chained structure is
    // written, and the rest of p_properties stays as the caller left it.
    hooks.m_imageFormatQueries.push_back(*p_info);
    VkImageViewType viewType = VK_IMAGE_VIEW_TYPE_MAX_ENUM;
    // Vulkan's extension structures all begin with sType and pNext, so the chain can be walked
    // through the base type and cast once sType tells the real one.
    for (const VkBaseInStructure* next = static_cast<const VkBaseInStructure*>(p_info->pNext); next != nullptr;
         next = next->pNext) {
        if (next->sType == VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_VIEW_IMAGE_FORMAT_INFO_EXT) {
            viewType = reinterpret_cast<const VkPhysicalDeviceImageViewImageFormatInfoEXT*>(next)->imageViewType;
        }
    }
    // Pushed even when no view type was found, to keep the two query vectors the same length.
    hooks.m_imageFormatQueryViewTypes.push_back(viewType);
    // If the caller chained no cubic-filter structure, the answer has nowhere to go and the call
    // still succeeds.
    for (VkBaseOutStructure* next = static_cast<VkBaseOutStructure*>(p_properties->pNext); next != nullptr;
         next = next->pNext) {
        if (next->sType == VK_STRUCTURE_TYPE_FILTER_CUBIC_IMAGE_VIEW_IMAGE_FORMAT_PROPERTIES_EXT) {
            reinterpret_cast<VkFilterCubicImageViewImageFormatPropertiesEXT*>(next)->filterCubic =
                hooks.m_filterCubicAnswer != 0 ? VK_TRUE : VK_FALSE;
        }
    }
    return VK_SUCCESS;
}

// Resets the hooks' state and puts them into p_device's table (again: the
// real entry points are kept from the first time).
inline VulkanCallHooks& installVulkanCallHooks(vek::VulkanGraphicsDevice* p_device)
{
    VulkanCallHooks& hooks = vulkanCallHooks();
    // One entry is enough to recognise a hooked table, since the lines below set all the hooks
    // together.
    const bool installed = p_device->m_vk.vkAllocateMemory == &hookAllocateMemory;
    // Taken by value before the reset, which clears m_real. On a table already hooked, copying
    // p_device->m_vk instead would save the hooks as the real functions, and each would then call
    // itself.
    const vek::VulkanDeviceEntryPoints real = installed ? hooks.m_real : p_device->m_vk;
    // Assigns into the same static object, so references from an earlier install stay valid but
    // see their failures and records cleared.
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
    p_device->m_vk.vkUpdateDescriptorSets = &hookUpdateDescriptorSets;
    p_device->m_vk.vkAllocateDescriptorSets = &hookAllocateDescriptorSets;
    p_device->m_vk.vkCreateSampler = &hookCreateSampler;
    p_device->m_vk.vkGetPhysicalDeviceFormatProperties = &hookGetPhysicalDeviceFormatProperties;
    p_device->m_vk.vkGetPhysicalDeviceImageFormatProperties2KHR = &hookGetPhysicalDeviceImageFormatProperties2;
    return hooks;
}

}  // namespace vek_test

#endif
