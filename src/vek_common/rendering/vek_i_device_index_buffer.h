// A device's side of index data: the type of one index and the device that
// made it, held with one reference. The device back-ends know the count.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_INDEX_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_INDEX_BUFFER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

// The operations of IDeviceIndexBuffer, in order (vek_operation_lists.h).
#define VEK_I_DEVICE_INDEX_BUFFER_OPERATIONS(X)                                            \
    /* 0 here: the back-ends know the byte size. */                                        \
    X(uint32_t, getIndexCount, (), (), const)                                              \
    X(VariableTypeEnum, getIndexType, (), (), const)                                       \
    X(void, setIndexType, (VariableTypeEnum p_type), (p_type), )                           \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                        \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                         \
    X(DeviceIndexBufferReserved*, getDeviceIndexBufferReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceIndexBufferReserved, DeviceIndexBuffer, StatePartSteps)

class IDeviceIndexBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_INDEX_BUFFER_CLASS_GUID; }

    VEK_I_DEVICE_INDEX_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceIndexBuffer* vek_createObject<vek::IDeviceIndexBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceIndexBuffer>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_INDEX_BUFFER, "DeviceIndexBuffer");
}

#endif
