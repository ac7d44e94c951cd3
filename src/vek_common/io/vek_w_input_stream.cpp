/*
 * Implements WInputStream by expanding the IInputStream operation list into forwarders through
 * m_interfaceInputStream; the class declares no state steps, so none are defined.
 */
#include "vek_common/io/vek_w_input_stream.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WInputStream, WObject, IInputStream, InputStream, interfaceInputStream)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WInputStream, IInputStream, m_interfaceInputStream, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_INPUT_STREAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
