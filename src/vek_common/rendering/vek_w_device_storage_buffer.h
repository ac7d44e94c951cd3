// The public wrapper of IDeviceStorageBuffer; device back-ends derive their
// storage buffers from it.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_STORAGE_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_STORAGE_BUFFER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"

namespace vek {

class WDeviceStorageBuffer : public WObject, public virtual IDeviceStorageBuffer {
    VEK_WRAPPER_CLASS(WDeviceStorageBuffer, IDeviceStorageBuffer, DeviceStorageBuffer)

    VEK_I_DEVICE_STORAGE_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
