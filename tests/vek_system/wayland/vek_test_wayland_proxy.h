// A proxy between Wayland clients and a compositor (vek_test_stream_proxy.h),
// its socket beside the compositor's in its runtime folder. It can end every
// connection, as a compositor that goes does, at a chosen wl_display
// get_registry request of the first client (the second one is a graphics
// driver's, at its start), and put a request of the test's own into the
// first client's stream, now or right after a chosen request of the
// client's: a request on an object the compositor does not know is answered
// with a protocol error on the display object.
//
//     WaylandProxy proxy(weston.runtimeFolder(), weston.socket(), "proxy", 0);
//     ... a client on WAYLAND_DISPLAY=proxy ...
//     proxy.sendRequest(3999999, 0);
//     proxy.sendRequestAfter(12, 3999999, 0);  // after the 12th request from now
#ifndef VEK_TEST_WAYLAND_PROXY_H
#define VEK_TEST_WAYLAND_PROXY_H

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_test_stream_proxy.h"

namespace vek_test {

class WaylandProxy {
public:
    // p_cutAtRegistry: the first client's get_registry request, counted from
    // 1, at which the connections end; 0 for none.
    WaylandProxy(const std::string& p_runtimeFolder, const std::string& p_serverSocket, const std::string& p_name,
                 size_t p_cutAtRegistry)
        : m_name(p_name), m_path(p_runtimeFolder + "/" + p_name), m_cutAtRegistry(p_cutAtRegistry)
    {
        unlink(m_path.c_str());
        m_proxy.reset(new StreamProxy(m_path, p_runtimeFolder + "/" + p_serverSocket, &frameMessage,
                                      [this](size_t p_connection, size_t, const uint8_t* p_message, size_t) {
                                          if (p_connection != 0) {
                                              return false;
                                          }
                                          countRequest();
                                          return isRegistryToCut(p_message);
                                      }));
    }
    ~WaylandProxy()
    {
        m_proxy.reset();
        unlink(m_path.c_str());
    }
    WaylandProxy(const WaylandProxy&) = delete;
    WaylandProxy& operator=(const WaylandProxy&) = delete;

    bool listening() const { return m_proxy->listening(); }
    // The socket's name and path.
    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    bool gone() const { return m_proxy->cut(); }

    // A request without arguments on p_object in the first client's stream.
    void sendRequest(uint32_t p_object, uint16_t p_opcode) { m_proxy->sendToServer(0, request(p_object, p_opcode)); }

    // The same request right after the first client's p_requests-th request
    // from now (counted from 1); once a proxy.
    void sendRequestAfter(size_t p_requests, uint32_t p_object, uint16_t p_opcode)
    {
        m_delayedRequest = request(p_object, p_opcode);
        m_requestsToCome = p_requests;
    }
    // False while the request of sendRequestAfter waits for its place.
    bool delayedRequestSent() const { return m_requestsToCome == 0; }

private:
    static std::vector<uint8_t> request(uint32_t p_object, uint16_t p_opcode)
    {
        const uint32_t words[2] = {p_object, uint32_t(8) << 16 | p_opcode};
        std::vector<uint8_t> message(sizeof(words));
        std::memcpy(message.data(), words, sizeof(words));
        return message;
    }

    // On the proxy's thread, for each request of the first client.
    void countRequest()
    {
        size_t toCome = m_requestsToCome;
        if (toCome != 0 && m_requestsToCome.compare_exchange_strong(toCome, toCome - 1) && toCome == 1) {
            m_proxy->sendToServer(0, m_delayedRequest);
        }
    }

    // The header's second word: the message's size above, its opcode below.
    static size_t frameMessage(uint32_t&, const uint8_t* p_bytes, size_t p_size)
    {
        if (p_size < 8) {
            return 0;
        }
        uint32_t word = 0;
        std::memcpy(&word, p_bytes + 4, sizeof(word));
        return word >> 16 < 8 ? 8 : word >> 16;
    }

    // wl_display (object 1) get_registry (request 1).
    bool isRegistryToCut(const uint8_t* p_message)
    {
        uint32_t words[2];
        std::memcpy(words, p_message, sizeof(words));
        return words[0] == 1 && (words[1] & 0xFFFF) == 1 && ++m_registries == m_cutAtRegistry;
    }

    const std::string m_name;
    const std::string m_path;
    const size_t m_cutAtRegistry;
    size_t m_registries = 0;  // of the proxy's thread
    // Set before m_requestsToCome, read once it reaches 0 from 1.
    std::vector<uint8_t> m_delayedRequest;
    std::atomic<size_t> m_requestsToCome{0};
    std::unique_ptr<StreamProxy> m_proxy;
};

}  // namespace vek_test

#endif
