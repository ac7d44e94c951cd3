// ServerTransport: the transport of the serving end. attachSocket attaches
// the socket as initialize does; the core transport makes no secured
// connection, so the certificates are not used.
#ifndef VEK_CORE_TRANSPORT_VEK_SERVER_TRANSPORT_H
#define VEK_CORE_TRANSPORT_VEK_SERVER_TRANSPORT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/transport/vek_i_server_transport.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/transport/vek_transport.h"

namespace vek {

class ServerTransport;

class ServerTransportCoreReserved final
    : public CopyableObjectPartReserved<ServerTransport, ServerTransportReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Clearing, copying and cloning as for Transport: a clone has no socket.
class ServerTransport : public Transport, public virtual IServerTransport {
public:
    ServerTransport();
    ~ServerTransport() override;

    VEK_OBJECT_IDENTITY(ServerTransport)
    VEK_OBJECT_CLEARING(ServerTransport)
    VEK_OBJECT_COPYING(ServerTransport)

    // IServerTransport.
    bool_t attachSocket(Socket* p_socket, ICertificatesHandler* p_certificatesHandler) override;
    ServerTransportReserved* getServerTransportReserved() override;
    // Nothing.
    void reserved1() override;
    void reserved2() override;
    void reserved3() override;

protected:
    ServerTransportReserved* m_serverTransportReserved;
};

}  // namespace vek

#endif
