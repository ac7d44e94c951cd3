// The public wrapper of IUniformBufferDescriptor.
#ifndef VEK_COMMON_RENDERING_VEK_W_UNIFORM_BUFFER_DESCRIPTOR_H
#define VEK_COMMON_RENDERING_VEK_W_UNIFORM_BUFFER_DESCRIPTOR_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"

namespace vek {

// Takes its overrides from the interface's operation list, which also generates the bodies. The
// steps macros are separate from that list: dropping one here means dropping its definition in the
// source file as well.
class WUniformBufferDescriptor : public WObject, public virtual IUniformBufferDescriptor {
    VEK_WRAPPER_CLASS(WUniformBufferDescriptor, IUniformBufferDescriptor, UniformBufferDescriptor)

    VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WUniformBufferDescriptor)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
