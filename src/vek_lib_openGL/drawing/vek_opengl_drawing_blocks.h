// What the 2D execution hands the GL programs: the environment block
// (binding 0, the layout the generated programs declare), the transform
// block (binding 1), the two push-constant blocks of a material draw
// (bindings 12 and 13) and the six corners of a transformed rectangle.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_DRAWING_BLOCKS_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_DRAWING_BLOCKS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// "EnvironmentUBO" (std140): projectionMatrix 0, worldViewMatrix 64, time 128,
// fogStartDistance 132, fogEndDistance 136, fogMaxDecay 144,
// lightVolumeTransformMatrix 160, lightVolumeEnabled 224,
// environmentProbeYawTurns 228, environmentProbeIntensity 232,
// pbrLightCount 236, pbrLights[8] 240, shadowViewProjection[10] 752,
// shadowParams[10] 1392, shadowAtlas 1552, sceneLightsEnabled 1568.
constexpr size_t VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE = 1584;
constexpr size_t VEK_OPENGL_ENVIRONMENT_WORLD_VIEW_OFFSET = 64;
constexpr size_t VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_OFFSET = 160;
// "TransformUBO": modelMatrix, normalMatrix.
constexpr size_t VEK_OPENGL_TRANSFORM_BLOCK_SIZE = 128;

// The 2D environment: an orthographic projection over p_width x p_height
// (top-left origin), p_environment embedded as the world-view matrix, the
// light-volume transform the identity and every other byte 0.
void vek_openGLFillEnvironmentBlock2D(uint8_t* p_block, float p_width, float p_height,
                                      const Matrix3x3<float>& p_environment);

// Both matrices of the transform block the identity.
void vek_openGLFillTransformBlock(uint8_t* p_block);

// "VertexPushConsts": transformMatrix, attributeBits, viewportWidth and
// viewportHeight (std140, 80 bytes).
struct OpenGLVertexPushBlock {
    float m_transformMatrix[16];
    uint32_t m_attributeBits;
    float m_viewportWidth;
    float m_viewportHeight;
    uint32_t m_unused;
};
static_assert(sizeof(OpenGLVertexPushBlock) == 80, "the vertex push block is 80 bytes");

// "FragmentPushConsts": the nine texture-matrix elements, attributeBits,
// pathSegmentsCount, pathStrokeRadius, pathLineCap, pathLineJoin,
// textureLinearMask and textureWrapModes (std140, 64 bytes).
struct OpenGLFragmentPushBlock {
    float m_textureMatrix[9];
    uint32_t m_attributeBits;
    uint32_t m_pathSegmentsCount;
    float m_pathStrokeRadius;
    uint32_t m_pathLineCap;
    uint32_t m_pathLineJoin;
    uint32_t m_textureLinearMask;
    uint32_t m_textureWrapModes;
};
static_assert(sizeof(OpenGLFragmentPushBlock) == 64, "the fragment push block is 64 bytes");

// The attribute bits of 2D material draws.
enum OpenGLAttributeBits2D : uint32_t {
    VEK_OPENGL_2D_BITS_RECT = 0x1B,
    VEK_OPENGL_2D_BITS_PATH_FILL = 0x5B,
    VEK_OPENGL_2D_BITS_PATH_STROKE = 0xDB,
    VEK_OPENGL_2D_BIT_BOX_RENDERING = 0x100,
};

// The attribute bits of 3D draws; a shadow pass puts the view index in the
// vertex bits from bit 16 up.
enum OpenGLAttributeBits3D : uint32_t {
    VEK_OPENGL_3D_BIT_APPLY_TRANSFORM = 0x00000001,
    VEK_OPENGL_3D_BIT_DRAW_3D = 0x00000400,
    VEK_OPENGL_3D_BIT_ENVIRONMENT_PROBE = 0x00000800,
    VEK_OPENGL_3D_BIT_SHADOW_PASS = 0x00001000,
};

// The GPU path kind whose paths are drawn as boxes.
constexpr uint32_t VEK_OPENGL_BOX_PATH_KIND = 12;

// Appends m(x, y), m(x + w, y), m(x + w, y + h), m(x, y), m(x + w, y + h),
// m(x, y + h): two triangles sharing the diagonal from the first corner to
// the third. Nothing is appended to an array over external storage.
void appendRectTriangles(Array<Vector2<float>>& p_points, const Matrix3x3<float>& p_m, const Rect<float>& p_r);

}  // namespace vek

#endif
