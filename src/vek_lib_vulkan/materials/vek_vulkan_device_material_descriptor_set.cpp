// The whole descriptor set of a 2D material draw: uniform buffers, storage
// buffers, the placeholder mask and light-volume textures and the
// material's textures, written with one vkUpdateDescriptorSets.
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

namespace {

// The signature as the messages give it, whatever the compiler's spelling.
const char* const g_materialDescriptorSetSignature =
    "bool_t vek::VulkanGraphicsDevice::initDescriptorSetForMaterial(vek::VulkanUniformBuffer*, "
    "vek::VulkanUniformBuffer*, vek::VulkanUniformBuffer*, uint32_t&, uint32_t&, "
    "vek::IMaterialGraphicsAttribute*, VkDescriptorPool, VkDescriptorSet_T*&, vek::VulkanStorageBuffer*, "
    "vek::VulkanStorageBuffer*)";

// The working arrays of one set.
struct MaterialDescriptorSetWrites {
    // One entry for each binding 0 to 17. The buffer infos cover bindings 0 to 5 and the image
    // infos 6 to 17, so each binding may be written at most once.
    VkWriteDescriptorSet m_writes[18];
    VkDescriptorBufferInfo m_buffers[6];
    VkDescriptorImageInfo m_images[12];
    // Both counts have to start at zero, as they are the next free positions in their arrays.
    uint32_t m_writeCount;
    uint32_t m_bufferCount;
};

// Appends a buffer info and a write that points to it. The write keeps the address of an element
// of p_set, so p_set must not be copied or moved before the update is sent.
void materialDescriptorSetBuffer(MaterialDescriptorSetWrites& p_set, VkDescriptorSet p_handle, uint32_t p_binding,
                                 VkDescriptorType p_type, VkBuffer p_buffer, size_t p_size,
                                 VkDeviceSize p_offset = 0)
{
    VkDescriptorBufferInfo& info = p_set.m_buffers[p_set.m_bufferCount++];
    info.buffer = p_buffer;
    info.offset = p_offset;
    info.range = p_size;
    VkWriteDescriptorSet& write = p_set.m_writes[p_set.m_writeCount++];
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = p_handle;
    write.dstBinding = p_binding;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = p_type;
    write.pBufferInfo = &info;
}

// Unlike the buffer helper this places the info at p_index instead of appending it, which ties
// info n to binding 6 + n. No image count is advanced here; the caller keeps it. p_texture must
// not be null.
void materialDescriptorSetImage(MaterialDescriptorSetWrites& p_set, VkDescriptorSet p_handle, uint32_t p_index,
                                VkSampler p_sampler, const VulkanImageTexture2D* p_texture)
{
    VkDescriptorImageInfo& info = p_set.m_images[p_index];
    info.sampler = p_sampler;
    info.imageView = p_texture->m_vkImageView;
    info.imageLayout = static_cast<VkImageLayout>(p_texture->m_vkImageLayout);
    VkWriteDescriptorSet& write = p_set.m_writes[p_set.m_writeCount++];
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = p_handle;
    write.dstBinding = 6 + p_index;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &info;
}

// p_given when it has a Vulkan buffer, else p_fallback (null when neither).
VulkanStorageBuffer* materialDescriptorSetStorage(VulkanStorageBuffer* p_given, VulkanStorageBuffer* p_fallback)
{
    // Only the given buffer is tested for a Vulkan handle. The fallback is returned as it is, so
    // the caller has to test the result again.
    if (p_given != nullptr && p_given->getVkBuffer() != VK_NULL_HANDLE) {
        return p_given;
    }
    return p_fallback;
}

}  // namespace

