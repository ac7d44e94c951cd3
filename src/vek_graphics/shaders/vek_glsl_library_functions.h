// The GLSL library functions the fragment shader gets where its material
// needs them: path and box coverage, the radial pattern parameter, sRGB
// sampling, shadows and scene lights, metallic-roughness and probe lighting,
// and the legacy lighting stage. Each writer appends constant text (the
// legacy stage takes its two highlight literals).
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_LIBRARY_FUNCTIONS_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_LIBRARY_FUNCTIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// vekGPUBoxCorner .. vekGPUBoxCoverage; they read the box records after the
// last path segment.
void vekGLSLWriteBoxCoverageFunctions(String& p_out);
// vekGPUPathLineWinding .. vekGPUPathContains.
void vekGLSLWritePathCoverageFunctions(String& p_out);
// vekPatternRadialParameter.
void vekGLSLWriteRadialPatternFunction(String& p_out);
// vekDecodeSRGB, vekWrapTexel, vekSampleSRGB.
void vekGLSLWriteSRGBFunctions(String& p_out);
// vekShadowVisibility, vekPointShadowFace, vekDirectionalShadow and
// vekSampleSceneLight; the shadowMap sampler is declared before them.
void vekGLSLWriteSceneLightFunctions(String& p_out);
// vekMetallicRoughness, vekDirectSceneLighting and the probe functions;
// environmentProbe and the probe defines are declared before them.
void vekGLSLWritePBRFunctions(String& p_out);
// lightingMaterialStage with or without the normal-map parameter; the
// scene-light branch only when p_hasNormals.
void vekGLSLWriteLegacyLightingFunction(String& p_out, bool_t p_normalMap, bool_t p_hasNormals, float p_shininess,
                                        float p_strength);

}  // namespace vek

#endif
