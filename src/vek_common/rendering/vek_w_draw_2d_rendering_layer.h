// The public wrapper of IDraw2DRenderingLayer.
#ifndef VEK_COMMON_RENDERING_VEK_W_DRAW_2D_RENDERING_LAYER_H
#define VEK_COMMON_RENDERING_VEK_W_DRAW_2D_RENDERING_LAYER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"

namespace vek {

// Holds no drawing logic: the overrides are declared from the interface's operation list, and the
// same list generates their forwarding bodies in the source file, so a signature is changed in the
// list alone.
class WDraw2DRenderingLayer : public WObject, public virtual IDraw2DRenderingLayer {
    VEK_WRAPPER_CLASS(WDraw2DRenderingLayer, IDraw2DRenderingLayer, Draw2DRenderingLayer)

    VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
