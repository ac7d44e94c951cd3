// The public wrapper of IUniformBuffer.
#ifndef VEK_COMMON_RENDERING_VEK_W_UNIFORM_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_W_UNIFORM_BUFFER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

namespace vek {

// Independent of WDeviceUniformBuffer: both derive from WObject, but this one can be copied and
// serialized through the extra steps, each of which needs its counterpart in the source file.
class WUniformBuffer : public WObject, public virtual IUniformBuffer {
    VEK_WRAPPER_CLASS(WUniformBuffer, IUniformBuffer, UniformBuffer)

    VEK_I_UNIFORM_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WUniformBuffer)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
