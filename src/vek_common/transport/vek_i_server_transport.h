// The transport of the serving end.
#ifndef VEK_COMMON_TRANSPORT_VEK_I_SERVER_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_I_SERVER_TRANSPORT_H

#include "vek_common/transport/vek_i_certificates_handler.h"
#include "vek_common/transport/vek_i_transport.h"

// The operations of IServerTransport after ITransport's, in order
// (vek_operation_lists.h). The private-part accessor is not the last one.
#define VEK_I_SERVER_TRANSPORT_OPERATIONS(X)                                                 \
    /* What initialize does with p_socket; the certificates are for a secured                \
       connection, which the core transport does not make. */                                \
    X(bool_t, attachSocket, (Socket* p_socket, ICertificatesHandler* p_certificatesHandler), \
      (p_socket, p_certificatesHandler), )                                                   \
    X(ServerTransportReserved*, getServerTransportReserved, (), (), )                        \
    /* Kept for later server steps; the core transport does nothing in them. */              \
    X(void, reserved1, (), (), )                                                             \
    X(void, reserved2, (), (), )                                                             \
    X(void, reserved3, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ServerTransportReserved, ServerTransport, CopyablePartSteps)

class IServerTransport : public virtual ITransport {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SERVER_TRANSPORT_CLASS_GUID; }

    VEK_I_SERVER_TRANSPORT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IServerTransport* vek_createObject<vek::IServerTransport>()
{
    return vek_createCoreObjectFromSlot<vek::IServerTransport>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_SERVER_TRANSPORT,
                                                               "ServerTransport");
}

#endif
