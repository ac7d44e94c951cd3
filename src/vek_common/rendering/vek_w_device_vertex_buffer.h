// The public wrapper of IDeviceVertexBuffer, also the base of the device back-ends' classes.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_VERTEX_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_VERTEX_BUFFER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"

namespace vek {

class WDeviceVertexBuffer : public WObject, public virtual IDeviceVertexBuffer {
    VEK_WRAPPER_CLASS(WDeviceVertexBuffer, IDeviceVertexBuffer, DeviceVertexBuffer)

    VEK_I_DEVICE_VERTEX_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
