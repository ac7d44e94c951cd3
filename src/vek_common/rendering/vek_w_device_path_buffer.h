// The public wrapper of IDevicePathBuffer; device back-ends derive their
// path buffers from it.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_PATH_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_PATH_BUFFER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"

namespace vek {

class WDevicePathBuffer : public WObject, public virtual IDevicePathBuffer {
    VEK_WRAPPER_CLASS(WDevicePathBuffer, IDevicePathBuffer, DevicePathBuffer)

    VEK_I_DEVICE_PATH_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
