/*
 * Implements WFrameEncoderContext as forwarders to m_interfaceFrameEncoderContext, generated from
 * the interface's operation list. Only the state steps are defined besides them, and they act on
 * the reserved part of the wrapped context.
 */
#include "vek_common/frames/vek_w_frame_encoder_context.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WFrameEncoderContext, WObject, IFrameEncoderContext, FrameEncoderContext,
                         interfaceFrameEncoderContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WFrameEncoderContext, IFrameEncoderContext, m_interfaceFrameEncoderContext, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFrameEncoderContext, m_interfaceFrameEncoderContext->getFrameEncoderContextReserved())

}  // namespace vek
