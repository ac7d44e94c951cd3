// A receiving transport over the UDP socket on loopback, fed datagrams from
// the peer's address: valid ones as a sending transport cuts them, and bad
// ones among them. A bad datagram costs only itself (the socket keeps
// datagram boundaries and the receiver resumes at the next datagram); a
// repeated datagram never delivers its message twice; a peer that restarts
// (on a new socket, or numbering afresh) is still heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_core/transport/vek_test_memory_socket.h"
#include "vek_core/transport/vek_test_raw_udp.h"
#include "vek_core/transport/vek_test_transport.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_udp_socket.h"
#include "vek_test_owned.h"

namespace test_transport_udp_datagrams {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kChunk = 2870;

struct PlannedMessage {
    uint32_t m_stream;
    size_t m_body;
    size_t m_payload;
    uint32_t m_seed;
};

// The datagrams a sending transport makes of messages, each header and
// data joined as the UDP socket sends them.
class DatagramMaker {
public:
    // p_realClock: the monotonic clock; else the tests' fixed timestamp.
    explicit DatagramMaker(bool p_realClock) : m_sender(new Transport())
    {
        if (!p_realClock) {
            m_sender->getTransportCoreReserved()->m_clock = &fixedClock;
        }
        EXPECT_EQ(m_sender->initialize(m_sockets.m_a), 1);
    }
    DatagramMaker(const DatagramMaker&) = delete;
    DatagramMaker& operator=(const DatagramMaker&) = delete;

    std::vector<Packet> make(const PlannedMessage& p_message)
    {
        const Packet body = patternBytes(p_message.m_body, p_message.m_seed);
        const Packet payload = patternBytes(p_message.m_payload, p_message.m_seed + 1000);
        EXPECT_EQ(m_sender->sendMessage(p_message.m_stream, static_cast<uint32_t>(body.size()), body.data(),
                                        payload.size(), payload.data(), 1),
                  1);
        return m_sockets.m_aToB.takeDatagrams();
    }
    std::vector<Packet> make(const std::vector<PlannedMessage>& p_messages)
    {
        std::vector<Packet> datagrams;
        for (const PlannedMessage& message : p_messages) {
            const std::vector<Packet> made = make(message);
            datagrams.insert(datagrams.end(), made.begin(), made.end());
        }
        return datagrams;
    }

private:
    MemorySocketPair m_sockets;
    Owned<Transport> m_sender;
};

// 20 messages on three streams: bodies of one full chunk or of 50 to 350
// bytes (datagrams a multiple of 50 bytes long), some with a payload of two
// chunks; the first one's body takes two datagrams (2,920 and 200 bytes).
std::vector<PlannedMessage> twentyMessages(uint32_t p_seed = 0)
{
    std::vector<PlannedMessage> plan;
    for (uint32_t index = 0; index < 20; ++index) {
        const size_t body = index == 0 ? kChunk + 150 : index % 4 == 0 ? kChunk : 50 * (1 + index % 7);
        const size_t payload = index % 5 == 2 ? kChunk + 450 : 0;
        plan.push_back({1 + index % 3, body, payload, p_seed + index});
    }
    return plan;
}

// Renumbers a datagram (resealed).
void renumber(Packet& p_datagram, uint32_t p_messageID)
{
    setHeaderField(p_datagram, 33, 4, p_messageID);
    resealHeader(p_datagram);
}

uint64_t droppedTotal(const TransportReceiveCounters& p_counters)
{
    return p_counters.m_badHeaderChecksums + p_counters.m_refusedHeaders + p_counters.m_badDataChecksums +
           p_counters.m_repeatedChunks + p_counters.m_oversizedMessages + p_counters.m_evictedMessages +
           p_counters.m_misSizedDatagrams + p_counters.m_repeatedMessages;
}

}  // namespace

