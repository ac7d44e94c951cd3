#include "vek_common/transport/vek_w_client_transport.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WClientTransport, WTransport, IClientTransport, ClientTransport, interfaceClientTransport)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WClientTransport, IClientTransport, m_interfaceClientTransport, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_CLIENT_TRANSPORT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WClientTransport, m_interfaceClientTransport->getClientTransportReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WClientTransport, m_interfaceClientTransport->getClientTransportReserved())

}  // namespace vek
