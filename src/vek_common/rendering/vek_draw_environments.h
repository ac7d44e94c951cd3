// What a device gets when a 2D or 3D command buffer begins, and the
// measurement of a text.
#ifndef VEK_COMMON_RENDERING_VEK_DRAW_ENVIRONMENTS_H
#define VEK_COMMON_RENDERING_VEK_DRAW_ENVIRONMENTS_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"

namespace vek {

// The world-view transform of a 2D pass (the identity until set) and its
// time in seconds.
struct Draw2DEnvironment {
    Matrix3x3<float> m_worldViewMatrix;
    float m_time = 0.0f;
};

// The camera matrices of a 3D pass and its time in seconds.
struct Draw3DEnvironment {
    Matrix4x4<float> m_worldViewMatrix;
    Matrix4x4<float> m_projectionMatrix;
    float m_time = 0.0f;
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
