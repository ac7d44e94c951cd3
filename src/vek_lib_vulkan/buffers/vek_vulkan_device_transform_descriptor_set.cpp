/*
 * Allocates one descriptor set from the caller's pool and points its bindings 0 and 1 at the
 * environment and transform uniform blocks. Both blocks are read through their buffers' readers,
 * so one that sits in a slot of a shared page is bound by the page's VkBuffer plus the slot's
 * offset. The set keeps the handles, offsets and sizes of this moment; a block that later moves to
 * another VkBuffer or slot needs a newly written set.
 */
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace {

// The signature as the messages give it, whatever the compiler's spelling.
const char* const g_transformDescriptorSetSignature =
    "bool_t vek::VulkanGraphicsDevice::initDescriptorSetForTransform(vek::VulkanUniformBuffer*, "
    "vek::VulkanUniformBuffer*, VkDescriptorPool, VkDescriptorSet_T*&)";

}  // namespace

namespace vek {

// Both uniform buffers must be non-null and already have their GPU storage, as their handles and
// sizes go into the descriptors unchecked.
bool_t VulkanGraphicsDevice::initDescriptorSetForTransform(VulkanUniformBuffer* p_environment,
                                                           VulkanUniformBuffer* p_transform, VkDescriptorPool p_pool,
                                                           VkDescriptorSet_T*& p_set)
{
    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = p_pool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &m_vkDescriptorSetLayout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkAllocateDescriptorSets(m_vkDevice, &allocateInfo, &set);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, g_transformDescriptorSetSignature,
                "vkAllocateDescriptorSets returned error: 0x%X", result);
        return 0;
    }
    // Assigned only once the allocation has succeeded, so a failure leaves the caller's p_set as
    // it was.
    p_set = set;

    VkDescriptorBufferInfo buffers[2] = {};
    buffers[0].buffer = p_environment->getVkBuffer();
    buffers[0].offset = p_environment->getBufferOffset();
    buffers[0].range = p_environment->getBufferSize();
    buffers[1].buffer = p_transform->getVkBuffer();
    buffers[1].offset = p_transform->getBufferOffset();
    buffers[1].range = p_transform->getBufferSize();
    VkWriteDescriptorSet writes[2] = {};
    for (uint32_t i = 0; i < 2; ++i) {
        writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        writes[i].dstSet = set;
        writes[i].dstBinding = i;
        writes[i].dstArrayElement = 0;
        writes[i].descriptorCount = 1;
        writes[i].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        writes[i].pBufferInfo = &buffers[i];
    }
    m_vk.vkUpdateDescriptorSets(m_vkDevice, 2, writes, 0, nullptr);
    return 1;
}

}  // namespace vek
