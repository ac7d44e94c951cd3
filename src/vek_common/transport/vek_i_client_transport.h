// The transport of the connecting end.
#ifndef VEK_COMMON_TRANSPORT_VEK_I_CLIENT_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_I_CLIENT_TRANSPORT_H

#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_i_certificates_handler.h"
#include "vek_common/transport/vek_i_transport.h"

// The operations of IClientTransport after ITransport's, in order
// (vek_operation_lists.h).
#define VEK_I_CLIENT_TRANSPORT_OPERATIONS(X)                                                      \
    /* What initialize does with p_socket; the certificates, the server's name and                \
       whether to verify the server are for a secured connection, which the                       \
       core transport does not make. */                                                           \
    X(bool_t, attachSocket,                                                                       \
      (Socket* p_socket, ICertificatesHandler* p_certificatesHandler, const String& p_serverName, \
       bool_t p_verifyServer),                                                                    \
      (p_socket, p_certificatesHandler, p_serverName, p_verifyServer), )                          \
    X(ClientTransportReserved*, getClientTransportReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ClientTransportReserved, ClientTransport, CopyablePartSteps)

class IClientTransport : public virtual ITransport {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CLIENT_TRANSPORT_CLASS_GUID; }

    VEK_I_CLIENT_TRANSPORT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IClientTransport* vek_createObject<vek::IClientTransport>()
{
    return vek_createCoreObjectFromSlot<vek::IClientTransport>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_CLIENT_TRANSPORT,
                                                               "ClientTransport");
}

#endif
