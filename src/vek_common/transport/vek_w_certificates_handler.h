// The public wrapper of ICertificatesHandler.
#ifndef VEK_COMMON_TRANSPORT_VEK_W_CERTIFICATES_HANDLER_H
#define VEK_COMMON_TRANSPORT_VEK_W_CERTIFICATES_HANDLER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/transport/vek_i_certificates_handler.h"

namespace vek {

class WCertificatesHandler : public WObject, public virtual ICertificatesHandler {
    VEK_WRAPPER_CLASS(WCertificatesHandler, ICertificatesHandler, CertificatesHandler)

    VEK_I_CERTIFICATES_HANDLER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WCertificatesHandler)
};

}  // namespace vek

#endif