// Checks everything it cannot do without, allocates the set, gathers the writes in a local
// structure and sends them together. Returns 1 once the update is sent and 0 on failure; the
// failure paths all come before p_descriptorSet is assigned, so the caller's handle is then
// unchanged. The texture width and height are only passed on to bindTextureToDescriptorSet.
bool_t VulkanGraphicsDevice::initDescriptorSetForMaterial(
    VulkanUniformBuffer* p_environmentUniformBuffer, VulkanUniformBuffer* p_transformUniformBuffer,
    VulkanUniformBuffer* p_materialUniformBuffer, uint32_t& p_textureWidth, uint32_t& p_textureHeight,
    IMaterialGraphicsAttribute* p_attribute, VkDescriptorPool p_descriptorPool, VkDescriptorSet_T*& p_descriptorSet,
    VulkanStorageBuffer* p_pathContoursStorageBuffer, VulkanStorageBuffer* p_pathSegmentsStorageBuffer)
{
    // Bindings 0 and 1 cannot be left out: refused before a set is taken
    // from the pool.
    if (p_environmentUniformBuffer == nullptr || p_environmentUniformBuffer->getVkBuffer() == VK_NULL_HANDLE ||
        p_transformUniformBuffer == nullptr || p_transformUniformBuffer->getVkBuffer() == VK_NULL_HANDLE) {
        vek_log(VEK_MODULE_NAME, 0, 2, g_materialDescriptorSetSignature,
                "The environment and transform uniform buffers are required. Unable to fill a descriptor set");
        return 0;
    }
    // The const_cast is needed because the lookup result is stored in a non-const pointer; the
    // texture is only read here.
    VulkanImageTexture2D* empty =
        const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(m_emptyImageTexture2D));
    // The placeholder bindings need the empty texture and the samplers the
    // rendering surface makes.
    if (empty == nullptr || empty->m_vkImageView == VK_NULL_HANDLE || m_vkFontSampler == VK_NULL_HANDLE ||
        m_vkLinearSampler == VK_NULL_HANDLE) {
        vek_log(VEK_MODULE_NAME, 0, 2, g_materialDescriptorSetSignature,
                "This graphics device has no empty texture or samplers yet. Unable to fill a descriptor set");
        return 0;
    }

    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = p_descriptorPool;
    allocateInfo.descriptorSetCount = 1;
    // The binding numbers and descriptor types written below have to match this layout, which the
    // allocated set takes on.
    allocateInfo.pSetLayouts = &m_vkDescriptorSetLayout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkAllocateDescriptorSets(m_vkDevice, &allocateInfo, &set);
    // An exhausted pool also ends up here; nothing is retried and no other pool is tried.
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, g_materialDescriptorSetSignature,
                "vkAllocateDescriptorSets returned error: 0x%X", static_cast<uint32_t>(result));
        return 0;
    }
    // The set belongs to p_descriptorPool and is not freed here, so it lives until the pool is
    // reset or destroyed, or the set is freed from it.
    p_descriptorSet = set;

    // The helpers leave pNext alone and count up from the stored values, so both rely on this zero
    // initialisation.
    MaterialDescriptorSetWrites writes = {};
    materialDescriptorSetBuffer(writes, set, 0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER,
                                p_environmentUniformBuffer->getVkBuffer(), p_environmentUniformBuffer->getBufferSize(),
                                p_environmentUniformBuffer->getBufferOffset());
    materialDescriptorSetBuffer(writes, set, 1, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER,
                                p_transformUniformBuffer->getVkBuffer(), p_transformUniformBuffer->getBufferSize(),
                                p_transformUniformBuffer->getBufferOffset());
    // The material buffer is optional: without it binding 2 gets no write here, and the later
    // bindings are unaffected because writes are packed by count, not by binding.
    if (p_materialUniformBuffer != nullptr && p_materialUniformBuffer->getVkBuffer() != VK_NULL_HANDLE) {
        materialDescriptorSetBuffer(writes, set, 2, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER,
                                    p_materialUniformBuffer->getVkBuffer(), p_materialUniformBuffer->getBufferSize(),
                                    p_materialUniformBuffer->getBufferOffset());
    }

    // Binding 3 (bones) always takes the empty contour buffer.
    VulkanStorageBuffer* emptyContours =
        const_cast<VulkanStorageBuffer*>(vek_classObjectOf<VulkanStorageBuffer>(m_emptyPathContoursStorageBuffer));
    VulkanStorageBuffer* emptySegments =
        const_cast<VulkanStorageBuffer*>(vek_classObjectOf<VulkanStorageBuffer>(m_emptyPathSegmentsStorageBuffer));
    // Entry i goes to binding 3 + i. Contours and segments fall back separately, so a path may
    // bring one buffer and take the empty one for the other.
    VulkanStorageBuffer* storage[3] = {
        emptyContours,
        materialDescriptorSetStorage(p_pathContoursStorageBuffer, emptyContours),
        materialDescriptorSetStorage(p_pathSegmentsStorageBuffer, emptySegments),
    };
    for (uint32_t i = 0; i < 3; ++i) {
        // Tested again since the empty buffers may themselves be missing; that binding is then
        // left out and the set is still completed.
        if (storage[i] != nullptr && storage[i]->getVkBuffer() != VK_NULL_HANDLE) {
            materialDescriptorSetBuffer(writes, set, 3 + i, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
                                        storage[i]->getVkBuffer(), storage[i]->getBufferSize());
        }
    }

    // Bindings 6 and 7 both show the empty texture and differ only in sampler: the font sampler at
    // 6, the linear one at 7.
    materialDescriptorSetImage(writes, set, 0, m_vkFontSampler, empty);
    materialDescriptorSetImage(writes, set, 1, m_vkLinearSampler, empty);
    // Image infos 0 and 1 are in use by the two writes above; starting at 2 keeps them from being
    // overwritten.
    uint32_t imageCount = 2;
    // Gets the write array and its count by reference, so entries added there join the same
    // update.
    bindTextureToDescriptorSet(set, writes.m_writes, writes.m_writeCount, 6, writes.m_images, imageCount,
                               p_textureWidth, p_textureHeight, p_attribute, nullptr, nullptr, nullptr);

    // The infos are locals, so this has to happen before returning. The set must not be in use by
    // pending GPU work, which holds for one just allocated.
    m_vk.vkUpdateDescriptorSets(m_vkDevice, writes.m_writeCount, writes.m_writes, 0, nullptr);
    return 1;
}

}  // namespace vek
