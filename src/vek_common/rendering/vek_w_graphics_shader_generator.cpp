/*
 * Forwards the general shader generator operations through m_interfaceGraphicsShaderGenerator.
 * Wrappers for particular languages, such as WGLSLGenerator, inherit these bodies and add
 * forwarders for their own operations, so a change to this list reaches them too.
 */
#include "vek_common/rendering/vek_w_graphics_shader_generator.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WGraphicsShaderGenerator, WObject, IGraphicsShaderGenerator, GraphicsShaderGenerator,
                         interfaceGraphicsShaderGenerator)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsShaderGenerator, IGraphicsShaderGenerator,             \
                                 m_interfaceGraphicsShaderGenerator, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGraphicsShaderGenerator,
                               m_interfaceGraphicsShaderGenerator->getGraphicsShaderGeneratorReserved())

}  // namespace vek
