// The byte channel under a transport, supplied by the transport's owner.
// The transport sends each datagram as two writes (header, then data) and
// reads whatever bytes the socket has; one receiving and one sending thread
// may use a socket at the same time.
//
// A socket is either a byte stream, in which datagrams follow each other
// with nothing in between (the default), or a datagram socket, which keeps
// the boundaries of the datagrams it receives: each receive serves bytes of
// one datagram only, and the socket tells how much of that datagram is
// left, so that the transport can drop a datagram whole and go on at the
// next one.
#ifndef VEK_COMMON_TRANSPORT_VEK_SOCKET_H
#define VEK_COMMON_TRANSPORT_VEK_SOCKET_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class Socket : public RefCountedData {
public:
    // Stores at most p_size bytes at p_destination; p_received (preset 0 by
    // the caller) gets how many, 0 when nothing is there now. False on a
    // failure. p_flags: 0. On a datagram socket the bytes come from one
    // datagram: the rest of the one being served, or else the start of the
    // next.
    virtual bool_t receive(void* p_destination, uint64_t p_size, uint64_t& p_received, uint32_t p_flags) = 0;
    // True only when all p_size bytes were accepted. p_flags: 0.
    virtual bool_t send(const void* p_source, uint64_t p_size, uint32_t p_flags) = 0;
    // True: datagrams of 1460 bytes; false: 2920.
    virtual bool_t usesSmallDatagrams() const = 0;
    // What the transport's passToSocket answers.
    virtual bool_t passThrough() = 0;

    // Whether the socket keeps datagram boundaries (see above); a byte
    // stream answers false and the three operations below are not used.
    virtual bool_t keepsDatagrams() const { return 0; }
    // Bytes of the datagram being served that no receive has taken yet; 0
    // when the last datagram received is used up (or none was).
    virtual uint64_t getDatagramBytesLeft() const { return 0; }
    // Drops what is left of the datagram being served: the next receive
    // starts the next datagram.
    virtual void skipDatagram() {}
    // Who sent the datagram being served (or the last one received), as a
    // number that differs between senders (for UDP: the IPv4 address and
    // port); 0 when the socket cannot tell.
    virtual uint64_t getDatagramSender() const { return 0; }
};

}  // namespace vek

#endif
