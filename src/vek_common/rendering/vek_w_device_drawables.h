// The public wrappers of the three drawable interfaces; device back-ends
// derive their window and offscreen drawables from them.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_DRAWABLES_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_DRAWABLES_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_drawables.h"

namespace vek {

// Root of the drawable wrappers. The interface is a virtual base, so another virtual path to it in
// a derived class shares the same subobject.
class WDeviceDrawable : public WObject, public virtual IDeviceDrawable {
    VEK_WRAPPER_CLASS(WDeviceDrawable, IDeviceDrawable, DeviceDrawable)

    VEK_I_DEVICE_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// Overrides the window operations alone; the common drawable ones are inherited from
// WDeviceDrawable and go through that class's interface field.
class WDeviceWindowDrawable : public WDeviceDrawable, public virtual IDeviceWindowDrawable {
    VEK_WRAPPER_CLASS(WDeviceWindowDrawable, IDeviceWindowDrawable, DeviceWindowDrawable)

    VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// A sibling of the window wrapper, not a subclass: the two share nothing beyond WDeviceDrawable
// and its bases.
class WDeviceOffscreenDrawable : public WDeviceDrawable, public virtual IDeviceOffscreenDrawable {
    VEK_WRAPPER_CLASS(WDeviceOffscreenDrawable, IDeviceOffscreenDrawable, DeviceOffscreenDrawable)

    VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
