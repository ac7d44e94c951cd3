/*
 * Implements WMemoryStream by expanding the IMemoryStream operation list into forwarders through
 * m_interfaceMemoryStream, the pointer through which the state steps also find the private part.
 */
#include "vek_common/io/vek_w_memory_stream.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WMemoryStream, WObject, IMemoryStream, MemoryStream, interfaceMemoryStream)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WMemoryStream, IMemoryStream, m_interfaceMemoryStream, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_MEMORY_STREAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMemoryStream, m_interfaceMemoryStream->getMemoryStreamReserved())

}  // namespace vek
