// A device's side of interleaved vertex data: what one vertex holds (keyed
// as in a vertex attributes layout) and the device that made it, held with
// one reference.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_VERTEX_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_VERTEX_BUFFER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

// The operations of IDeviceVertexBuffer, in order (vek_operation_lists.h).
#define VEK_I_DEVICE_VERTEX_BUFFER_OPERATIONS(X)                                                    \
    X(const VertexAttributesMap&, getVertexAttributes, (), (), const)                               \
    X(VertexAttributesMap&, getMutableVertexAttributes, (), (), )                                   \
    /* Copies the records; nothing for the buffer's own map. */                                     \
    X(void, setVertexAttributes, (const VertexAttributesMap& p_attributes), (p_attributes), )       \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                                 \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                                  \
    X(DeviceVertexBufferReserved*, getDeviceVertexBufferReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceVertexBufferReserved, DeviceVertexBuffer, StatePartSteps)

class IDeviceVertexBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID; }

    VEK_I_DEVICE_VERTEX_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceVertexBuffer* vek_createObject<vek::IDeviceVertexBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceVertexBuffer>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_VERTEX_BUFFER, "DeviceVertexBuffer");
}

#endif
