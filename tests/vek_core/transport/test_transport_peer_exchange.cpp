// Two processes over loopback UDP: 1,000 messages on 4 streams, one in flight
// per stream, go to an echo peer (a program of its own) and come back byte
// for byte; some carry an object sent with sendMessageObject. Bodies run to
// 100 KiB, payloads to 4 MiB, at most 64 MiB each way. A lost datagram
// stalls its stream, which fails the test at its 20 s bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_data_message.h"
#include "vek_common/transport/vek_i_agent_description.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/transport/vek_client_transport.h"
#include "vek_core/transport/vek_udp_socket.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_built_files.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

extern char** environ;

namespace test_transport_peer_exchange {

using namespace vek;
using vek_test::Owned;

constexpr uint32_t kMessages = 1000;
constexpr uint32_t kStreams[4] = {1, 77, 4096, 0xFFFFFFF0u};
constexpr uint64_t kMaxBytesEachWay = 64ull << 20;
constexpr uint32_t kBoundSeconds = 20;
constexpr uint32_t kPeerSeconds = 30;
constexpr uint32_t kReceiveBufferBytes = 64u << 20;

struct PlannedMessage {
    uint32_t m_stream;
    // An AgentDescription (pid = the message's index) as the body.
    bool m_object;
    std::string m_body;
    std::string m_payload;
    GUID_t m_token;
};

std::string randomBytes(std::mt19937& p_random, size_t p_size)
{
    std::string bytes(p_size, '\0');
    for (size_t at = 0; at < p_size; at += 4) {
        const uint32_t word = static_cast<uint32_t>(p_random());
        std::memcpy(&bytes[at], &word, std::min<size_t>(4, p_size - at));
    }
    return bytes;
}

// Mostly small messages; every tenth body up to 100 KiB, every fiftieth
// payload up to 4 MiB, and the edges: an empty body, bodies of one chunk and
// one chunk and a byte, the largest body and payload.
std::vector<PlannedMessage> planMessages()
{
    std::mt19937 random(20261229);
    std::vector<PlannedMessage> plan(kMessages);
    for (uint32_t index = 0; index < kMessages; ++index) {
        PlannedMessage& message = plan[index];
        message.m_stream = kStreams[index % 4];
        message.m_object = index % 7 == 3;
        size_t body = index % 10 == 0 ? random() % (100 * 1024 + 1) : random() % 4097;
        size_t payload = index % 50 == 25 ? random() % (4 * 1024 * 1024 + 1) : random() % 2049;
        switch (index) {
        case 0: body = 0; payload = 1; break;
        case 1: body = 2870; break;
        case 2: body = 2871; break;
        case 4: body = 100 * 1024; break;
        case 25: payload = 4 * 1024 * 1024; break;
        default: break;
        }
        if (!message.m_object) {
            message.m_body = randomBytes(random, body);
        }
        message.m_payload = randomBytes(random, payload);
        if (!message.m_object && message.m_body.empty() && message.m_payload.empty()) {
            message.m_payload = "x";
        }
        vek_generateGUID(message.m_token);
    }
    return plan;
}

// The object read from an echoed body, or null.
IAgentDescription* readAgent(const DataMessage* p_message)
{
    VbfDeserializer* deserializer = new VbfDeserializer();
    if (!deserializer->begin(p_message->getBody(), p_message->getBodySize())) {
        deserializer->release();
        return nullptr;
    }
    bool_t exists = 0;
    IObject* object = nullptr;
    const bool_t read = deserializer->readSingleObject<IObject>(String("message"), exists, &object, String());
    deserializer->end();
    deserializer->release();
    IAgentDescription* agent = dynamic_cast<IAgentDescription*>(object);
    if (!read || !exists || agent == nullptr) {
        if (object != nullptr) {
            object->release();
        }
        return nullptr;
    }
    return agent;
}

class TransportPeerExchangeTest : public testing::Test {
protected:
    TransportPeerExchangeTest() : m_setup(true), m_peer(-1), m_peerOutput(-1)
    {
        m_directory = m_folder.path();
    }
    ~TransportPeerExchangeTest() override
    {
        stopPeer();
        if (m_peerOutput >= 0) {
            close(m_peerOutput);
        }
    }

