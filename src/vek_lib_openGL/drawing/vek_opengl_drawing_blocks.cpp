/*
 * Fills the byte blocks of the 2D execution and turns rectangles into triangles. The fill
 * functions write through raw pointers, so the caller must supply the full block size each one
 * expects.
 */
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"

#include <cstring>

namespace vek {

void vek_openGLFillEnvironmentBlock2D(uint8_t* p_block, float p_width, float p_height,
                                      const Matrix3x3<float>& p_environment)
{
    // Clearing first lets the code write just three matrices and leave the remaining fields at 0.
    std::memset(p_block, 0, VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE);
    Matrix4x4<float> projection;
    projection.setOrthographic(0.0f, p_width, p_height, 0.0f, -1.0f, 1.0f);
    const Matrix4x4<float> worldView(p_environment);
    Matrix4x4<float> lightVolume;
    lightVolume.setIdentity();
    std::memcpy(p_block, projection.v, sizeof(projection.v));
    std::memcpy(p_block + VEK_OPENGL_ENVIRONMENT_WORLD_VIEW_OFFSET, worldView.v, sizeof(worldView.v));
    std::memcpy(p_block + VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_OFFSET, lightVolume.v, sizeof(lightVolume.v));
}

void vek_openGLFillTransformBlock(uint8_t* p_block)
{
    Matrix4x4<float> identity;
    identity.setIdentity();
    std::memcpy(p_block, identity.v, sizeof(identity.v));
    // The second matrix starts at byte 64, right after the first, and ends at 128.
    std::memcpy(p_block + sizeof(identity.v), identity.v, sizeof(identity.v));
}

void appendRectTriangles(Array<Vector2<float>>& p_points, const Matrix3x3<float>& p_m, const Rect<float>& p_r)
{
    // Each corner is transformed on its own, so rotation and shear are kept. With the identity, a
    // 2 x 1 rectangle at the origin gives (0,0), (2,0), (2,1), (0,0), (2,1), (0,1).
    const Vector2<float> c0 = p_m * Vector2<float>(p_r.x, p_r.y);
    const Vector2<float> c1 = p_m * Vector2<float>(p_r.x + p_r.width, p_r.y);
    const Vector2<float> c2 = p_m * Vector2<float>(p_r.x + p_r.width, p_r.y + p_r.height);
    const Vector2<float> c3 = p_m * Vector2<float>(p_r.x, p_r.y + p_r.height);
    const Vector2<float> corners[6] = {c0, c1, c2, c0, c2, c3};
    for (const Vector2<float>& corner : corners) {
        p_points.pushBack(corner);
    }
}

}  // namespace vek
