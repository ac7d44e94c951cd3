// The device-side record of a light: one counted reference to the object it
// refers to. Created through the function table only, never by name.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_DEVICE_LIGHT_H
#define VEK_GRAPHICS_TEXTURES_VEK_DEVICE_LIGHT_H

#include "vek_common/rendering/vek_i_device_light.h"
#include "vek_graphics/textures/vek_device_texture.h"

namespace vek {

class DeviceLight : public WObject, public virtual IDeviceLight {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceLight)
    VEK_I_DEVICE_LIGHT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IObject* m_object;
    DeviceLightReserved* m_reservedDeviceLight;
};

}  // namespace vek

#endif