    // Starts the peer towards p_port; its own port, 0 when it gave none
    // within 10 s.
    uint16_t startPeer(uint16_t p_port)
    {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return 0;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        const std::string program = vek_test::getBuiltFile(VEK_TEST_TRANSPORT_ECHO_PEER);
        const std::string port = std::to_string(p_port);
        const std::string messages = std::to_string(kMessages);
        const std::string seconds = std::to_string(kPeerSeconds);
        char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(port.c_str()),
                             const_cast<char*>(messages.c_str()), const_cast<char*>(seconds.c_str()),
                             const_cast<char*>(m_directory.c_str()), nullptr};
        const int spawned = posix_spawn(&m_peer, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        m_peerOutput = pipeEnds[0];
        if (spawned != 0) {
            m_peer = -1;
            ADD_FAILURE() << "cannot start " << program;
            return 0;
        }
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd entry = {m_peerOutput, POLLIN, 0};
            if (poll(&entry, 1, 100) != 1) {
                continue;
            }
            char buffer[64];
            const ssize_t count = read(m_peerOutput, buffer, sizeof(buffer));
            if (count <= 0) {
                break;
            }
            line.append(buffer, static_cast<size_t>(count));
        }
        unsigned value = 0;
        if (std::sscanf(line.c_str(), "port %u", &value) != 1 || value == 0 || value > 65535) {
            ADD_FAILURE() << "the peer gave no port: \"" << line << "\"";
            return 0;
        }
        return static_cast<uint16_t>(value);
    }

