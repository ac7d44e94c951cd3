// What a 3D layer's scene lights fix for all its main-pass draws, as the
// specialisation constants of their pipelines: the light count, the kinds of
// light present (and the kind, when all are of one), whether some light has
// one shadow view or more than one (and the number, when all have the same),
// the shadow filter radius and whether the shadow distance is off. A value
// of 0 leaves the shader reading the environment block; a set count, kind,
// view number or radius is the value plus 1. The shader's loops get constant
// bounds and the branches no light of the layer takes are compiled out.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SCENE_LIGHT_CONSTANTS_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_SCENE_LIGHT_CONSTANTS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

struct VulkanSceneLightConstants {
    // Set: this bit with bit k for each kind k present.
    static const uint32_t kKindsSet = 0x10u;
    // Set: this bit, 2 when some light has a shadow view, 4 when one has more.
    static const uint32_t kShadowViewsSet = 0x1u;

    uint32_t m_lightCount = 0;
    uint32_t m_lightKinds = 0;
    uint32_t m_lightKind = 0;
    uint32_t m_shadowViews = 0;
    uint32_t m_shadowViewCount = 0;
    uint32_t m_filterRadius = 0;
    // 1 where the shadow distance is 0 or less (no fading by distance).
    uint32_t m_shadowDistanceOff = 0;

    bool_t operator==(const VulkanSceneLightConstants& p_other) const
    {
        return m_lightCount == p_other.m_lightCount && m_lightKinds == p_other.m_lightKinds &&
               m_lightKind == p_other.m_lightKind && m_shadowViews == p_other.m_shadowViews &&
               m_shadowViewCount == p_other.m_shadowViewCount && m_filterRadius == p_other.m_filterRadius &&
               m_shadowDistanceOff == p_other.m_shadowDistanceOff;
    }
};

}  // namespace vek

#endif
