// The draw commands of one 2D pass in recording order, the pass's world-view
// matrix and the device that made the buffer. The list holds one reference
// of every command; the device reference is counted.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_COMMAND_BUFFER_2D_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_COMMAND_BUFFER_2D_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_device_draw_commands.h"

// The operations of IDeviceCommandBuffer2D, in order (vek_operation_lists.h).
#define VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS(X)                                                   \
    X(const Matrix3x3<float>&, getWorldViewMatrix, (), (), const)                                      \
    X(Matrix3x3<float>&, getMutableWorldViewMatrix, (), (), )                                          \
    X(void, setWorldViewMatrix, (const Matrix3x3<float>& p_matrix), (p_matrix), )                      \
    X(const DeviceDraw2DCommandList&, getDrawCommands, (), (), const)                                  \
    /* Devices append new commands at the tail; the list takes over their reference. */                \
    X(DeviceDraw2DCommandList&, getMutableDrawCommands, (), (), )                                      \
    /* Releases the commands in recording order and empties the list. */                               \
    X(void, clearDrawCommands, (), (), )                                                               \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                                    \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                                     \
    X(DeviceCommandBuffer2DReserved*, getDeviceCommandBuffer2DReserved, (), (), )

namespace vek {

typedef List<DeviceDraw2DCommand*> DeviceDraw2DCommandList;

VEK_DECLARE_PRIVATE_PART(DeviceCommandBuffer2DReserved, DeviceCommandBuffer2D, StatePartSteps)

class IDeviceCommandBuffer2D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID; }

    VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceCommandBuffer2D* vek_createObject<vek::IDeviceCommandBuffer2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceCommandBuffer2D>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_2D, "DeviceCommandBuffer2D");
}

#endif
