#include "vek_common/transport/vek_w_transport.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTransport, WObject, ITransport, Transport, interfaceTransport)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WTransport, ITransport, m_interfaceTransport, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_TRANSPORT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTransport, m_interfaceTransport->getTransportReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTransport, m_interfaceTransport->getTransportReserved())

}  // namespace vek
