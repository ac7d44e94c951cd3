// The device-side record of a light: one counted reference to the object
// it refers to.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_LIGHT_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_LIGHT_H

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#define VEK_I_DEVICE_LIGHT_OPERATIONS(X)                                        \
    /* With p_addRef set a reference is added for the caller first. */        \
    X(IObject*, getObject, (bool_t p_addRef), (p_addRef), const)                \
    /* Takes a reference on the new object, then releases the previous one. */ \
    X(void, setObject, (IObject * p_object), (p_object), )                      \
    X(DeviceLightReserved*, getDeviceLightReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceLightReserved, DeviceLight, StatePartSteps)

class IDeviceLight : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_LIGHT_CLASS_GUID; }

    VEK_I_DEVICE_LIGHT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceLight* vek_createObject<vek::IDeviceLight>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceLight>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_LIGHT, "DeviceLight");
}

#endif
