#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vek_core/transport/vek_test_transport.h"
#include "vek_test_owned.h"

namespace test_transport_receiver {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kChunk = 2870;

// Header and data of each datagram as the two packets the sender writes.
void putDatagrams(MemoryWire& p_wire, const std::vector<Packet>& p_datagrams)
{
    for (const Packet& datagram : p_datagrams) {
        p_wire.put(Packet(datagram.begin(), datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE));
        if (datagram.size() > VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
            p_wire.put(Packet(datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE, datagram.end()));
        }
    }
}

// The messages' streams in the order they were handed out.
std::vector<uint32_t> streamsOf(const std::vector<ReceivedMessage>& p_messages)
{
    std::vector<uint32_t> streams;
    for (const ReceivedMessage& message : p_messages) {
        streams.push_back(message.m_streamID);
    }
    return streams;
}

}  // namespace

// The first call ends inside the header; the second completes it.
TEST(TransportReceiverTest, AHeaderSplitOverTwoCallsIsReadAsOne)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(6, 300, 0, 1), 1);
    ends.m_sockets.m_b->m_receiveSizes = {20, 0, 30, 1u << 20};
    DataMessage* message = nullptr;
    ASSERT_EQ(ends.m_receiver->receiveMessage(message), 1);
    EXPECT_EQ(message, nullptr);
    ASSERT_EQ(ends.m_receiver->receiveMessage(message), 1);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(copyMessage(message).m_body, patternBytes(300, 1));
    message->release();
}

// Chunks are placed by their number, whatever the order and the splits.
TEST(TransportReceiverTest, ChunksArrivingOutOfOrderAreRebuiltByteForByte)
{
    const std::vector<std::vector<uint64_t>> splits = {{}, {1}, {7, 0, 49, 3000}};
    for (const std::vector<uint64_t>& split : splits) {
        SCOPED_TRACE(split.size());
        TransportPair ends;
        ASSERT_EQ(ends.send(1, 3 * kChunk - 100, 0, 4), 1);
        std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(datagrams.size(), 3u);
        putDatagrams(ends.m_sockets.m_aToB, {datagrams[2], datagrams[0], datagrams[1]});
        ends.m_sockets.m_b->m_receiveSizes = split;
        const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver, 100000);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].m_body, patternBytes(3 * kChunk - 100, 4));
    }
}

// Datagrams of two messages alternate; each message is handed out by the
// call that reads its last chunk. An empty body with one payload chunk is
// complete after that chunk.
TEST(TransportReceiverTest, InterleavedMessagesCompleteWithTheirLastChunk)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 2 * kChunk, 0, 1, 0), 1);
    ASSERT_EQ(ends.send(2, 0, 10, 2, 0), 1);
    ASSERT_EQ(ends.send(3, kChunk + 1, kChunk, 3, 1), 1);
    std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 6u);
    // stream of each datagram in wire order, and what completes with it
    const std::vector<std::pair<uint32_t, int>> expected = {{1, 0}, {2, 2}, {3, 0}, {3, 0}, {1, 1}, {3, 3}};
    for (size_t index = 0; index < datagrams.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(datagramInfo(datagrams[index]).m_streamID, expected[index].first);
        putDatagrams(ends.m_sockets.m_aToB, {datagrams[index]});
        DataMessage* message = nullptr;
        ASSERT_EQ(ends.m_receiver->receiveMessage(message), 1);
        if (expected[index].second == 0) {
            EXPECT_EQ(message, nullptr);
            continue;
        }
        ASSERT_NE(message, nullptr);
        const ReceivedMessage copy = copyMessage(message);
        message->release();
        const uint32_t stream = static_cast<uint32_t>(expected[index].second);
        EXPECT_EQ(copy.m_streamID, stream);
        const size_t bodySizes[] = {0, 2 * kChunk, 0, kChunk + 1};
        const size_t payloadSizes[] = {0, 0, 10, kChunk};
        EXPECT_EQ(copy.m_body, patternBytes(bodySizes[stream], stream));
        EXPECT_EQ(copy.m_payload, patternBytes(payloadSizes[stream], stream + 1000));
    }
}

