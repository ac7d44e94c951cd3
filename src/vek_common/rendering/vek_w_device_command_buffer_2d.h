// The public wrapper of IDeviceCommandBuffer2D, also the base of the device back-ends' classes.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_COMMAND_BUFFER_2D_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_COMMAND_BUFFER_2D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"

namespace vek {

class WDeviceCommandBuffer2D : public WObject, public virtual IDeviceCommandBuffer2D {
    VEK_WRAPPER_CLASS(WDeviceCommandBuffer2D, IDeviceCommandBuffer2D, DeviceCommandBuffer2D)

    VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
