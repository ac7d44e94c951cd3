/*
 * Fills a 3D layer's environment uniform buffer with its lights, shadow views and atlas settings,
 * then creates the device buffer from it. Light data is packed into matrices and vectors whose
 * member indices are fixed by the constants below. Shadow data goes in only once the atlas is
 * ready; otherwise the lights are uploaded with no views. The same light kinds, view counts and
 * filter radius are also condensed into the layer's scene light constants, which the main pass
 * hands to its pipeline lookup, so the upload has to precede recording of the layer's meshes.
 */
#include "vek_common/text/vek_string.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"

#include <cmath>
#include <cstdio>

namespace {

// The member blocks lie end to end: eight lights fill 11 to 18, view matrices 19 to 28 and view
// parameters 29 to 38, with the atlas at 39. Raising this limit means moving every block after the
// lights, and an eleventh view would run into the next block.
const uint32_t g_sceneLightsMax = 8;
const uint32_t g_sceneLightsCountMember = 10;
const uint32_t g_sceneLightsFirstLightMember = 11;
const uint32_t g_sceneLightsFirstViewMember = 19;
const uint32_t g_sceneLightsFirstParamsMember = 29;
const uint32_t g_sceneLightsAtlasMember = 39;
// The kinds a shader tells apart (ambient 0, directional, point, spot).
const uint32_t g_sceneLightsKindsMax = 3;
const float g_sceneLightsRadiansPerDegree = 0.017453292f;
// The single-precision cosine of 90 degrees.
const float g_sceneLightsCos90 = -4.371139e-8f;

vek::String sceneLightsName(const char* p_format, uint32_t p_index)
{
    // The longest name used, shadowViewProjection with a ten-digit index, takes 31 bytes with its
    // terminator.
    char name[32];
    std::snprintf(name, sizeof(name), p_format, p_index);
    return vek::String(name);
}

// Column c of the matrix is value c: direction and type, colour and
// intensity, position and range, cone cosines and shadow views.
vek::Matrix4x4<float> sceneLightsPack(const vek::Draw3DLight& p_light, uint32_t p_firstView, uint32_t p_viewCount)
{
    // The outer angle is held to 0 to 90 degrees and the inner one to at most the outer, so a cone
    // never has its inner edge outside its outer edge. With inner 40 and outer 30, both cosines
    // come from 30 degrees, about 0.866.
    float cosOuter = 1.0f;
    float outer = 0.0f;
    if (p_light.m_outerAngle >= 90.0f) {
        outer = 90.0f;
        cosOuter = g_sceneLightsCos90;
    } else if (p_light.m_outerAngle < 0.0f) {
        outer = 0.0f;
        cosOuter = 1.0f;
    } else {
        outer = p_light.m_outerAngle;
        cosOuter = cosf(outer * g_sceneLightsRadiansPerDegree);
    }
    const float inner = p_light.m_innerAngle < outer ? p_light.m_innerAngle : outer;
    const float cosInner = inner < 0.0f ? 1.0f : cosf(inner * g_sceneLightsRadiansPerDegree);
    const float values[16] = {
        p_light.m_direction.x, p_light.m_direction.y, p_light.m_direction.z, float(p_light.m_type),
        p_light.m_color.r,     p_light.m_color.g,     p_light.m_color.b,     p_light.m_intensity,
        p_light.m_position.x,  p_light.m_position.y,  p_light.m_position.z,  p_light.m_range,
        cosInner,              cosOuter,              float(p_firstView),    float(p_viewCount),
    };
    vek::Matrix4x4<float> packed;
    for (uint32_t k = 0; k < 16; ++k) {
        packed.v[k] = values[k];
    }
    return packed;
}

// A cascade: (end, bias, blend start, 0); any other view: (0, bias, near, far).
vek::Vector4<float> sceneLightsShadowParams(const vek::Draw3DShadow& p_shadow)
{
    // The first component tells the two layouts apart: it is positive for a cascade and 0 for any
    // other view.
    if (p_shadow.m_cascadeEnd > 0.0f) {
        return vek::Vector4<float>(p_shadow.m_cascadeEnd, p_shadow.m_bias, p_shadow.m_cascadeBlendStart, 0.0f);
    }
    return vek::Vector4<float>(0.0f, p_shadow.m_bias, p_shadow.m_nearDistance, p_shadow.m_farDistance);
}

// What p_count lights of p_kinds with p_views shadow views each fix.
vek::VulkanSceneLightConstants sceneLightsConstants(const uint32_t* p_kinds, const uint32_t* p_views, uint32_t p_count,
                                                    uint32_t p_radius, float p_shadowDistance)
{
    using Constants = vek::VulkanSceneLightConstants;
    Constants constants;
    // Counts are stored plus one, so a known count of zero lights gives 1 and stays distinct from
    // 0.
    constants.m_lightCount = p_count + 1;
    constants.m_lightKinds = Constants::kKindsSet;
    constants.m_shadowViews = Constants::kShadowViewsSet;
    bool_t kindsKnown = 1;
    for (uint32_t i = 0; i < p_count; ++i) {
        // Once one kind is out of range the flag stays false, which also keeps a large kind from
        // being used as a shift count.
        kindsKnown = kindsKnown && p_kinds[i] <= g_sceneLightsKindsMax;
        constants.m_lightKinds |= kindsKnown ? 1u << p_kinds[i] : 0u;
        // One view sets bit 1 and several set bits 1 and 2; a light without views adds nothing.
        constants.m_shadowViews |= p_views[i] > 1 ? 6u : p_views[i] == 1 ? 2u : 0u;
    }
    if (!kindsKnown) {
        constants.m_lightKinds = 0;
    }
    // Subtracting one and masking removes the lowest set bit, so only the marker is left when
    // exactly one kind was seen. This needs the marker to be a single bit above the kind bits. Two
    // lights of kind 3 give a stored kind of 4; kinds 2 and 3 together leave bit 3 behind and give
    // 0.
    const bool_t oneKind = p_count != 0 && kindsKnown &&
                           (constants.m_lightKinds & (constants.m_lightKinds - 1)) == Constants::kKindsSet;
    constants.m_lightKind = oneKind ? p_kinds[0] + 1 : 0u;
    bool_t sameViews = p_count != 0;
    for (uint32_t i = 1; i < p_count; ++i) {
        sameViews = sameViews && p_views[i] == p_views[0];
    }
    // Zero means the lights differ or there are none: views 1 and 1 store 2, views 0 and 0 store
    // 1, views 1 and 0 store 0.
    constants.m_shadowViewCount = sameViews ? p_views[0] + 1 : 0u;
    constants.m_filterRadius = p_radius + 1;
    constants.m_shadowDistanceOff = p_shadowDistance <= 0.0f ? 1u : 0u;
    return constants;
}

}  // namespace

