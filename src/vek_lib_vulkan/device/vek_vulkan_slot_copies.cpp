/*
 * Turns the device's pending uniform slot copies into upload commands: a barrier over the staging
 * bytes they read, then the copies grouped by target buffer, one vkCmdCopyBuffer per target. The
 * barrier has to be recorded first, because the copies read what the host wrote. The list and its
 * byte span are reset together at the end, whether or not anything was recorded.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <algorithm>

namespace vek {

void vek_vulkanRecordStagingWriteBarrier(VulkanGraphicsDevice& p_device, VkBuffer p_staging, VkDeviceSize p_offset,
                                         VkDeviceSize p_size)
{
    VkBufferMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_HOST_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    // No ownership transfer.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.buffer = p_staging;
    barrier.offset = p_offset;
    barrier.size = p_size;
    // The stages pair with the access masks above: transfers recorded after this point see the
    // host's writes to the range.
    p_device.m_vk.vkCmdPipelineBarrier(p_device.m_vkUploadCommandBuffer, VK_PIPELINE_STAGE_HOST_BIT,
                                       VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 1, &barrier, 0, nullptr);
}

void vek_vulkanRecordSlotCopies(VulkanGraphicsDevice& p_device)
{
    VulkanPendingSlotCopies& pending = p_device.m_pendingSlotCopies;
    if (pending.m_copies.empty()) {
        return;
    }
    const std::vector<VulkanSlotCopy>& copies = pending.m_copies;
    if (p_device.m_vkUploadCommandBuffer != VK_NULL_HANDLE) {
        // One copy per page, its regions in the order they were written: the
        // copies' positions sorted by page, then by position, in a kept list.
        std::vector<size_t>& order = p_device.m_slotCopyOrder;
        order.resize(copies.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // std::sort does not keep the order of equal elements, so the position decides between
        // copies of one target. Targets B, A, B, A with A < B give the order 1, 3, 0, 2.
        std::sort(order.begin(), order.end(), [&copies](size_t p_a, size_t p_b) {
            const VkBuffer a = copies[p_a].m_target;
            const VkBuffer b = copies[p_b].m_target;
            return a < b || (a == b && p_a < p_b);
        });
        VkCommandBuffer commandBuffer = p_device.m_vkUploadCommandBuffer;
        vek_vulkanRecordStagingWriteBarrier(p_device, p_device.m_uniformStaging.m_buffer, VkDeviceSize(pending.m_first),
                                            VkDeviceSize(pending.m_end - pending.m_first));
        std::vector<VkBufferCopy>& regions = p_device.m_slotCopyRegions;
        // Each pass takes one run of equal targets; the order 1, 3, 0, 2 above gives two calls of
        // two regions. The inner loop takes at least the copy at first, so the region count is
        // never 0, which vkCmdCopyBuffer does not allow.
        for (size_t first = 0; first < order.size();) {
            const VkBuffer target = copies[order[first]].m_target;
            size_t end = first;
            regions.clear();
            while (end < order.size() && copies[order[end]].m_target == target) {
                regions.push_back(copies[order[end]].m_region);
                ++end;
            }
            p_device.m_vk.vkCmdCopyBuffer(commandBuffer, p_device.m_uniformStaging.m_buffer, target,
                                          uint32_t(regions.size()), regions.data());
            first = end;
        }
    }
    pending.m_copies.clear();
    pending.m_first = 0;
    pending.m_end = 0;
}

}  // namespace vek
