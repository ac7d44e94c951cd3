/*
 * Forwards the descriptor operations to m_interfaceUniformBufferDescriptor, and ties the state,
 * copy and serialization steps to the one reserved part of this class.
 */
#include "vek_common/rendering/vek_w_uniform_buffer_descriptor.h"

namespace vek {

// WObject as base means no other rendering wrapper lies beneath, so this list has to cover
// everything the descriptor interface adds.
VEK_DEFINE_WRAPPER_CLASS(WUniformBufferDescriptor, WObject, IUniformBufferDescriptor, UniformBufferDescriptor, interfaceUniformBufferDescriptor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WUniformBufferDescriptor, IUniformBufferDescriptor, m_interfaceUniformBufferDescriptor, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WUniformBufferDescriptor, m_interfaceUniformBufferDescriptor->getUniformBufferDescriptorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WUniformBufferDescriptor, m_interfaceUniformBufferDescriptor->getUniformBufferDescriptorReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WUniformBufferDescriptor, m_interfaceUniformBufferDescriptor->getUniformBufferDescriptorReserved())

}  // namespace vek
