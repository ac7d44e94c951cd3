// UdpSocket: a transport socket over one non-blocking IPv4 UDP socket, bound
// locally and connected to its peer, so that the kernel drops datagrams from
// anyone else.
//
// Datagram boundaries, for the transport's two writes per datagram:
// - A write of exactly VEK_UDP_SOCKET_HELD_WRITE_SIZE (50, a datagram
//   header) bytes is held and leaves with the next write as ONE datagram
//   (one sendmsg with two pieces); every other write is a datagram of its
//   own. So header + data of one transport datagram make one UDP datagram,
//   and a lone 50-byte datagram cannot be sent.
// - A receive takes one whole datagram into the socket's buffer and serves
//   it, and the receive calls after it, from there until it is used up; only
//   then is the next datagram read, so that no receive joins the end of one
//   datagram to the start of the next. The socket keeps datagram boundaries
//   (keepsDatagrams): it tells what is left of the datagram being served and
//   who sent it, and drops the rest of it on request, so that the transport
//   drops a bad datagram whole and reads the next one from its start. A
//   datagram larger than the buffer (getMaxDatagramSize) is dropped and
//   reported as 0 bytes, as is an empty one.
// One thread may receive while another sends; the socket takes no lock, so
// each side has one thread at a time.
#ifndef VEK_CORE_TRANSPORT_VEK_UDP_SOCKET_H
#define VEK_CORE_TRANSPORT_VEK_UDP_SOCKET_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_socket.h"

#include <cstddef>
#include <cstdint>

namespace vek {

constexpr uint32_t VEK_UDP_SOCKET_HELD_WRITE_SIZE = 50;
// The largest payload of an IPv4 UDP datagram.
constexpr uint32_t VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE = 65507;

class UdpSocket : public Socket {
public:
    // p_smallDatagrams: what usesSmallDatagrams answers (1460-byte
    // datagrams, else 2920). p_maxDatagramSize: the receive buffer, from
    // VEK_UDP_SOCKET_HELD_WRITE_SIZE + 1 to VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE;
    // 0 for the datagram size that p_smallDatagrams gives.
    explicit UdpSocket(bool_t p_smallDatagrams = 0, uint32_t p_maxDatagramSize = 0);
    ~UdpSocket() override;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens the socket and binds it to an IPv4 address in dotted form and a
    // port (0: one the kernel picks). False (logged) when the socket is
    // open already, on a bad address or a refused bind.
    bool_t bind(const String& p_address, uint16_t p_port);
    // The bound port, 0 when not bound.
    uint16_t getLocalPort() const;
    // Sends to and receives from this peer only. Needs bind first.
    bool_t connect(const String& p_address, uint16_t p_port);
    // Asks for a kernel receive buffer of p_bytes (SO_RCVBUFFORCE where
    // permitted, else SO_RCVBUF up to the system's limit); the size the
    // kernel reports afterwards, 0 when not open or on failure.
    uint32_t setReceiveBufferSize(uint32_t p_bytes);
    uint32_t getReceiveBufferSize() const;
    uint32_t setSendBufferSize(uint32_t p_bytes);
    // Closes the socket; a held write is dropped.
    void close();
    bool_t isOpen() const;

    uint32_t getMaxDatagramSize() const;
    // Datagrams dropped on receipt (too large or empty).
    uint64_t getDroppedDatagrams() const;
    // Datagrams taken from the kernel, dropped ones included.
    uint64_t getReceivedDatagrams() const;
    // Waits up to p_milliseconds for something to receive: true when the
    // datagram being served has bytes left or the kernel holds one.
    bool_t waitForDatagram(uint32_t p_milliseconds) const;

    // Socket.
    bool_t receive(void* p_destination, uint64_t p_size, uint64_t& p_received, uint32_t p_flags) override;
    bool_t send(const void* p_source, uint64_t p_size, uint32_t p_flags) override;
    bool_t usesSmallDatagrams() const override;
    // Whether the socket is open.
    bool_t passThrough() override;
    // True.
    bool_t keepsDatagrams() const override;
    uint64_t getDatagramBytesLeft() const override;
    void skipDatagram() override;
    // 1 << 48 | IPv4 address << 16 | port of the datagram's sender, in host
    // order; 0 before the first datagram.
    uint64_t getDatagramSender() const override;

private:
    // One sendmsg of the held write (if any) and p_size bytes.
    bool_t sendDatagram(const void* p_source, size_t p_size);

    int m_descriptor;
    uint16_t m_localPort;
    bool_t m_connected;
    bool_t m_smallDatagrams;
    uint32_t m_maxDatagramSize;
    // The datagram being served, and how much of it is served.
    unsigned char* m_receiveBuffer;
    size_t m_receivedSize;
    size_t m_servedSize;
    uint64_t m_datagramSender;
    unsigned char m_heldWrite[VEK_UDP_SOCKET_HELD_WRITE_SIZE];
    bool_t m_holdingWrite;
    uint64_t m_droppedDatagrams;
    uint64_t m_receivedDatagrams;
};

}  // namespace vek

#endif
