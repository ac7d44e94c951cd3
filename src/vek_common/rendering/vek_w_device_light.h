// The public wrapper of IDeviceLight.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_LIGHT_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_LIGHT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_light.h"

namespace vek {

// Declares its overrides from the same list that the source file expands into forwarders, so
// declarations and definitions change together when the list does.
class WDeviceLight : public WObject, public virtual IDeviceLight {
    VEK_WRAPPER_CLASS(WDeviceLight, IDeviceLight, DeviceLight)

    VEK_I_DEVICE_LIGHT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
