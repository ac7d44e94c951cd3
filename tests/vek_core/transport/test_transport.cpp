/*
 * Exercises a transport from creation to misuse, mostly with a pair of ends whose sockets are
 * joined by wires in memory. A test sends on one end, inspects the datagrams on the wire, then
 * drains the other end and compares the bodies with generated patterns. A send whose last argument
 * is 0 leaves its message queued, which lets tests tell the queue apart from the socket, the
 * features and the numbering. A socket has to be attached with initialize before messages can be
 * sent or received, and the death test at the end breaks that rule on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/transport/vek_w_transport.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_core/transport/vek_test_transport.h"

namespace test_transport {

using namespace vek;
using namespace vek_test;

TEST(TransportTest, IsRegisteredByNameGUIDAndSlot)
{
    CoreSetup setup(true);
    // Creation by name, by class GUID and by interface type must all end in the same class, so one
    // loop holds the three results to the same identity. The caller owns what it gets and releases
    // it at the end of the loop body.
    IObject* made[] = {
        vek_createObjectFromName(String("Transport")),
        vek_createObjectFromGUIDAndTypeName(ITransport::getClassGUIDStatic(), String("")),
        vek_createObject<ITransport>(),
    };
    for (IObject* object : made) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(std::string(object->getClassName().getData()), "Transport");
        EXPECT_EQ(std::string(object->getTypeName().getData()), "");
        EXPECT_EQ(vek_convertGUIDToString(object->getClassGUID()), "7e589c0c-39de-411b-844d-736bad9cd0fa");
        EXPECT_NE(dynamic_cast<ITransport*>(object->queryInterface(ITransport::getClassGUIDStatic())), nullptr);
        object->release();
    }
    // The wrapper is a fourth route: initObjectInterface has to run before the getters, which then
    // answer for the object behind it.
    WTransport wrapper;
    wrapper.initObjectInterface();
    EXPECT_EQ(std::string(wrapper.getClassName().getData()), "Transport");
    EXPECT_EQ(wrapper.getFeatures().m_recvDatagramSize, 2920u);
}

// A clone is a new transport of the class with only the Object part
// copied: no socket, no message, the default features.
TEST(TransportTest, AClonesHasNoSocketNoMessagesAndDefaultFeatures)
{
    TransportPair ends;
    TransportFeatures features;
    features.m_sendDatagramSize = 1200;
    features.m_recvDatagramSize = 1300;
    ASSERT_EQ(ends.m_sender->setFeatures(features), 1);
    // The 5000-byte message stays queued on the sender, so a clone that copied or shared the queue
    // would show it below.
    ASSERT_EQ(ends.send(1, 5000, 0, 1, 0), 1);
    Transport* clone = dynamic_cast<Transport*>(ends.m_sender->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->hasQueuedMessages(), 0);
    EXPECT_EQ(clone->passToSocket(), 0);
    // The clone's 0 came from having no socket: the sender's socket was not asked. Once the clone
    // is initialized with that same socket, its call gets through and the count becomes 1.
    EXPECT_EQ(ends.m_sockets.m_a->m_passThroughCalls, 0u);
    EXPECT_EQ(clone->getFeatures().m_sendDatagramSize, 2920u);
    EXPECT_EQ(clone->getFeatures().m_recvDatagramSize, 2920u);
    EXPECT_EQ(clone->initialize(ends.m_sockets.m_a), 1);
    EXPECT_EQ(clone->passToSocket(), 1);
    EXPECT_EQ(ends.m_sockets.m_a->m_passThroughCalls, 1u);
    clone->release();

    // Checked after the clone is released, so this also shows that its end took neither the queue
    // nor the features of the original with it.
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 1);
    EXPECT_EQ(ends.m_sender->getFeatures().m_sendDatagramSize, 1200u);
}

// Clearing lets the socket go, resets the features, the message numbers
// and the receiving phase, and keeps the queues.
TEST(TransportTest, ClearingKeepsOnlyTheQueues)
{
    TransportPair ends;
    // This message leaves at once and takes number 0; the next one stays queued and takes number
    // 1. Both numbers matter after the clear.
    ASSERT_EQ(ends.send(1, 10, 0, 1), 1);
    ASSERT_EQ(ends.send(1, 20, 0, 2, 0), 1);
    // The receiver stops inside a header.
    ends.m_sockets.m_b->m_receiveSizes = {20, 0};
    DataMessage* message = nullptr;
    // The first datagram has 50 header bytes and 10 of body. The socket hands over 20 bytes and
    // then none, so the call succeeds without a message and leaves the receiver partway through
    // the header.
    ASSERT_EQ(ends.m_receiver->receiveMessage(message), 1);
    ASSERT_EQ(message, nullptr);

    // The transport holds the only counted reference, so clear takes the count from 1 to 0. The
    // socket object is still used below, when it is attached again.
    EXPECT_EQ(ends.m_sockets.m_a->getReferenceCount(), 1u);
    ends.m_sender->clear();
    ends.m_receiver->clear();
    EXPECT_EQ(ends.m_sockets.m_a->getReferenceCount(), 0u);
    EXPECT_EQ(ends.m_sender->passToSocket(), 0);
    EXPECT_EQ(ends.m_sender->hasQueuedMessages(), 1);

    // The rest of the first datagram is gone; the receiver starts afresh.
    ends.m_sockets.m_aToB.m_packets.clear();
    // The offset has to be reset along with the packets: it marks how far the front packet was
    // read, and left at its old value it would skip bytes of the next datagram.
    ends.m_sockets.m_aToB.m_frontOffset = 0;
    ends.m_sockets.m_b->m_receiveSizes.clear();
    ASSERT_EQ(ends.m_sender->initialize(ends.m_sockets.m_a), 1);
    ASSERT_EQ(ends.m_receiver->initialize(ends.m_sockets.m_b), 1);
    ASSERT_EQ(ends.send(1, 30, 0, 3), 1);
    // Datagrams are taken from a copy of the wire, so the originals are still there for the
    // receiver to drain below.
    const std::vector<Packet> datagrams = MemoryWire(ends.m_sockets.m_aToB).takeDatagrams();
    ASSERT_EQ(datagrams.size(), 2u);
    EXPECT_EQ(datagramInfo(datagrams[0]).m_messageID, 1u);  // queued before the clear
    EXPECT_EQ(datagramInfo(datagrams[1]).m_messageID, 0u);  // numbering restarted
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].m_body, patternBytes(20, 2));
    EXPECT_EQ(received[1].m_body, patternBytes(30, 3));
}

// Datagram sizes of 50 or less, or a new send size while messages wait,
// are refused and change nothing.
TEST(TransportTest, SetFeaturesRefusesSizesTheDatagramsCannotKeep)
{
    // The header fills 50 bytes, so 51 is the smallest size that leaves room for data, one byte
    // per datagram. The last two rows show that a waiting message pins the send size only: with
    // 2920 kept, the receive size may still change to 1300.
    const struct {
        const char* m_name;
        uint32_t m_send;
        uint32_t m_recv;
        bool m_queued;
        bool_t m_result;
    } rows[] = {
        {"two FEC types, 1200/1300", 1200, 1300, false, 1},
        {"smallest sizes", 51, 51, false, 1},
        {"send size 50", 50, 1300, false, 0},
        {"receive size 0", 1200, 0, false, 0},
        {"new send size with a message queued", 1200, 1300, true, 0},
        {"same send size with a message queued", 2920, 1300, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        // A new pair for each row means that a refused call is compared with the default features
        // and not with those of an earlier row.
        TransportPair ends;
        if (row.m_queued) {
            ASSERT_EQ(ends.send(1, 10, 0, 1, 0), 1);
        }
        TransportFeatures features;
        features.m_fecTypes.pushBack(VEK_FEC_TYPE_REED_SOLOMON);
        features.m_fecTypes.pushBack(VEK_FEC_TYPE_RAID5);
        features.m_sendDatagramSize = row.m_send;
        features.m_recvDatagramSize = row.m_recv;
        EXPECT_EQ(ends.m_sender->setFeatures(features), row.m_result);
        const TransportFeatures& now = ends.m_sender->getFeatures();
        if (row.m_result) {
            EXPECT_EQ(now.m_sendDatagramSize, row.m_send);
            EXPECT_EQ(now.m_recvDatagramSize, row.m_recv);
            std::vector<FecTypeEnum> types;
            for (auto it = now.m_fecTypes.begin(); it != now.m_fecTypes.end(); ++it) {
                types.push_back(*it);
            }
            EXPECT_EQ(types, (std::vector<FecTypeEnum>{VEK_FEC_TYPE_REED_SOLOMON, VEK_FEC_TYPE_RAID5}));
        } else {
            // A refusal is all or nothing. With 1200/0 the send size alone would be acceptable,
            // yet it is not taken, and the FEC types stay empty too.
            EXPECT_EQ(now.m_sendDatagramSize, 2920u);
            EXPECT_EQ(now.m_recvDatagramSize, 2920u);
            EXPECT_TRUE(now.m_fecTypes.isEmpty());
            EXPECT_NE(loggedLine(ends.m_setup, "Unable to set transport features").find("WARN  core"),
                      std::string::npos);
        }
    }
}

// Both ends agree on 1200/1200: messages travel in 1150-byte chunks.
TEST(TransportTest, NegotiatedSizesCutTheDatagrams)
{
    TransportPair ends;
    TransportFeatures features;
    features.m_sendDatagramSize = 1200;
    features.m_recvDatagramSize = 1200;
    ASSERT_EQ(ends.m_sender->setFeatures(features), 1);
    ASSERT_EQ(ends.m_receiver->setFeatures(features), 1);
    ASSERT_EQ(ends.send(1, 2400, 1150, 1), 1);
    const std::vector<Packet> datagrams = MemoryWire(ends.m_sockets.m_aToB).takeDatagrams();
    // The body is cut into 1150 + 1150 + 100 bytes and the payload fills exactly one chunk, so 3 +
    // 1 datagrams leave.
    ASSERT_EQ(datagrams.size(), 4u);
    for (const Packet& datagram : datagrams) {
        EXPECT_LE(datagram.size(), 1200u);
    }
    const std::vector<ReceivedMessage> received = drainMessages(ends.m_receiver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_body, patternBytes(2400, 1));
    EXPECT_EQ(received[0].m_payload, patternBytes(1150, 1001));
}

TEST(TransportTest, PassToSocketForwardsTheSocketsAnswer)
{
    TransportPair ends;
    ends.m_sockets.m_a->m_passThroughResult = 0;
    EXPECT_EQ(ends.m_sender->passToSocket(), 0);
    ends.m_sockets.m_a->m_passThroughResult = 1;
    EXPECT_EQ(ends.m_sender->passToSocket(), 1);
    EXPECT_EQ(ends.m_sockets.m_a->m_passThroughCalls, 2u);
}

namespace {

// Claims one byte more than it was asked for.
class OverReportingSocket final : public Socket {
public:
    // Nothing is written to the buffer; the count alone is wrong. A request for 50 bytes, for
    // example, is answered with success and 51.
    bool_t receive(void*, uint64_t p_size, uint64_t& p_received, uint32_t) override
    {
        p_received = p_size + 1;
        return 1;
    }
    bool_t send(const void*, uint64_t, uint32_t) override { return 1; }
    bool_t usesSmallDatagrams() const override { return 0; }
    bool_t passThrough() override { return 0; }
};

// An empty message is enough, because the socket is required whatever the sizes are. The process
// is expected to end inside the call.
void sendWithoutSocket()
{
    Transport* transport = new Transport();
    transport->sendMessage(1, 0, nullptr, 0, nullptr, 0);
}

void receiveWithoutSocket()
{
    Transport* transport = new Transport();
    DataMessage* message = nullptr;
    transport->receiveMessage(message);
}

// The socket is attached first, so the receive gets past the check for a missing socket and stops
// at the one on the byte count.
void receiveFromAnOverReportingSocket()
{
    Transport* transport = new Transport();
    transport->initialize(new OverReportingSocket());
    DataMessage* message = nullptr;
    transport->receiveMessage(message);
}

}  // namespace

// Google Test runs suites whose names end in DeathTest before the others. The patterns are regular
// expressions, so the parentheses of the assert text are escaped.
TEST(TransportDeathTest, ViolatedPreconditionsEndTheProcess)
{
    expectMisusesEndTheProcess({
        {&sendWithoutSocket, "assert\\(m_socket != NULL\\)"},
        {&receiveWithoutSocket, "assert\\(m_socket != NULL\\)"},
        {&receiveFromAnOverReportingSocket, "assert\\(bytesReceived <= m_bytesLeft\\)"},
    });
}

}  // namespace test_transport