// A receiving transport on a UDP socket connected to a plain one, the peer.
class UdpReceiver {
public:
    UdpReceiver() : m_sent(0)
    {
        EXPECT_TRUE(m_peer.ok());
        EXPECT_EQ(m_socket.bind(String("127.0.0.1"), 0), 1);
        EXPECT_EQ(m_socket.connect(String("127.0.0.1"), m_peer.m_port), 1);
        m_socket.setReceiveBufferSize(8u << 20);
        m_receiver.reset(new Transport());
        EXPECT_EQ(m_receiver->initialize(&m_socket), 1);
    }
    UdpReceiver(const UdpReceiver&) = delete;
    UdpReceiver& operator=(const UdpReceiver&) = delete;

    // One datagram from p_from (the peer by default).
    void put(const Packet& p_datagram, const RawUdpSocket* p_from = nullptr)
    {
        EXPECT_TRUE((p_from != nullptr ? *p_from : m_peer).sendTo(m_socket.getLocalPort(), p_datagram));
        ++m_sent;
    }
    void put(const std::vector<Packet>& p_datagrams, const RawUdpSocket* p_from = nullptr)
    {
        for (const Packet& datagram : p_datagrams) {
            put(datagram, p_from);
        }
    }

    // Every message handed out until the socket has taken every datagram
    // sent and nothing more completes.
    std::vector<ReceivedMessage> drain()
    {
        std::vector<ReceivedMessage> messages;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            DataMessage* message = nullptr;
            if (!m_receiver->receiveMessage(message)) {
                ADD_FAILURE() << "receiveMessage failed";
                break;
            }
            if (message != nullptr) {
                messages.push_back(copyMessage(message));
                message->release();
                continue;
            }
            if (m_socket.getReceivedDatagrams() >= m_sent) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << m_socket.getReceivedDatagrams() << " of " << m_sent << " datagrams arrived";
                break;
            }
            m_socket.waitForDatagram(100);
        }
        return messages;
    }

    const TransportReceiveCounters& counters() const { return m_receiver->getTransportCoreReserved()->m_counters; }

    RawUdpSocket m_peer;
    // Released after the transport that holds it.
    UdpSocket m_socket;
    Owned<Transport> m_receiver;
    uint64_t m_sent;
};

// Which planned message each received one is (-1: none of them).
std::vector<int> whichMessages(const std::vector<ReceivedMessage>& p_received,
                               const std::vector<PlannedMessage>& p_plan)
{
    std::vector<int> indices;
    for (const ReceivedMessage& message : p_received) {
        int found = -1;
        for (size_t index = 0; index < p_plan.size() && found < 0; ++index) {
            const PlannedMessage& planned = p_plan[index];
            if (message.m_streamID == planned.m_stream &&
                message.m_body == patternBytes(planned.m_body, planned.m_seed) &&
                message.m_payload == patternBytes(planned.m_payload, planned.m_seed + 1000)) {
                found = static_cast<int>(index);
            }
        }
        indices.push_back(found);
    }
    return indices;
}

// The messages are the planned ones, in order, each once.
void expectMessages(const std::vector<ReceivedMessage>& p_received, const std::vector<PlannedMessage>& p_plan)
{
    std::vector<int> expected;
    for (size_t index = 0; index < p_plan.size(); ++index) {
        expected.push_back(static_cast<int>(index));
    }
    EXPECT_EQ(whichMessages(p_received, p_plan), expected) << p_received.size() << " of " << p_plan.size()
                                                           << " messages arrived";
}

