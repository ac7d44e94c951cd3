/*
 * Generates the forwarding bodies of WGraphicsContext from the interface's operation list; each
 * listed call goes to m_interfaceGraphicsContext, and the state steps take their reserved part
 * from the same pointer.
 */
#include "vek_common/rendering/vek_w_graphics_context.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WGraphicsContext, WObject, IGraphicsContext, GraphicsContext, interfaceGraphicsContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsContext, IGraphicsContext, m_interfaceGraphicsContext, p_ret, p_name,   \
                                 p_params, p_args, p_qual)
VEK_I_GRAPHICS_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGraphicsContext, m_interfaceGraphicsContext->getGraphicsContextReserved())

}  // namespace vek
