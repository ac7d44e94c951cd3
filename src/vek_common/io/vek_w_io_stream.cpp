/*
 * Implements WIOStream by expanding the IIOStream operation list into forwarders through
 * m_interfaceIOStream, with state steps that act on the part returned by getIOStreamReserved.
 */
#include "vek_common/io/vek_w_io_stream.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WIOStream, WObject, IIOStream, IOStream, interfaceIOStream)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                               \
    VEK_DEFINE_WRAPPER_FORWARDER(WIOStream, IIOStream, m_interfaceIOStream, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_IO_STREAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WIOStream, m_interfaceIOStream->getIOStreamReserved())

}  // namespace vek