// A receive failing inside a chunk drops that chunk's message only.
TEST(TransportReceiverTest, ASocketFailingMidChunkDropsOnlyItsMessage)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 2 * kChunk, 0, 1, 0), 1);
    ASSERT_EQ(ends.send(2, 2 * kChunk, 0, 2, 1), 1);
    // calls: 0 header of 1/0, 1 part of its data, 2 fails inside it
    ends.m_sockets.m_b->m_receiveSizes = {50, 100, 1u << 20};
    ends.m_sockets.m_b->m_failReceives = {2};
    uint32_t failures = 0;
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver, 1000, &failures);
    EXPECT_EQ(failures, 1u);
    EXPECT_NE(loggedLine(ends.m_setup, "Unable to receive bytes for body:data of size: 2870").find("DEBUG core"),
              std::string::npos);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_streamID, 2u);
    EXPECT_EQ(received[0].m_body, patternBytes(2 * kChunk, 2));
}

// Every check of the receiving mends. The wire holds message 0 (stream 1:
// body of three chunks, a 100-byte payload) and message 1 (stream 2, a
// 20-byte body) in the sender's order: 0:body0, 0:payload0, 1:body0,
// 0:body1, 0:body2. A row changes the datagrams; what it spoiled is then
// sent again as the sender built it and completes its message.
TEST(TransportReceiverTest, EveryReceivingCheckKeepsDamagedDatagramsOut)
{
    using Datagrams = std::vector<Packet>;
    struct Row {
        const char* m_name;
        std::function<void(Datagrams&)> m_change;
        std::function<void(TransportCoreReserved&)> m_limits;
        bool m_datagramMode;
        // streams handed out before the resend
        std::vector<uint32_t> m_before;
        uint64_t TransportReceiveCounters::*m_counter;
        uint64_t m_count;
        // datagrams sent again, and the streams they complete
        std::vector<size_t> m_resend;
        std::vector<uint32_t> m_after;
    };
    const auto noLimits = [](TransportCoreReserved&) {};
    const auto field = [](Packet& p_datagram, size_t p_offset, size_t p_width, uint64_t p_value) {
        setHeaderField(p_datagram, p_offset, p_width, p_value);
        resealHeader(p_datagram);
    };
    const std::vector<Row> rows = {
        {"header checksum", [](Datagrams& d) { d[3][12] ^= 1; }, noLimits, true, {2},
         &TransportReceiveCounters::m_badHeaderChecksums, 1, {3}, {1}},
        {"data checksum", [](Datagrams& d) { d[4][60] ^= 0x80; }, noLimits, false, {2},
         &TransportReceiveCounters::m_badDataChecksums, 1, {4}, {1}},
        {"data size 0", [&](Datagrams& d) { field(d[3], 46, 4, 0); }, noLimits, true, {2},
         &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"data size above the chunk", [&](Datagrams& d) { field(d[3], 46, 4, kChunk + 1); }, noLimits, true, {2},
         &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"datagram ID past the section", [&](Datagrams& d) { field(d[3], 5, 4, 3); }, noLimits, false, {2},
         &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"chunk for an empty section", [&](Datagrams& d) { field(d[2], 38, 1, 1); }, noLimits, false, {1},
         &TransportReceiveCounters::m_refusedHeaders, 1, {2}, {2}},
        {"short chunk that is not the last",
         [&](Datagrams& d) {
             d[3].resize(VEK_MESSAGE_DATAGRAM_HEADER_SIZE + 100);
             setHeaderField(d[3], 42, 4, vek_computeDatagramDataChecksum(d[3].data() + 50, 100));
             field(d[3], 46, 4, 100);
         },
         noLimits, false, {2}, &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"sizes other than its message's", [&](Datagrams& d) { field(d[3], 25, 8, 101); }, noLimits, false, {2},
         &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"stream other than its message's", [&](Datagrams& d) { field(d[3], 17, 4, 2); }, noLimits, false, {2},
         &TransportReceiveCounters::m_refusedHeaders, 1, {3}, {1}},
        {"repeated chunk", [](Datagrams& d) { d.insert(d.begin() + 1, d[0]); }, noLimits, false, {2, 1},
         &TransportReceiveCounters::m_repeatedChunks, 1, {}, {}},
        {"reordered duplicate", [](Datagrams& d) { d.insert(d.begin(), d[3]); }, noLimits, false, {2, 1},
         &TransportReceiveCounters::m_repeatedChunks, 1, {}, {}},
        {"message above the size limit", [](Datagrams&) {},
         [](TransportCoreReserved& p) { p.m_maxMessageBytes = 3 * kChunk; }, false, {2},
         &TransportReceiveCounters::m_oversizedMessages, 4, {}, {}},
        // Allocating these sizes would end the process.
        {"forged sizes at the limits of the fields",
         [&](Datagrams& d) {
             field(d[0], 21, 4, 0xFFFFFFFFu);
             field(d[0], 25, 8, 1ull << 62);
             field(d[0], 33, 4, 77);
             d.resize(1);
         },
         noLimits, false, {}, &TransportReceiveCounters::m_oversizedMessages, 1, {}, {}},
        // The body's size plus this payload size wraps to less than the body.
        {"payload size that wraps the sum",
         [&](Datagrams& d) {
             field(d[0], 25, 8, ~0ull);
             d.resize(1);
         },
         noLimits, false, {}, &TransportReceiveCounters::m_oversizedMessages, 1, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        row.m_limits(*ends.m_receiver->getTransportCoreReserved());
        ends.m_sockets.m_b->m_datagramMode = row.m_datagramMode ? 1 : 0;
        ASSERT_EQ(ends.send(1, 3 * kChunk - 7, 100, 1, 0), 1);
        ASSERT_EQ(ends.send(2, 20, 0, 2, 1), 1);
        const Datagrams sent = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(sent.size(), 5u);
        Datagrams changed = sent;
        row.m_change(changed);
        putDatagrams(ends.m_sockets.m_aToB, changed);
        std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
        EXPECT_EQ(streamsOf(received), row.m_before);
        EXPECT_EQ(ends.counters().*row.m_counter, row.m_count);

        Datagrams resent;
        for (size_t index : row.m_resend) {
            resent.push_back(sent[index]);
        }
        putDatagrams(ends.m_sockets.m_aToB, resent);
        const std::vector<ReceivedMessage> after = drainMessages(ends.m_receiver);
        EXPECT_EQ(streamsOf(after), row.m_after);
        received.insert(received.end(), after.begin(), after.end());
        for (const ReceivedMessage& message : received) {
            if (message.m_streamID == 1) {
                EXPECT_EQ(message.m_body, patternBytes(3 * kChunk - 7, 1));
                EXPECT_EQ(message.m_payload, patternBytes(100, 1001));
            } else {
                EXPECT_EQ(message.m_body, patternBytes(20, 2));
            }
        }
    }
}

// A refused chunk read over two calls goes on into the scratch buffer after
// a larger receiving size made the buffer grow in between.
TEST(TransportReceiverTest, ADroppedChunkSurvivesALargerReceivingSize)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 2 * kChunk, 0, 1, 0), 1);
    ASSERT_EQ(ends.send(2, 20, 0, 2, 1), 1);
    std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 3u);
    setHeaderField(datagrams[0], 5, 4, 9);  // past its section
    resealHeader(datagrams[0]);
    putDatagrams(ends.m_sockets.m_aToB, {datagrams[0], datagrams[1]});
    ends.m_sockets.m_b->m_receiveSizes = {50, 100, 0, 1u << 20};
    DataMessage* message = nullptr;
    ASSERT_EQ(ends.m_receiver->receiveMessage(message), 1);
    ASSERT_EQ(message, nullptr);
    TransportFeatures features;
    features.m_sendDatagramSize = 6000;
    features.m_recvDatagramSize = 6000;
    ASSERT_EQ(ends.m_receiver->setFeatures(features), 1);
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_streamID, 2u);
    EXPECT_EQ(ends.counters().m_refusedHeaders, 1u);
}

