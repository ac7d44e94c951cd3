// The record of one 3D pass: its world-view and projection matrices, the
// device's 3D command buffer (one reference) and three lists made on first
// mutable request (materials, lights, composed commands), each held with
// one reference and given up with the layer.
#ifndef VEK_COMMON_RENDERING_VEK_I_DRAW_3D_RENDERING_LAYER_H
#define VEK_COMMON_RENDERING_VEK_I_DRAW_3D_RENDERING_LAYER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IDraw3DRenderingLayer, in order (vek_operation_lists.h).
#define VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS(X)                                                   \
    X(const Matrix4x4<float>*, getWorldViewMatrix, (), (), const)                                     \
    X(Matrix4x4<float>*, getMutableWorldViewMatrix, (), (), )                                         \
    X(void, setWorldViewMatrix, (const Matrix4x4<float>& p_matrix), (p_matrix), )                     \
    X(const Matrix4x4<float>*, getProjectionMatrix, (), (), const)                                    \
    X(Matrix4x4<float>*, getMutableProjectionMatrix, (), (), )                                        \
    X(void, setProjectionMatrix, (const Matrix4x4<float>& p_matrix), (p_matrix), )                    \
    /* Null until made; no reference added. */                                                        \
    X(IListOfObjects*, getMaterials, (), (), const)                                                   \
    /* Makes the list on first request; p_addRef adds a reference for the caller. */                  \
    X(IListOfObjects*, getMutableMaterials, (bool_t p_addRef), (p_addRef), )                          \
    X(void, deleteMaterials, (), (), )                                                                \
    X(IListOfObjects*, getLights, (), (), const)                                                      \
    X(IListOfObjects*, getMutableLights, (bool_t p_addRef), (p_addRef), )                             \
    X(void, deleteLights, (), (), )                                                                   \
    X(IDeviceCommandBuffer3D*, getCommandBuffer, (bool_t p_addRef), (p_addRef), )                     \
    /* Takes a reference on the new buffer, then releases the previous one. */                        \
    X(void, setCommandBuffer, (IDeviceCommandBuffer3D * p_commandBuffer), (p_commandBuffer), )        \
    X(IListOfObjects*, getComposedDrawCommands, (), (), const)                                        \
    X(IListOfObjects*, getMutableComposedDrawCommands, (bool_t p_addRef), (p_addRef), )               \
    X(void, deleteComposedDrawCommands, (), (), )                                                     \
    X(Draw3DRenderingLayerReserved*, getDraw3DRenderingLayerReserved, (), (), )

namespace vek {

class IDeviceCommandBuffer3D;

VEK_DECLARE_PRIVATE_PART(Draw3DRenderingLayerReserved, Draw3DRenderingLayer, StatePartSteps)

class IDraw3DRenderingLayer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID; }

    VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDraw3DRenderingLayer* vek_createObject<vek::IDraw3DRenderingLayer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDraw3DRenderingLayer>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DRAW_3D_RENDERING_LAYER, "Draw3DRenderingLayer");
}

#endif
