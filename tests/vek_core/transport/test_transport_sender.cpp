#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_core/transport/vek_test_transport.h"

namespace test_transport_sender {

using namespace vek;
using namespace vek_test;

namespace {

// section, datagram ID, data size of each datagram on the wire, taken off it.
std::vector<std::vector<uint32_t>> takeWire(MemoryWire& p_wire)
{
    std::vector<std::vector<uint32_t>> datagrams;
    for (const Packet& datagram : p_wire.takeDatagrams()) {
        const DatagramInfo info = datagramInfo(datagram);
        datagrams.push_back({info.m_section, info.m_datagramID, info.m_dataSize});
    }
    return datagrams;
}

}  // namespace

// Each iteration sends one body and one payload datagram of the front
// message; the message leaves its queue with its last datagram.
TEST(TransportSenderTest, BodyAndPayloadAdvanceTogetherOneDatagramEachPerIteration)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 6000, 3000, 1, 0), 1);
    const std::vector<std::vector<std::vector<uint32_t>>> iterations = {
        {{0, 0, 2870}, {1, 0, 2870}},
        {{0, 1, 2870}, {1, 1, 130}},
        {{0, 2, 260}},
    };
    for (size_t index = 0; index < iterations.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 1);
        ASSERT_EQ(ends.m_sender->iterateSender(), 1);
        EXPECT_EQ(takeWire(ends.m_sockets.m_aToB), iterations[index]);
    }
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 0);
    ASSERT_EQ(ends.m_sender->iterateSender(), 1);
    EXPECT_TRUE(ends.m_sockets.m_aToB.empty());
}

// Streams take turns in the order their numbers were first used; message
// numbers run across all streams in the order of the sendMessage calls; an
// empty message takes a number and leaves without a datagram.
TEST(TransportSenderTest, StreamsInFirstUseOrderAndOneMessageCounter)
{
    TransportPair ends;
    const struct {
        uint32_t m_stream;
        uint32_t m_bodySize;
    } messages[] = {{5, 10}, {2, 20}, {5, 0}, {9, 30}, {2, 40}, {5, 50}};
    for (uint32_t index = 0; index < 6; ++index) {
        ASSERT_EQ(ends.send(messages[index].m_stream, messages[index].m_bodySize, 0, index, 0), 1);
    }
    // stream, messageID per datagram, iteration by iteration
    const std::vector<std::vector<std::pair<uint32_t, uint32_t>>> iterations = {
        {{5, 0}, {2, 1}, {9, 3}},
        {{2, 4}},  // stream 5's empty message 2 leaves without a datagram
        {{5, 5}},
    };
    for (size_t index = 0; index < iterations.size(); ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(ends.m_sender->iterateSender(), 1);
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const Packet& datagram : ends.m_sockets.m_aToB.takeDatagrams()) {
            sent.emplace_back(datagramInfo(datagram).m_streamID, datagramInfo(datagram).m_messageID);
        }
        EXPECT_EQ(sent, iterations[index]);
    }
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 0);
}

TEST(TransportSenderTest, FlushSendsEverythingAndStopsAtTheFirstFailure)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 9000, 100, 1, 0), 1);
    ASSERT_EQ(ends.send(2, 10, 7000, 2, 1), 1);
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 0);
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].m_streamID, 2u);  // its last datagram left first
    EXPECT_EQ(received[0].m_payload, patternBytes(7000, 1002));
    EXPECT_EQ(received[1].m_body, patternBytes(9000, 1));

    ends.m_sockets.m_a->m_failSends = {ends.m_sockets.m_a->m_sendCalls + 2};  // the second header
    EXPECT_EQ(ends.send(3, 9000, 0, 3, 1), 0);
    EXPECT_NE(loggedLine(ends.m_setup, "Call iterateSender returned FALSE, quit flush operation").find("DEBUG core"),
              std::string::npos);
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 1);
    EXPECT_EQ(ends.m_sender->flushSender(), 1);
    const std::vector<ReceivedMessage> rest = drainMessages(ends.m_receiver);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].m_body, patternBytes(9000, 3));
}

