/*
 * Forwards the IUniformBuffer operations to m_interfaceUniformBuffer. Unlike the device uniform
 * buffer wrapper, it also has copy and serialization steps, which work on the same reserved part
 * as the state steps.
 */
#include "vek_common/rendering/vek_w_uniform_buffer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WUniformBuffer, WObject, IUniformBuffer, UniformBuffer, interfaceUniformBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WUniformBuffer, IUniformBuffer, m_interfaceUniformBuffer, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_UNIFORM_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WUniformBuffer, m_interfaceUniformBuffer->getUniformBufferReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WUniformBuffer, m_interfaceUniformBuffer->getUniformBufferReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WUniformBuffer, m_interfaceUniformBuffer->getUniformBufferReserved())

}  // namespace vek