// Each bad datagram comes between the two datagrams of the first message;
// all 20 messages arrive, and the bad datagram is the only one dropped.
TEST(TransportUdpDatagramsTest, ABadDatagramCostsOnlyItself)
{
    CoreSetup setup(true);
    struct Row {
        const char* m_name;
        // The bad datagram, made from the valid ones.
        std::function<Packet(const std::vector<Packet>&)> m_make;
        uint64_t TransportReceiveCounters::*m_counter;
    };
    const auto header = [](const Packet& p_datagram) {
        return Packet(p_datagram.begin(), p_datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
    };
    const std::vector<Row> rows = {
        {"runt of 10 bytes", [](const std::vector<Packet>& v) { return Packet(v[1].begin(), v[1].begin() + 10); },
         &TransportReceiveCounters::m_misSizedDatagrams},
        {"header failing its checksum, 2,870 data bytes behind it",
         [](const std::vector<Packet>& v) {
             Packet bad = v[0];
             bad[12] ^= 0x04;
             return bad;
         },
         &TransportReceiveCounters::m_badHeaderChecksums},
        {"sealed header announcing 1,000 bytes, 500 sent",
         [&](const std::vector<Packet>& v) {
             Packet bad = header(v[2]);
             setHeaderField(bad, 46, 4, 1000);
             resealHeader(bad);
             const Packet data = patternBytes(500, 77);
             bad.insert(bad.end(), data.begin(), data.end());
             return bad;
         },
         &TransportReceiveCounters::m_misSizedDatagrams},
        {"sealed header announcing fewer bytes than sent",
         [&](const std::vector<Packet>& v) {
             Packet bad = v[0];
             setHeaderField(bad, 46, 4, 100);
             resealHeader(bad);
             return bad;
         },
         &TransportReceiveCounters::m_misSizedDatagrams},
        {"a header without its data (50 bytes)", [&](const std::vector<Packet>& v) { return header(v[1]); },
         &TransportReceiveCounters::m_misSizedDatagrams},
        {"two headers (100 bytes)",
         [&](const std::vector<Packet>& v) {
             Packet bad = header(v[1]);
             const Packet second = header(v[2]);
             bad.insert(bad.end(), second.begin(), second.end());
             return bad;
         },
         &TransportReceiveCounters::m_misSizedDatagrams},
        {"2,900 bytes of noise (58 x 50)", [](const std::vector<Packet>&) { return patternBytes(2900, 5); },
         &TransportReceiveCounters::m_badHeaderChecksums},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        UdpReceiver udp;
        const std::vector<PlannedMessage> plan = twentyMessages();
        DatagramMaker maker(false);
        const std::vector<Packet> valid = maker.make(plan);
        ASSERT_EQ(valid[0].size(), 2920u);
        ASSERT_EQ(valid[1].size(), 200u);
        udp.put(valid[0]);
        udp.put(row.m_make(valid));
        udp.put(std::vector<Packet>(valid.begin() + 1, valid.end()));
        expectMessages(udp.drain(), plan);
        EXPECT_EQ(udp.counters().*row.m_counter, 1u);
        EXPECT_EQ(droppedTotal(udp.counters()), 1u);
    }
}

// The same receiver on a byte stream (an in-memory socket that keeps no
// boundaries).
class StreamReceiver {
public:
    StreamReceiver() : m_receiver(new Transport()) { EXPECT_EQ(m_receiver->initialize(m_sockets.m_b), 1); }
    StreamReceiver(const StreamReceiver&) = delete;
    StreamReceiver& operator=(const StreamReceiver&) = delete;

    void put(const Packet& p_datagram) { m_sockets.m_aToB.put(p_datagram); }
    void put(const std::vector<Packet>& p_datagrams) { m_sockets.m_aToB.put(p_datagrams); }
    std::vector<ReceivedMessage> drain() { return drainMessages(m_receiver.get()); }
    const TransportReceiveCounters& counters() const { return m_receiver->getTransportCoreReserved()->m_counters; }

    MemorySocketPair m_sockets;
    Owned<Transport> m_receiver;
};

// Message 0 (four body chunks) is being rebuilt when, after its first two
// chunks, a datagram comes under its number that would start it again
// (stamped later and of other sizes, or of a chunk held) but does not
// count. The message held stays and completes with its last two chunks.
TEST(TransportUdpDatagramsTest, ADatagramThatDoesNotCountLeavesTheMessageItWouldRestart)
{
    CoreSetup setup(true);
    struct Row {
        const char* m_name;
        // The datagram, made from the message's and from the other one.
        std::function<Packet(const std::vector<Packet>&, const Packet&)> m_make;
        // The other message is handed out first.
        bool m_otherFirst;
        uint64_t TransportReceiveCounters::*m_counter;
    };
    const auto later = [](Packet p_datagram) {
        setHeaderField(p_datagram, 9, 8, kFixedTimestamp + 1000);
        resealHeader(p_datagram);
        return p_datagram;
    };
    const auto spoiled = [](Packet p_datagram) {
        p_datagram[VEK_MESSAGE_DATAGRAM_HEADER_SIZE + 7] ^= 0x10;
        return p_datagram;
    };
    const std::vector<Row> rows = {
        {"of other sizes, its data failing its checksum",
         [&](const std::vector<Packet>&, const Packet& o) { return spoiled(o); }, false,
         &TransportReceiveCounters::m_badDataChecksums},
        {"of a chunk held, its data failing its checksum",
         [&](const std::vector<Packet>& v, const Packet&) { return spoiled(later(v[0])); }, false,
         &TransportReceiveCounters::m_badDataChecksums},
        {"of a chunk held with another checksum, which its data fails",
         [&](const std::vector<Packet>& v, const Packet&) {
             Packet bad = v[1];
             setHeaderField(bad, 42, 4, headerField(bad, 42, 4) + 1);
             resealHeader(bad);
             return bad;
         },
         false, &TransportReceiveCounters::m_badDataChecksums},
        {"of a message over the size limit",
         [&](const std::vector<Packet>& v, const Packet&) {
             Packet bad = v[2];
             setHeaderField(bad, 21, 4, VEK_TRANSPORT_DEFAULT_MAX_MESSAGE_BYTES + 1);
             return later(bad);
         },
         false, &TransportReceiveCounters::m_oversizedMessages},
        {"of a message handed out already", [&](const std::vector<Packet>&, const Packet& o) { return o; }, true,
         &TransportReceiveCounters::m_repeatedMessages},
    };
    const auto exchange = [&](auto& p_receiver, const Row& p_row) {
        DatagramMaker maker(false);
        const std::vector<PlannedMessage> plan = {{1, 4 * kChunk, 0, 1}, {2, 200, 0, 2}};
        const std::vector<Packet> held = maker.make(plan[0]);
        ASSERT_EQ(held.size(), 4u);
        Packet other = maker.make(plan[1]).at(0);
        renumber(other, 0);
        other = later(other);
        if (p_row.m_otherFirst) {
            p_receiver.put(other);
            expectMessages(p_receiver.drain(), {plan[1]});
        }
        p_receiver.put({held[0], held[1], p_row.m_make(held, other), held[2], held[3]});
        expectMessages(p_receiver.drain(), {plan[0]});
        EXPECT_EQ(p_receiver.counters().*p_row.m_counter, 1u);
        EXPECT_EQ(droppedTotal(p_receiver.counters()), 1u);
        EXPECT_EQ(p_receiver.counters().m_restartedMessages, 0u);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        {
            SCOPED_TRACE("UDP");
            UdpReceiver udp;
            exchange(udp, row);
        }
        {
            SCOPED_TRACE("byte stream");
            StreamReceiver stream;
            exchange(stream, row);
        }
    }
}

// A relay that sends every datagram twice, at once or after the whole run:
// each message is handed out once.
TEST(TransportUdpDatagramsTest, ARepeatedDatagramDeliversItsMessageOnce)
{
    CoreSetup setup(true);
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "each datagram twice in a row" : "the whole run again");
        UdpReceiver udp;
        std::vector<PlannedMessage> plan = twentyMessages();
        const std::vector<PlannedMessage> more = twentyMessages(100);
        plan.insert(plan.end(), more.begin(), more.end());
        DatagramMaker maker(true);
        const std::vector<Packet> valid = maker.make(plan);
        std::vector<ReceivedMessage> received;
        if (atOnce) {
            for (const Packet& datagram : valid) {
                udp.put(datagram);
                udp.put(datagram);
            }
            received = udp.drain();
        } else {
            udp.put(valid);
            received = udp.drain();
            udp.put(valid);
            const std::vector<ReceivedMessage> again = udp.drain();
            received.insert(received.end(), again.begin(), again.end());
        }
        expectMessages(received, plan);
        EXPECT_EQ(udp.counters().m_repeatedChunks + udp.counters().m_repeatedMessages, valid.size());
        EXPECT_EQ(droppedTotal(udp.counters()), valid.size());
        if (!atOnce) {
            EXPECT_EQ(udp.counters().m_repeatedMessages, valid.size());
        }
    }
}

