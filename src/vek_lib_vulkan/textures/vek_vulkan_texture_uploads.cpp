/*
 * Ties the lifetime of objects used by uploads to the device's upload command buffer: a recorder
 * opens the buffer, queues what it uses, and a later finish flushes only if the given object is in
 * that queue. The state is all in the device, so these functions keep nothing between calls.
 */
#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

bool_t vek_beginTextureUploads(VulkanGraphicsDevice* p_device, const char* p_signature)
{
    const char* failedCall = nullptr;
    const VkResult result = p_device->openUploadCommandBuffer(failedCall);
    if (result != VK_SUCCESS) {
        // When the device names no failed call, the message falls back to
        // vkAllocateCommandBuffers.
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "%s failed with error:0x%X",
                failedCall != nullptr ? failedCall : "vkAllocateCommandBuffers", static_cast<uint32_t>(result));
        return 0;
    }
    return 1;
}

// The device owns the queue it makes (count 0); the queue holds a reference
// on each object.
void vek_keepUntilUploaded(VulkanGraphicsDevice* vulkanDevice, IObject* p_object)
{
    if (vulkanDevice->m_preRenderingObjectsQueue == nullptr) {
        vulkanDevice->m_preRenderingObjectsQueue = vek_createObject<IListOfObjects>();
        VEK_ASSERT(vulkanDevice->m_preRenderingObjectsQueue != NULL);
    }
    vulkanDevice->m_preRenderingObjectsQueue->pushBack(p_object);
}

void vek_finishTextureUploads(VulkanGraphicsDevice* p_device, IObject* p_object)
{
    IListOfObjects* queue = p_device->m_preRenderingObjectsQueue;
    // No open buffer or no queue means nothing to wait for; the null test must precede find.
    if (p_device->m_vkUploadCommandBuffer != VK_NULL_HANDLE && queue != nullptr &&
        queue->find(p_object) != queue->end()) {
        p_device->flushPendingUploads();
    }
}

}  // namespace vek
