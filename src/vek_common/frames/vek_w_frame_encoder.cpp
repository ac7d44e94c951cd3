/*
 * Implements WFrameEncoder by generating one forwarder for each entry of the encoder's operation
 * list, then the state and copy steps, which reach the wrapped encoder through
 * getFrameEncoderReserved().
 */
#include "vek_common/frames/vek_w_frame_encoder.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WFrameEncoder, WObject, IFrameEncoder, FrameEncoder, interfaceFrameEncoder)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WFrameEncoder, IFrameEncoder, m_interfaceFrameEncoder, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_FRAME_ENCODER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFrameEncoder, m_interfaceFrameEncoder->getFrameEncoderReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WFrameEncoder, m_interfaceFrameEncoder->getFrameEncoderReserved())

}  // namespace vek
