/*
 * Carries datagrams over a non-blocking IPv4 UDP socket while letting callers read and write them
 * in pieces. The order of calls is bind, then connect, then send and receive; close drops the
 * descriptor and allows a new bind. Reading takes one datagram from the kernel into a buffer and
 * serves it over as many calls as the caller needs, tracked by a received and a served size.
 * Writing keeps back a first write of one particular size and sends it together with the next
 * write as a single datagram. Nothing here locks, so callers sharing a socket between threads must
 * do so.
 */
#include "vek_core/transport/vek_udp_socket.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

namespace vek {

namespace {

// Accepts numeric dotted addresses only; host names are not looked up. Port and address are stored
// in network byte order.
bool_t readUdpAddress(const String& p_address, uint16_t p_port, sockaddr_in& p_result)
{
    std::memset(&p_result, 0, sizeof(p_result));
    p_result.sin_family = AF_INET;
    p_result.sin_port = htons(p_port);
    if (inet_pton(AF_INET, p_address.getData(), &p_result.sin_addr) != 1) {
        VEK_LOG_WARN("Not an IPv4 address: \"%.64s\"", p_address.getData());
        return 0;
    }
    return 1;
}

// Returns 0 when the size cannot be read, so callers cannot tell a failure from a size of 0.
uint32_t readUdpBufferSize(int p_descriptor, int p_option)
{
    int value = 0;
    socklen_t length = sizeof(value);
    if (getsockopt(p_descriptor, SOL_SOCKET, p_option, &value, &length) != 0 || value < 0) {
        return 0;
    }
    return static_cast<uint32_t>(value);
}

// SO_*BUFFORCE where the process may exceed the system's limit, else the
// plain option (which the kernel caps).
uint32_t writeUdpBufferSize(int p_descriptor, int p_forced, int p_plain, uint32_t p_bytes)
{
    const int value = p_bytes > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(p_bytes);
    // The plain option is tried only after the forced one fails, and the warning appears only when
    // both do.
    if (setsockopt(p_descriptor, SOL_SOCKET, p_forced, &value, sizeof(value)) != 0 &&
        setsockopt(p_descriptor, SOL_SOCKET, p_plain, &value, sizeof(value)) != 0) {
        VEK_LOG_WARN("Unable to set a socket buffer of %u bytes: %s", p_bytes, strerror(errno));
        return 0;
    }
    // Reports what the kernel really set, which may differ from p_bytes: Linux caps the plain
    // option and doubles the value it stores, so a granted 100000 reads back as 200000.
    return readUdpBufferSize(p_descriptor, p_plain);
}

}  // namespace

UdpSocket::UdpSocket(bool_t p_smallDatagrams, uint32_t p_maxDatagramSize)
    : Socket(),
      m_descriptor(-1),
      m_localPort(0),
      m_connected(0),
      m_smallDatagrams(p_smallDatagrams ? 1 : 0),
      m_maxDatagramSize(p_maxDatagramSize),
      m_receiveBuffer(nullptr),
      m_receivedSize(0),
      m_servedSize(0),
      m_datagramSender(0),
      m_heldWrite(),
      m_holdingWrite(0),
      m_droppedDatagrams(0),
      m_receivedDatagrams(0)
{
    // The default is chosen before the limits are applied, so it passes through the same checks as
    // a given size.
    if (m_maxDatagramSize == 0) {
        m_maxDatagramSize = m_smallDatagrams ? 1460 : 2920;
    }
    if (m_maxDatagramSize <= VEK_UDP_SOCKET_HELD_WRITE_SIZE) {
        VEK_LOG_WARN("A datagram size of %u is too small, %u taken", m_maxDatagramSize,
                     VEK_UDP_SOCKET_HELD_WRITE_SIZE + 1);
        m_maxDatagramSize = VEK_UDP_SOCKET_HELD_WRITE_SIZE + 1;
    } else if (m_maxDatagramSize > VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE) {
        VEK_LOG_WARN("A datagram size of %u is too large, %u taken", m_maxDatagramSize,
                     VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE);
        m_maxDatagramSize = VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE;
    }
    // One byte more than the largest datagram kept: a datagram filling it
    // is too large (the kernel also reports the full size).
    m_receiveBuffer = static_cast<unsigned char*>(vek_allocateMemoryOrAbort(m_maxDatagramSize + 1));
}

UdpSocket::~UdpSocket()
{
    close();
    vek_freeMemory(m_receiveBuffer);
    m_receiveBuffer = nullptr;
}

// The new descriptor is kept in a local until every step has succeeded. A failure therefore leaves
// the object closed, and bind can be tried again.
bool_t UdpSocket::bind(const String& p_address, uint16_t p_port)
{
    if (m_descriptor >= 0) {
        VEK_LOG_WARN("The socket is open already");
        return 0;
    }
    sockaddr_in address;
    if (!readUdpAddress(p_address, p_port, address)) {
        return 0;
    }
    // Non-blocking, so that receive can report that nothing is there instead of waiting. Waiting
    // is left to waitForDatagram.
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        VEK_LOG_WARN("Unable to open a UDP socket: %s", strerror(errno));
        return 0;
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        VEK_LOG_WARN("Unable to bind a UDP socket to %s:%u: %s", p_address.getData(), unsigned(p_port),
                     strerror(errno));
        ::close(descriptor);
        return 0;
    }
    // With p_port 0 the kernel picks a free port, so the actual one has to be read back for
    // getLocalPort.
    sockaddr_in bound;
    socklen_t length = sizeof(bound);
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        VEK_LOG_WARN("Unable to read the bound address: %s", strerror(errno));
        ::close(descriptor);
        return 0;
    }
    m_descriptor = descriptor;
    m_localPort = ntohs(bound.sin_port);
    return 1;
}

