// The texture part of a material descriptor set: the environment probe and
// shadow map the material's shading asks for, then one combined image
// sampler per texture slot, with the sampler its sampler controls describe.
#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_sampler_key.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_texture_sampling.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include <cstddef>

namespace vek {

namespace {

// The layout has bindings for texture slots 0 to 7 only.
const uint32_t g_textureBindingSlotCount = 8;
// Image infos 10 and 11 are the environment probe's and the shadow map's;
// the texture slots' come before them.
const uint32_t g_textureBindingProbeInfo = 10;
const uint32_t g_textureBindingShadowInfo = 11;
const uint32_t g_textureBindingWriteLimit = 18;
const uint32_t g_textureBindingProbeBinding = 16;
const uint32_t g_textureBindingShadowBinding = 17;

// The value of a slot's sampler control: 0 (none) without a control, its
// static value, or the attribute's value at the control's slot (0 when the
// attribute has no such slot).
int32_t textureBindingControl(const DeviceMaterialControlMap* p_controls, uint32_t p_slot,
                              const Array<int16_t>& p_attributeValues)
{
    if (p_controls == nullptr) {
        return 0;
    }
    DeviceMaterialControlMap::const_iterator control = p_controls->find(p_slot);
    if (control == p_controls->end()) {
        return 0;
    }
    const uint32_t attributeSlot = control->m_second.attributeSlot;
    if (attributeSlot == SamplerControl<int16_t>::kNoSlot) {
        return control->m_second.staticValue;
    }
    Array<int16_t>& values = const_cast<Array<int16_t>&>(p_attributeValues);
    if (values.getData() == nullptr || attributeSlot >= values.getSize()) {
        return 0;
    }
    return values.getData()[attributeSlot];
}

// p_texture when it has an image view to bind, else p_empty (which may be
// null too on a device without its default resources).
VulkanImageTexture2D* textureBindingUsable(VulkanImageTexture2D* p_texture, VulkanImageTexture2D* p_empty)
{
    if (p_texture != nullptr && p_texture->m_vkImageView != VK_NULL_HANDLE) {
        return p_texture;
    }
    if (p_empty != nullptr && p_empty->m_vkImageView != VK_NULL_HANDLE) {
        return p_empty;
    }
    return nullptr;
}

// The format the device made the texture's image with.
VkFormat textureBindingFormat(const VulkanImageTexture2D* p_texture)
{
    return p_texture->getPixelFormat() == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT ? VK_FORMAT_R16G16B16A16_SFLOAT
                                                                                 : VK_FORMAT_R8G8B8A8_UNORM;
}

// Fills p_info with the sampler and the texture's view and layout and
// appends a combined-image-sampler write of it at p_binding.
void textureBindingAppend(VkDescriptorSet p_set, VkWriteDescriptorSet* p_writes, uint32_t& p_writeCount,
                          uint32_t p_binding, VkDescriptorImageInfo& p_info, VkSampler p_sampler,
                          const VulkanImageTexture2D* p_texture)
{
    p_info.sampler = p_sampler;
    p_info.imageView = p_texture->m_vkImageView;
    p_info.imageLayout = static_cast<VkImageLayout>(p_texture->m_vkImageLayout);
    VkWriteDescriptorSet& write = p_writes[p_writeCount];
    write = VkWriteDescriptorSet();
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = p_set;
    write.dstBinding = p_binding;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &p_info;
    ++p_writeCount;
}

// The wrap bits of one extend value: NONE, REPEAT and MIRROR as they are,
// anything else 0.
uint32_t textureBindingWrapBits(int32_t p_extend)
{
    return p_extend >= 0 && p_extend < 3 ? uint32_t(p_extend) : 0;
}

}  // namespace

void VulkanGraphicsDevice::bindTextureToDescriptorSet(VkDescriptorSet p_descriptorSet, VkWriteDescriptorSet* p_writes,
                                                      uint32_t& p_writeCount, uint32_t p_firstBinding,
                                                      VkDescriptorImageInfo* p_imageInfos, uint32_t& p_imageInfoCount,
                                                      uint32_t& p_textureWidth, uint32_t& p_textureHeight,
                                                      IMaterialGraphicsAttribute* p_attribute,
                                                      VulkanImageTexture2D* p_environmentProbe,
                                                      MaterialTextureSampling* p_sampling,
                                                      VulkanImageTexture2D* p_shadowMap)
{
    VEK_ASSERT(p_attribute != NULL);
    IDeviceMaterial* deviceMaterial = p_attribute->getMutableDeviceMaterial(0);
    if (deviceMaterial == nullptr) {
        return;
    }
    VulkanMaterial* material = const_cast<VulkanMaterial*>(vek_classObjectOf<VulkanMaterial>(deviceMaterial));
    if (material == nullptr) {
        ++m_textureBindingRefusals;
        VEK_LOG_WARN("The attribute's device material:0x%p is not a Vulkan material. Unable to bind its textures",
                     static_cast<void*>(deviceMaterial));
        return;
    }
    // The material destroys its samplers through its own device.
    if (material->vulkanDevice() != this) {
        ++m_textureBindingRefusals;
        VEK_LOG_WARN("The attribute's device material:0x%p belongs to another graphics device. Unable to bind its "
                     "textures",
                     static_cast<void*>(deviceMaterial));
        return;
    }
    VulkanImageTexture2D* empty =
        const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(m_emptyImageTexture2D));

