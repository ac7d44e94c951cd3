// The fixed declarations both generated shaders share: the attribute-bit
// defines, the environment and transform uniform blocks, bone-matrix and
// GPU-path data access (storage blocks, or unsigned-integer textures on
// targets without storage buffers), and the light-volume and fog block of
// the fragment main.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_BLOCKS_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_BLOCKS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <string>

namespace vek {

// The pushed attribute bits as a 3D mesh draw sets them: only the transform,
// environment-probe and shadow-pass bits and the shadow view (bit 16 up) may
// be set, the 3D bit always is. A device's program or pipeline bound by 3D
// draws only reads "pushConsts.attributeBits" through this expression, so
// its tests of the 2D path, box and glyph bits are constant. Mesa's GLSL
// compiler keeps the expression; the devices fold those tests themselves.
// It is "((pushConsts.attributeBits & KEPT) | SET)" of the two values below.
extern const char* const VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS;
constexpr uint32_t VEK_GLSL_3D_DRAW_KEPT_BITS = 0xFFFF1C01u;
constexpr uint32_t VEK_GLSL_3D_DRAW_SET_BITS = 0x00000400u;

// A 3D layer's light-volume mode (0 to 2), fog (on when p_fogEnd >
// p_fogStart, the shaders' own test; NaN is off) and scene lights as one
// value, mode * 2 + fog, plus 6 with scene lights, below
// VEK_GLSL_3D_ENVIRONMENT_VARIANTS; VEK_GLSL_3D_ENVIRONMENT_UNFIXED for
// another mode. Programs made for one value read these as constants.
constexpr uint32_t VEK_GLSL_3D_ENVIRONMENT_VARIANTS = 12;
constexpr uint32_t VEK_GLSL_3D_ENVIRONMENT_UNFIXED = 0xFFFFFFFFu;
uint32_t vekGLSL3DEnvironmentVariant(uint32_t p_lightVolumeMode, float p_fogStart, float p_fogEnd,
                                     bool_t p_sceneLights);

// What a variant below VEK_GLSL_3D_ENVIRONMENT_VARIANTS fixes.
struct GLSL3DEnvironment {
    uint32_t m_lightVolumeMode;
    bool_t m_fog;
    bool_t m_sceneLights;
};
GLSL3DEnvironment vekGLSL3DEnvironmentOf(uint32_t p_variant);

// Every p_search in p_text replaced by p_replacement, left to right (a
// replacement is not searched again); an empty p_search changes nothing.
void vekGLSLReplaceAll(std::string& p_text, const std::string& p_search, const std::string& p_replacement);

// A generated shader's text for 3D draws in layers of p_environment: the
// attribute bits read as VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS, the light-volume
// mode and the scene lights' switch as constants and, without fog, the fog
// distances as 0 (unchanged for VEK_GLSL_3D_ENVIRONMENT_UNFIXED). What a
// fragment computes is the same.
String vekGLSL3DDrawShader(const String& p_text, uint32_t p_environment);

// A generated shader's text for 2D draws of the attribute bits p_bits: the
// bits read as that constant, and the light-volume mode and the fog
// distances as the 2D environment gives them (0). What a fragment of such
// a draw computes is the same.
String vekGLSL2DDrawShader(const String& p_text, uint32_t p_bits);

// An empty line, one aligned "#define" per attribute bit, an empty line.
void vekGLSLWriteAttributeBitDefines(String& p_out);
// "EnvironmentUBO" at binding 0, instance "environment", then an empty line.
void vekGLSLWriteEnvironmentBlock(String& p_out);
// "TransformUBO" at binding 1, instance "transform", then an empty line.
void vekGLSLWriteTransformBlock(String& p_out);
// vekReadStorageTexel: texel p of a data texture filled row by row.
void vekGLSLWriteStorageTexelReader(String& p_out);
// The bone matrices at binding 3 and vekGetBoneMatrix; the texture form
// when p_textureData is set.
void vekGLSLWriteBoneMatrixAccess(String& p_out, bool_t p_textureData);
// The path structs and the contour and segment accessors at the two
// bindings after p_uniformBufferBindingCount.
void vekGLSLWriteGPUPathDataAccess(String& p_out, bool_t p_textureData, uint32_t p_uniformBufferBindingCount);
// The light-volume modes and fog (with light-volume samplers), or the plain
// fog alone; surfaceEmission is added where the modes say when p_emission.
void vekGLSLWriteLightVolumeAndFog(String& p_out, bool_t p_lightVolumes, bool_t p_emission);

}  // namespace vek

#endif
