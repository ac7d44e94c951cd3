/*
 * Holds what a 3D command buffer records: two matrices, a list of draw commands, the device, and
 * lists of materials and lights that are created on first mutable access. The buffer owns one
 * reference on each object it holds. Clearing the draw commands leaves the materials and lights
 * alone; they have their own delete methods, and release_Backwards runs these together with the
 * other releases.
 */
#include "vek_graphics/buffers/vek_device_command_buffer_3d.h"

#include "vek_common/base/vek_block_free_lists.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_graphics/buffers/vek_draw_command_lists.h"

namespace vek {

namespace {

class DeviceCommandBuffer3DPart : public StepsClassPart<DeviceCommandBuffer3D, DeviceCommandBuffer3DReserved> {
public:
    using StepsClassPart<DeviceCommandBuffer3D, DeviceCommandBuffer3DReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceCommandBuffer3D, WObject, DeviceCommandBuffer3DPart, DeviceCommandBuffer3DReserved,
                          getDeviceCommandBuffer3DReserved, VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID,
                          WObject::initObjectInterface())

// The matrices and the commands are not reset here.
void DeviceCommandBuffer3D::init_Backwards()
{
    // A node block is a framework block of its size: nodes made before
    // free through the lists as well.
    m_drawCommands.setAllocator(vek_getListedBlockAllocator<sizeof(DeviceDraw3DCommandList::Node)>());
    // Null means that no list exists yet. getMutableMaterials and deleteMaterials both test for
    // it, so an unset pointer would be used as a live object.
    m_materials = nullptr;
    m_lights = nullptr;
    m_graphicsDevice = nullptr;
}

void DeviceCommandBuffer3D::release_Backwards()
{
    // Deleting is harmless when no list was ever created, because the slot is then still null.
    deleteMaterials();
    deleteLights();
    vek_releaseDrawCommands(m_drawCommands);
    vek_replaceCountedReference(m_graphicsDevice, static_cast<IObject*>(nullptr));
}

const Matrix4x4<float>& DeviceCommandBuffer3D::getWorldViewMatrix() const
{
    return m_worldViewMatrix;
}

Matrix4x4<float>& DeviceCommandBuffer3D::getMutableWorldViewMatrix()
{
    return m_worldViewMatrix;
}

void DeviceCommandBuffer3D::setWorldViewMatrix(const Matrix4x4<float>& p_matrix)
{
    m_worldViewMatrix = p_matrix;
}

const Matrix4x4<float>& DeviceCommandBuffer3D::getProjectionMatrix() const
{
    return m_projectionMatrix;
}

Matrix4x4<float>& DeviceCommandBuffer3D::getMutableProjectionMatrix()
{
    return m_projectionMatrix;
}

void DeviceCommandBuffer3D::setProjectionMatrix(const Matrix4x4<float>& p_matrix)
{
    m_projectionMatrix = p_matrix;
}

// Does not create the list: the result is null until getMutableMaterials has run, and again after
// deleteMaterials. No reference is added for the caller.
IListOfObjects* DeviceCommandBuffer3D::getMaterials() const
{
    return m_materials;
}

// The new list's creation reference is the buffer's.
IListOfObjects* DeviceCommandBuffer3D::getMutableMaterials(bool_t p_addRef)
{
    if (m_materials == nullptr) {
        m_materials = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_materials != NULL);
    }
    // A caller that passes p_addRef must release the list itself; otherwise it borrows the
    // buffer's reference.
    return vek_getCountedReference(m_materials, p_addRef);
}

// Drops only the buffer's reference, so a holder with its own keeps the old list. The next
// getMutableMaterials starts a new one.
void DeviceCommandBuffer3D::deleteMaterials()
{
    vek_replaceCountedReference(m_materials, static_cast<IListOfObjects*>(nullptr));
}

// Null while no light list exists, so a reader can tell that case without creating one.
IListOfObjects* DeviceCommandBuffer3D::getLights() const
{
    return m_lights;
}

IListOfObjects* DeviceCommandBuffer3D::getMutableLights(bool_t p_addRef)
{
    // Created once and then reused, so repeated calls return the same list until deleteLights.
    if (m_lights == nullptr) {
        m_lights = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_lights != NULL);
    }
    return vek_getCountedReference(m_lights, p_addRef);
}

void DeviceCommandBuffer3D::deleteLights()
{
    vek_replaceCountedReference(m_lights, static_cast<IListOfObjects*>(nullptr));
}

const DeviceDraw3DCommandList& DeviceCommandBuffer3D::getDrawCommands() const
{
    return m_drawCommands;
}

// Each node added here must own a reference on a non-null command, as clearing releases them one
// by one.
DeviceDraw3DCommandList& DeviceCommandBuffer3D::getMutableDrawCommands()
{
    return m_drawCommands;
}

void DeviceCommandBuffer3D::clearDrawCommands()
{
    vek_releaseDrawCommands(m_drawCommands);
}

IObject* DeviceCommandBuffer3D::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

// The buffer takes its own reference, so the caller keeps, and must still release, the one it had.
void DeviceCommandBuffer3D::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
