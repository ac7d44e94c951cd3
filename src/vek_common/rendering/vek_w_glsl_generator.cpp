/*
 * Forwards just the operations that IGLSLGenerator adds, through m_interfaceGLSLGenerator; those
 * of the general shader generator are forwarded by the base WGraphicsShaderGenerator, which has
 * its own pointer and reserved part.
 */
#include "vek_common/rendering/vek_w_glsl_generator.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WGLSLGenerator, WGraphicsShaderGenerator, IGLSLGenerator, GLSLGenerator,
                         interfaceGLSLGenerator)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WGLSLGenerator, IGLSLGenerator, m_interfaceGLSLGenerator, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_GLSL_GENERATOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGLSLGenerator, m_interfaceGLSLGenerator->getGLSLGeneratorReserved())

}  // namespace vek
