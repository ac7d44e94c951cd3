// CertificatesHandler: the certificates a transport would secure its
// connection with. The core transport makes no secured connection, so the
// handler holds none.
#ifndef VEK_CORE_TRANSPORT_VEK_CERTIFICATES_HANDLER_H
#define VEK_CORE_TRANSPORT_VEK_CERTIFICATES_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/transport/vek_i_certificates_handler.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class CertificatesHandler;

class CertificatesHandlerCoreReserved final
    : public CopyableObjectPartReserved<CertificatesHandler, CertificatesHandlerReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Reading and writing cover the Object fields only.
class CertificatesHandler : public Object, public virtual ICertificatesHandler {
public:
    CertificatesHandler();
    ~CertificatesHandler() override;

    VEK_OBJECT_IDENTITY(CertificatesHandler)
    VEK_OBJECT_CLEARING(CertificatesHandler)
    VEK_OBJECT_COPYING(CertificatesHandler)

    // ICertificatesHandler.
    // Always null.
    IObject* getCertificates() override;
    CertificatesHandlerReserved* getCertificatesHandlerReserved() override;

protected:
    CertificatesHandlerReserved* m_certificatesHandlerReserved;
};

}  // namespace vek

#endif
