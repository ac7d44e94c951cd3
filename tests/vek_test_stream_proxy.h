// A proxy between a server on a Unix stream socket and its clients: each
// client that connects to the proxy's address gets a connection of its own to
// the server, and the bytes and the passed descriptors go on both ways as
// they come, on a thread of the proxy's own. The clients' streams are cut
// into messages by the test's framing; before a client's message goes on,
// the test's rule may cut: every connection and the listening socket close
// at once, as when the server goes away. A test may also add a message of its
// own to a client's stream, between two of the client's messages.
//
//     StreamProxy proxy("@/tmp/.X11-unix/X300", "/tmp/.X11-unix/X12", framing, rule);
//     ... the client connects to the proxy and talks through it ...
//     ... until proxy.cut() ...
#ifndef VEK_TEST_STREAM_PROXY_H
#define VEK_TEST_STREAM_PROXY_H

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vek_test {

class StreamProxy {
public:
    // The length of the first whole message of a client's stream so far
    // (p_size bytes), 0 while it is not whole. p_state is the connection's
    // own, 0 at its start, for the framing to keep what it needs.
    using Framing = std::function<size_t(uint32_t& p_state, const uint8_t* p_bytes, size_t p_size)>;
    // Whether a whole message of a client cuts instead of going on:
    // p_connection counts the connections from 0, p_index the connection's
    // messages from 0.
    using CutRule =
        std::function<bool(size_t p_connection, size_t p_index, const uint8_t* p_message, size_t p_size)>;

    // p_address: a path, or an abstract name after '@'; p_server: the
    // server's socket path.
    StreamProxy(const std::string& p_address, const std::string& p_server, const Framing& p_framing,
                const CutRule& p_rule)
        : m_server(p_server), m_framing(p_framing), m_rule(p_rule)
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address = {};
        socklen_t length = 0;
        if (m_listener < 0 || !makeAddress(p_address, address, length) ||
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_listener, 16) != 0) {
            closeDescriptor(m_listener);
            return;
        }
        m_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        m_thread = std::thread([this] { serve(); });
    }
    ~StreamProxy()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            wake();
            m_thread.join();
        }
        closeEverything();
        closeDescriptor(m_wakeUp);
    }
    StreamProxy(const StreamProxy&) = delete;
    StreamProxy& operator=(const StreamProxy&) = delete;

    bool listening() const { return m_thread.joinable(); }
    bool cut() const { return m_cut; }
    size_t connections() const { return m_connectionCount; }

    // Adds p_message to the stream of connection p_connection's client, at
    // its next message boundary; also from the rule (the proxy's thread), for
    // the boundary after the message it sees.
    void sendToServer(size_t p_connection, const std::vector<uint8_t>& p_message)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_added[p_connection].push_back(p_message);
        }
        wake();
    }

