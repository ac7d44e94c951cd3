// The device-independent half of a device's path buffer (the GPU form of a
// 2D path): the device that made it, held with one reference. Copies,
// clears and saves leave the device alone.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_PATH_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_PATH_BUFFER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IDevicePathBuffer, in order (vek_operation_lists.h).
// The getter adds a reference for the caller when p_addReference is set and
// a device is stored; the setter takes a reference on the new device before
// releasing the old one.
#define VEK_I_DEVICE_PATH_BUFFER_OPERATIONS(X)                                                          \
    X(IGraphicsDevice*, getMutableGraphicsDevice, (bool_t p_addReference), (p_addReference), )          \
    X(void, setGraphicsDevice, (IGraphicsDevice * p_device), (p_device), )                              \
    X(DevicePathBufferReserved*, getDevicePathBufferReserved, (), (), )

namespace vek {

class IGraphicsDevice;

VEK_DECLARE_PRIVATE_PART(DevicePathBufferReserved, DevicePathBuffer, StatePartSteps)

class IDevicePathBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_PATH_BUFFER_CLASS_GUID; }

    VEK_I_DEVICE_PATH_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDevicePathBuffer* vek_createObject<vek::IDevicePathBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDevicePathBuffer>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_PATH_BUFFER, "DevicePathBuffer");
}

#endif
