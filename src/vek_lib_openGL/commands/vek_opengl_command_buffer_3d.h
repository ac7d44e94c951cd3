// The OpenGL device's 3D command buffer: a snapshot of the environment it
// was begun with (the matrices, kept by the graphics module's implementation
// with the recorded commands and the device; fog, light volume, probe,
// lights, shadow views and presentation settings here) and the device's
// viewport and scissor at that time. Executing it does not consume it.
#ifndef VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_COMMAND_BUFFER_3D_H
#define VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_COMMAND_BUFFER_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_w_device_command_buffer_3d.h"

#include <cstdint>

namespace vek {

class IDeviceImageTexture2D;

class OpenGLCommandBuffer3D : public WDeviceCommandBuffer3D {
public:
    OpenGLCommandBuffer3D();
    // Releases the light-volume texture and the probe.
    ~OpenGLCommandBuffer3D() override;
    OpenGLCommandBuffer3D(const OpenGLCommandBuffer3D&) = delete;
    OpenGLCommandBuffer3D& operator=(const OpenGLCommandBuffer3D&) = delete;

    VEK_CLASS_IDENTITY

    Rect<int> m_viewport;
    Rect<int> m_scissor;
    float m_time;
    float m_fogStartDistance;
    float m_fogEndDistance;
    ColorRGB<float> m_fogMaxDecay;
    Matrix4x4<float> m_lightVolumeTransformMatrix;
    // One reference each.
    IDeviceImageTexture2D* m_lightVolumeTexture;
    IDeviceImageTexture2D* m_environmentProbe;
    // 0 none, 1 a light volume, 2 one in grid mode (its fog colour replaced
    // the fog decay).
    uint32_t m_lightVolumeEnabled;
    float m_environmentProbeYawTurns;
    float m_environmentProbeIntensity;
    Array<Draw3DLight> m_lights;
    Array<Draw3DShadow> m_shadows;
    // The side of one shadow view's tile; lowered by execution to what the
    // device can hold.
    uint32_t m_shadowMapSize;
    uint32_t m_shadowFilterRadius;
    float m_shadowDistance;
    bool_t m_shadowCacheEnabled;
    bool_t m_sceneLightsEnabled;
    bool_t m_linearRendering;
    ColorRGB<float> m_backgroundColor;
    float m_exposureStops;
    int32_t m_toneMapping;
};

}  // namespace vek

#endif
