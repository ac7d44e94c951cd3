// The public wrapper of IGraphicsShaderGenerator, the base of the shader
// generators of other modules.
#ifndef VEK_COMMON_RENDERING_VEK_W_GRAPHICS_SHADER_GENERATOR_H
#define VEK_COMMON_RENDERING_VEK_W_GRAPHICS_SHADER_GENERATOR_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"

namespace vek {

class WGraphicsShaderGenerator : public WObject, public virtual IGraphicsShaderGenerator {
    VEK_WRAPPER_CLASS(WGraphicsShaderGenerator, IGraphicsShaderGenerator, GraphicsShaderGenerator)

    VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
