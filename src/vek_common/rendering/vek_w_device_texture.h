// The public wrappers of IDeviceTexture and its three dimension levels.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_TEXTURE_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_TEXTURE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_texture.h"

namespace vek {

// Declares the operations shared by the dimension wrappers below, which inherit these overrides
// and do not repeat them. The interface is a virtual base, so paths that also inherit it virtually
// share one subobject.
class WDeviceTexture : public WObject, public virtual IDeviceTexture {
    VEK_WRAPPER_CLASS(WDeviceTexture, IDeviceTexture, DeviceTexture)

    VEK_I_DEVICE_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// Adds the 1D operation list to the inherited one; its state steps are declared again because this
// level has a reserved part of its own.
class WDeviceTexture1D : public WDeviceTexture, public virtual IDeviceTexture1D {
    VEK_WRAPPER_CLASS(WDeviceTexture1D, IDeviceTexture1D, DeviceTexture1D)

    VEK_I_DEVICE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// Same layering as the 1D wrapper, with the 2D list; a common operation belongs in
// WDeviceTexture's list instead.
class WDeviceTexture2D : public WDeviceTexture, public virtual IDeviceTexture2D {
    VEK_WRAPPER_CLASS(WDeviceTexture2D, IDeviceTexture2D, DeviceTexture2D)

    VEK_I_DEVICE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// Adds the 3D list; the common operations still go through WDeviceTexture.
class WDeviceTexture3D : public WDeviceTexture, public virtual IDeviceTexture3D {
    VEK_WRAPPER_CLASS(WDeviceTexture3D, IDeviceTexture3D, DeviceTexture3D)

    VEK_I_DEVICE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
