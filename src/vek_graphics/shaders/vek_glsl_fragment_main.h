// The material part of the fragment shader after the node pass: the stage
// expressions, the lighting functions the material needs (scene lights and
// shadows, metallic-roughness and probe, or the legacy lighting stage) and
// the fragment main.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_FRAGMENT_MAIN_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_FRAGMENT_MAIN_H

#include "vek_common/text/vek_string.h"
#include "vek_graphics/shaders/vek_glsl_conversion.h"

namespace vek {

void vekGLSLWriteFragmentMain(GLSLConversion& p_conversion, String& p_fragment);

}  // namespace vek

#endif
