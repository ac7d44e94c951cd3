/*
 * Passes the 2D layer operations on to m_interfaceDraw2DRenderingLayer, with one forwarder
 * generated for each entry of the operation list.
 */
#include "vek_common/rendering/vek_w_draw_2d_rendering_layer.h"

namespace vek {

// The last argument is the stem of the m_interfaceDraw2DRenderingLayer name used by the forwarders
// below; keep the two alike.
VEK_DEFINE_WRAPPER_CLASS(WDraw2DRenderingLayer, WObject, IDraw2DRenderingLayer, Draw2DRenderingLayer,
                         interfaceDraw2DRenderingLayer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDraw2DRenderingLayer, IDraw2DRenderingLayer, m_interfaceDraw2DRenderingLayer, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDraw2DRenderingLayer,
                               m_interfaceDraw2DRenderingLayer->getDraw2DRenderingLayerReserved())

}  // namespace vek