private:
    // Bytes to write to one side, with the descriptors that go with their
    // first byte (the proxy's copies, closed once sent).
    struct Chunk {
        std::vector<uint8_t> m_bytes;
        size_t m_sent = 0;
        std::vector<int> m_descriptors;
    };
    struct Side {
        int m_fd = -1;
        std::deque<Chunk> m_out;  // what goes to this side
    };
    struct Connection {
        size_t m_number = 0;
        Side m_client;
        Side m_server;
        std::vector<uint8_t> m_pending;  // the client's bytes of a message not yet whole
        std::vector<int> m_pendingDescriptors;
        uint32_t m_state = 0;
        size_t m_messages = 0;
        bool m_serverGone = false;  // what it said last still goes to the client
    };

    static bool makeAddress(const std::string& p_name, sockaddr_un& p_address, socklen_t& p_length)
    {
        p_address.sun_family = AF_UNIX;
        if (p_name.size() + 1 > sizeof(p_address.sun_path)) {
            return false;
        }
        std::memcpy(p_address.sun_path, p_name.data(), p_name.size());
        p_length = socklen_t(offsetof(sockaddr_un, sun_path) + p_name.size());
        if (!p_name.empty() && p_name[0] == '@') {
            p_address.sun_path[0] = '\0';
        } else {
            p_length += 1;
        }
        return true;
    }

    static void closeDescriptor(int& p_fd)
    {
        if (p_fd >= 0) {
            close(p_fd);
            p_fd = -1;
        }
    }

    static void dropChunks(Side& p_side)
    {
        for (Chunk& chunk : p_side.m_out) {
            for (int& fd : chunk.m_descriptors) {
                closeDescriptor(fd);
            }
        }
        p_side.m_out.clear();
    }

    static void closeConnection(Connection& p_connection)
    {
        dropChunks(p_connection.m_client);
        dropChunks(p_connection.m_server);
        for (int& fd : p_connection.m_pendingDescriptors) {
            closeDescriptor(fd);
        }
        p_connection.m_pendingDescriptors.clear();
        closeDescriptor(p_connection.m_client.m_fd);
        closeDescriptor(p_connection.m_server.m_fd);
    }

    void closeEverything()
    {
        for (std::unique_ptr<Connection>& connection : m_connections) {
            closeConnection(*connection);
        }
        m_connections.clear();
        closeDescriptor(m_listener);
    }

    void wake()
    {
        const uint64_t one = 1;
        (void)!write(m_wakeUp, &one, sizeof(one));
    }

    void accept()
    {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            return;
        }
        int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        socklen_t length = 0;
        if (server < 0 || !makeAddress(m_server, address, length) ||
            connect(server, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            closeDescriptor(server);
            close(client);
            return;
        }
        fcntl(server, F_SETFL, fcntl(server, F_GETFL) | O_NONBLOCK);
        std::unique_ptr<Connection> connection(new Connection);
        connection->m_number = m_connectionCount;
        connection->m_client.m_fd = client;
        connection->m_server.m_fd = server;
        m_connections.push_back(std::move(connection));
        ++m_connectionCount;
    }

    // Reads what p_fd has into p_bytes and p_descriptors; false at its end
    // or on an error.
    static bool receive(int p_fd, std::vector<uint8_t>& p_bytes, std::vector<int>& p_descriptors)
    {
        uint8_t buffer[65536];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 64)];
        iovec vector = {buffer, sizeof(buffer)};
        msghdr message = {};
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        const ssize_t received = recvmsg(p_fd, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
        if (received < 0) {
            return errno == EAGAIN || errno == EINTR;
        }
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
                const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                const int* fds = reinterpret_cast<const int*>(CMSG_DATA(header));
                p_descriptors.insert(p_descriptors.end(), fds, fds + count);
            }
        }
        p_bytes.insert(p_bytes.end(), buffer, buffer + received);
        return received > 0;
    }

    // Writes what can go of p_side's chunks; false on an error.
    static bool send(Side& p_side)
    {
        while (!p_side.m_out.empty()) {
            Chunk& chunk = p_side.m_out.front();
            iovec vector = {chunk.m_bytes.data() + chunk.m_sent, chunk.m_bytes.size() - chunk.m_sent};
            msghdr message = {};
            message.msg_iov = &vector;
            message.msg_iovlen = 1;
            std::vector<char> control;
            if (!chunk.m_descriptors.empty()) {
                control.assign(CMSG_SPACE(sizeof(int) * chunk.m_descriptors.size()), 0);
                message.msg_control = control.data();
                message.msg_controllen = control.size();
                cmsghdr* header = CMSG_FIRSTHDR(&message);
                header->cmsg_level = SOL_SOCKET;
                header->cmsg_type = SCM_RIGHTS;
                header->cmsg_len = CMSG_LEN(sizeof(int) * chunk.m_descriptors.size());
                std::memcpy(CMSG_DATA(header), chunk.m_descriptors.data(), sizeof(int) * chunk.m_descriptors.size());
            }
            const ssize_t sent = sendmsg(p_side.m_fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0) {
                return errno == EAGAIN || errno == EINTR;
            }
            for (int& fd : chunk.m_descriptors) {
                closeDescriptor(fd);
            }
            chunk.m_descriptors.clear();
            chunk.m_sent += size_t(sent);
            if (chunk.m_sent < chunk.m_bytes.size()) {
                return true;
            }
            p_side.m_out.pop_front();
        }
        return true;
    }

    // The added messages of p_connection's client go on.
    void passAddedMessages(Connection& p_connection)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::vector<uint8_t>>& added = m_added[p_connection.m_number];
        for (std::vector<uint8_t>& message : added) {
            Chunk chunk;
            chunk.m_bytes.swap(message);
            p_connection.m_server.m_out.push_back(std::move(chunk));
        }
        added.clear();
    }

    // The client's whole messages go on, or the rule cuts; the added
    // messages at the boundary after each (the rule may add one after the
    // message it sees), or at once while no message is under way. False
    // after a cut.
    bool passClientMessages(Connection& p_connection)
    {
        size_t length = 0;
        while (!p_connection.m_pending.empty() &&
               (length = m_framing(p_connection.m_state, p_connection.m_pending.data(),
                                   p_connection.m_pending.size())) != 0 &&
               length <= p_connection.m_pending.size()) {
            if (m_rule(p_connection.m_number, p_connection.m_messages++, p_connection.m_pending.data(), length)) {
                closeEverything();
                m_cut = true;
                return false;
            }
            Chunk chunk;
            chunk.m_bytes.assign(p_connection.m_pending.begin(), p_connection.m_pending.begin() + long(length));
            chunk.m_descriptors.swap(p_connection.m_pendingDescriptors);
            p_connection.m_server.m_out.push_back(std::move(chunk));
            p_connection.m_pending.erase(p_connection.m_pending.begin(), p_connection.m_pending.begin() + long(length));
            passAddedMessages(p_connection);
        }
        if (p_connection.m_pending.empty()) {
            passAddedMessages(p_connection);
        }
        return true;
    }

    void serve()
    {
        while (!m_stop) {
            std::vector<pollfd> entries = {{m_wakeUp, POLLIN, 0}, {m_listener, POLLIN, 0}};
            for (const std::unique_ptr<Connection>& connection : m_connections) {
                const Side& client = connection->m_client;
                const Side& server = connection->m_server;
                entries.push_back({client.m_fd, short(POLLIN | (client.m_out.empty() ? 0 : POLLOUT)), 0});
                entries.push_back({connection->m_serverGone ? -1 : server.m_fd,
                                   short(POLLIN | (server.m_out.empty() ? 0 : POLLOUT)), 0});
            }
            if (poll(entries.data(), entries.size(), 100) < 0 && errno != EINTR) {
                return;
            }
            if ((entries[0].revents & POLLIN) != 0) {
                uint64_t count = 0;
                (void)!read(m_wakeUp, &count, sizeof(count));
            }
            const size_t known = m_connections.size();
            for (size_t i = 0; i < known && !m_cut; ++i) {
                Connection& connection = *m_connections[i];
                const short clientEvents = entries[2 + 2 * i].revents;
                const short serverEvents = entries[3 + 2 * i].revents;
                bool open = connection.m_client.m_fd >= 0;
                if (open && (clientEvents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    open = receive(connection.m_client.m_fd, connection.m_pending, connection.m_pendingDescriptors);
                }
                if (open && !connection.m_serverGone && !passClientMessages(connection)) {
                    break;
                }
                if (open && !connection.m_serverGone && (serverEvents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    Chunk chunk;
                    connection.m_serverGone =
                        !receive(connection.m_server.m_fd, chunk.m_bytes, chunk.m_descriptors);
                    if (!chunk.m_bytes.empty() || !chunk.m_descriptors.empty()) {
                        connection.m_client.m_out.push_back(std::move(chunk));
                    }
                }
                if (open && !connection.m_serverGone) {
                    open = send(connection.m_server);
                }
                open = open && send(connection.m_client);
                if (!open || (connection.m_serverGone && connection.m_client.m_out.empty())) {
                    closeConnection(connection);
                }
            }
            if (m_cut) {
                continue;
            }
            m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                               [](const std::unique_ptr<Connection>& p_connection) {
                                                   return p_connection->m_client.m_fd < 0;
                                               }),
                                m_connections.end());
            if ((entries[1].revents & POLLIN) != 0) {
                accept();
            }
        }
    }

    const std::string m_server;
    const Framing m_framing;
    const CutRule m_rule;
    int m_listener = -1;
    int m_wakeUp = -1;
    std::vector<std::unique_ptr<Connection>> m_connections;  // of the proxy's thread
    std::atomic<size_t> m_connectionCount{0};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<size_t, std::vector<std::vector<uint8_t>>> m_added;  // by connection, under m_mutex
    std::thread m_thread;
};

}  // namespace vek_test

#endif