namespace vek {

// Returns 0 without a layer or an environment uniform buffer, and also when the device buffer
// could not be created. A failed shadow atlas is not a failure here: the lights are still
// uploaded.
bool_t VulkanGraphicsDevice::uploadSceneLights(VulkanCommandBuffer3D* p_layer)
{
    if (p_layer == nullptr || p_layer->m_environmentUniformBuffer == nullptr) {
        return 0;
    }
    IUniformBuffer* values = p_layer->m_environmentUniformBuffer;
    const size_t lightTotal = p_layer->m_lights.getSize();
    // Lights past the eighth are dropped, which also bounds the two local arrays below.
    const uint32_t lightCount = lightTotal < g_sceneLightsMax ? uint32_t(lightTotal) : g_sceneLightsMax;
    values->insertUniform(g_sceneLightsCountMember,
                          vek_createVariableValueUInt32(String("pbrLightCount"), lightCount));

    const bool_t wanted = p_layer->m_shadowResolution != 0 && !p_layer->m_shadows.isEmpty();
    // The rebuild runs even when no shadows are wanted, with its second argument then false.
    p_layer->m_shadowCasterStates.rebuild(p_layer->getDrawCommands(), p_layer->m_shadowsEnabled && wanted);
    const bool_t shadowsReady = wanted && prepareShadowAtlas(p_layer);
    // Zero views makes both view loops below do nothing, so each light gets a view count of 0.
    const uint32_t views = shadowsReady ? vek_vulkan3DShadowViewCount(*p_layer) : 0;
    const Draw3DShadow* shadows = p_layer->m_shadows.getData();

    const Draw3DLight* lights = p_layer->m_lights.getData();
    uint32_t kinds[g_sceneLightsMax] = {};
    uint32_t viewCounts[g_sceneLightsMax] = {};
    for (uint32_t i = 0; i < lightCount; ++i) {
        // The views of a light are the first contiguous run naming it.
        uint32_t first = 0;
        uint32_t count = 0;
        for (uint32_t v = 0; v < views; ++v) {
            if (shadows[v].m_lightIndex == int32_t(i)) {
                // With light indices 0, 0, 1, 0 in the shadow list, light 0 gets first view 0 and
                // count 2; the last entry is not counted, as the search stops at the gap.
                first = count == 0 ? v : first;
                ++count;
            } else if (count != 0) {
                break;
            }
        }
        kinds[i] = lights[i].m_type;
        viewCounts[i] = count;
        values->insertUniform(g_sceneLightsFirstLightMember + i,
                              vek_createVariableValueMatrix4x4Float(sceneLightsName("pbrLight%u", i),
                                                                    sceneLightsPack(lights[i], first, count)));
    }
    for (uint32_t v = 0; v < views; ++v) {
        values->insertUniform(g_sceneLightsFirstViewMember + v,
                              vek_createVariableValueMatrix4x4Float(sceneLightsName("shadowViewProjection%u", v),
                                                                    shadows[v].m_viewProjection));
        values->insertUniform(g_sceneLightsFirstParamsMember + v,
                              vek_createVariableValueVector4Float(sceneLightsName("shadowParams%u", v),
                                                                  sceneLightsShadowParams(shadows[v])));
    }
    // The capped radius goes to both the atlas vector and the constants, so the two agree.
    const uint32_t radius = p_layer->m_shadowFilterRadius < 2 ? p_layer->m_shadowFilterRadius : 2;
    values->insertUniform(g_sceneLightsAtlasMember,
                          vek_createVariableValueVector4Float(
                              String("shadowAtlas"), Vector4<float>(float(p_layer->m_shadowResolution), float(radius),
                                                                    p_layer->m_shadowDistance, 0.0f)));

    p_layer->m_sceneLightConstants =
        m_testUnfixedSceneLights
            ? VulkanSceneLightConstants()
            : sceneLightsConstants(kinds, viewCounts, lightCount, radius, p_layer->m_shadowDistance);

    // This comes after every insert because the device buffer is created from the uniform buffer's
    // values.
    p_layer->m_environmentDeviceUniformBuffer =
        createDeviceUniformBuffer(p_layer->m_environmentUniformBuffer, m_environmentUniformBufferDescriptor);
    return p_layer->m_environmentDeviceUniformBuffer != nullptr;
}

}  // namespace vek
