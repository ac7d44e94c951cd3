/*
 * Fills the gaps in a descriptor set in one of two ways. The free functions flag the bindings to
 * fill in an array indexed by binding, and completionWrite sends them in a vkUpdateDescriptorSets
 * call of its own. VulkanSetWrites instead gathers the writer's entries after reset(), and
 * complete() reads them back to find what is missing; it sends nothing, so the caller still has to
 * submit m_writes with m_count. Both draw on the same device members, but completionWrite needs
 * all of them present while complete() judges each resource separately.
 */
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_descriptor_set_completion.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// Writes the device's empty resources into the listed bindings of p_set:
// the default transform buffer (2), the empty path buffers (3 to 5), the
// empty texture with the font sampler (6 to 17). Nothing when the device
// has none of them yet.
void completionWrite(vek::VulkanGraphicsDevice& p_device, VkDescriptorSet p_set, const bool_t* p_wanted)
{
    const vek::VulkanUniformBuffer* uniform =
        vek::vek_classObjectOf<vek::VulkanUniformBuffer>(p_device.m_defaultTransformUniformBuffer);
    const vek::VulkanStorageBuffer* contours =
        vek::vek_classObjectOf<vek::VulkanStorageBuffer>(p_device.m_emptyPathContoursStorageBuffer);
    const vek::VulkanStorageBuffer* segments =
        vek::vek_classObjectOf<vek::VulkanStorageBuffer>(p_device.m_emptyPathSegmentsStorageBuffer);
    const vek::VulkanImageTexture2D* empty =
        vek::vek_classObjectOf<vek::VulkanImageTexture2D>(p_device.m_emptyImageTexture2D);
    // All or nothing: one missing resource leaves every wanted binding unwritten, including those
    // whose own resource exists.
    if (uniform == nullptr || uniform->getVkBuffer() == VK_NULL_HANDLE || contours == nullptr ||
        contours->getVkBuffer() == VK_NULL_HANDLE || segments == nullptr ||
        segments->getVkBuffer() == VK_NULL_HANDLE || empty == nullptr || empty->m_vkImageView == VK_NULL_HANDLE ||
        p_device.m_vkFontSampler == VK_NULL_HANDLE) {
        return;
    }
    const VkDescriptorBufferInfo buffers[4] = {
        {uniform->getVkBuffer(), uniform->getBufferOffset(), uniform->getBufferSize()},
        {contours->getVkBuffer(), 0, contours->getBufferSize()},
        {segments->getVkBuffer(), 0, segments->getBufferSize()},
        {contours->getVkBuffer(), 0, contours->getBufferSize()},
    };
    // One image info serves all the texture bindings, since the update only reads it; up to 12
    // writes may point here.
    const VkDescriptorImageInfo image = {p_device.m_vkFontSampler, empty->m_vkImageView,
                                         static_cast<VkImageLayout>(empty->m_vkImageLayout)};
    // Zeroing matters: pNext and dstArrayElement are not set below and have to be null and 0.
    VkWriteDescriptorSet writes[vek::VEK_VULKAN_SET_BINDINGS] = {};
    uint32_t count = 0;
    // The flags for bindings 0 and 1 are not looked at; those two belong to the set's writer.
    for (uint32_t binding = 2; binding < vek::VEK_VULKAN_SET_BINDINGS; ++binding) {
        if (!p_wanted[binding]) {
            continue;
        }
        VkWriteDescriptorSet& write = writes[count++];
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = p_set;
        write.dstBinding = binding;
        write.descriptorCount = 1;
        // Bindings 2 to 5 hold buffers and the later ones combined image samplers; a write's type
        // has to agree with the set layout.
        if (binding < 6) {
            write.descriptorType = binding == 2 ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
            write.pBufferInfo = &buffers[binding - 2];
        } else {
            write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            write.pImageInfo = &image;
        }
    }
    if (count > 0) {
        p_device.m_vk.vkUpdateDescriptorSets(p_device.m_vkDevice, count, writes, 0, nullptr);
    }
}

}  // namespace

namespace vek {

// Flags 2 to 17 without asking what the set already holds, so anything written there earlier is
// replaced. Writes to those bindings that are meant to last have to come afterwards.
void vek_vulkanCompleteTransformSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set)
{
    if (p_set == VK_NULL_HANDLE) {
        return;
    }
    bool_t wanted[VEK_VULKAN_SET_BINDINGS] = {};
    for (uint32_t binding = 2; binding < VEK_VULKAN_SET_BINDINGS; ++binding) {
        wanted[binding] = 1;
    }
    completionWrite(p_device, p_set, wanted);
}

