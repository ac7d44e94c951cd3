// Moves messages between two peers as checksummed datagrams over a socket
// that its owner attaches: a message is a stream number, a body and a
// payload; a framework object travels as a message body in the vbf encoding.
// The transport is polled: iterateSender sends, receiveMessage drains what
// the socket has.
#ifndef VEK_COMMON_TRANSPORT_VEK_I_TRANSPORT_H
#define VEK_COMMON_TRANSPORT_VEK_I_TRANSPORT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/transport/vek_transport_features.h"

#include <cstdint>

// The operations of ITransport, in order (vek_operation_lists.h).
#define VEK_I_TRANSPORT_OPERATIONS(X)                                                                       \
    /* Attaches the socket (not null), keeping a reference to it. */                                        \
    X(bool_t, initialize, (Socket* p_socket), (p_socket), )                                                 \
    /* The socket's pass-through operation; nothing without a socket. */                                    \
    X(bool_t, passToSocket, (), (), )                                                                       \
    /* Sends at most one body and one payload datagram of every stream's front                              \
       message. */                                                                                          \
    X(bool_t, iterateSender, (), (), )                                                                      \
    /* Sends until every stream is empty. */                                                                \
    X(bool_t, flushSender, (), (), )                                                                        \
    /* Queues a copy of the message; with p_flush 1 also sends everything queued. */                        \
    X(bool_t, sendMessage,                                                                                  \
      (uint32_t p_messageStreamID, uint32_t p_bodySize, const void* p_body, uint64_t p_payloadSize,         \
       const void* p_payload, bool_t p_flush),                                                              \
      (p_messageStreamID, p_bodySize, p_body, p_payloadSize, p_payload, p_flush), )                         \
    /* The object, serialized, is the body. */                                                              \
    X(bool_t, sendMessageObject,                                                                            \
      (uint32_t p_messageStreamID, IObject* p_object, uint64_t p_payloadSize, const void* p_payload,        \
       bool_t p_flush),                                                                                     \
      (p_messageStreamID, p_object, p_payloadSize, p_payload, p_flush), )                                   \
    /* p_message receives a complete message (the caller releases it), or null                              \
       while none is complete. */                                                                           \
    X(bool_t, receiveMessage, (DataMessage*& p_message), (p_message), )                                     \
    /* The object read from the body of a complete message (owned by the                                    \
       caller) and the message in p_message; null with p_failed 1 after a                                   \
       failure, null with p_failed 0 while nothing is complete. */                                          \
    X(IObject*, receiveMessageObject, (DataMessage*& p_message, bool_t& p_failed), (p_message, p_failed), ) \
    X(const TransportFeatures&, getFeatures, (), (), const)                                                 \
    X(TransportFeatures&, getFeatures, (), (), )                                                            \
    /* Takes the given FEC types and both datagram sizes. */                                                \
    X(bool_t, setFeatures, (const TransportFeatures& p_features), (p_features), )                           \
    X(TransportReserved*, getTransportReserved, (), (), )

namespace vek {

// The byte channel under a transport, supplied by its owner.
class Socket;
// One message of the transport.
class DataMessage;

VEK_DECLARE_PRIVATE_PART(TransportReserved, Transport, CopyablePartSteps)

class ITransport : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TRANSPORT_CLASS_GUID; }

    VEK_I_TRANSPORT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ITransport* vek_createObject<vek::ITransport>()
{
    return vek_createCoreObjectFromSlot<vek::ITransport>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TRANSPORT,
                                                         "Transport");
}

#endif