    // The peer's exit status, waiting up to p_seconds; -1 when it had to be
    // stopped.
    int waitForPeer(int p_seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(p_seconds);
        while (m_peer > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(m_peer, &status, WNOHANG) == m_peer) {
                m_peer = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        stopPeer();
        return -1;
    }

    void stopPeer()
    {
        if (m_peer > 0) {
            kill(m_peer, SIGKILL);
            waitpid(m_peer, nullptr, 0);
            m_peer = -1;
        }
    }

    vek_test::CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_echo_peer"};
    std::string m_directory;
    pid_t m_peer;
    int m_peerOutput;
};

TEST_F(TransportPeerExchangeTest, ThousandMessagesOnFourStreamsComeBackByteForByte)
{
    const std::vector<PlannedMessage> plan = planMessages();
    uint64_t planned = 0;
    for (const PlannedMessage& message : plan) {
        planned += message.m_body.size() + message.m_payload.size();
    }
    ASSERT_LE(planned, kMaxBytesEachWay);

    // Released after the transport that holds it.
    Owned<UdpSocket> socketHolder(new UdpSocket());
    UdpSocket* socket = socketHolder.get();
    Owned<ClientTransport> transport(new ClientTransport());
    ASSERT_EQ(socket->bind(String("127.0.0.1"), 0), 1);
    const uint32_t receiveBuffer = socket->setReceiveBufferSize(kReceiveBufferBytes);
    socket->setSendBufferSize(kReceiveBufferBytes);
    ASSERT_EQ(transport->attachSocket(socket, nullptr, String("127.0.0.1"), 0), 1);
    const uint16_t peerPort = startPeer(socket->getLocalPort());
    ASSERT_NE(peerPort, 0);
    ASSERT_EQ(socket->connect(String("127.0.0.1"), peerPort), 1);

    // Loopback drops what a full receive buffer cannot take: a new message
    // starts only while all in flight fit in a third of it (one always may).
    const uint64_t budget = receiveBuffer / 3;
    std::vector<std::vector<uint32_t>> queues(4);
    for (uint32_t index = 0; index < kMessages; ++index) {
        queues[index % 4].push_back(index);
    }
    size_t next[4] = {0, 0, 0, 0};
    int64_t inFlight[4] = {-1, -1, -1, -1};
    uint64_t inFlightBytes = 0;
    uint32_t done = 0;
    uint32_t mismatches = 0;
    uint64_t receiveFailures = 0;
    uint64_t sendFailures = 0;

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(kBoundSeconds);
    while (done < kMessages && std::chrono::steady_clock::now() < deadline) {
        bool idle = true;
        for (uint32_t stream = 0; stream < 4; ++stream) {
            if (inFlight[stream] >= 0 || next[stream] == queues[stream].size()) {
                continue;
            }
            const PlannedMessage& message = plan[queues[stream][next[stream]]];
            const uint64_t size = message.m_body.size() + message.m_payload.size();
            if (inFlightBytes > 0 && inFlightBytes + size > budget) {
                continue;
            }
            const uint32_t index = queues[stream][next[stream]];
            bool_t queued = 0;
            if (message.m_object) {
                Owned<IAgentDescription> agent(vek_createObject<IAgentDescription>());
                agent->setPid(index);
                agent->setSid(stream);
                agent->setTokenGUID(message.m_token);
                queued = transport->sendMessageObject(message.m_stream, agent.get(), message.m_payload.size(),
                                                      message.m_payload.data(), 0);
            } else {
                queued = transport->sendMessage(message.m_stream, static_cast<uint32_t>(message.m_body.size()),
                                                message.m_body.data(), message.m_payload.size(),
                                                message.m_payload.data(), 0);
            }
            ASSERT_EQ(queued, 1) << "message " << index;
            inFlight[stream] = index;
            inFlightBytes += size;
            ++next[stream];
        }
        if (transport->hasQueuedMessages()) {
            idle = false;
            if (!transport->iterateSender()) {
                ++sendFailures;
            }
        }
        for (;;) {
            DataMessage* received = nullptr;
            if (!transport->receiveMessage(received)) {
                ++receiveFailures;
                break;
            }
            if (received == nullptr) {
                break;
            }
            idle = false;
            uint32_t stream = 4;
            for (uint32_t candidate = 0; candidate < 4; ++candidate) {
                if (kStreams[candidate] == received->getMessageStreamID()) {
                    stream = candidate;
                }
            }
            if (stream == 4 || inFlight[stream] < 0) {
                ADD_FAILURE() << "a message on stream " << received->getMessageStreamID() << " was not expected";
                ++mismatches;
                received->release();
                continue;
            }
            const uint32_t index = static_cast<uint32_t>(inFlight[stream]);
            const PlannedMessage& message = plan[index];
            const std::string payload(reinterpret_cast<const char*>(received->getPayload()),
                                      static_cast<size_t>(received->getPayloadSize()));
            bool same = payload == message.m_payload;
            if (message.m_object) {
                IAgentDescription* agent = readAgent(received);
                same = same && agent != nullptr && agent->getPid() == index && agent->getSid() == stream &&
                       agent->getTokenGUID() == message.m_token;
                if (agent != nullptr) {
                    agent->release();
                }
            } else {
                same = same && std::string(reinterpret_cast<const char*>(received->getBody()),
                                           received->getBodySize()) == message.m_body;
            }
            if (!same) {
                ADD_FAILURE() << "message " << index << " came back changed";
                ++mismatches;
            }
            received->release();
            inFlightBytes -= message.m_body.size() + message.m_payload.size();
            inFlight[stream] = -1;
            ++done;
        }
        if (idle) {
            usleep(50);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TransportReceiveCounters& counters = transport->getTransportCoreReserved()->m_counters;
    std::printf("exchange: %u messages back in %.2f s (receive buffer %u bytes), %llu receive and %llu send "
                "failures, %llu bad header checksums, %llu refused headers, %llu bad data checksums, %llu "
                "datagrams dropped by the socket\n",
                done, seconds, receiveBuffer, static_cast<unsigned long long>(receiveFailures),
                static_cast<unsigned long long>(sendFailures),
                static_cast<unsigned long long>(counters.m_badHeaderChecksums),
                static_cast<unsigned long long>(counters.m_refusedHeaders),
                static_cast<unsigned long long>(counters.m_badDataChecksums),
                static_cast<unsigned long long>(socket->getDroppedDatagrams()));
    for (uint32_t stream = 0; stream < 4; ++stream) {
        EXPECT_EQ(inFlight[stream], -1) << "stream " << kStreams[stream] << " stalled: a datagram was lost";
    }
    EXPECT_EQ(done, kMessages);
    EXPECT_EQ(mismatches, 0u);
    EXPECT_LT(seconds, double(kBoundSeconds));
    EXPECT_EQ(waitForPeer(5), 0);
}

}  // namespace test_transport_peer_exchange
