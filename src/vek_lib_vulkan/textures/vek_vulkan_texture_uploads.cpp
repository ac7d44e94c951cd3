#include "vek_lib_vulkan/textures/vek_vulkan_texture_uploads.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

bool_t vek_beginTextureUploads(VulkanGraphicsDevice* p_device, const char* p_signature)
{
    if (p_device->m_vkUploadCommandBuffer != VK_NULL_HANDLE) {
        return 1;
    }
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = p_device->m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkResult result = p_device->m_vk.vkAllocateCommandBuffers(p_device->m_vkDevice, &allocateInfo, &commandBuffer);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "vkAllocateCommandBuffers failed with error:0x%X",
                static_cast<uint32_t>(result));
        return 0;
    }
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    result = p_device->m_vk.vkBeginCommandBuffer(commandBuffer, &beginInfo);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "vkBeginCommandBuffer failed with error:0x%X",
                static_cast<uint32_t>(result));
        // A buffer that never began is not kept for later recordings.
        p_device->m_vk.vkFreeCommandBuffers(p_device->m_vkDevice, p_device->m_vkGraphicsCommandPool, 1,
                                            &commandBuffer);
        return 0;
    }
    p_device->m_vkUploadCommandBuffer = commandBuffer;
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

void vek_finishTextureUploads(VulkanGraphicsDevice* p_device)
{
    if (p_device->m_vkUploadCommandBuffer == VK_NULL_HANDLE) {
        return;
    }
    // TEMPORARY until the device's own submit-and-wait lands.
    VkCommandBuffer commandBuffer = p_device->m_vkUploadCommandBuffer;
    p_device->m_vk.vkEndCommandBuffer(commandBuffer);
    VkSubmitInfo submitInfo = {};
    submitInfo.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submitInfo.commandBufferCount = 1;
    submitInfo.pCommandBuffers = &commandBuffer;
    p_device->m_vk.vkQueueSubmit(p_device->m_vkGraphicsQueue, 1, &submitInfo, VK_NULL_HANDLE);
    p_device->m_vk.vkQueueWaitIdle(p_device->m_vkGraphicsQueue);
    p_device->m_vkUploadCommandBuffer = VK_NULL_HANDLE;
    p_device->m_vk.vkFreeCommandBuffers(p_device->m_vkDevice, p_device->m_vkGraphicsCommandPool, 1, &commandBuffer);
    if (p_device->m_preRenderingObjectsQueue != nullptr) {
        p_device->m_preRenderingObjectsQueue->clear();
    }
}

}  // namespace vek