// A message held keeps the chunk size it was made with: after the receive
// size shrinks, datagrams cut to the new size under its number are refused
// (none lands past its chunk records), and once the size is back its last
// chunk completes it whole.
TEST(TransportReceiverTest, AChangedReceiveSizeLeavesTheMessagesHeldWhole)
{
    constexpr size_t kBody = 64 * kChunk;
    TransportPair ends;
    ASSERT_EQ(ends.send(1, kBody, 0, 3), 1);
    std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 64u);
    const Packet last = datagrams.back();
    datagrams.pop_back();
    putDatagrams(ends.m_sockets.m_aToB, datagrams);
    EXPECT_TRUE(drainMessages(ends.m_receiver).empty());

    TransportFeatures small;
    small.m_sendDatagramSize = 150;
    small.m_recvDatagramSize = 150;
    ASSERT_EQ(ends.m_receiver->setFeatures(small), 1);
    TransportPair other;
    ASSERT_EQ(other.m_sender->setFeatures(small), 1);
    ASSERT_EQ(other.send(1, kBody, 0, 4), 1);
    const std::vector<Packet> cut = other.m_sockets.m_aToB.takeDatagrams();
    ASSERT_GT(cut.size(), 64u);
    putDatagrams(ends.m_sockets.m_aToB, cut);
    EXPECT_TRUE(drainMessages(ends.m_receiver).empty());
    EXPECT_EQ(ends.counters().m_refusedHeaders, cut.size());

    TransportFeatures usual;
    usual.m_sendDatagramSize = 2920;
    usual.m_recvDatagramSize = 2920;
    ASSERT_EQ(ends.m_receiver->setFeatures(usual), 1);
    putDatagrams(ends.m_sockets.m_aToB, {last});
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_body, patternBytes(kBody, 3));
}

