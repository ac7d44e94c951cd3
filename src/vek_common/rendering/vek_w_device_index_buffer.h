// The public wrapper of IDeviceIndexBuffer, also the base of the device back-ends' classes.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_INDEX_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_INDEX_BUFFER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"

namespace vek {

class WDeviceIndexBuffer : public WObject, public virtual IDeviceIndexBuffer {
    VEK_WRAPPER_CLASS(WDeviceIndexBuffer, IDeviceIndexBuffer, DeviceIndexBuffer)

    VEK_I_DEVICE_INDEX_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