// The peer restarts on a new socket, numbering from 0 again with the same
// timestamps (a fixed clock): the receiver, connected to the new socket,
// hears it; a message of the old peer left unfinished under a number the
// new one uses does not stand in the way.
TEST(TransportUdpDatagramsTest, APeerRestartedOnANewSocketIsHeard)
{
    CoreSetup setup(true);
    UdpReceiver udp;
    const std::vector<PlannedMessage> first = {{1, 100, 0, 1}, {1, 200, 0, 2}, {2, 300, 0, 3}};
    DatagramMaker oldPeer(false);
    udp.put(oldPeer.make(first));
    // Message 3 of the old peer: only its first datagram arrives.
    const std::vector<Packet> unfinished = oldPeer.make(PlannedMessage{1, 2 * kChunk, 0, 4});
    ASSERT_EQ(unfinished.size(), 2u);
    udp.put(unfinished[0]);
    expectMessages(udp.drain(), first);

    RawUdpSocket newSocket;
    ASSERT_TRUE(newSocket.ok());
    ASSERT_EQ(udp.m_socket.connect(String("127.0.0.1"), newSocket.m_port), 1);
    const std::vector<PlannedMessage> second = {
        {1, 100, 0, 11}, {1, 200, 0, 12}, {2, 300, 0, 13}, {1, 500, 20, 14}, {3, 40, 0, 15}};
    DatagramMaker newPeer(false);
    const std::vector<Packet> datagrams = newPeer.make(second);
    udp.put(datagrams, &newSocket);
    expectMessages(udp.drain(), second);
    EXPECT_EQ(udp.counters().m_repeatedMessages, 0u);
    // Its own repeats are dropped.
    udp.put(datagrams, &newSocket);
    EXPECT_TRUE(udp.drain().empty());
    EXPECT_EQ(udp.counters().m_repeatedMessages, datagrams.size());
}

