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

namespace vek {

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
