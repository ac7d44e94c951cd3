// Reading what reached a device buffer, with the test's own Vulkan work on
// the device's queue (never through the device's upload code):
// readBackBuffer copies a buffer made with transfer-source usage into a
// host-visible buffer of its own; readBackMemory maps a host-visible block
// after a barrier that makes the transfer writes visible to the host.
// Both wait for the work; an empty result means it failed (reported).
#ifndef VEK_TEST_VULKAN_READBACK_H
#define VEK_TEST_VULKAN_READBACK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

// Records p_record into a new command buffer of the device's pool after a
// barrier from transfer writes to transfer and host reads, then one from
// transfer writes to host reads; submits it and waits.
inline bool runOnDeviceQueue(vek::VulkanGraphicsDevice* p_device,
                             const std::function<void(VkCommandBuffer)>& p_record)
{
    // This is the table the device itself uses. With call hooks installed, the readback's
    // barriers, copies and submits are recorded as well and forced failures hit it too, so read
    // the hooks' records before reading back.
    const vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = p_device->m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    if (vk.vkAllocateCommandBuffers(p_device->m_vkDevice, &allocateInfo, &commandBuffer) != VK_SUCCESS) {
        ADD_FAILURE() << "readback: no command buffer";
        return false;
    }
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    // The command buffer is submitted once and then freed.
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vk.vkBeginCommandBuffer(commandBuffer, &beginInfo);
    // A barrier also covers commands submitted earlier to the same queue, which is how it reaches
    // uploads from previous submits. Being a global memory barrier, it needs no buffer named.
    VkMemoryBarrier before = {};
    before.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    before.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    before.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT | VK_ACCESS_HOST_READ_BIT;
    vk.vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                            VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &before, 0, nullptr, 0,
                            nullptr);
    // The callback runs while the buffer is recording and must only add commands; ending and
    // submitting are done below.
    p_record(commandBuffer);
    // Waiting for the fence alone does not make the copied bytes visible to the host; this barrier
    // does. It has to follow p_record to cover the copy recorded there.
    VkMemoryBarrier after = {};
    after.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    after.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    after.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vk.vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &after,
                            0, nullptr, 0, nullptr);
    vk.vkEndCommandBuffer(commandBuffer);
    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    VkFence fence = VK_NULL_HANDLE;
    vk.vkCreateFence(p_device->m_vkDevice, &fenceInfo, nullptr, &fence);
    VkSubmitInfo submitInfo = {};
    submitInfo.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submitInfo.commandBufferCount = 1;
    submitInfo.pCommandBuffers = &commandBuffer;
    // The && matters: after a failed submit the fence would never be signalled, and a wait without
    // a timeout would not return.
    bool ran = vk.vkQueueSubmit(p_device->m_vkGraphicsQueue, 1, &submitInfo, fence) == VK_SUCCESS &&
               vk.vkWaitForFences(p_device->m_vkDevice, 1, &fence, VK_TRUE, UINT64_MAX) == VK_SUCCESS;
    // Destroyed only after the wait, because the queue uses the fence and the command buffer until
    // the work has finished.
    vk.vkDestroyFence(p_device->m_vkDevice, fence, nullptr);
    vk.vkFreeCommandBuffers(p_device->m_vkDevice, p_device->m_vkGraphicsCommandPool, 1, &commandBuffer);
    EXPECT_TRUE(ran) << "readback: the work did not run";
    return ran;
}

