// The public wrapper of IGLSLGenerator.
#ifndef VEK_COMMON_RENDERING_VEK_W_GLSL_GENERATOR_H
#define VEK_COMMON_RENDERING_VEK_W_GLSL_GENERATOR_H

#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_w_graphics_shader_generator.h"

namespace vek {

// The base is WGraphicsShaderGenerator, not WObject, so the general generator overrides are
// inherited and this class declares only the GLSL list and its own state steps.
class WGLSLGenerator : public WGraphicsShaderGenerator, public virtual IGLSLGenerator {
    VEK_WRAPPER_CLASS(WGLSLGenerator, IGLSLGenerator, GLSLGenerator)

    VEK_I_GLSL_GENERATOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