    IMaterial* source = deviceMaterial->getMaterial(0);
    if (source != nullptr) {
        const bool_t metallicRoughness = source->getShadingModel() == VEK_SHADING_MODEL_METALLIC_ROUGHNESS;
        const ILightingMaterialStage* lighting = source->getLightingStage();
        const bool_t lit = lighting != nullptr && lighting->isEnabled();
        if (metallicRoughness) {
            VulkanImageTexture2D* probe = textureBindingUsable(p_environmentProbe, empty);
            if (probe != nullptr && p_writeCount < g_textureBindingWriteLimit) {
                textureBindingAppend(p_descriptorSet, p_writes, p_writeCount, g_textureBindingProbeBinding,
                                     p_imageInfos[g_textureBindingProbeInfo], m_vkFontSampler, probe);
            }
        }
        if (metallicRoughness || lit) {
            VulkanImageTexture2D* shadow = textureBindingUsable(p_shadowMap, empty);
            if (shadow != nullptr && p_writeCount < g_textureBindingWriteLimit) {
                textureBindingAppend(p_descriptorSet, p_writes, p_writeCount, g_textureBindingShadowBinding,
                                     p_imageInfos[g_textureBindingShadowInfo], m_vkLinearSampler, shadow);
            }
        }
    }

    const DeviceMaterialIndexMap* slots = deviceMaterial->getImageTextureIndices();
    if (slots == nullptr) {
        return;
    }
    const Array<int16_t>& extendValues = p_attribute->getExtendSlots();
    const Array<int16_t>& filteringValues = p_attribute->getFilteringSlots();
    for (DeviceMaterialIndexMap::const_iterator entry = slots->begin(); entry != slots->end(); ++entry) {
        const uint32_t slot = entry->m_second;
        // Slots past the layout's have no binding (the material update warns
        // about them); the arrays hold the texture slots below the probe's.
        if (slot >= g_textureBindingSlotCount) {
            continue;
        }
        if (p_imageInfoCount >= g_textureBindingProbeInfo || p_writeCount >= g_textureBindingWriteLimit) {
            break;
        }
        IDeviceTexture* selected = selectMaterialTexture(p_attribute, int32_t(entry->m_first.m_second), slot);
        VulkanImageTexture2D* texture = textureBindingUsable(
            const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(selected)), empty);
        if (texture == nullptr) {
            continue;
        }

        const int32_t horizontal = textureBindingControl(deviceMaterial->getHExtendControls(), slot, extendValues);
        const int32_t vertical = textureBindingControl(deviceMaterial->getVExtendControls(), slot, extendValues);
        const int32_t filtering =
            textureBindingControl(deviceMaterial->getFilteringControls(), slot, filteringValues);
        const VkFilter filter = materialTextureFilter(filtering, textureBindingFormat(texture));
        if (p_sampling != nullptr) {
            if (filter != VK_FILTER_NEAREST) {
                p_sampling->textureLinearMask |= 1u << slot;
            }
            p_sampling->textureWrapModes |=
                (textureBindingWrapBits(horizontal) + 4u * textureBindingWrapBits(vertical)) << (4u * slot);
        }

        VkSamplerCreateInfo description;
        vek_vulkan_describeMaterialSampler(filter, vek_vulkan_materialAddressMode(horizontal),
                                           vek_vulkan_materialAddressMode(vertical), description);
        const VkSampler sampler = materialSampler(material, description);
        if (sampler == VK_NULL_HANDLE) {
            // No sampler at all (the device has no font sampler yet): a
            // combined image sampler cannot be written without one.
            continue;
        }
        p_textureWidth = texture->getWidth();
        p_textureHeight = texture->getHeight();
        textureBindingAppend(p_descriptorSet, p_writes, p_writeCount, p_firstBinding + 2 + slot,
                             p_imageInfos[p_imageInfoCount], sampler, texture);
        ++p_imageInfoCount;
    }
}

}  // namespace vek
