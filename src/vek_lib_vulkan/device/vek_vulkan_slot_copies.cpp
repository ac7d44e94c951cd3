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
    p_device.m_vk.vkCmdPipelineBarrier(p_device.m_vkUploadCommandBuffer, VK_PIPELINE_STAGE_HOST_BIT,
                                       VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 1, &barrier, 0, nullptr);
}

void vek_vulkanRecordSlotCopies(VulkanGraphicsDevice& p_device)
{
    VulkanPendingSlotCopies& pending = p_device.m_pendingSlotCopies;
    if (pending.m_copies.empty()) {
        return;
    }
    std::vector<VulkanSlotCopy>& copies = pending.m_copies;
    if (p_device.m_vkUploadCommandBuffer != VK_NULL_HANDLE) {
        // One copy per page, its regions in the order they were written.
        std::stable_sort(copies.begin(), copies.end(), [](const VulkanSlotCopy& p_a, const VulkanSlotCopy& p_b) {
            return p_a.m_target < p_b.m_target;
        });
        VkCommandBuffer commandBuffer = p_device.m_vkUploadCommandBuffer;
        vek_vulkanRecordStagingWriteBarrier(p_device, p_device.m_uniformStaging.m_buffer, VkDeviceSize(pending.m_first),
                                            VkDeviceSize(pending.m_end - pending.m_first));
        std::vector<VkBufferCopy>& regions = p_device.m_slotCopyRegions;
        for (size_t first = 0; first < copies.size();) {
            size_t end = first;
            regions.clear();
            while (end < copies.size() && copies[end].m_target == copies[first].m_target) {
                regions.push_back(copies[end].m_region);
                ++end;
            }
            p_device.m_vk.vkCmdCopyBuffer(commandBuffer, p_device.m_uniformStaging.m_buffer, copies[first].m_target,
                                          uint32_t(regions.size()), regions.data());
            first = end;
        }
    }
    copies.clear();
    pending.m_first = 0;
    pending.m_end = 0;
}

}  // namespace vek
