#include "vek_common/transport/vek_w_certificates_handler.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WCertificatesHandler, WObject, ICertificatesHandler, CertificatesHandler,
                         interfaceCertificatesHandler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                            \
    VEK_DEFINE_WRAPPER_FORWARDER(WCertificatesHandler, ICertificatesHandler, m_interfaceCertificatesHandler, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_CERTIFICATES_HANDLER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WCertificatesHandler, m_interfaceCertificatesHandler->getCertificatesHandlerReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WCertificatesHandler, m_interfaceCertificatesHandler->getCertificatesHandlerReserved())

}  // namespace vek
