// The draw commands of one 3D pass in recording order, the pass's world-view
// and projection matrices, lists of materials and lights made on first
// request, and the device that made the buffer. Every list and the device
// are held with one reference.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_COMMAND_BUFFER_3D_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_COMMAND_BUFFER_3D_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_device_draw_commands.h"

// The operations of IDeviceCommandBuffer3D, in order (vek_operation_lists.h).
#define VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS(X)                                                   \
    X(const Matrix4x4<float>&, getWorldViewMatrix, (), (), const)                                      \
    X(Matrix4x4<float>&, getMutableWorldViewMatrix, (), (), )                                          \
    X(void, setWorldViewMatrix, (const Matrix4x4<float>& p_matrix), (p_matrix), )                      \
    X(const Matrix4x4<float>&, getProjectionMatrix, (), (), const)                                     \
    X(Matrix4x4<float>&, getMutableProjectionMatrix, (), (), )                                         \
    X(void, setProjectionMatrix, (const Matrix4x4<float>& p_matrix), (p_matrix), )                     \
    /* Null until made; no reference added. */                                                         \
    X(IListOfObjects*, getMaterials, (), (), const)                                                    \
    /* Makes the list on first request. */                                                             \
    X(IListOfObjects*, getMutableMaterials, (bool_t p_addRef), (p_addRef), )                           \
    X(void, deleteMaterials, (), (), )                                                                 \
    X(IListOfObjects*, getLights, (), (), const)                                                       \
    X(IListOfObjects*, getMutableLights, (bool_t p_addRef), (p_addRef), )                              \
    X(void, deleteLights, (), (), )                                                                    \
    X(const DeviceDraw3DCommandList&, getDrawCommands, (), (), const)                                  \
    X(DeviceDraw3DCommandList&, getMutableDrawCommands, (), (), )                                      \
    /* Releases the commands in recording order and empties the list. */                               \
    X(void, clearDrawCommands, (), (), )                                                               \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                                    \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                                     \
    X(DeviceCommandBuffer3DReserved*, getDeviceCommandBuffer3DReserved, (), (), )

namespace vek {

typedef List<DeviceDraw3DCommand*> DeviceDraw3DCommandList;

VEK_DECLARE_PRIVATE_PART(DeviceCommandBuffer3DReserved, DeviceCommandBuffer3D, StatePartSteps)

class IDeviceCommandBuffer3D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID; }

    VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceCommandBuffer3D* vek_createObject<vek::IDeviceCommandBuffer3D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceCommandBuffer3D>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_3D, "DeviceCommandBuffer3D");
}

#endif