// A send that fails ends the iteration (later streams wait) and leaves the
// section where it was: the next iteration sends the same datagram again.
TEST(TransportSenderTest, FailedSendsAreResentUnderTheSameNumber)
{
    const struct {
        const char* m_name;
        uint64_t m_failingCall;  // 0: the first header, 1: its data
        const char* m_line;
    } rows[] = {
        {"header", 0, "Unable to send bytes for body:header data of size: 50"},
        {"data", 1, "Unable to send bytes for body:data of size: 2870"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        ASSERT_EQ(ends.send(1, 5000, 0, 1, 0), 1);
        ASSERT_EQ(ends.send(2, 10, 0, 2, 0), 1);
        ends.m_sockets.m_a->m_failSends = {row.m_failingCall};
        EXPECT_EQ(ends.m_sender->iterateSender(), 0);
        EXPECT_NE(loggedLine(ends.m_setup, row.m_line).find("DEBUG core"), std::string::npos) << row.m_line;
        // Only the header that was accepted before the failure, nothing of stream 2.
        EXPECT_EQ(ends.m_sockets.m_aToB.m_packets.size(), row.m_failingCall);
        ends.m_sockets.m_aToB.m_packets.clear();

        ASSERT_EQ(ends.m_sender->flushSender(), 1);
        const std::vector<Packet> wire = MemoryWire(ends.m_sockets.m_aToB).takeDatagrams();
        ASSERT_EQ(wire.size(), 3u);
        EXPECT_EQ(datagramInfo(wire[0]).m_datagramID, 0u);
        EXPECT_EQ(datagramInfo(wire[1]).m_streamID, 2u);
        EXPECT_EQ(datagramInfo(wire[2]).m_datagramID, 1u);
        const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].m_body, patternBytes(10, 2));
        EXPECT_EQ(received[1].m_body, patternBytes(5000, 1));
        EXPECT_EQ(ends.counters().m_badDataChecksums + ends.counters().m_badHeaderChecksums, 0u);
    }
}

// A cleared transport has no socket but keeps its queues: sending refuses
// with a warning until a socket is attached again.
TEST(TransportSenderTest, WithoutASocketQueuesWait)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(4, 100, 100, 1, 0), 1);
    ends.m_sender->clear();
    EXPECT_EQ(ends.m_sender->iterateSender(), 0);
    EXPECT_EQ(ends.m_sender->flushSender(), 0);
    EXPECT_NE(loggedLine(ends.m_setup, "Unable to send queued messages: no socket attached").find("WARN  core"),
              std::string::npos);
    EXPECT_NE(loggedLine(ends.m_setup, "Unable to flush queued messages: no socket attached").find("WARN  core"),
              std::string::npos);
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 1);
    EXPECT_TRUE(ends.m_sockets.m_aToB.empty());

    ASSERT_EQ(ends.m_sender->initialize(ends.m_sockets.m_a), 1);
    ASSERT_EQ(ends.m_sender->flushSender(), 1);
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_streamID, 4u);
    EXPECT_EQ(received[0].m_payload, patternBytes(100, 1001));
}

// Sizes changed in place, past setFeatures: no datagram is cut with a chunk
// size of 0 or less.
TEST(TransportSenderTest, DatagramSizesWithoutRoomForDataSendAndReceiveNothing)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 100, 0, 1, 0), 1);
    ends.m_sender->getFeatures().m_sendDatagramSize = 50;
    ends.m_receiver->getFeatures().m_recvDatagramSize = 20;
    EXPECT_EQ(ends.m_sender->iterateSender(), 0);
    EXPECT_EQ(ends.send(1, 100, 0, 2, 0), 0);
    EXPECT_TRUE(ends.m_sockets.m_aToB.empty());
    DataMessage* message = nullptr;
    EXPECT_EQ(ends.m_receiver->receiveMessage(message), 0);
    EXPECT_EQ(message, nullptr);

    ends.m_sender->getFeatures().m_sendDatagramSize = 2920;
    ends.m_receiver->getFeatures().m_recvDatagramSize = 2920;
    ASSERT_EQ(ends.m_sender->flushSender(), 1);
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_body, patternBytes(100, 1));
}

TEST(TransportSenderTest, InitializeTakesTheSocketsDatagramSizeOnce)
{
    CoreSetup setup(true);
    MemorySocketPair sockets;
    sockets.m_a->m_small = 1;
    Transport* transport = new Transport();
    EXPECT_EQ(transport->getFeatures().m_sendDatagramSize, 2920u);
    ASSERT_EQ(transport->initialize(sockets.m_a), 1);
    EXPECT_EQ(transport->getFeatures().m_sendDatagramSize, 1460u);
    EXPECT_EQ(transport->getFeatures().m_recvDatagramSize, 1460u);
    EXPECT_EQ(transport->initialize(sockets.m_b), 0);
    EXPECT_NE(loggedLine(setup, "Already initialized with a socket").find("WARN  core"), std::string::npos);
    EXPECT_EQ(transport->getFeatures().m_sendDatagramSize, 1460u);
    EXPECT_EQ(sockets.m_b->getReferenceCount(), 0u);
    EXPECT_EQ(sockets.m_a->getReferenceCount(), 1u);
    transport->release();
    EXPECT_EQ(sockets.m_a->getReferenceCount(), 0u);
}

}  // namespace test_transport_sender
