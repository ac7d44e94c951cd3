/*
 * Holds the state of one 3D layer: two matrices by value, and a command buffer and three object
 * lists by counted reference. The materials, lights and composed commands lists share one helper
 * that creates a list when it is first requested for change. The plain getters never create
 * anything and return null until then.
 */
#include "vek_graphics/context/vek_draw_3d_rendering_layer.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"

namespace vek {

namespace {

// The list p_member holds, made on first request (its creation reference is
// the layer's); p_addRef adds one for the caller.
IListOfObjects* draw3DLayerMutableList(IListOfObjects*& p_member, bool_t p_addRef, const char* p_function,
                                       const char* p_condition)
{
    // p_member is a reference to the layer's pointer, so the new list is stored in the layer and
    // later calls return the same one.
    if (p_member == nullptr) {
        p_member = vek_createObject<IListOfObjects>();
        // The function and condition texts come from the caller, so a failed creation is reported
        // under the accessor and member concerned, not under this shared helper.
        if (p_member == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, p_function, p_condition);
        }
    }
    return vek_getCountedReference(p_member, p_addRef);
}

}  // namespace

VEK_DEFINE_DEVICE_RESOURCE_CLASS(Draw3DRenderingLayer, WObject, Draw3DRenderingLayerReserved,
                                 getDraw3DRenderingLayerReserved, VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID,
                                 WObject::initObjectInterface())

// The matrices keep their values here; release resets them.
void Draw3DRenderingLayer::init_Backwards()
{
    // These assignments release nothing, so they are meant for a layer that holds no references
    // yet.
    m_materials = nullptr;
    m_lights = nullptr;
    m_commandBuffer = nullptr;
    m_composedDrawCommands = nullptr;
}

void Draw3DRenderingLayer::release_Backwards()
{
    // The matrices are values with nothing to release; resetting them keeps a released layer from
    // carrying over the old view and projection.
    m_worldViewMatrix.setIdentity();
    m_projectionMatrix.setIdentity();
    vek_releaseCountedReference(m_materials);
    vek_releaseCountedReference(m_lights);
    vek_releaseCountedReference(m_commandBuffer);
    vek_releaseCountedReference(m_composedDrawCommands);
}

// Points into the layer, so it is never null but is valid only as long as the layer lives.
const Matrix4x4<float>* Draw3DRenderingLayer::getWorldViewMatrix() const
{
    return &m_worldViewMatrix;
}

Matrix4x4<float>* Draw3DRenderingLayer::getMutableWorldViewMatrix()
{
    return &m_worldViewMatrix;
}

void Draw3DRenderingLayer::setWorldViewMatrix(const Matrix4x4<float>& p_matrix)
{
    m_worldViewMatrix = p_matrix;
}

const Matrix4x4<float>* Draw3DRenderingLayer::getProjectionMatrix() const
{
    return &m_projectionMatrix;
}

// Changes made through this pointer take effect in the layer at once, as with the world view
// matrix.
Matrix4x4<float>* Draw3DRenderingLayer::getMutableProjectionMatrix()
{
    return &m_projectionMatrix;
}

void Draw3DRenderingLayer::setProjectionMatrix(const Matrix4x4<float>& p_matrix)
{
    m_projectionMatrix = p_matrix;
}

// Adds no reference: a caller that keeps the list beyond the layer's use of it needs one from
// getMutableMaterials with p_addRef set.
IListOfObjects* Draw3DRenderingLayer::getMaterials() const
{
    return m_materials;
}

IListOfObjects* Draw3DRenderingLayer::getMutableMaterials(bool_t p_addRef)
{
    // __PRETTY_FUNCTION__ has to be written here, since inside the helper it would name the
    // helper.
    return draw3DLayerMutableList(m_materials, p_addRef, __PRETTY_FUNCTION__, "m_materials != NULL");
}

void Draw3DRenderingLayer::deleteMaterials()
{
    vek_releaseCountedReference(m_materials);
}

IListOfObjects* Draw3DRenderingLayer::getLights() const
{
    return m_lights;
}

IListOfObjects* Draw3DRenderingLayer::getMutableLights(bool_t p_addRef)
{
    return draw3DLayerMutableList(m_lights, p_addRef, __PRETTY_FUNCTION__, "m_lights != NULL");
}

// Only the layer's reference goes; references handed out by getMutableLights remain their callers'
// to release.
void Draw3DRenderingLayer::deleteLights()
{
    vek_releaseCountedReference(m_lights);
}

IDeviceCommandBuffer3D* Draw3DRenderingLayer::getCommandBuffer(bool_t p_addRef)
{
    return vek_getCountedReference(m_commandBuffer, p_addRef);
}

void Draw3DRenderingLayer::setCommandBuffer(IDeviceCommandBuffer3D* p_commandBuffer)
{
    // The buffer is held by counted reference, so the exchange goes through the helper to keep the
    // count in step with release_Backwards.
    vek_replaceCountedReference(m_commandBuffer, p_commandBuffer);
}

// Null means that no composed command list has been requested for change, which callers have to
// tell apart from an empty list.
IListOfObjects* Draw3DRenderingLayer::getComposedDrawCommands() const
{
    return m_composedDrawCommands;
}

IListOfObjects* Draw3DRenderingLayer::getMutableComposedDrawCommands(bool_t p_addRef)
{
    return draw3DLayerMutableList(m_composedDrawCommands, p_addRef, __PRETTY_FUNCTION__,
                                  "m_composedDrawCommands != NULL");
}

void Draw3DRenderingLayer::deleteComposedDrawCommands()
{
    vek_releaseCountedReference(m_composedDrawCommands);
}

}  // namespace vek
