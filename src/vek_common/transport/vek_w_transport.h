// The public wrapper of ITransport.
#ifndef VEK_COMMON_TRANSPORT_VEK_W_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_W_TRANSPORT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/transport/vek_i_transport.h"

namespace vek {

class WTransport : public WObject, public virtual ITransport {
    VEK_WRAPPER_CLASS(WTransport, ITransport, Transport)

    VEK_I_TRANSPORT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTransport)
};

}  // namespace vek

#endif
