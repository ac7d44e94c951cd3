/*
 * Gathers upload commands in one command buffer that is opened on first need, then runs them as a
 * single batch. A flush ends the buffer behind a memory barrier, submits it, waits on a fence and
 * then discards the buffer along with the staging space and objects kept for it. The end of a
 * frame and the last outside release of the device both go through that flush. Clearing the kept
 * objects can call back into this code, so handles and flags are changed before anything is
 * released.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_texture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vek {

// Can be called before each recording: while a buffer is open it returns success at once. On
// failure p_failedCall names the Vulkan call for the caller's log and the member stays null, so a
// later call tries again.
VkResult VulkanGraphicsDevice::openUploadCommandBuffer(const char*& p_failedCall)
{
    p_failedCall = nullptr;
    if (m_vkUploadCommandBuffer != VK_NULL_HANDLE) {
        return VK_SUCCESS;
    }
    if (m_vkDevice == VK_NULL_HANDLE) {
        p_failedCall = "vkAllocateCommandBuffers";
        return VK_ERROR_INITIALIZATION_FAILED;
    }
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkResult result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &allocateInfo, &commandBuffer);
    if (result != VK_SUCCESS) {
        p_failedCall = "vkAllocateCommandBuffers";
        return result;
    }
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    beginInfo.flags = 0;
    beginInfo.pInheritanceInfo = nullptr;
    result = m_vk.vkBeginCommandBuffer(commandBuffer, &beginInfo);
    if (result != VK_SUCCESS) {
        // A buffer that was never begun is not kept for later recordings.
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
        p_failedCall = "vkBeginCommandBuffer";
        return result;
    }
    // Stored only once recording has begun, so a non-null member means a buffer that can take
    // commands.
    m_vkUploadCommandBuffer = commandBuffer;
    return VK_SUCCESS;
}

// Needs an open upload buffer; flushPendingUploads checks for one first.
VkResult VulkanGraphicsDevice::endUploadCommandBuffer()
{
    // Comes before the barrier so that transfer writes recorded here are covered by it too.
    vek_vulkanRecordSlotCopies(*this);
    // A global barrier also orders commands submitted later to the same queue, so later draws and
    // dispatches can read the uploaded data without barriers of their own for these reads.
    VkMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_VERTEX_ATTRIBUTE_READ_BIT | VK_ACCESS_INDEX_READ_BIT |
                            VK_ACCESS_UNIFORM_READ_BIT | VK_ACCESS_SHADER_READ_BIT;
    m_vk.vkCmdPipelineBarrier(m_vkUploadCommandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                              VK_PIPELINE_STAGE_VERTEX_INPUT_BIT | VK_PIPELINE_STAGE_VERTEX_SHADER_BIT |
                                  VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                              0, 1, &barrier, 0, nullptr, 0, nullptr);
    return m_vk.vkEndCommandBuffer(m_vkUploadCommandBuffer);
}

// Frees everything at once, so the upload buffer must either never have been submitted or have
// finished running. A flush ends here whether it succeeded or failed.
void VulkanGraphicsDevice::discardPendingUploads()
{
    if (m_vkUploadCommandBuffer != VK_NULL_HANDLE && m_vkDevice != VK_NULL_HANDLE) {
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &m_vkUploadCommandBuffer);
    }
    // Cleared before the queued objects go, so that a flush started by their release finds nothing
    // to do.
    m_vkUploadCommandBuffer = VK_NULL_HANDLE;
    // Slot copies not recorded are dropped with the rest.
    vek_vulkanRecordSlotCopies(*this);
    // Each entry pairs a buffer with its memory; the buffer is destroyed before the memory behind
    // it is freed.
    for (auto it = m_pendingBufferReleases.begin(); it != m_pendingBufferReleases.end(); ++it) {
        if (m_vkDevice != VK_NULL_HANDLE && it->m_first != VK_NULL_HANDLE) {
            m_vk.vkDestroyBuffer(m_vkDevice, it->m_first, nullptr);
        }
        freeDeviceMemory(it->m_second);
    }
    m_pendingBufferReleases.clear();
    // Nothing reads the uniform staging slices any more; outside a frame
    // nothing writes or reads the retired uniform slots either.
    m_uniformStaging.m_used = 0;
    // During a frame the retired slots must stay untouched, since the frame's own commands may
    // still read them; releaseFrameResources reclaims them later.
    if (!m_frameRenderingStarted) {
        m_uniformPages.reclaim();
    }
    if (m_preRenderingObjectsQueue != nullptr) {
        m_preRenderingObjectsQueue->clear();
    }
}

// Returns 1 when the work ran to its end or there was none, and 0 when a step failed. Recorded
// uploads are dropped after a failure, so calling again does not retry them.
bool_t VulkanGraphicsDevice::flushPendingUploads()
{
    // Staging buffers and kept objects exist only with recorded work. (The
    // objects' release may destroy buffers, which flush again: nothing is
    // pending by then.)
    if (m_vkUploadCommandBuffer == VK_NULL_HANDLE) {
        return 1;
    }
    bool_t ran = 0;
    VkResult result = endUploadCommandBuffer();
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkEndCommandBuffer failed with error:0x%X", unsigned(result));
    } else {
        VkFenceCreateInfo fenceInfo = {};
        fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
        VkFence fence = VK_NULL_HANDLE;
        result = m_vk.vkCreateFence(m_vkDevice, &fenceInfo, nullptr, &fence);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateFence failed with error:0x%X", unsigned(result));
        } else {
            VkSubmitInfo submitInfo = {};
            submitInfo.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
            submitInfo.commandBufferCount = 1;
            submitInfo.pCommandBuffers = &m_vkUploadCommandBuffer;
            result = m_vk.vkQueueSubmit(m_vkGraphicsQueue, 1, &submitInfo, fence);
            if (result != VK_SUCCESS) {
                VEK_LOG_WARN("vkQueueSubmit returned error: 0x%X", unsigned(result));
            } else {
                // Blocks the calling thread with no practical time limit, because the discard
                // below frees what the GPU is reading.
                result = m_vk.vkWaitForFences(m_vkDevice, 1, &fence, VK_TRUE, UINT64_MAX);
                if (result != VK_SUCCESS) {
                    VEK_LOG_WARN("vkWaitForFences returned error: 0x%X", unsigned(result));
                    // Nothing the work uses may go before it has ended.
                    m_vk.vkDeviceWaitIdle(m_vkDevice);
                } else {
                    ran = 1;
                }
            }
            // Reached only after a wait or a failed submit, so no queue work still refers to the
            // fence.
            m_vk.vkDestroyFence(m_vkDevice, fence, nullptr);
        }
    }
    discardPendingUploads();
    return ran;
}

// Does nothing outside a frame, so a second call in a row has no effect.
void VulkanGraphicsDevice::releaseFrameResources()
{
    if (!m_initialized || !m_frameRenderingStarted) {
        return;
    }
    // Cleared ahead of the flush, so that the discard inside it already counts as outside a frame
    // and may reclaim the uniform slots.
    m_frameRenderingStarted = 0;
    // Work recorded during the frame has not run yet: run it rather than
    // drop it. The frame's work has run: its uniform slots are free again.
    flushPendingUploads();
    // Needed besides the flush, which returns early and reclaims nothing when no upload buffer is
    // open.
    m_uniformPages.reclaim();
    for (size_t i = 0; i < m_frame2DLayers.getSize(); ++i) {
        m_frame2DLayers.getData()[i]->release();
    }
    m_frame2DLayers.clear();
    m_frame2DLayersRecorded = 0;
    for (size_t i = 0; i < m_frame3DLayers.getSize(); ++i) {
        m_frame3DLayers.getData()[i]->release();
    }
    m_frame3DLayers.clear();
    releaseFilterTextures();
    // Its shadow state, when kept, was copied by the end of the frame.
    if (m_lastCommandBuffer3D != nullptr) {
        IDeviceCommandBuffer3D* last = m_lastCommandBuffer3D;
        // The member is emptied before the release, so code run by that release cannot reach the
        // old pointer through it.
        m_lastCommandBuffer3D = nullptr;
        last->release();
    }
}

// Tells whether the caller's reference is the last one apart from those of queued textures, taking
// each distinct texture of this device as one owner. With textures A, B and A queued there are two
// holders: a count of 2 means the caller plus A and B, so the answer is true, while a count of 3
// means someone else still holds the device.
bool_t VulkanGraphicsDevice::heldOnlyByKeptObjects() const
{
    const IObject* self = static_cast<const IObject*>(this);
    if (m_preRenderingObjectsQueue == nullptr || outermostDevice() != self) {
        return 0;
    }
    std::vector<const IObject*> holders;
    for (auto it = m_preRenderingObjectsQueue->begin(); it != m_preRenderingObjectsQueue->end(); ++it) {
        const IDeviceTexture* texture = dynamic_cast<const IDeviceTexture*>(*it);
        if (texture == nullptr || texture->getGraphicsDevice(0) != self) {
            continue;
        }
        // A texture queued twice still holds the device once, so duplicates must not be counted.
        if (std::find(holders.begin(), holders.end(), *it) == holders.end()) {
            holders.push_back(*it);
        }
    }
    // A count of c means c + 1 owners: the caller and c others.
    return !holders.empty() && getReferenceCount() == holders.size();
}

// Breaks a cycle: the device's queue keeps textures alive and those textures keep the device
// alive. When only they and the caller remain, the pending work is run and the queue emptied
// before the caller's own reference is dropped.
void VulkanGraphicsDevice::release()
{
    if (!m_runningKeptUploads && heldOnlyByKeptObjects()) {
        // Textures freed below release this device in turn; the flag sends those nested calls
        // straight to the base release.
        m_runningKeptUploads = 1;
        flushPendingUploads();
        // The flush leaves the queue alone when no upload buffer was open, so it is emptied here
        // as well.
        if (m_preRenderingObjectsQueue != nullptr) {
            m_preRenderingObjectsQueue->clear();
        }
        m_runningKeptUploads = 0;
    }
    // Comes last, since the caller's reference keeps the device alive through the steps above and
    // this call may end it.
    WGraphicsDevice::release();
}

}  // namespace vek
