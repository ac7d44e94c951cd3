// The device-independent half of a device's storage buffer (a block of data
// that shaders read): the device that made it, held with one reference.
// Copies, clears and saves leave the device alone.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_STORAGE_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_STORAGE_BUFFER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IDeviceStorageBuffer, in order (vek_operation_lists.h).
// The getter adds a reference for the caller when p_addReference is set and
// a device is stored; the setter takes a reference on the new device before
// releasing the old one.
#define VEK_I_DEVICE_STORAGE_BUFFER_OPERATIONS(X)                                                          \
    X(IGraphicsDevice*, getMutableGraphicsDevice, (bool_t p_addReference), (p_addReference), )          \
    X(void, setGraphicsDevice, (IGraphicsDevice * p_device), (p_device), )                              \
    X(DeviceStorageBufferReserved*, getDeviceStorageBufferReserved, (), (), )

namespace vek {

class IGraphicsDevice;

VEK_DECLARE_PRIVATE_PART(DeviceStorageBufferReserved, DeviceStorageBuffer, StatePartSteps)

class IDeviceStorageBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID; }

    VEK_I_DEVICE_STORAGE_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceStorageBuffer* vek_createObject<vek::IDeviceStorageBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceStorageBuffer>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_STORAGE_BUFFER, "DeviceStorageBuffer");
}

#endif
