#include "vek_core/transport/vek_server_transport.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

ServerTransport::ServerTransport() : Transport(), m_serverTransportReserved(nullptr)
{
    m_serverTransportReserved = new ServerTransportCoreReserved(this);
    init_Backwards();
}

ServerTransport::~ServerTransport()
{
    release_Backwards();
    m_serverTransportReserved->destroy();
    m_serverTransportReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ServerTransport, Transport, IServerTransport, VEK_SERVER_TRANSPORT_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ServerTransport, Transport)
VEK_DEFINE_OBJECT_COPYING(ServerTransport)

bool_t ServerTransport::attachSocket(Socket* p_socket, ICertificatesHandler*)
{
    return initialize(p_socket);
}

ServerTransportReserved* ServerTransport::getServerTransportReserved()
{
    return m_serverTransportReserved;
}

void ServerTransport::reserved1() {}

void ServerTransport::reserved2() {}

void ServerTransport::reserved3() {}

void ServerTransport::init_Backwards() {}

void ServerTransport::release_Backwards() {}

void ServerTransport::copy_Backwards(const ServerTransport* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Transport::copy_Backwards(p_src);
}

}  // namespace vek
