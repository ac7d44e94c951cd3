// The public wrapper of IClientTransport.
#ifndef VEK_COMMON_TRANSPORT_VEK_W_CLIENT_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_W_CLIENT_TRANSPORT_H

#include "vek_common/transport/vek_i_client_transport.h"
#include "vek_common/transport/vek_w_transport.h"

namespace vek {

class WClientTransport : public WTransport, public virtual IClientTransport {
    VEK_WRAPPER_CLASS(WClientTransport, IClientTransport, ClientTransport)

    VEK_I_CLIENT_TRANSPORT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WClientTransport)
};

}  // namespace vek

#endif
