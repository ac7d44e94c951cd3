// A device's side of an uploaded uniform block: the device that made it and
// the uniform buffer last uploaded into it, each held with one reference.
// Copies, clears and saves leave both alone.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_UNIFORM_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_UNIFORM_BUFFER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

// The operations of IDeviceUniformBuffer, in order (vek_operation_lists.h).
// A getter with p_addRef 1 adds a reference for the caller; a setter takes a
// reference on the new object before releasing the old one.
#define VEK_I_DEVICE_UNIFORM_BUFFER_OPERATIONS(X)                                                  \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                                \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                                 \
    X(IUniformBuffer*, getUniformBuffer, (bool_t p_addRef), (p_addRef), )                          \
    X(void, setUniformBuffer, (IUniformBuffer * p_uniformBuffer), (p_uniformBuffer), )             \
    X(DeviceUniformBufferReserved*, getDeviceUniformBufferReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceUniformBufferReserved, DeviceUniformBuffer, StatePartSteps)

class IDeviceUniformBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID; }

    VEK_I_DEVICE_UNIFORM_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceUniformBuffer* vek_createObject<vek::IDeviceUniformBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceUniformBuffer>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_UNIFORM_BUFFER, "DeviceUniformBuffer");
}

#endif
