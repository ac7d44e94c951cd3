// ClientTransport: the transport of the connecting end. attachSocket attaches
// the socket as initialize does; the core transport makes no secured
// connection, so the certificates, the server's name and the verify flag
// are not used.
#ifndef VEK_CORE_TRANSPORT_VEK_CLIENT_TRANSPORT_H
#define VEK_CORE_TRANSPORT_VEK_CLIENT_TRANSPORT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_i_client_transport.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/transport/vek_transport.h"

namespace vek {

class ClientTransport;

class ClientTransportCoreReserved final
    : public CopyableObjectPartReserved<ClientTransport, ClientTransportReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Clearing, copying and cloning as for Transport: a clone has no socket.
class ClientTransport : public Transport, public virtual IClientTransport {
public:
    ClientTransport();
    ~ClientTransport() override;

    VEK_OBJECT_IDENTITY(ClientTransport)
    VEK_OBJECT_CLEARING(ClientTransport)
    VEK_OBJECT_COPYING(ClientTransport)

    // IClientTransport.
    bool_t attachSocket(Socket* p_socket, ICertificatesHandler* p_certificatesHandler, const String& p_serverName,
                        bool_t p_verifyServer) override;
    ClientTransportReserved* getClientTransportReserved() override;

protected:
    ClientTransportReserved* m_clientTransportReserved;
};

}  // namespace vek

#endif
