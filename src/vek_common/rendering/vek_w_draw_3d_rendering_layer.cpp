/*
 * Passes the 3D layer operations on to m_interfaceDraw3DRenderingLayer, and hooks the state steps
 * to the reserved part obtained through that pointer.
 */
#include "vek_common/rendering/vek_w_draw_3d_rendering_layer.h"

namespace vek {

// Class, base, interface and pointer names have to agree with the class declaration and with the
// forwarder macro below.
VEK_DEFINE_WRAPPER_CLASS(WDraw3DRenderingLayer, WObject, IDraw3DRenderingLayer, Draw3DRenderingLayer,
                         interfaceDraw3DRenderingLayer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDraw3DRenderingLayer, IDraw3DRenderingLayer, m_interfaceDraw3DRenderingLayer, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDraw3DRenderingLayer,
                               m_interfaceDraw3DRenderingLayer->getDraw3DRenderingLayerReserved())

}  // namespace vek
