// The samplers of a material's texture slots, made once per description and
// kept in the material until it is refreshed or released.
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_sampler_key.h"

namespace {

// The signature as the messages give it, whatever the compiler's spelling.
const char* const g_materialSamplersSignature =
    "void vek::VulkanGraphicsDevice::bindTextureToDescriptorSet(VkDescriptorSet, VkWriteDescriptorSet*, "
    "uint32_t&, uint32_t, VkDescriptorImageInfo*, uint32_t&, uint32_t&, uint32_t&, "
    "vek::IMaterialGraphicsAttribute*, vek::VulkanImageTexture2D*, vek::MaterialTextureSampling*, "
    "vek::VulkanImageTexture2D*)";

}  // namespace

namespace vek {

VkSampler VulkanGraphicsDevice::materialSampler(VulkanMaterial* p_material, const VkSamplerCreateInfo& p_description)
{
    const unsigned int key = vek_vulkan_materialSamplerKey(p_description);
    HashMap<unsigned int, VkSampler_T*>::iterator found = p_material->m_samplers.find(key);
    if (found != p_material->m_samplers.end()) {
        return found->m_second;
    }
    VkSampler sampler = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkCreateSampler(m_vkDevice, &p_description, nullptr, &sampler);
    if (result != VK_SUCCESS || sampler == VK_NULL_HANDLE) {
        ++m_textureBindingRefusals;
        vek_log(VEK_MODULE_NAME, 0, 2, g_materialSamplersSignature, "vkCreateSampler returned error: 0x%X",
                static_cast<uint32_t>(result));
        // The device's own sampler stands in; it is never the material's to
        // destroy, and the next draw tries again.
        return m_vkFontSampler;
    }
    p_material->m_samplers.insert(key, sampler);
    return sampler;
}

}  // namespace vek
