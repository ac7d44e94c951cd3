// The public wrapper of IDraw3DRenderingLayer.
#ifndef VEK_COMMON_RENDERING_VEK_W_DRAW_3D_RENDERING_LAYER_H
#define VEK_COMMON_RENDERING_VEK_W_DRAW_3D_RENDERING_LAYER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"

namespace vek {

// Derives straight from WObject and shares no wrapper base with the 2D layer beyond it, so an
// operation wanted on both layers has to be in both operation lists.
class WDraw3DRenderingLayer : public WObject, public virtual IDraw3DRenderingLayer {
    VEK_WRAPPER_CLASS(WDraw3DRenderingLayer, IDraw3DRenderingLayer, Draw3DRenderingLayer)

    VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
