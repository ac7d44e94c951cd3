// A 3D layer: the pass's matrices, the device's 3D command buffer and three
// lists made on first mutable request. Copies, clears and saves act on the
// base object only; a layer is not copied or stored.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_DRAW_3D_RENDERING_LAYER_H
#define VEK_GRAPHICS_CONTEXT_VEK_DRAW_3D_RENDERING_LAYER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_graphics/textures/vek_device_texture.h"

namespace vek {

class Draw3DRenderingLayer : public WObject, public virtual IDraw3DRenderingLayer {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(Draw3DRenderingLayer)
    VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Matrix4x4<float> m_worldViewMatrix;
    Matrix4x4<float> m_projectionMatrix;
    IListOfObjects* m_materials;
    IListOfObjects* m_lights;
    IDeviceCommandBuffer3D* m_commandBuffer;
    IListOfObjects* m_composedDrawCommands;
    Draw3DRenderingLayerReserved* m_reservedDraw3DRenderingLayer;
};

}  // namespace vek

#endif
