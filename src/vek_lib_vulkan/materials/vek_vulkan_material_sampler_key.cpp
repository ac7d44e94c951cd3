/*
 * Turns a texture slot's filter and extend values into a full Vulkan sampler description and
 * hashes that description into a cache key. The address modes are translated first, then the
 * description is filled, then hashed as raw bytes, so equal settings have to give identical bytes.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_material_sampler_key.h"

#include "vek_common/containers/vek_hash.h"

#include <cstring>

static_assert(sizeof(VkSamplerCreateInfo) == 80, "the key covers the 80 bytes of the description");

VkSamplerAddressMode vek_vulkan_materialAddressMode(int32_t p_extend)
{
    switch (p_extend) {
    case 1:
        return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    case 2:
        return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    default:
        return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    }
}

void vek_vulkan_describeMaterialSampler(VkFilter p_filter, VkSamplerAddressMode p_addressU,
                                        VkSamplerAddressMode p_addressV, VkSamplerCreateInfo& p_description)
{
    // On 64-bit targets four padding bytes follow sType. Without the zero fill they would hold
    // leftover stack data, and equal samplers would get different keys.
    std::memset(&p_description, 0, sizeof(p_description));
    p_description.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    p_description.pNext = nullptr;
    p_description.flags = 0;
    p_description.magFilter = p_filter;
    p_description.minFilter = p_filter;
    p_description.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    p_description.addressModeU = p_addressU;
    p_description.addressModeV = p_addressV;
    p_description.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    p_description.mipLodBias = 0.0f;
    p_description.anisotropyEnable = VK_FALSE;
    p_description.maxAnisotropy = 1.0f;
    p_description.compareEnable = VK_FALSE;
    p_description.compareOp = VK_COMPARE_OP_NEVER;
    p_description.minLod = 0.0f;
    // With both LOD limits at 0 the base level alone is sampled, whatever the mipmap mode says.
    p_description.maxLod = 0.0f;
    p_description.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    p_description.unnormalizedCoordinates = VK_FALSE;
}

unsigned int vek_vulkan_materialSamplerKey(const VkSamplerCreateInfo& p_description)
{
    return vek_hashBytes(&p_description, sizeof(p_description));
}
