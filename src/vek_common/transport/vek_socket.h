// The byte channel under a transport, supplied by the transport's owner.
// The transport sends each datagram as two writes (header, then data) and
// reads whatever bytes the socket has; one receiving and one sending thread
// may use a socket at the same time.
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
    // failure. p_flags: 0.
    virtual bool_t receive(void* p_destination, uint64_t p_size, uint64_t& p_received, uint32_t p_flags) = 0;
    // True only when all p_size bytes were accepted. p_flags: 0.
    virtual bool_t send(const void* p_source, uint64_t p_size, uint32_t p_flags) = 0;
    // True: datagrams of 1460 bytes; false: 2920.
    virtual bool_t usesSmallDatagrams() const = 0;
    // What the transport's passToSocket answers.
    virtual bool_t passThrough() = 0;
};

}  // namespace vek

#endif
