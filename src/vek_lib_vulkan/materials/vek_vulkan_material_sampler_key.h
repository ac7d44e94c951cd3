// The sampler description of a material texture slot and the key under
// which a material caches the sampler made from it.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_SAMPLER_KEY_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_SAMPLER_KEY_H

#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

// The extend value of a slot as a sampler address mode: REPEAT (1) repeats,
// MIRROR (2) mirrors, anything else clamps to the edge.
VkSamplerAddressMode vek_vulkan_materialAddressMode(int32_t p_extend);

// The whole description, zero-filled first (padding included): p_filter both
// ways, linear mipmaps, p_addressU and p_addressV, W clamped to the edge,
// no anisotropy, no compare, LOD 0 to 0, opaque white border.
void vek_vulkan_describeMaterialSampler(VkFilter p_filter, VkSamplerAddressMode p_addressU,
                                        VkSamplerAddressMode p_addressV, VkSamplerCreateInfo& p_description);

// h = h * 101 + byte over every byte of the description in memory order,
// from h = 0, in 32-bit unsigned arithmetic.
unsigned int vek_vulkan_materialSamplerKey(const VkSamplerCreateInfo& p_description);

#endif
