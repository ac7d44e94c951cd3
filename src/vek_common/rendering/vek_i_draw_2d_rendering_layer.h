// One batch of 2D drawing, recorded once and replayed in any number of
// frames: the device's 2D command buffer (one reference) that receives the
// simple commands, and the list of composed commands (text) that are laid
// out when the layer ends. The world-view matrix is only kept with the layer.
#ifndef VEK_COMMON_RENDERING_VEK_I_DRAW_2D_RENDERING_LAYER_H
#define VEK_COMMON_RENDERING_VEK_I_DRAW_2D_RENDERING_LAYER_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IDraw2DRenderingLayer, in order (vek_operation_lists.h).
#define VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS(X)                                                   \
    X(const Matrix3x3<float>&, getWorldViewMatrix, (), (), const)                                     \
    X(Matrix3x3<float>&, getMutableWorldViewMatrix, (), (), )                                         \
    X(void, setWorldViewMatrix, (const Matrix3x3<float>& p_matrix), (p_matrix), )                     \
    /* Null until the layer is first begun; p_addRef adds a reference for the caller. */              \
    X(IDeviceCommandBuffer2D*, getCommandBuffer, (bool_t p_addRef), (p_addRef), )                     \
    /* Takes a reference on the new buffer, then releases the previous one. */                        \
    X(void, setCommandBuffer, (IDeviceCommandBuffer2D * p_commandBuffer), (p_commandBuffer), )        \
    /* The composed commands in recording order; null until made, never made here. */                 \
    X(const IListOfObjects*, getComposedDrawCommands, (), (), const)                                  \
    /* Makes the list on first request. */                                                            \
    X(IListOfObjects*, getMutableComposedDrawCommands, (bool_t p_addRef), (p_addRef), )               \
    X(void, deleteComposedDrawCommands, (), (), )                                                     \
    X(Draw2DRenderingLayerReserved*, getDraw2DRenderingLayerReserved, (), (), )

namespace vek {

class IDeviceCommandBuffer2D;

VEK_DECLARE_PRIVATE_PART(Draw2DRenderingLayerReserved, Draw2DRenderingLayer, StatePartSteps)

class IDraw2DRenderingLayer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID; }

    VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDraw2DRenderingLayer* vek_createObject<vek::IDraw2DRenderingLayer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDraw2DRenderingLayer>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DRAW_2D_RENDERING_LAYER, "Draw2DRenderingLayer");
}

#endif
