// A 2D layer: the device's 2D command buffer and the composed commands that
// the graphics context lays out when the layer ends. Copies, clears and
// saves act on the base object only; a layer is not copied or stored.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_DRAW_2D_RENDERING_LAYER_H
#define VEK_GRAPHICS_CONTEXT_VEK_DRAW_2D_RENDERING_LAYER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/textures/vek_device_texture.h"

namespace vek {

class Draw2DRenderingLayer : public WObject, public virtual IDraw2DRenderingLayer {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(Draw2DRenderingLayer)
    VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Matrix3x3<float> m_worldViewMatrix;
    IDeviceCommandBuffer2D* m_commandBuffer;
    IListOfObjects* m_composedDrawCommands;
    Draw2DRenderingLayerReserved* m_reservedDraw2DRenderingLayer;
};

}  // namespace vek

#endif
