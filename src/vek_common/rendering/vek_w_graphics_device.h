// The public wrapper of IGraphicsDevice, the base of the device classes: an
// operation a device does not override reaches the GraphicsDevice default.
#ifndef VEK_COMMON_RENDERING_VEK_W_GRAPHICS_DEVICE_H
#define VEK_COMMON_RENDERING_VEK_W_GRAPHICS_DEVICE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

class WGraphicsDevice : public WObject, public virtual IGraphicsDevice {
    VEK_WRAPPER_CLASS(WGraphicsDevice, IGraphicsDevice, GraphicsDevice)

    VEK_I_GRAPHICS_DEVICE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