uint16_t UdpSocket::getLocalPort() const
{
    return m_localPort;
}

// No handshake takes place: this sets the peer, which lets sendDatagram leave out a destination
// and makes the kernel filter incoming datagrams by sender. Success does not show that the peer
// exists.
bool_t UdpSocket::connect(const String& p_address, uint16_t p_port)
{
    if (m_descriptor < 0) {
        VEK_LOG_WARN("The socket is not bound");
        return 0;
    }
    sockaddr_in address;
    if (!readUdpAddress(p_address, p_port, address)) {
        return 0;
    }
    if (p_port == 0) {
        VEK_LOG_WARN("No peer port given");
        return 0;
    }
    if (::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        VEK_LOG_WARN("Unable to connect the UDP socket to %s:%u: %s", p_address.getData(), unsigned(p_port),
                     strerror(errno));
        return 0;
    }
    m_connected = 1;
    return 1;
}

// Works only between bind and close; without a descriptor it returns 0 and the request is not
// remembered.
uint32_t UdpSocket::setReceiveBufferSize(uint32_t p_bytes)
{
    return m_descriptor < 0 ? 0 : writeUdpBufferSize(m_descriptor, SO_RCVBUFFORCE, SO_RCVBUF, p_bytes);
}

uint32_t UdpSocket::getReceiveBufferSize() const
{
    return m_descriptor < 0 ? 0 : readUdpBufferSize(m_descriptor, SO_RCVBUF);
}

uint32_t UdpSocket::setSendBufferSize(uint32_t p_bytes)
{
    return m_descriptor < 0 ? 0 : writeUdpBufferSize(m_descriptor, SO_SNDBUFFORCE, SO_SNDBUF, p_bytes);
}

// Can be called repeatedly. Unread bytes and a held write are discarded, while the datagram totals
// and the last sender stay readable.
void UdpSocket::close()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
    m_descriptor = -1;
    m_localPort = 0;
    m_connected = 0;
    m_receivedSize = 0;
    m_servedSize = 0;
    m_holdingWrite = 0;
}

bool_t UdpSocket::isOpen() const
{
    return m_descriptor >= 0 ? 1 : 0;
}

uint32_t UdpSocket::getMaxDatagramSize() const
{
    return m_maxDatagramSize;
}

uint64_t UdpSocket::getDroppedDatagrams() const
{
    return m_droppedDatagrams;
}

uint64_t UdpSocket::getReceivedDatagrams() const
{
    return m_receivedDatagrams;
}

bool_t UdpSocket::waitForDatagram(uint32_t p_milliseconds) const
{
    // Bytes left from the current datagram count as ready. Polling here could wait although
    // receive has data to give.
    if (m_servedSize < m_receivedSize) {
        return 1;
    }
    if (m_descriptor < 0) {
        return 0;
    }
    pollfd entry = {m_descriptor, POLLIN, 0};
    // A negative timeout makes poll wait without limit, and 0xFFFFFFFF cast directly would become
    // -1.
    const int timeout = p_milliseconds > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(p_milliseconds);
    int ready = -1;
    do {
        ready = poll(&entry, 1, timeout);
    } while (ready < 0 && errno == EINTR);
    return ready == 1 && (entry.revents & POLLIN) != 0 ? 1 : 0;
}