namespace {

uint64_t s_countingTime = 1000;
uint64_t countingClock()
{
    return ++s_countingTime;
}

}  // namespace

// A message 0 held under one chunk size meets a later run of its sender
// (the same socket, numbering from 0 again, other bytes) after the receive
// size changed. Each run sends a body of three 2,920-byte datagrams
// (8,603 bytes: b0, b1, b2); a step delivers one datagram of the first run
// ('a'), of the second cut as before ('b'), cut to 8,000-byte datagrams
// ('B': two) or to 1,460-byte ones ('s': seven), or sets the receive
// datagram size ('r'). A datagram of another run is cut to the receive size
// of its arrival or refused; a message comes out as one run sent it, or not
// at all.
TEST(TransportReceiverTest, AChangedReceiveSizeNeverLetsAnotherRunsDatagramOutOfItsMessage)
{
    struct Step {
        char m_what;
        uint32_t m_value;
    };
    struct Row {
        const char* m_name;
        std::vector<Step> m_steps;
        std::string m_out;
        uint64_t m_refused;
    };
    constexpr size_t kBody = 3 * kChunk - 7;
    const std::vector<Row> rows = {
        {"raised: the later run's last chunk", {{'a', 2}, {'r', 8000}, {'b', 2}}, "", 1},
        {"raised: the later run's chunks below the one held", {{'a', 2}, {'r', 8000}, {'b', 1}, {'b', 0}}, "", 2},
        {"raised: the later run cut to the new size", {{'a', 2}, {'r', 8000}, {'B', 1}, {'B', 0}}, "b", 0},
        {"raised: a late datagram of the earlier run",
         {{'b', 0}, {'r', 8000}, {'a', 2}, {'b', 1}, {'b', 2}}, "b", 1},
        {"raised and lowered again before the later run",
         {{'a', 2}, {'r', 8000}, {'r', 2920}, {'b', 0}, {'b', 1}, {'b', 2}}, "b", 0},
        {"raised, the later run's last chunk, lowered again",
         {{'a', 2}, {'r', 8000}, {'b', 2}, {'r', 2920}, {'b', 0}, {'b', 1}, {'b', 2}}, "b", 1},
        {"lowered under the held chunk size: the later run's last chunk",
         {{'a', 2}, {'r', 2915}, {'b', 2}, {'r', 2920}, {'b', 0}, {'b', 1}, {'b', 2}}, "b", 1},
        {"lowered: the later run cut to the new size",
         {{'a', 0}, {'a', 1}, {'r', 1460}, {'s', 1}, {'s', 0}, {'s', 2}, {'s', 3}, {'s', 4}, {'s', 5}, {'s', 6}},
         "b", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        const Packet first = patternBytes(kBody, 1);
        const Packet second = patternBytes(kBody, 2);
        // Each run's datagrams by its letter.
        std::map<char, std::vector<Packet>> runs;
        for (const auto& run : {std::make_pair('a', 2920u), std::make_pair('b', 2920u), std::make_pair('B', 8000u),
                                std::make_pair('s', 1460u)}) {
            Owned<Transport> sender(new Transport());
            sender->getTransportCoreReserved()->m_clock = &countingClock;
            ASSERT_EQ(sender->initialize(ends.m_sockets.m_a), 1);
            TransportFeatures features;
            features.m_sendDatagramSize = run.second;
            ASSERT_EQ(sender->setFeatures(features), 1);
            const Packet& body = run.first == 'a' ? first : second;
            ASSERT_EQ(sender->sendMessage(1, static_cast<uint32_t>(kBody), body.data(), 0, nullptr, 1), 1);
            runs[run.first] = ends.m_sockets.m_aToB.takeDatagrams();
        }
        ASSERT_EQ(runs['a'].size(), 3u);
        ASSERT_EQ(runs['B'].size(), 2u);
        ASSERT_EQ(runs['s'].size(), 7u);
        std::string out;
        for (const Step& step : row.m_steps) {
            if (step.m_what == 'r') {
                TransportFeatures features;
                features.m_sendDatagramSize = 2920;
                features.m_recvDatagramSize = step.m_value;
                ASSERT_EQ(ends.m_receiver->setFeatures(features), 1);
                continue;
            }
            putDatagrams(ends.m_sockets.m_aToB, {runs.at(step.m_what).at(step.m_value)});
            for (const ReceivedMessage& message : drainMessages(ends.m_receiver)) {
                out += message.m_body == first ? 'a' : message.m_body == second ? 'b' : '?';
            }
        }
        EXPECT_EQ(out, row.m_out);
        EXPECT_EQ(ends.counters().m_refusedHeaders, row.m_refused);
    }
}

// On a byte stream too, a message handed out is not handed out again when
// its datagrams come again.
TEST(TransportReceiverTest, AMessageRepeatedAfterItWasHandedOutIsDropped)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 100, 0, 1, 0), 1);
    ASSERT_EQ(ends.send(2, 2 * kChunk, 10, 2, 1), 1);
    const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 4u);
    putDatagrams(ends.m_sockets.m_aToB, datagrams);
    EXPECT_EQ(streamsOf(drainMessages(ends.m_receiver)), (std::vector<uint32_t>{1, 2}));
    putDatagrams(ends.m_sockets.m_aToB, datagrams);
    EXPECT_TRUE(drainMessages(ends.m_receiver).empty());
    EXPECT_EQ(ends.counters().m_repeatedMessages, 4u);
    EXPECT_NE(loggedLine(ends.m_setup, "its message was handed out already").find("DEBUG core"), std::string::npos);
}