// The peer restarts its numbering on the same socket: its new messages are
// heard because they are stamped later, or (with timestamps that do not
// move) because their numbers lie far below the window; its repeats after
// the restart are dropped again.
TEST(TransportUdpDatagramsTest, APeerNumberingAfreshOnTheSameSocketIsHeard)
{
    CoreSetup setup(true);
    const struct {
        const char* m_name;
        bool m_realClock;
        uint32_t m_firstNumber;
    } rows[] = {
        {"later timestamps", true, 0},
        {"numbers far below the window", false, 5000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        UdpReceiver udp;
        const std::vector<PlannedMessage> first = {{1, 100, 0, 1}, {1, 200, 0, 2}, {2, 300, 0, 3}, {1, 400, 0, 4}};
        DatagramMaker oldPeer(row.m_realClock);
        std::vector<Packet> old = oldPeer.make(first);
        for (size_t index = 0; index < old.size(); ++index) {
            renumber(old[index], row.m_firstNumber + static_cast<uint32_t>(index));
        }
        udp.put(old);
        expectMessages(udp.drain(), first);

        const std::vector<PlannedMessage> second = {{1, 100, 0, 11}, {1, 200, 0, 12}, {2, 300, 0, 13}};
        DatagramMaker newPeer(row.m_realClock);
        const std::vector<Packet> fresh = newPeer.make(second);
        udp.put(fresh);
        expectMessages(udp.drain(), second);
        EXPECT_EQ(udp.counters().m_repeatedMessages, 0u);
        udp.put(fresh);
        EXPECT_TRUE(udp.drain().empty());
        EXPECT_EQ(udp.counters().m_repeatedMessages, fresh.size());
    }
}

}  // namespace test_transport_udp_datagrams
