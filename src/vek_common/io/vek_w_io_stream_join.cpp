/*
 * Implements WIOStreamJoin by forwarding the IIOStreamJoin operation list through
 * m_interfaceIOStreamJoin; state steps are neither declared nor defined at this level.
 */
#include "vek_common/io/vek_w_io_stream_join.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WIOStreamJoin, WIOStream, IIOStreamJoin, IOStreamJoin, interfaceIOStreamJoin)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WIOStreamJoin, IIOStreamJoin, m_interfaceIOStreamJoin, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_IO_STREAM_JOIN_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
