// What a device gets when a 2D or 3D command buffer begins, and the
// measurement of a text.
#ifndef VEK_COMMON_RENDERING_VEK_DRAW_ENVIRONMENTS_H
#define VEK_COMMON_RENDERING_VEK_DRAW_ENVIRONMENTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {

// The world-view transform of a 2D pass (the identity until set) and its
// time in seconds.
struct Draw2DEnvironment {
    Matrix3x3<float> m_worldViewMatrix;
    float m_time = 0.0f;
};

class IDeviceImageTexture2D;

// A texture that lights the scene (and, with a fog factor above 0, drives
// the fog colour) through its transform.
struct LightVolume {
    IDeviceImageTexture2D* m_texture = nullptr;
    Matrix4x4<float> m_transform;
    ColorRGB<float> m_fogMaxDecay;
    float m_fogFactor = 0.0f;
};

// A scene light: type 1 directional, 2 point, 3 spot; cone angles in degrees.
struct Draw3DLight {
    uint32_t m_type = 1;
    ColorRGB<float> m_color = ColorRGB<float>(1.0f, 1.0f, 1.0f);
    float m_intensity = 0.0f;
    float m_range = 0.0f;
    float m_innerAngle = 0.0f;
    float m_outerAngle = 45.0f;
    // Kept with the light, not uploaded.
    bool_t m_castShadows = 0;
    float m_shadowDistance = 15.0f;
    float m_shadowBias = 0.001f;
    Vector3<float> m_direction = Vector3<float>(0.0f, 0.0f, 1.0f);
    Vector3<float> m_position = Vector3<float>(0.0f, 0.0f, 0.0f);
};

// One shadow view: the light it belongs to (-2 none) and how it is read; a
// cascade of a directional light has m_cascadeEnd above 0.
struct Draw3DShadow {
    Matrix4x4<float> m_viewProjection;
    int32_t m_lightIndex = -2;
    float m_bias = 0.001f;
    float m_nearDistance = 0.0f;
    float m_farDistance = 0.0f;
    float m_cascadeEnd = 0.0f;
    float m_cascadeBlendStart = 0.0f;
};

// Everything a 3D pass is begun with: camera, fog, light volumes, probe,
// lights, shadow views and how the result is presented.
struct Draw3DEnvironment {
    List<LightVolume> m_lightVolumes;
    Matrix4x4<float> m_worldViewMatrix;
    Matrix4x4<float> m_projectionMatrix;
    ColorRGB<float> m_fogMaxDecay;
    float m_fogStartDistance = 0.0f;
    float m_fogEndDistance = 0.0f;
    float m_time = 0.0f;
    IDeviceImageTexture2D* m_environmentProbe = nullptr;
    bool_t m_linearTargetRendering = 0;
    ColorRGB<float> m_backgroundColor;
    float m_exposureStops = 0.0f;
    int32_t m_toneMapping = 0;
    float m_environmentProbeYaw = 0.0f;
    float m_environmentProbeIntensity = 0.0f;
    Array<Draw3DLight> m_lights;
    Array<Draw3DShadow> m_shadows;
    uint32_t m_shadowResolution = 0;
    uint32_t m_shadowFilterRadius = 0;
    float m_shadowDistance = 0.0f;
    bool_t m_shadowsEnabled = 0;
    bool_t m_sceneLightsEnabled = 0;
};

// A text's bounding rectangle and the pen advance after it.
struct TextExtents {
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_advanceX = 0.0f;
    float m_advanceY = 0.0f;
};

}  // namespace vek

#endif
