// An X server of the test's own that goes away at a chosen request: a
// proxy (vek_test_stream_proxy.h) on a free display number of its own in
// front of a real server, which closes every client's connection, as a
// server that ends does, at a chosen request of a client: the first that
// asks for one of the given extensions (QueryExtension by name: "GLX" is the
// first request of an OpenGL device's start, "DRI3" one of a Vulkan
// device's first), or the first of a given major opcode (8, MapWindow: a
// window shown), or a given number of the same client's requests after
// that one (into the calls it began). The display's lock file keeps the
// other servers off its number.
//
//     PrivateXvfb server("96");
//     XServerGoneAtRequest proxy(server.name(), XServerCut{{"GLX"}, 0, 2});
//     ... a client on proxy.name() ...
//     waitUntil(30.0, [&] { return proxy.gone(); });
#ifndef VEK_TEST_X_PROXY_H
#define VEK_TEST_X_PROXY_H

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_test_stream_proxy.h"

namespace vek_test {

// Where the server goes: at the QueryExtension of one of m_extensions, or
// (none named) at the first request of major opcode m_opcode, or
// m_laterRequests requests of the same client after it.
struct XServerCut {
    std::vector<std::string> m_extensions;
    uint8_t m_opcode = 0;
    size_t m_laterRequests = 0;
};

class XServerGoneAtRequest {
public:
    // p_server: the real server's ":N".
    XServerGoneAtRequest(const std::string& p_server, const XServerCut& p_cut) : m_cut(p_cut)
    {
        const std::string serverSocket = "/tmp/.X11-unix/X" + p_server.substr(p_server.find(':') + 1);
        for (int number = 300; number < 1000 && !m_proxy; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (access(socket.c_str(), F_OK) == 0) {
                continue;
            }
            const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
            if (fd < 0) {
                continue;
            }
            char pid[16];
            const int length = std::snprintf(pid, sizeof(pid), "%10d\n", int(getpid()));
            (void)!write(fd, pid, size_t(length));
            close(fd);
            std::unique_ptr<StreamProxy> proxy(new StreamProxy(
                "@" + socket, serverSocket, &frameRequest,
                [this](size_t p_connection, size_t p_index, const uint8_t* p_message, size_t p_size) {
                    return cutsAt(p_connection, p_index, p_message, p_size);
                }));
            if (!proxy->listening()) {
                unlink(lock.c_str());
                continue;
            }
            m_proxy = std::move(proxy);
            m_lock = lock;
            m_name = ":" + std::to_string(number);
        }
    }
    ~XServerGoneAtRequest()
    {
        m_proxy.reset();
        if (!m_lock.empty()) {
            unlink(m_lock.c_str());
        }
    }
    XServerGoneAtRequest(const XServerGoneAtRequest&) = delete;
    XServerGoneAtRequest& operator=(const XServerGoneAtRequest&) = delete;

    // ":N", or empty when no display number could be had.
    const std::string& name() const { return m_name; }
    bool gone() const { return m_proxy && m_proxy->cut(); }

private:
    static uint32_t read16(const uint8_t* p_bytes, bool p_little)
    {
        return p_little ? uint32_t(p_bytes[0] | p_bytes[1] << 8) : uint32_t(p_bytes[1] | p_bytes[0] << 8);
    }

    // The connection set-up first (state 0), then requests in the client's
    // byte order (state 1: little-endian, 2: big-endian); a length of 0 is
    // BIG-REQUESTS' 32-bit one.
    static size_t frameRequest(uint32_t& p_state, const uint8_t* p_bytes, size_t p_size)
    {
        if (p_state == 0) {
            if (p_size < 12) {
                return 0;
            }
            const bool little = p_bytes[0] == 'l';
            p_state = little ? 1 : 2;
            return 12 + (read16(p_bytes + 6, little) + 3) / 4 * 4 + (read16(p_bytes + 8, little) + 3) / 4 * 4;
        }
        const bool little = p_state == 1;
        if (p_size < 4) {
            return 0;
        }
        const uint32_t units = read16(p_bytes + 2, little);
        if (units != 0) {
            return size_t(units) * 4;
        }
        if (p_size < 8) {
            return 0;
        }
        const uint32_t big = little ? read16(p_bytes + 4, true) | read16(p_bytes + 6, true) << 16
                                    : read16(p_bytes + 6, false) | read16(p_bytes + 4, false) << 16;
        return big < 2 ? 8 : size_t(big) * 4;
    }

    // On the proxy's thread, for each request in turn (the connection set-up
    // is message 0).
    bool cutsAt(size_t p_connection, size_t p_index, const uint8_t* p_message, size_t p_size)
    {
        if (p_index == 0) {
            return false;
        }
        if (m_marked == 0 && (m_cut.m_extensions.empty() ? p_size >= 4 && p_message[0] == m_cut.m_opcode
                                                          : asksForExtension(p_message, p_size))) {
            m_marked = p_index;
            m_markedConnection = p_connection;
        }
        return m_marked != 0 && p_connection == m_markedConnection && p_index == m_marked + m_cut.m_laterRequests;
    }

    // QueryExtension (98) naming one of the cut's extensions; the clients
    // here are little-endian.
    bool asksForExtension(const uint8_t* p_message, size_t p_size) const
    {
        if (p_size < 8 || p_message[0] != 98) {
            return false;
        }
        const size_t length = read16(p_message + 4, true);
        if (8 + length > p_size) {
            return false;
        }
        const std::string name(reinterpret_cast<const char*>(p_message + 8), length);
        for (const std::string& extension : m_cut.m_extensions) {
            if (name == extension) {
                return true;
            }
        }
        return false;
    }

    const XServerCut m_cut;
    size_t m_marked = 0;
    size_t m_markedConnection = 0;
    std::unique_ptr<StreamProxy> m_proxy;
    std::string m_lock;
    std::string m_name;
};

}  // namespace vek_test

#endif