// The window of one stream: the 1,024 numbers ending at the highest one
// handed out. A repeat inside it is dropped; a datagram further below, and
// older, is not known (its message comes again) and leaves the window as it
// was; one further below and newer starts the window afresh (a peer that
// numbers from 0 again).
TEST(TransportReceiverTest, RepeatsAreKnownWithinAWindowOf1024Numbers)
{
    TransportPair ends;
    ends.m_sender->getTransportCoreReserved()->m_clock = &countingClock;
    std::vector<Packet> made;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        ASSERT_EQ(ends.send(1, 100, 0, seed), 1);
        const std::vector<Packet> datagram = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(datagram.size(), 1u);
        made.push_back(datagram[0]);
    }
    const auto numbered = [&](size_t p_index, uint32_t p_number) {
        Packet datagram = made[p_index];
        setHeaderField(datagram, 33, 4, p_number);
        resealHeader(datagram);
        return datagram;
    };
    const auto arrivals = [&](const std::vector<Packet>& p_datagrams) {
        putDatagrams(ends.m_sockets.m_aToB, p_datagrams);
        return drainMessages(ends.m_receiver).size();
    };
    EXPECT_EQ(arrivals({numbered(0, 0), numbered(1, VEK_TRANSPORT_FINISHED_WINDOW - 1)}), 2u);
    EXPECT_EQ(arrivals({numbered(0, 0)}), 0u);
    EXPECT_EQ(arrivals({numbered(2, VEK_TRANSPORT_FINISHED_WINDOW + 1)}), 1u);
    EXPECT_EQ(arrivals({numbered(0, 0)}), 1u);
    const uint32_t window = VEK_TRANSPORT_FINISHED_WINDOW;
    EXPECT_EQ(arrivals({numbered(2, window + 1), numbered(1, window - 1)}), 0u);
    EXPECT_EQ(ends.counters().m_repeatedMessages, 3u);
    // Built last, so newer than everything in the window.
    EXPECT_EQ(arrivals({numbered(3, 0)}), 1u);
    EXPECT_EQ(arrivals({numbered(3, 0)}), 0u);
    EXPECT_EQ(ends.counters().m_repeatedMessages, 4u);
}

