// Two processes over loopback UDP: 1,000 messages on 4 streams, one in flight
// per stream, go to an echo peer (a program of its own) and come back byte
// for byte; some carry an object sent with sendMessageObject. Bodies run to
// 100 KiB, payloads to 4 MiB, at most 64 MiB each way. A lost datagram
// stalls its stream, which fails the test at its 20 s bound.
//
// Then the same through a relay (in this process) that repeats every
// datagram, puts a bad datagram before every fifth one to the peer and
// damages every eleventh one coming back: only the damaged messages are
// lost, every other one comes back once.
//
// Last, a peer that restarts: through a relay that drops one datagram of
// its last echo, a second peer process numbers its echoes from 0 again, and
// they come back as sent; where this side raised its receive size in
// between, the second run's datagram cut to the old size is refused; a copy
// of the first run's echo that comes after the second run's is dropped.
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
#include <functional>
#include <map>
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
#include "vek_core/transport/vek_test_raw_udp.h"
#include "vek_core/transport/vek_test_transport.h"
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

    // Starts the peer towards p_port, to echo p_messages; its own port, 0
    // when it gave none within 10 s.
    uint16_t startPeer(uint16_t p_port, uint32_t p_messages = kMessages)
    {
        if (m_peerOutput >= 0) {
            close(m_peerOutput);
            m_peerOutput = -1;
        }
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return 0;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        const std::string program = vek_test::getBuiltFile(VEK_TEST_TRANSPORT_ECHO_PEER);
        const std::string port = std::to_string(p_port);
        const std::string messages = std::to_string(p_messages);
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

// Between the test's transport and the echo peer: a plain socket facing
// each. Towards the peer every datagram goes twice, and every fifth one
// after a bad datagram made from it (a runt, a header failing its checksum
// with the data behind it, a sealed header announcing 500 bytes more than
// sent, 100 bytes of noise, a header without its data). Back from the peer
// every datagram goes twice, and every eleventh one has a header byte
// flipped in both copies: its message is lost.
class DamagingRelay {
public:
    // p_damaged(stream, peer's message number): called for each damaged datagram.
    void pump(uint16_t p_testPort, uint16_t p_peerPort, const std::function<void(uint32_t, uint32_t)>& p_damaged)
    {
        vek_test::Packet datagram;
        uint16_t from = 0;
        while (m_towardsTest.receive(datagram, from)) {
            if (from != p_testPort) {
                continue;
            }
            ++m_toPeer;
            if (m_toPeer % 5 == 0 && datagram.size() > VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
                forward(m_towardsPeer, p_peerPort, badDatagram(datagram, (m_toPeer / 5) % 5));
            }
            forward(m_towardsPeer, p_peerPort, datagram);
            forward(m_towardsPeer, p_peerPort, datagram);
        }
        while (m_towardsPeer.receive(datagram, from)) {
            if (from != p_peerPort) {
                continue;
            }
            ++m_toTest;
            if (m_toTest % 11 == 0 && datagram.size() >= VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
                p_damaged(static_cast<uint32_t>(vek_test::headerField(datagram, 17, 4)),
                          static_cast<uint32_t>(vek_test::headerField(datagram, 33, 4)));
                datagram[4 + m_toTest % 46] ^= 0x10;
                ++m_damaged;
            }
            forward(m_towardsTest, p_testPort, datagram);
            forward(m_towardsTest, p_testPort, datagram);
        }
    }

    static vek_test::Packet badDatagram(const vek_test::Packet& p_datagram, uint64_t p_kind)
    {
        const vek_test::Packet header(p_datagram.begin(), p_datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        vek_test::Packet bad;
        switch (p_kind) {
            case 0:
                return vek_test::Packet(p_datagram.begin(), p_datagram.begin() + 10);
            case 1:
                bad = p_datagram;
                bad[12] ^= 0x04;
                return bad;
            case 2:
                bad = header;
                vek_test::setHeaderField(bad, 46, 4, p_datagram.size() - VEK_MESSAGE_DATAGRAM_HEADER_SIZE + 500);
                vek_test::resealHeader(bad);
                bad.insert(bad.end(), p_datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE, p_datagram.end());
                return bad;
            case 3:
                return vek_test::patternBytes(100, static_cast<uint32_t>(p_datagram.size()));
            default:
                return header;
        }
    }

    void forward(const vek_test::RawUdpSocket& p_socket, uint16_t p_port, const vek_test::Packet& p_datagram)
    {
        if (!p_socket.sendTo(p_port, p_datagram)) {
            ++m_refused;
        }
    }

    vek_test::RawUdpSocket m_towardsTest;
    vek_test::RawUdpSocket m_towardsPeer;
    uint64_t m_toPeer = 0;
    uint64_t m_toTest = 0;
    uint64_t m_damaged = 0;
    uint64_t m_refused = 0;
};

TEST_F(TransportPeerExchangeTest, ThroughARelayThatDamagesAndRepeatsOnlyTheDamagedMessagesAreLost)
{
    constexpr uint32_t kRelayedMessages = 300;
    // Bodies mostly of 50-byte steps (datagrams a multiple of 50 bytes),
    // every seventh up to three chunks, every fifth with a payload.
    std::mt19937 random(7);
    std::vector<std::string> bodies(kRelayedMessages);
    std::vector<std::string> payloads(kRelayedMessages);
    for (uint32_t index = 0; index < kRelayedMessages; ++index) {
        const size_t body = index % 7 == 3 ? random() % 8611 : 50 * (random() % 60);
        bodies[index] = randomBytes(random, body == 0 ? 50 : body);
        if (index % 5 == 1) {
            payloads[index] = randomBytes(random, 50 * (1 + random() % 40));
        }
    }

    DamagingRelay relay;
    ASSERT_TRUE(relay.m_towardsTest.ok());
    ASSERT_TRUE(relay.m_towardsPeer.ok());
    Owned<UdpSocket> socketHolder(new UdpSocket());
    UdpSocket* socket = socketHolder.get();
    Owned<ClientTransport> transport(new ClientTransport());
    ASSERT_EQ(socket->bind(String("127.0.0.1"), 0), 1);
    socket->setReceiveBufferSize(8u << 20);
    ASSERT_EQ(transport->attachSocket(socket, nullptr, String("127.0.0.1"), 0), 1);
    ASSERT_EQ(socket->connect(String("127.0.0.1"), relay.m_towardsTest.m_port), 1);
    const uint16_t peerPort = startPeer(relay.m_towardsPeer.m_port, kRelayedMessages);
    ASSERT_NE(peerPort, 0);

    // One message in flight per stream: the next goes once its echo came
    // back or the relay damaged its echo.
    int64_t inFlight[4] = {-1, -1, -1, -1};
    uint32_t nextIndex = 0;
    uint32_t done = 0;
    uint32_t lost = 0;
    uint32_t unexpected = 0;
    uint32_t mismatches = 0;
    // The test's message index of each damaged echo, by stream and peer's
    // number: an echo number first seen is the in-flight message's of its
    // stream (the peer echoes a message only once it came, and the next one
    // of the stream goes only after it).
    std::vector<std::map<uint32_t, int64_t>> echoes(4);
    const auto streamSlot = [](uint32_t p_stream) {
        for (uint32_t slot = 0; slot < 4; ++slot) {
            if (kStreams[slot] == p_stream) {
                return slot;
            }
        }
        return 4u;
    };
    const auto damaged = [&](uint32_t p_stream, uint32_t p_echoNumber) {
        const uint32_t slot = streamSlot(p_stream);
        if (slot == 4) {
            ADD_FAILURE() << "an echo on stream " << p_stream;
            return;
        }
        auto found = echoes[slot].find(p_echoNumber);
        if (found == echoes[slot].end()) {
            found = echoes[slot].emplace(p_echoNumber, inFlight[slot]).first;
        }
        if (found->second >= 0 && found->second == inFlight[slot]) {
            inFlight[slot] = -1;
            ++lost;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(kBoundSeconds);
    while (done + lost < kRelayedMessages && std::chrono::steady_clock::now() < deadline) {
        bool idle = true;
        for (uint32_t slot = 0; slot < 4 && nextIndex < kRelayedMessages; ++slot) {
            if (inFlight[slot] >= 0) {
                continue;
            }
            const uint32_t index = nextIndex++;
            ASSERT_EQ(transport->sendMessage(kStreams[slot], static_cast<uint32_t>(bodies[index].size()),
                                             bodies[index].data(), payloads[index].size(), payloads[index].data(), 0),
                      1);
            inFlight[slot] = index;
            idle = false;
        }
        if (transport->hasQueuedMessages()) {
            idle = false;
            transport->iterateSender();
        }
        const uint64_t relayed = relay.m_toPeer + relay.m_toTest;
        relay.pump(socket->getLocalPort(), peerPort, damaged);
        if (relay.m_toPeer + relay.m_toTest != relayed) {
            idle = false;
        }
        for (;;) {
            DataMessage* received = nullptr;
            if (!transport->receiveMessage(received) || received == nullptr) {
                break;
            }
            idle = false;
            const uint32_t slot = streamSlot(received->getMessageStreamID());
            if (slot == 4 || inFlight[slot] < 0) {
                ++unexpected;
                received->release();
                continue;
            }
            const uint32_t index = static_cast<uint32_t>(inFlight[slot]);
            const std::string body(reinterpret_cast<const char*>(received->getBody()), received->getBodySize());
            const std::string payload(reinterpret_cast<const char*>(received->getPayload()),
                                      static_cast<size_t>(received->getPayloadSize()));
            if (body != bodies[index] || payload != payloads[index]) {
                ++mismatches;
            }
            received->release();
            inFlight[slot] = -1;
            ++done;
        }
        if (idle) {
            usleep(50);
        }
    }
    // The peer's last datagrams may still be on their way through the relay.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < settle) {
        relay.pump(socket->getLocalPort(), peerPort, damaged);
        DataMessage* received = nullptr;
        while (transport->receiveMessage(received) && received != nullptr) {
            ++unexpected;
            received->release();
        }
        usleep(1000);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TransportReceiveCounters& counters = transport->getTransportCoreReserved()->m_counters;
    std::printf("relay: %u messages back and %u lost of %u in %.2f s; %llu datagrams to the peer, %llu back "
                "(%llu damaged, %llu refused by the kernel); here %llu bad header checksums, %llu mis-sized "
                "datagrams, %llu repeated chunks, %llu repeated messages\n",
                done, lost, kRelayedMessages, seconds, static_cast<unsigned long long>(relay.m_toPeer),
                static_cast<unsigned long long>(relay.m_toTest), static_cast<unsigned long long>(relay.m_damaged),
                static_cast<unsigned long long>(relay.m_refused),
                static_cast<unsigned long long>(counters.m_badHeaderChecksums),
                static_cast<unsigned long long>(counters.m_misSizedDatagrams),
                static_cast<unsigned long long>(counters.m_repeatedChunks),
                static_cast<unsigned long long>(counters.m_repeatedMessages));
    EXPECT_EQ(done + lost, kRelayedMessages) << "a stream stalled: an undamaged message was lost";
    EXPECT_EQ(unexpected, 0u) << "a message came back twice, or one whose echo was damaged";
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(lost, 0u);
    EXPECT_LE(lost, relay.m_damaged);
    EXPECT_EQ(relay.m_refused, 0u);
    // Both copies of each damaged datagram.
    EXPECT_EQ(counters.m_badHeaderChecksums, 2 * relay.m_damaged);
    EXPECT_GT(counters.m_repeatedMessages, 0u);
    EXPECT_EQ(waitForPeer(5), 0) << "the peer did not echo each message once";
}

// Passes every datagram both ways, but drops the peer's datagrams that
// m_drops chooses; keeps a copy of those that m_holds chooses, sent again
// by sendHeld.
class DroppingRelay {
public:
    void sendHeld(uint16_t p_testPort)
    {
        for (const vek_test::Packet& datagram : m_held) {
            m_towardsTest.sendTo(p_testPort, datagram);
        }
    }

    void pump(uint16_t p_testPort, uint16_t p_peerPort)
    {
        vek_test::Packet datagram;
        uint16_t from = 0;
        while (m_towardsTest.receive(datagram, from)) {
            if (from == p_testPort) {
                m_towardsPeer.sendTo(p_peerPort, datagram);
            }
        }
        while (m_towardsPeer.receive(datagram, from)) {
            if (from != p_peerPort || datagram.size() < VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
                continue;
            }
            ++m_fromPeer;
            if (m_drops && m_drops(vek_test::datagramInfo(datagram))) {
                ++m_dropped;
                continue;
            }
            if (m_holds && m_holds(vek_test::datagramInfo(datagram))) {
                m_held.push_back(datagram);
            }
            m_towardsTest.sendTo(p_testPort, datagram);
        }
    }

    vek_test::RawUdpSocket m_towardsTest;
    vek_test::RawUdpSocket m_towardsPeer;
    std::function<bool(const vek_test::DatagramInfo&)> m_drops;
    std::function<bool(const vek_test::DatagramInfo&)> m_holds;
    std::vector<vek_test::Packet> m_held;
    uint64_t m_fromPeer = 0;
    uint64_t m_dropped = 0;
};

// This side of a relay: a transport on a UDP socket of 127.0.0.1 that sends
// to the relay's port.
struct RelayedEnd {
    // False also when the relay's sockets did not open.
    bool connect(const DroppingRelay& p_relay)
    {
        return p_relay.m_towardsTest.ok() && p_relay.m_towardsPeer.ok() && m_socket->bind(String("127.0.0.1"), 0) &&
               m_transport->attachSocket(m_socket.get(), nullptr, String("127.0.0.1"), 0) &&
               m_socket->connect(String("127.0.0.1"), p_relay.m_towardsTest.m_port);
    }

    // Released after the transport that holds it.
    Owned<UdpSocket> m_socket{new UdpSocket()};
    Owned<ClientTransport> m_transport{new ClientTransport()};
};

// Two runs of the echo peer, one after the other, each echoing a one-chunk
// message and then one of five datagrams (body b0, b1, b2 and payload p0,
// p1, in the order b0 p0 b1 p1 b2), as its messages 0 and 1. The relay's
// one socket is the address both runs come from, as a peer restarted on
// its port. The first run's message 1 loses one datagram on the way back;
// the second run's messages, of the same sizes and other bytes, come back
// as sent, and nothing else comes.
TEST_F(TransportPeerExchangeTest, ARestartedPeersEchoesUnderItsUnfinishedNumberComeBackAsSent)
{
    constexpr uint32_t kChunk = 2870;
    const struct {
        const char* m_name;
        uint8_t m_section;
        uint32_t m_datagram;
    } rows[] = {{"b0", VEK_MESSAGE_SECTION_BODY, 0}, {"p1", VEK_MESSAGE_SECTION_PAYLOAD, 1},
                {"b2, the last", VEK_MESSAGE_SECTION_BODY, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        DroppingRelay relay;
        RelayedEnd end;
        ASSERT_TRUE(end.connect(relay));
        UdpSocket* socket = end.m_socket.get();
        ClientTransport* transport = end.m_transport.get();
        std::mt19937 random(31);
        for (uint32_t run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            const std::string bodies[2] = {randomBytes(random, 300), randomBytes(random, 2 * kChunk + 1234)};
            const std::string payloads[2] = {std::string(), randomBytes(random, kChunk + 500)};
            relay.m_drops = [&](const vek_test::DatagramInfo& p_info) {
                return run == 0 && p_info.m_messageID == 1 && p_info.m_section == row.m_section &&
                       p_info.m_datagramID == row.m_datagram;
            };
            relay.m_fromPeer = 0;
            const uint16_t peerPort = startPeer(relay.m_towardsPeer.m_port, 2);
            ASSERT_NE(peerPort, 0);
            for (uint32_t index = 0; index < 2; ++index) {
                ASSERT_EQ(transport->sendMessage(5, static_cast<uint32_t>(bodies[index].size()), bodies[index].data(),
                                                 payloads[index].size(), payloads[index].data(), 0),
                          1);
            }
            // Both echoes are six datagrams from the peer.
            std::vector<std::pair<std::string, std::string>> received;
            const auto receive = [&]() {
                DataMessage* message = nullptr;
                while (transport->receiveMessage(message) && message != nullptr) {
                    received.emplace_back(
                        std::string(reinterpret_cast<const char*>(message->getBody()), message->getBodySize()),
                        std::string(reinterpret_cast<const char*>(message->getPayload()),
                                    static_cast<size_t>(message->getPayloadSize())));
                    message->release();
                }
            };
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (relay.m_fromPeer < 6 && std::chrono::steady_clock::now() < deadline) {
                if (transport->hasQueuedMessages()) {
                    transport->iterateSender();
                }
                relay.pump(socket->getLocalPort(), peerPort);
                receive();
                usleep(100);
            }
            EXPECT_EQ(waitForPeer(5), 0);
            receive();
            EXPECT_EQ(relay.m_fromPeer, 6u);
            ASSERT_EQ(received.size(), run == 0 ? 1u : 2u);
            for (size_t index = 0; index < received.size(); ++index) {
                EXPECT_TRUE(received[index].first == bodies[index] && received[index].second == payloads[index])
                    << "echo " << index << " came back changed";
            }
        }
        EXPECT_EQ(relay.m_dropped, 1u);
        EXPECT_EQ(transport->getTransportCoreReserved()->m_counters.m_restartedMessages, 1u);
    }
}

// The echo peer's first run echoes a body of three chunks (8,603 bytes) as
// its message 0, of which only b2 comes through. This side then raises its
// receive datagram size to 8,000; the peer's second run, from the relay's
// same port, echoes a body of that size with other bytes under number 0
// again, and again only its b2 comes through. That datagram, of another
// run and cut to 2,920 bytes, is refused: nothing is handed out and
// nothing is written outside the held message.
TEST_F(TransportPeerExchangeTest, AfterALargerReceiveSizeARestartedPeersChunkIsRefused)
{
    constexpr size_t kBody = 3 * 2870 - 7;
    DroppingRelay relay;
    relay.m_drops = [](const vek_test::DatagramInfo& p_info) {
        return p_info.m_messageID == 0 && p_info.m_datagramID != 2;
    };
    RelayedEnd end;
    ASSERT_TRUE(end.connect(relay));
    UdpSocket* socket = end.m_socket.get();
    ClientTransport* transport = end.m_transport.get();
    std::mt19937 random(43);
    uint32_t received = 0;
    for (uint32_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            TransportFeatures features = transport->getFeatures();
            features.m_recvDatagramSize = 8000;
            ASSERT_EQ(transport->setFeatures(features), 1);
        }
        relay.m_fromPeer = 0;
        const uint16_t peerPort = startPeer(relay.m_towardsPeer.m_port, 1);
        ASSERT_NE(peerPort, 0);
        const std::string body = randomBytes(random, kBody);
        ASSERT_EQ(transport->sendMessage(5, static_cast<uint32_t>(body.size()), body.data(), 0, nullptr, 0), 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (relay.m_fromPeer < 3 && std::chrono::steady_clock::now() < deadline) {
            if (transport->hasQueuedMessages()) {
                transport->iterateSender();
            }
            relay.pump(socket->getLocalPort(), peerPort);
            DataMessage* message = nullptr;
            while (transport->receiveMessage(message) && message != nullptr) {
                ++received;
                message->release();
            }
            usleep(100);
        }
        EXPECT_EQ(waitForPeer(5), 0);
        EXPECT_EQ(relay.m_fromPeer, 3u);
    }
    // The last datagram may still be on its way.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < settle) {
        DataMessage* message = nullptr;
        while (transport->receiveMessage(message) && message != nullptr) {
            ++received;
            message->release();
        }
        usleep(1000);
    }
    const TransportReceiveCounters& counters = transport->getTransportCoreReserved()->m_counters;
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(relay.m_dropped, 4u);
    EXPECT_EQ(counters.m_refusedHeaders, 1u);
    EXPECT_EQ(counters.m_restartedMessages, 0u);
}

// Two runs of the echo peer from the relay's one port, each echoing one
// message as its message 0: a body of one datagram, or of three. The relay
// keeps a copy of the first run's echo and sends it once after that echo
// came back, and again after the second run's echo came back: both copies
// are dropped as repeats, and each echo comes back once.
TEST_F(TransportPeerExchangeTest, ALateCopyOfAnEarlierRunsEchoIsDroppedAfterTheRestartedPeers)
{
    const struct {
        const char* m_name;
        size_t m_body;
        uint64_t m_datagrams;
    } rows[] = {{"one datagram", 300, 1}, {"three datagrams", 3 * 2870 - 7, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        DroppingRelay relay;
        RelayedEnd end;
        ASSERT_TRUE(end.connect(relay));
        ClientTransport* const transport = end.m_transport.get();
        const uint16_t testPort = end.m_socket->getLocalPort();
        const TransportReceiveCounters& counters = transport->getTransportCoreReserved()->m_counters;
        std::mt19937 random(47);
        std::vector<std::string> sent;
        std::vector<std::string> received;
        uint16_t peerPort = 0;
        // Pumps until p_done holds or 10 s passed (false).
        const auto pumpUntil = [&](const std::function<bool()>& p_done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!p_done()) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    return false;
                }
                if (transport->hasQueuedMessages()) {
                    transport->iterateSender();
                }
                relay.pump(testPort, peerPort);
                DataMessage* message = nullptr;
                while (transport->receiveMessage(message) && message != nullptr) {
                    received.emplace_back(reinterpret_cast<const char*>(message->getBody()), message->getBodySize());
                    message->release();
                }
                usleep(100);
            }
            return true;
        };
        for (uint32_t run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            relay.m_holds = [run](const vek_test::DatagramInfo&) { return run == 0; };
            peerPort = startPeer(relay.m_towardsPeer.m_port, 1);
            ASSERT_NE(peerPort, 0);
            sent.push_back(randomBytes(random, row.m_body));
            ASSERT_EQ(transport->sendMessage(5, static_cast<uint32_t>(row.m_body), sent.back().data(), 0, nullptr, 0),
                      1);
            ASSERT_TRUE(pumpUntil([&]() { return received.size() > run; })) << "the echo did not come back";
            EXPECT_EQ(waitForPeer(5), 0);
            ASSERT_EQ(relay.m_held.size(), row.m_datagrams);
            // The copy, or a message it gave, is what comes next.
            const uint64_t repeats = (run + 1) * row.m_datagrams;
            relay.sendHeld(testPort);
            const auto copyCame = [&]() { return counters.m_repeatedMessages >= repeats || received.size() > run + 1; };
            EXPECT_TRUE(pumpUntil(copyCame)) << "the copy did not arrive";
            EXPECT_EQ(counters.m_repeatedMessages, repeats);
        }
        ASSERT_EQ(received.size(), sent.size()) << "a copy gave its echo again";
        EXPECT_TRUE(received == sent) << "an echo came back changed";
        EXPECT_EQ(relay.m_dropped, 0u);
    }
}

}  // namespace test_transport_peer_exchange