// Copies from the start of p_source, which must hold at least p_size bytes; p_size must not be 0,
// as Vulkan allows no empty buffer or copy region.
inline std::vector<uint8_t> readBackBuffer(vek::VulkanGraphicsDevice* p_device, VkBuffer p_source, VkDeviceSize p_size)
{
    const vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = p_size;
    info.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkBuffer target = VK_NULL_HANDLE;
    if (vk.vkCreateBuffer(p_device->m_vkDevice, &info, nullptr, &target) != VK_SUCCESS) {
        ADD_FAILURE() << "readback: no buffer";
        return {};
    }
    VkMemoryRequirements requirements = {};
    vk.vkGetBufferMemoryRequirements(p_device->m_vkDevice, target, &requirements);
    uint32_t type = 0;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    // Coherent memory is asked for so that the mapped bytes can be read without invalidating the
    // range first. The type must also be one that the buffer's requirements allow.
    if (p_device->findMemoryType(requirements.memoryTypeBits,
                                 VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, type)) {
        VkMemoryAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        // The required size can be larger than p_size because of alignment, so the block is sized
        // by it while only p_size bytes are mapped.
        allocateInfo.allocationSize = requirements.size;
        allocateInfo.memoryTypeIndex = type;
        vk.vkAllocateMemory(p_device->m_vkDevice, &allocateInfo, nullptr, &memory);
    }
    std::vector<uint8_t> bytes;
    // A null block stands for both no fitting memory type and a failed allocation, so these share
    // one failure report with a failed bind.
    if (memory != VK_NULL_HANDLE && vk.vkBindBufferMemory(p_device->m_vkDevice, target, memory, 0) == VK_SUCCESS) {
        // Capturing by reference works because runOnDeviceQueue calls the lambda before it
        // returns.
        const bool ran = runOnDeviceQueue(p_device, [&](VkCommandBuffer p_commandBuffer) {
            VkBufferCopy region = {0, 0, p_size};
            vk.vkCmdCopyBuffer(p_commandBuffer, p_source, target, 1, &region);
        });
        void* mapped = nullptr;
        if (ran && vk.vkMapMemory(p_device->m_vkDevice, memory, 0, p_size, 0, &mapped) == VK_SUCCESS) {
            // The bytes are copied out before the unmap, after which the pointer is no longer
            // valid.
            bytes.assign(static_cast<uint8_t*>(mapped), static_cast<uint8_t*>(mapped) + p_size);
            vk.vkUnmapMemory(p_device->m_vkDevice, memory);
        }
    } else {
        ADD_FAILURE() << "readback: no host-visible memory";
    }
    // Reached whether or not the copy worked, so the buffer and any block allocated for it are
    // released on both paths.
    vk.vkDestroyBuffer(p_device->m_vkDevice, target, nullptr);
    if (memory != VK_NULL_HANDLE) {
        vk.vkFreeMemory(p_device->m_vkDevice, memory, nullptr);
    }
    return bytes;
}

// The memory type of a block the device's pool allocated, or ~0u.
inline uint32_t pooledMemoryType(vek::VulkanGraphicsDevice* p_device, VkDeviceMemory p_memory)
{
    auto it = p_device->m_deviceMemorySizes.find(p_memory);
    // The upper 32 bits of the stored value are the type index: 0x0000000200010000 gives 2. A
    // block not in the map gives ~0u, which no real type index equals.
    return it != p_device->m_deviceMemorySizes.end() ? uint32_t(it->m_second >> 32) : ~0u;
}

// Whether the block can be read by mapping it (host-visible and coherent).
inline bool mappableBlock(vek::VulkanGraphicsDevice* p_device, VkDeviceMemory p_memory)
{
    const uint32_t type = pooledMemoryType(p_device, p_memory);
    const VkMemoryPropertyFlags wanted = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    // The range check comes first, so the ~0u of an unknown block gives false instead of indexing
    // past the types. Both flags must be present: visible alone is 2, and 2 & 6 is 2, not 6.
    return type < p_device->m_vkPhysicalDeviceMemoryProperties.memoryTypeCount &&
           (p_device->m_vkPhysicalDeviceMemoryProperties.memoryTypes[type].propertyFlags & wanted) == wanted;
}

// Needs a block for which mappableBlock is true, since the bytes are read with no invalidate. The
// block must not be mapped at the time, because Vulkan forbids mapping it twice, and p_offset +
// p_size must stay inside it.
inline std::vector<uint8_t> readBackMemory(vek::VulkanGraphicsDevice* p_device, VkDeviceMemory p_memory,
                                           VkDeviceSize p_size, VkDeviceSize p_offset = 0)
{
    const vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    std::vector<uint8_t> bytes;
    // Nothing is recorded between the two barriers; they alone make earlier transfer writes
    // visible to the host, and the wait ensures those writes are done.
    if (!runOnDeviceQueue(p_device, [](VkCommandBuffer) {})) {
        return bytes;
    }
    void* mapped = nullptr;
    if (vk.vkMapMemory(p_device->m_vkDevice, p_memory, p_offset, p_size, 0, &mapped) == VK_SUCCESS) {
        bytes.assign(static_cast<uint8_t*>(mapped), static_cast<uint8_t*>(mapped) + p_size);
        vk.vkUnmapMemory(p_device->m_vkDevice, p_memory);
    }
    return bytes;
}

// p_count bytes counting up from p_first.
inline std::vector<uint8_t> bytePattern(size_t p_count, uint8_t p_first)
{
    std::vector<uint8_t> bytes(p_count);
    for (size_t i = 0; i < p_count; ++i) {
        // Steps by 7 and wraps at 256: a count of 3 from 250 gives 250, 1, 8. As 7 and 256 share
        // no factor, a value comes back only after 256 bytes, so data shifted by less than that
        // does not match.
        bytes[i] = uint8_t(p_first + i * 7);
    }
    return bytes;
}

}  // namespace vek_test

#endif
