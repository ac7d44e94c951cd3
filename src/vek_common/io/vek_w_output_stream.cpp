/*
 * Implements WOutputStream by expanding the IOutputStream operation list into forwarders through
 * m_interfaceOutputStream; like WInputStream, it has no state steps.
 */
#include "vek_common/io/vek_w_output_stream.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WOutputStream, WObject, IOutputStream, OutputStream, interfaceOutputStream)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WOutputStream, IOutputStream, m_interfaceOutputStream, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_OUTPUT_STREAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
