#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

namespace vek {

namespace {

const size_t kSmallestArena = 64 * 1024;
const size_t kSliceAlignment = 16;

// Unmaps the arena and hands its buffer and memory to the pending releases.
void retireUniformStaging(VulkanGraphicsDevice& p_device)
{
    VulkanStagingArena& arena = p_device.m_uniformStaging;
    if (arena.m_buffer != VK_NULL_HANDLE || arena.m_memory != VK_NULL_HANDLE) {
        if (arena.m_mapped != nullptr) {
            p_device.m_vk.vkUnmapMemory(p_device.m_vkDevice, arena.m_memory);
        }
        p_device.m_pendingBufferReleases.pushBack(Pair<VkBuffer_T*, VkDeviceMemory_T*>(arena.m_buffer, arena.m_memory));
    }
    arena = VulkanStagingArena();
}

// Copies p_size bytes of p_data into the arena's next slice (a larger arena
// takes over when it does not fit) with the upload command buffer open;
// false (logged) when either fails.
bool_t takeUniformSlice(VulkanGraphicsDevice& p_device, size_t p_size, const void* p_data, size_t& p_start)
{
    VulkanStagingArena& arena = p_device.m_uniformStaging;
    size_t start = (arena.m_used + kSliceAlignment - 1) & ~(kSliceAlignment - 1);
    if (arena.m_buffer == VK_NULL_HANDLE || start > arena.m_capacity || p_size > arena.m_capacity - start) {
        size_t capacity = arena.m_capacity * 2 > kSmallestArena ? arena.m_capacity * 2 : kSmallestArena;
        while (capacity < p_size) {
            capacity *= 2;
        }
        VulkanStagingBuffer larger;
        if (!vek_vulkanOpenStagingBuffer(p_device, capacity, larger, __PRETTY_FUNCTION__)) {
            return 0;
        }
        // The slot copies still to be recorded read the old arena.
        vek_vulkanRecordSlotCopies(p_device);
        // Slices still to be copied keep the old arena until the uploads run.
        retireUniformStaging(p_device);
        arena.m_buffer = larger.m_buffer;
        arena.m_memory = larger.m_memory;
        arena.m_mapped = larger.m_mapped;
        arena.m_capacity = capacity;
        arena.m_used = 0;
        start = 0;
    }
    const char* failedCall = nullptr;
    const VkResult result = p_device.openUploadCommandBuffer(failedCall);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "%s failed with error:0x%X", failedCall, unsigned(result));
        return 0;
    }
    std::memcpy(arena.m_mapped + start, p_data, p_size);
    arena.m_used = start + p_size;
    p_start = start;
    return 1;
}

}  // namespace

bool_t vek_vulkanWriteThroughUniformStaging(VulkanGraphicsDevice& p_device, VkBuffer p_target, size_t p_offset,
                                            size_t p_size, const void* p_data)
{
    if (p_data == nullptr || p_target == VK_NULL_HANDLE || p_size == 0) {
        return 0;
    }
    size_t start = 0;
    if (!takeUniformSlice(p_device, p_size, p_data, start)) {
        return 0;
    }
    VkBufferCopy region = {};
    region.srcOffset = VkDeviceSize(start);
    region.dstOffset = VkDeviceSize(p_offset);
    region.size = VkDeviceSize(p_size);
    vek_vulkanRecordStagedCopies(p_device, p_device.m_uniformStaging.m_buffer, VkDeviceSize(start),
                                 VkDeviceSize(p_size), &p_target, &region, 1);
    return 1;
}

bool_t vek_vulkanQueueSlotCopy(VulkanGraphicsDevice& p_device, VkBuffer p_page, size_t p_offset, size_t p_size,
                               const void* p_data)
{
    if (p_data == nullptr || p_page == VK_NULL_HANDLE || p_size == 0) {
        return 0;
    }
    size_t start = 0;
    if (!takeUniformSlice(p_device, p_size, p_data, start)) {
        return 0;
    }
    VulkanPendingSlotCopies& pending = p_device.m_pendingSlotCopies;
    if (pending.m_copies.empty()) {
        pending.m_first = start;
    }
    pending.m_end = start + p_size;
    // A block written again before its copy is recorded: the copy takes the
    // new bytes (regions of one copy do not overlap).
    for (auto it = pending.m_copies.rbegin(); it != pending.m_copies.rend(); ++it) {
        if (it->m_target == p_page && it->m_region.dstOffset == VkDeviceSize(p_offset)) {
            it->m_region.srcOffset = VkDeviceSize(start);
            it->m_region.size = VkDeviceSize(p_size);
            return 1;
        }
    }
    VulkanSlotCopy copy;
    copy.m_target = p_page;
    copy.m_region.srcOffset = VkDeviceSize(start);
    copy.m_region.dstOffset = VkDeviceSize(p_offset);
    copy.m_region.size = VkDeviceSize(p_size);
    pending.m_copies.push_back(copy);
    return 1;
}

}  // namespace vek
