/*
 * Implements WFrameDecoderContext by expanding its interface's operation list into forwarders to
 * m_interfaceFrameDecoderContext, so a new list entry gets its body here too. The state steps use
 * the wrapped context's reserved part; there is no copy step.
 */
#include "vek_common/frames/vek_w_frame_decoder_context.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WFrameDecoderContext, WObject, IFrameDecoderContext, FrameDecoderContext,
                         interfaceFrameDecoderContext)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WFrameDecoderContext, IFrameDecoderContext, m_interfaceFrameDecoderContext, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFrameDecoderContext, m_interfaceFrameDecoderContext->getFrameDecoderContextReserved())

}  // namespace vek