// A sender restarted on the same socket numbers from 0 again, so the second
// run's message 0 meets what the first run left unfinished under that
// number. Each run sends a body of three chunks and a 100-byte payload (b0,
// p0, b1, b2 on the wire); a row delivers some datagrams of the first run
// ('a') and of the second ('b'), by their place in that run's order. A
// message comes out as one run sent it, or not at all.
TEST(TransportReceiverTest, AMessageIsNeverPutTogetherFromTwoRunsOfItsSender)
{
    struct Row {
        const char* m_name;
        // Both runs stamp every datagram alike.
        bool m_fixedClock;
        size_t m_secondBody;
        std::vector<std::pair<char, size_t>> m_arrivals;
        // The runs whose message came out, in order.
        std::string m_out;
        uint64_t m_restarted;
        uint64_t m_stale;
        uint64_t m_repeated;
    };
    const size_t body = 3 * kChunk - 7;
    const std::vector<Row> rows = {
        {"the first run lost b0", false, body, {{'a', 1}, {'a', 2}, {'a', 3}, {'b', 0}, {'b', 1}, {'b', 2}, {'b', 3}},
         "b", 1, 0, 0},
        {"the first run lost p0", false, body, {{'a', 0}, {'a', 2}, {'a', 3}, {'b', 0}, {'b', 1}, {'b', 2}, {'b', 3}},
         "b", 1, 0, 0},
        {"the first run lost b1", false, body, {{'a', 0}, {'a', 1}, {'a', 3}, {'b', 0}, {'b', 1}, {'b', 2}, {'b', 3}},
         "b", 1, 0, 0},
        {"the first run lost its last", false, body,
         {{'a', 0}, {'a', 1}, {'a', 2}, {'b', 0}, {'b', 1}, {'b', 2}, {'b', 3}}, "b", 1, 0, 0},
        // Only the data tells the runs apart.
        {"one clock for both runs", true, body, {{'a', 0}, {'a', 1}, {'a', 2}, {'b', 0}, {'b', 1}, {'b', 2}, {'b', 3}},
         "b", 1, 0, 0},
        {"the second run's message is shorter", false, 2 * kChunk - 5,
         {{'a', 0}, {'a', 1}, {'a', 2}, {'b', 0}, {'b', 1}, {'b', 2}}, "b", 1, 0, 0},
        // Lost, never mixed.
        {"the second run lost b0 too", false, body, {{'a', 0}, {'a', 1}, {'a', 2}, {'b', 1}, {'b', 2}, {'b', 3}}, "",
         1, 0, 0},
        {"a late datagram of the first run", false, body,
         {{'a', 0}, {'a', 1}, {'a', 2}, {'b', 0}, {'a', 3}, {'b', 1}, {'b', 2}, {'b', 3}}, "b", 1, 1, 0},
        // The last copy of b2 comes after its message was handed out.
        {"repeats and reordering within one run", false, body,
         {{'a', 3}, {'a', 0}, {'a', 0}, {'a', 2}, {'a', 1}, {'a', 3}}, "a", 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        uint64_t (*clock)() = row.m_fixedClock ? &fixedClock : &countingClock;
        ends.m_sender->getTransportCoreReserved()->m_clock = clock;
        ASSERT_EQ(ends.send(1, body, 100, 1), 1);
        const std::vector<Packet> first = ends.m_sockets.m_aToB.takeDatagrams();
        Owned<Transport> restarted(new Transport());
        restarted->getTransportCoreReserved()->m_clock = clock;
        ASSERT_EQ(restarted->initialize(ends.m_sockets.m_a), 1);
        const Packet secondBody = patternBytes(row.m_secondBody, 2);
        const Packet secondPayload = patternBytes(100, 1002);
        ASSERT_EQ(restarted->sendMessage(1, static_cast<uint32_t>(row.m_secondBody), secondBody.data(), 100,
                                         secondPayload.data(), 1),
                  1);
        const std::vector<Packet> second = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(first.size(), 4u);
        ASSERT_EQ(datagramInfo(second[0]).m_messageID, 0u);
        std::vector<Packet> wire;
        for (const auto& arrival : row.m_arrivals) {
            wire.push_back((arrival.first == 'a' ? first : second).at(arrival.second));
        }
        putDatagrams(ends.m_sockets.m_aToB, wire);
        std::string out;
        for (const ReceivedMessage& message : drainMessages(ends.m_receiver)) {
            if (message.m_body == patternBytes(body, 1) && message.m_payload == patternBytes(100, 1001)) {
                out += 'a';
            } else if (message.m_body == secondBody && message.m_payload == secondPayload) {
                out += 'b';
            } else {
                out += '?';
            }
        }
        EXPECT_EQ(out, row.m_out);
        EXPECT_EQ(ends.counters().m_restartedMessages, row.m_restarted);
        EXPECT_EQ(ends.counters().m_staleDatagrams, row.m_stale);
        EXPECT_EQ(ends.counters().m_repeatedChunks, row.m_repeated);
        EXPECT_EQ(ends.counters().m_refusedHeaders, 0u);
    }
}

// A sender restarted on the same socket numbers from 0 again; each run's
// message 0 (other bytes, later stamps) is handed out. A copy of an earlier
// run's datagram that comes after a later run's message was handed out is
// dropped as a repeat: the message it belongs to, or one that run never
// finished, is not handed out after the later one. A row delivers datagrams
// of runs 'a', 'b' and 'c' by their place in that run's order.
TEST(TransportReceiverTest, AnEarlierRunsCopyAfterALaterRunsMessageIsDropped)
{
    struct Row {
        const char* m_name;
        size_t m_body;
        std::vector<std::pair<char, size_t>> m_arrivals;
        // The runs whose message came out, in order.
        std::string m_out;
        uint64_t m_repeated;
    };
    const size_t one = 100;
    const size_t three = 3 * kChunk - 7;
    const std::vector<Row> rows = {
        {"one datagram", one, {{'a', 0}, {'a', 0}, {'b', 0}, {'a', 0}}, "ab", 2},
        {"three datagrams", three,
         {{'a', 0}, {'a', 1}, {'a', 2}, {'a', 1}, {'b', 0}, {'b', 1}, {'b', 2}, {'a', 0}, {'a', 1}, {'a', 2}}, "ab",
         4},
        {"the earlier run's whole message after the later one's", three,
         {{'b', 0}, {'b', 1}, {'b', 2}, {'a', 2}, {'a', 0}, {'a', 1}}, "b", 3},
        {"a third run is heard", one, {{'a', 0}, {'b', 0}, {'a', 0}, {'c', 0}, {'b', 0}, {'a', 0}}, "abc", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        std::vector<Packet> runs[3];
        for (uint32_t run = 0; run < 3; ++run) {
            Owned<Transport> sender(new Transport());
            sender->getTransportCoreReserved()->m_clock = &countingClock;
            ASSERT_EQ(sender->initialize(ends.m_sockets.m_a), 1);
            const Packet body = patternBytes(row.m_body, run + 1);
            ASSERT_EQ(sender->sendMessage(1, static_cast<uint32_t>(body.size()), body.data(), 0, nullptr, 1), 1);
            runs[run] = ends.m_sockets.m_aToB.takeDatagrams();
            ASSERT_EQ(datagramInfo(runs[run].at(0)).m_messageID, 0u);
        }
        std::string out;
        for (const auto& arrival : row.m_arrivals) {
            putDatagrams(ends.m_sockets.m_aToB, {runs[arrival.first - 'a'].at(arrival.second)});
            for (const ReceivedMessage& message : drainMessages(ends.m_receiver)) {
                char run = '?';
                for (uint32_t index = 0; index < 3; ++index) {
                    run = message.m_body == patternBytes(row.m_body, index + 1) ? static_cast<char>('a' + index) : run;
                }
                out += run;
            }
        }
        EXPECT_EQ(out, row.m_out);
        EXPECT_EQ(ends.counters().m_repeatedMessages, row.m_repeated);
        EXPECT_EQ(ends.counters().m_restartedMessages, 0u);
        EXPECT_EQ(ends.counters().m_staleDatagrams, 0u);
    }
}

// Too many unfinished messages, or too many bytes held: a new message
// evicts the oldest unfinished ones first, with a warning.
TEST(TransportReceiverTest, AFloodOfUnfinishedMessagesEvictsTheOldest)
{
    const struct {
        const char* m_name;
        uint32_t m_maxUnfinished;
        uint64_t m_maxHeld;
    } rows[] = {
        {"count", 2, 1u << 30},
        {"bytes", 100, 2 * (2 * kChunk) + 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        ends.m_receiver->getTransportCoreReserved()->m_maxUnfinishedMessages = row.m_maxUnfinished;
        ends.m_receiver->getTransportCoreReserved()->m_maxHeldBytes = row.m_maxHeld;
        for (uint32_t stream = 1; stream <= 3; ++stream) {
            ASSERT_EQ(ends.send(stream, 2 * kChunk, 0, stream, 0), 1);
        }
        ASSERT_EQ(ends.m_sender->flushSender(), 1);
        // 1/0, 2/0, 3/0, then 1/1, 2/1, 3/1; the third message evicts the
        // first, whose second chunk never comes.
        const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(datagrams.size(), 6u);
        putDatagrams(ends.m_sockets.m_aToB, {datagrams[0], datagrams[1], datagrams[2], datagrams[4], datagrams[5]});
        const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
        EXPECT_EQ(streamsOf(received), (std::vector<uint32_t>{2, 3}));
        EXPECT_EQ(ends.counters().m_evictedMessages, 1u);
        EXPECT_NE(loggedLine(ends.m_setup, "Evicted unfinished message 0").find("WARN  core"), std::string::npos);
    }
}

}  // namespace test_transport_receiver
