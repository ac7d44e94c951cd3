#include "vek_core/transport/vek_client_transport.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

ClientTransport::ClientTransport() : Transport(), m_clientTransportReserved(nullptr)
{
    m_clientTransportReserved = new ClientTransportCoreReserved(this);
    init_Backwards();
}

ClientTransport::~ClientTransport()
{
    release_Backwards();
    m_clientTransportReserved->destroy();
    m_clientTransportReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ClientTransport, Transport, IClientTransport, VEK_CLIENT_TRANSPORT_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ClientTransport, Transport)
VEK_DEFINE_OBJECT_COPYING(ClientTransport)

bool_t ClientTransport::attachSocket(Socket* p_socket, ICertificatesHandler*, const String&, bool_t)
{
    return initialize(p_socket);
}

ClientTransportReserved* ClientTransport::getClientTransportReserved()
{
    return m_clientTransportReserved;
}

void ClientTransport::init_Backwards() {}

void ClientTransport::release_Backwards() {}

void ClientTransport::copy_Backwards(const ClientTransport* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Transport::copy_Backwards(p_src);
}

}  // namespace vek
