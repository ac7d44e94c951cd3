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
    if (uniform == nullptr || uniform->getVkBuffer() == VK_NULL_HANDLE || contours == nullptr ||
        contours->getVkBuffer() == VK_NULL_HANDLE || segments == nullptr ||
        segments->getVkBuffer() == VK_NULL_HANDLE || empty == nullptr || empty->m_vkImageView == VK_NULL_HANDLE ||
        p_device.m_vkFontSampler == VK_NULL_HANDLE) {
        return;
    }
    const VkDescriptorBufferInfo buffers[4] = {
        {uniform->getVkBuffer(), 0, uniform->getBufferSize()},
        {contours->getVkBuffer(), 0, contours->getBufferSize()},
        {segments->getVkBuffer(), 0, segments->getBufferSize()},
        {contours->getVkBuffer(), 0, contours->getBufferSize()},
    };
    const VkDescriptorImageInfo image = {p_device.m_vkFontSampler, empty->m_vkImageView,
                                         static_cast<VkImageLayout>(empty->m_vkImageLayout)};
    VkWriteDescriptorSet writes[vek::VEK_VULKAN_SET_BINDINGS] = {};
    uint32_t count = 0;
    for (uint32_t binding = 2; binding < vek::VEK_VULKAN_SET_BINDINGS; ++binding) {
        if (!p_wanted[binding]) {
            continue;
        }
        VkWriteDescriptorSet& write = writes[count++];
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = p_set;
        write.dstBinding = binding;
        write.descriptorCount = 1;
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
    for (uint32_t slot = 0; slot < 8; ++slot) {
        wanted[8 + slot] = 1;
    }
    const DeviceMaterialIndexMap* slots = material->getImageTextureIndices();
    if (slots != nullptr) {
        for (DeviceMaterialIndexMap::const_iterator it = slots->begin(); it != slots->end(); ++it) {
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
    wanted[16] = !metallicRoughness;
    wanted[17] = !metallicRoughness && !lit;
    completionWrite(p_device, p_set, wanted);
}

}  // namespace vek
