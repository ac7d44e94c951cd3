// The device-independent half of every drawable: the device that made it
// (one reference) and, offscreen, its size. A device's own drawable derives
// from the public wrapper and adds its surfaces or framebuffers.
#ifndef VEK_GRAPHICS_DEVICE_VEK_DEVICE_DRAWABLES_H
#define VEK_GRAPHICS_DEVICE_VEK_DEVICE_DRAWABLES_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_graphics/textures/vek_device_texture.h"

#include <cstdint>

namespace vek {

class DeviceDrawable : public WObject, public virtual IDeviceDrawable {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceDrawable)
    VEK_I_DEVICE_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IGraphicsDevice* m_graphicsDevice;
    DeviceDrawableReserved* m_reservedDeviceDrawable;
};

class DeviceWindowDrawable : public DeviceDrawable, public virtual IDeviceWindowDrawable {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceWindowDrawable)
    VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DeviceWindowDrawableReserved* m_reservedDeviceWindowDrawable;
};

class DeviceOffscreenDrawable : public DeviceDrawable, public virtual IDeviceOffscreenDrawable {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceOffscreenDrawable)
    VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    int32_t m_width;
    int32_t m_height;
    DeviceOffscreenDrawableReserved* m_reservedDeviceOffscreenDrawable;
};

}  // namespace vek

#endif
