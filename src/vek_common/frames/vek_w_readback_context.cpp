/*
 * Implements WReadbackContext by expanding the readback operation list into forwarders to
 * m_interfaceReadbackContext; the state steps go to the same object by way of
 * getReadbackContextReserved().
 */
#include "vek_common/frames/vek_w_readback_context.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WReadbackContext, WObject, IReadbackContext, ReadbackContext, interfaceReadbackContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WReadbackContext, IReadbackContext, m_interfaceReadbackContext, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_READBACK_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WReadbackContext, m_interfaceReadbackContext->getReadbackContextReserved())

}  // namespace vek
