/*
 * Implements WFrameDecoder as a forwarding layer: the operation list that declares its overrides
 * in the header also generates their bodies here, and the state and copy steps work on the wrapped
 * decoder's reserved part.
 */
#include "vek_common/frames/vek_w_frame_decoder.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WFrameDecoder, WObject, IFrameDecoder, FrameDecoder, interfaceFrameDecoder)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WFrameDecoder, IFrameDecoder, m_interfaceFrameDecoder, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_FRAME_DECODER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFrameDecoder, m_interfaceFrameDecoder->getFrameDecoderReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WFrameDecoder, m_interfaceFrameDecoder->getFrameDecoderReserved())

}  // namespace vek