// Returns 1 with p_received 0 when nothing has arrived; 0 is kept for errors. Two datagrams are
// never joined in one call: from one of 1200 bytes, reads of 200 and then 4000 give 200 and 1000,
// and the next read fetches another datagram.
bool_t UdpSocket::receive(void* p_destination, uint64_t p_size, uint64_t& p_received, uint32_t)
{
    p_received = 0;
    if (p_size == 0) {
        return 1;
    }
    if (p_destination == nullptr) {
        VEK_LOG_WARN("No destination for %llu bytes", static_cast<unsigned long long>(p_size));
        return 0;
    }
    if (!m_connected) {
        VEK_LOG_WARN("The socket is not connected");
        return 0;
    }
    if (m_servedSize == m_receivedSize) {
        m_receivedSize = 0;
        m_servedSize = 0;
        ssize_t size = -1;
        sockaddr_in sender;
        socklen_t senderLength = sizeof(sender);
        do {
            // MSG_TRUNC: the datagram's full size, even when it did not fit.
            std::memset(&sender, 0, sizeof(sender));
            // The kernel overwrites the length, so it is set anew for each try.
            senderLength = sizeof(sender);
            size = recvfrom(m_descriptor, m_receiveBuffer, m_maxDatagramSize + 1, MSG_TRUNC,
                            reinterpret_cast<sockaddr*>(&sender), &senderLength);
        } while (size < 0 && errno == EINTR);
        if (size < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return 1;
            }
            VEK_LOG_DEBUG("Unable to receive a datagram: %s", strerror(errno));
            return 0;
        }
        ++m_receivedDatagrams;
        m_datagramSender = uint64_t(1) << 48 | uint64_t(ntohl(sender.sin_addr.s_addr)) << 16 |
                           uint64_t(ntohs(sender.sin_port));
        // Dropped datagrams also count as received and still update the sender. Both sizes stay 0,
        // so the next call asks the kernel again.
        if (size == 0 || static_cast<size_t>(size) > m_maxDatagramSize) {
            ++m_droppedDatagrams;
            VEK_LOG_DEBUG("Datagram of %lld bytes dropped (at most %u taken)", static_cast<long long>(size),
                          m_maxDatagramSize);
            return 1;
        }
        m_receivedSize = static_cast<size_t>(size);
    }
    const size_t left = m_receivedSize - m_servedSize;
    const size_t count = p_size < left ? static_cast<size_t>(p_size) : left;
    std::memcpy(p_destination, m_receiveBuffer + m_servedSize, count);
    m_servedSize += count;
    p_received = count;
    return 1;
}

// A first write of exactly the held size returns 1 before anything reaches the network; the next
// write completes the datagram. If the checks refuse that next write, the held one is dropped too
// and the caller must start from the first again.
bool_t UdpSocket::send(const void* p_source, uint64_t p_size, uint32_t)
{
    if (p_source == nullptr && p_size > 0) {
        VEK_LOG_WARN("No source for %llu bytes", static_cast<unsigned long long>(p_size));
        m_holdingWrite = 0;
        return 0;
    }
    if (!m_connected) {
        VEK_LOG_WARN("The socket is not connected");
        m_holdingWrite = 0;
        return 0;
    }
    // While a write is held, another of the same size is not held but sent as the second piece.
    if (!m_holdingWrite && p_size == VEK_UDP_SOCKET_HELD_WRITE_SIZE) {
        std::memcpy(m_heldWrite, p_source, VEK_UDP_SOCKET_HELD_WRITE_SIZE);
        m_holdingWrite = 1;
        return 1;
    }
    const uint64_t total = p_size + (m_holdingWrite ? VEK_UDP_SOCKET_HELD_WRITE_SIZE : 0);
    // The limit applies to both pieces together, and an empty write cannot complete a held one.
    if (p_size == 0 || total > VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE) {
        VEK_LOG_WARN("A datagram of %llu bytes cannot be sent", static_cast<unsigned long long>(total));
        m_holdingWrite = 0;
        return 0;
    }
    return sendDatagram(p_source, static_cast<size_t>(p_size));
}

bool_t UdpSocket::sendDatagram(const void* p_source, size_t p_size)
{
    // The kernel gathers the pieces in order into one datagram, so the held bytes and the caller's
    // need not be copied together first.
    iovec pieces[2];
    int count = 0;
    if (m_holdingWrite) {
        pieces[count].iov_base = m_heldWrite;
        pieces[count].iov_len = VEK_UDP_SOCKET_HELD_WRITE_SIZE;
        ++count;
    }
    pieces[count].iov_base = const_cast<void*>(p_source);
    pieces[count].iov_len = p_size;
    ++count;
    msghdr message;
    std::memset(&message, 0, sizeof(message));
    message.msg_iov = pieces;
    message.msg_iovlen = static_cast<size_t>(count);
    // Whatever happens, the held write goes with this datagram: after a
    // failure the sender starts the datagram again from its first write.
    m_holdingWrite = 0;
    ssize_t sent = -1;
    do {
        sent = sendmsg(m_descriptor, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // UDP sends a datagram whole or not at all, so there is no partial count to handle.
    if (sent < 0) {
        VEK_LOG_DEBUG("Unable to send a datagram: %s", strerror(errno));
        return 0;
    }
    return 1;
}

bool_t UdpSocket::usesSmallDatagrams() const
{
    return m_smallDatagrams;
}

bool_t UdpSocket::passThrough()
{
    return isOpen();
}

bool_t UdpSocket::keepsDatagrams() const
{
    return 1;
}

// Gives 0 both when the datagram has been read to its end and when none is buffered.
uint64_t UdpSocket::getDatagramBytesLeft() const
{
    return m_receivedSize - m_servedSize;
}

// Marks the unread rest as served, so the next receive fetches a new datagram. The dropped total
// does not change.
void UdpSocket::skipDatagram()
{
    m_servedSize = m_receivedSize;
}

uint64_t UdpSocket::getDatagramSender() const
{
    return m_datagramSender;
}

}  // namespace vek
