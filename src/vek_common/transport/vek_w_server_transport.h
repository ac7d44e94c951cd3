// The public wrapper of IServerTransport.
#ifndef VEK_COMMON_TRANSPORT_VEK_W_SERVER_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_W_SERVER_TRANSPORT_H

#include "vek_common/transport/vek_i_server_transport.h"
#include "vek_common/transport/vek_w_transport.h"

namespace vek {

class WServerTransport : public WTransport, public virtual IServerTransport {
    VEK_WRAPPER_CLASS(WServerTransport, IServerTransport, ServerTransport)

    VEK_I_SERVER_TRANSPORT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WServerTransport)
};

}  // namespace vek

#endif
