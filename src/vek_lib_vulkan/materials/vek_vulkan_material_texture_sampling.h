// How a draw samples its material's texture slots, pushed to the fragment
// stage (offsets 120 and 124 of the push constants).
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_TEXTURE_SAMPLING_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_TEXTURE_SAMPLING_H

#include <cstdint>

namespace vek {

struct MaterialTextureSampling {
    // Bit s: texture slot s is filtered (not nearest).
    uint32_t textureLinearMask = 0;
    // Four bits per slot s at bit 4s: horizontal extend in bits 0-1,
    // vertical extend in bits 2-3 (none 0, repeat 1, mirror 2).
    uint32_t textureWrapModes = 0;
};

}  // namespace vek

#endif
