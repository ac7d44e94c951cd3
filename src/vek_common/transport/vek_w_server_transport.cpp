#include "vek_common/transport/vek_w_server_transport.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WServerTransport, WTransport, IServerTransport, ServerTransport, interfaceServerTransport)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WServerTransport, IServerTransport, m_interfaceServerTransport, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_SERVER_TRANSPORT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WServerTransport, m_interfaceServerTransport->getServerTransportReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WServerTransport, m_interfaceServerTransport->getServerTransportReserved())

}  // namespace vek
