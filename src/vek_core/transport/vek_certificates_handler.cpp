#include "vek_core/transport/vek_certificates_handler.h"

#include "vek_common/base/vek_log.h"

namespace vek {

CertificatesHandler::CertificatesHandler() : Object(), m_certificatesHandlerReserved(nullptr)
{
    m_certificatesHandlerReserved = new CertificatesHandlerCoreReserved(this);
    init_Backwards();
}

CertificatesHandler::~CertificatesHandler()
{
    release_Backwards();
    m_certificatesHandlerReserved->destroy();
    m_certificatesHandlerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(CertificatesHandler, Object, ICertificatesHandler, VEK_CERTIFICATES_HANDLER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(CertificatesHandler, Object)
VEK_DEFINE_OBJECT_COPYING(CertificatesHandler)

IObject* CertificatesHandler::getCertificates()
{
    return nullptr;
}

CertificatesHandlerReserved* CertificatesHandler::getCertificatesHandlerReserved()
{
    return m_certificatesHandlerReserved;
}

void CertificatesHandler::init_Backwards() {}

void CertificatesHandler::release_Backwards() {}

void CertificatesHandler::copy_Backwards(const CertificatesHandler* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
}

}  // namespace vek
