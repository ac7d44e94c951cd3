// Plain POSIX UDP sockets on 127.0.0.1 for the transport tests: they send
// any bytes as one datagram (a bad one among them), and see datagrams as
// they are. A relay between two transports is two of them.
#ifndef VEK_TEST_RAW_UDP_H
#define VEK_TEST_RAW_UDP_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vek_test {

class RawUdpSocket {
public:
    // Bound to a free port of 127.0.0.1, non-blocking, with buffers of
    // p_bufferBytes where the kernel allows it.
    explicit RawUdpSocket(int p_bufferBytes = 8 << 20)
        : m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)), m_port(0)
    {
        if (m_descriptor < 0) {
            return;
        }
        for (int option : {SO_RCVBUFFORCE, SO_RCVBUF, SO_SNDBUFFORCE, SO_SNDBUF}) {
            setsockopt(m_descriptor, SOL_SOCKET, option, &p_bufferBytes, sizeof(p_bufferBytes));
        }
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof(address);
        if (bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~RawUdpSocket()
    {
        if (m_descriptor >= 0) {
            close(m_descriptor);
        }
    }
    RawUdpSocket(const RawUdpSocket&) = delete;
    RawUdpSocket& operator=(const RawUdpSocket&) = delete;

    static sockaddr_in loopback(uint16_t p_port)
    {
        sockaddr_in address;
        std::memset(&address, 0, sizeof(address));
        address.sin_family = AF_INET;
        address.sin_port = htons(p_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    bool ok() const { return m_descriptor >= 0 && m_port != 0; }

    // One datagram of the bytes to the port; false when the kernel refused it.
    bool sendTo(uint16_t p_port, const std::vector<uint8_t>& p_bytes) const
    {
        sockaddr_in address = loopback(p_port);
        return sendto(m_descriptor, p_bytes.data(), p_bytes.size(), 0, reinterpret_cast<sockaddr*>(&address),
                      sizeof(address)) == static_cast<ssize_t>(p_bytes.size());
    }

    // The next datagram, whole, with the port it came from; false when none
    // comes within p_milliseconds (0: none waiting now).
    bool receive(std::vector<uint8_t>& p_datagram, uint16_t& p_fromPort, int p_milliseconds = 0) const
    {
        if (p_milliseconds > 0) {
            pollfd entry = {m_descriptor, POLLIN, 0};
            if (poll(&entry, 1, p_milliseconds) != 1) {
                return false;
            }
        }
        p_datagram.resize(70000);
        sockaddr_in from;
        socklen_t length = sizeof(from);
        const ssize_t size = recvfrom(m_descriptor, p_datagram.data(), p_datagram.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0) {
            p_datagram.clear();
            return false;
        }
        p_datagram.resize(static_cast<size_t>(size));
        p_fromPort = ntohs(from.sin_port);
        return true;
    }

    int m_descriptor;
    uint16_t m_port;
};

}  // namespace vek_test

#endif