// Works out the gaps from the material's present state, not from the set, so the material must not
// change between its own writes and this call. Bindings 2 to 7 stay unflagged and are left to the
// writer.
void vek_vulkanCompleteMaterialSet(VulkanGraphicsDevice& p_device, VkDescriptorSet p_set,
                                   IDrawingAttribute* p_attribute)
{
    IDeviceMaterial* material = p_attribute != nullptr ? p_attribute->getMutableDeviceMaterial(0) : nullptr;
    if (p_set == VK_NULL_HANDLE || material == nullptr) {
        return;
    }
    // Only bindings the material's own writes never touch: the slots it has
    // no texture for, the probe unless metallic-roughness shading, the
    // shadow map unless that shading or lighting.
    bool_t wanted[VEK_VULKAN_SET_BINDINGS] = {};
    // Texture slot n sits at binding 8 + n, so the slots cover 8 to 15. All start as wanted and
    // the material's textures then strike theirs out.
    for (uint32_t slot = 0; slot < 8; ++slot) {
        wanted[8 + slot] = 1;
    }
    const DeviceMaterialIndexMap* slots = material->getImageTextureIndices();
    if (slots != nullptr) {
        for (DeviceMaterialIndexMap::const_iterator it = slots->begin(); it != slots->end(); ++it) {
            // A slot number past 7 has no texture binding; without this test a value of 10 would
            // write wanted[18], one past the end.
            if (it->m_second < 8) {
                wanted[8 + it->m_second] = 0;
            }
        }
    }
    const IMaterial* source = material->getMaterial(0);
    const bool_t metallicRoughness =
        source != nullptr && source->getShadingModel() == VEK_SHADING_MODEL_METALLIC_ROUGHNESS;
    const ILightingMaterialStage* lighting = source != nullptr ? source->getLightingStage() : nullptr;
    const bool_t lit = lighting != nullptr && lighting->isEnabled();
    // With metallic-roughness shading neither binding is filled; with another model and lighting
    // enabled only 16 is; unlit, both are. A missing source material counts as unlit.
    wanted[16] = !metallicRoughness;
    wanted[17] = !metallicRoughness && !lit;
    completionWrite(p_device, p_set, wanted);
}

// Only the counts go back to zero; old entries stay in the arrays until overwritten. The struct
// gives its members no initial values, so this has to run before the first append().
void VulkanSetWrites::reset(VkDescriptorSet p_set)
{
    m_count = 0;
    m_bufferCount = 0;
    m_set = p_set;
}

// Takes the next entry and returns it so that the caller can attach the buffer or image info.
// There is room for 36 entries between resets.
VkWriteDescriptorSet& VulkanSetWrites::append(uint32_t p_binding, VkDescriptorType p_type)
{
    VkWriteDescriptorSet& write = m_writes[m_count++];
    // The entry may hold a write from before the last reset(); clearing it drops the old info
    // pointers.
    write = VkWriteDescriptorSet();
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = m_set;
    write.dstBinding = p_binding;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = p_type;
    return write;
}

// Each call uses up one of the 12 buffer infos until the next reset(), and complete() may take up
// to four more through here.
void VulkanSetWrites::buffer(uint32_t p_binding, VkDescriptorType p_type, VkBuffer p_buffer, VkDeviceSize p_size,
                             VkDeviceSize p_offset)
{
    VkDescriptorBufferInfo& info = m_bufferInfos[m_bufferCount++];
    info.buffer = p_buffer;
    info.offset = p_offset;
    info.range = p_size;
    append(p_binding, p_type).pBufferInfo = &info;
}

// p_index picks both the info and the binding, and has to be 0 to 11. Using an index twice would
// also change the info the earlier write points to. p_texture must not be null.
void VulkanSetWrites::image(uint32_t p_index, VkSampler p_sampler, const VulkanImageTexture2D* p_texture)
{
    VkDescriptorImageInfo& info = m_imageInfos[p_index];
    info.sampler = p_sampler;
    info.imageView = p_texture->m_vkImageView;
    info.imageLayout = static_cast<VkImageLayout>(p_texture->m_vkImageLayout);
    append(6 + p_index, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER).pImageInfo = &info;
}

// Call it after the writer's last entry: a binding written later would appear twice in the update.
void VulkanSetWrites::complete(VulkanGraphicsDevice& p_device, VkSampler p_sampler)
{
    bool_t written[VEK_VULKAN_SET_BINDINGS] = {};
    for (uint32_t i = 0; i < m_count; ++i) {
        if (m_writes[i].dstBinding < VEK_VULKAN_SET_BINDINGS) {
            written[m_writes[i].dstBinding] = 1;
        }
    }
    const VulkanUniformBuffer* uniform =
        vek_classObjectOf<VulkanUniformBuffer>(p_device.m_defaultTransformUniformBuffer);
    const VulkanStorageBuffer* contours =
        vek_classObjectOf<VulkanStorageBuffer>(p_device.m_emptyPathContoursStorageBuffer);
    const VulkanStorageBuffer* segments =
        vek_classObjectOf<VulkanStorageBuffer>(p_device.m_emptyPathSegmentsStorageBuffer);
    const VulkanImageTexture2D* empty = vek_classObjectOf<VulkanImageTexture2D>(p_device.m_emptyImageTexture2D);
    if (!written[2] && uniform != nullptr && uniform->getVkBuffer() != VK_NULL_HANDLE) {
        buffer(2, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, uniform->getVkBuffer(), uniform->getBufferSize(),
               uniform->getBufferOffset());
    }
    // Each binding is judged alone: without a segment buffer only 5 is left out, and 3 and 4 still
    // get the contour buffer.
    for (uint32_t binding = 3; binding < 6; ++binding) {
        const VulkanStorageBuffer* storage = binding == 5 ? segments : contours;
        if (!written[binding] && storage != nullptr && storage->getVkBuffer() != VK_NULL_HANDLE) {
            buffer(binding, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, storage->getVkBuffer(), storage->getBufferSize());
        }
    }
    if (empty == nullptr || empty->m_vkImageView == VK_NULL_HANDLE) {
        return;
    }
    // Kept in a member because the writes hold its address after this method returns; a local
    // would be gone by the time they are submitted.
    m_emptyImage = {p_sampler, empty->m_vkImageView, static_cast<VkImageLayout>(empty->m_vkImageLayout)};
    for (uint32_t binding = 6; binding < VEK_VULKAN_SET_BINDINGS; ++binding) {
        if (!written[binding]) {
            append(binding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER).pImageInfo = &m_emptyImage;
        }
    }
}

}  // namespace vek
