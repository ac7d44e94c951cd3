/*
 * Holds the state of one 2D layer: a matrix by value, plus a command buffer and a list of composed
 * commands by counted reference. The list is created on the first mutable request, so the
 * read-only getter can return null before that. Getters with p_addRef can give the caller a
 * reference of its own.
 */
#include "vek_graphics/context/vek_draw_2d_rendering_layer.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"

namespace vek {

VEK_DEFINE_DEVICE_RESOURCE_CLASS(Draw2DRenderingLayer, WObject, Draw2DRenderingLayerReserved,
                                 getDraw2DRenderingLayerReserved, VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID,
                                 WObject::initObjectInterface())

// The matrix keeps its value here; release resets it.
void Draw2DRenderingLayer::init_Backwards()
{
    // Overwrites the pointers without releasing them, so it must not run while the layer still
    // holds references.
    m_commandBuffer = nullptr;
    m_composedDrawCommands = nullptr;
}

void Draw2DRenderingLayer::release_Backwards()
{
    m_worldViewMatrix.setIdentity();
    vek_releaseCountedReference(m_commandBuffer);
    vek_releaseCountedReference(m_composedDrawCommands);
}

const Matrix3x3<float>& Draw2DRenderingLayer::getWorldViewMatrix() const
{
    return m_worldViewMatrix;
}

// Writes through this reference change the layer directly, without a call to setWorldViewMatrix.
Matrix3x3<float>& Draw2DRenderingLayer::getMutableWorldViewMatrix()
{
    return m_worldViewMatrix;
}

void Draw2DRenderingLayer::setWorldViewMatrix(const Matrix3x3<float>& p_matrix)
{
    m_worldViewMatrix = p_matrix;
}

IDeviceCommandBuffer2D* Draw2DRenderingLayer::getCommandBuffer(bool_t p_addRef)
{
    return vek_getCountedReference(m_commandBuffer, p_addRef);
}

void Draw2DRenderingLayer::setCommandBuffer(IDeviceCommandBuffer2D* p_commandBuffer)
{
    // A plain assignment would upset the count, since release_Backwards later gives up a reference
    // to whatever is held here.
    vek_replaceCountedReference(m_commandBuffer, p_commandBuffer);
}

const IListOfObjects* Draw2DRenderingLayer::getComposedDrawCommands() const
{
    return m_composedDrawCommands;
}

// The new list's creation reference is the layer's.
IListOfObjects* Draw2DRenderingLayer::getMutableComposedDrawCommands(bool_t p_addRef)
{
    if (m_composedDrawCommands == nullptr) {
        m_composedDrawCommands = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_composedDrawCommands != NULL);
    }
    return vek_getCountedReference(m_composedDrawCommands, p_addRef);
}

// Gives up the layer's reference only; a caller that asked for its own must still release it.
void Draw2DRenderingLayer::deleteComposedDrawCommands()
{
    vek_releaseCountedReference(m_composedDrawCommands);
}

}  // namespace vek
