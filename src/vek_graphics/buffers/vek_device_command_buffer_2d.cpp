/*
 * Holds what a 2D command buffer records: a world-view matrix, a list of draw commands and the
 * device. The list and the device slot own one reference per object, which release_Backwards gives
 * back, while the matrix is a plain value.
 */
#include "vek_graphics/buffers/vek_device_command_buffer_2d.h"

#include "vek_common/base/vek_block_free_lists.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_graphics/buffers/vek_draw_command_lists.h"

namespace vek {

namespace {

// Binds StepsClassPart to this class and its reserved type and inherits the constructors, giving
// the lifetime macro a type to name.
class DeviceCommandBuffer2DPart : public StepsClassPart<DeviceCommandBuffer2D, DeviceCommandBuffer2DReserved> {
public:
    using StepsClassPart<DeviceCommandBuffer2D, DeviceCommandBuffer2DReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceCommandBuffer2D, WObject, DeviceCommandBuffer2DPart, DeviceCommandBuffer2DReserved,
                          getDeviceCommandBuffer2DReserved, VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID,
                          WObject::initObjectInterface())

// The matrix and the commands are not reset here.
void DeviceCommandBuffer2D::init_Backwards()
{
    // A node block is a framework block of its size: nodes made before
    // free through the lists as well.
    m_drawCommands.setAllocator(vek_getListedBlockAllocator<sizeof(DeviceDraw2DCommandList::Node)>());
    // setGraphicsDevice releases whatever non-null pointer it finds, so the slot must be null
    // before its first use.
    m_graphicsDevice = nullptr;
}

void DeviceCommandBuffer2D::release_Backwards()
{
    vek_releaseDrawCommands(m_drawCommands);
    vek_replaceCountedReference(m_graphicsDevice, static_cast<IObject*>(nullptr));
}

const Matrix3x3<float>& DeviceCommandBuffer2D::getWorldViewMatrix() const
{
    return m_worldViewMatrix;
}

Matrix3x3<float>& DeviceCommandBuffer2D::getMutableWorldViewMatrix()
{
    return m_worldViewMatrix;
}

void DeviceCommandBuffer2D::setWorldViewMatrix(const Matrix3x3<float>& p_matrix)
{
    m_worldViewMatrix = p_matrix;
}

const DeviceDraw2DCommandList& DeviceCommandBuffer2D::getDrawCommands() const
{
    return m_drawCommands;
}

// A command put in through this reference must bring one reference with it, since clearing
// releases one per node.
DeviceDraw2DCommandList& DeviceCommandBuffer2D::getMutableDrawCommands()
{
    return m_drawCommands;
}

void DeviceCommandBuffer2D::clearDrawCommands()
{
    vek_releaseDrawCommands(m_drawCommands);
}

// Without p_addRef the pointer is borrowed and may die when the buffer drops its device.
IObject* DeviceCommandBuffer2D::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

void DeviceCommandBuffer2D::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
