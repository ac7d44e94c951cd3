// The public wrapper of IDeviceCommandBuffer3D, also the base of the device back-ends' classes.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_COMMAND_BUFFER_3D_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_COMMAND_BUFFER_3D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"

namespace vek {

class WDeviceCommandBuffer3D : public WObject, public virtual IDeviceCommandBuffer3D {
    VEK_WRAPPER_CLASS(WDeviceCommandBuffer3D, IDeviceCommandBuffer3D, DeviceCommandBuffer3D)

    VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
