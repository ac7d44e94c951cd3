// The UDP socket on loopback: a 50-byte write and the next one leave as one
// datagram; receiving serves one datagram over several calls and never runs
// into the next, and tells where the datagram ends and who sent it; a
// datagram larger than the buffer is dropped as 0 bytes; datagrams from
// anyone but the connected peer never arrive; bad calls fail with a log
// line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_udp_socket.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"
#include "vek_test_raw_udp.h"

namespace test_udp_socket {

using namespace vek;

// The plain socket with the string forms these tests use.
class PlainSocket : public vek_test::RawUdpSocket {
public:
    PlainSocket() { EXPECT_TRUE(ok()); }

    void sendTo(uint16_t p_port, const std::string& p_bytes) const
    {
        ASSERT_TRUE(RawUdpSocket::sendTo(p_port, std::vector<uint8_t>(p_bytes.begin(), p_bytes.end())));
    }

    // The next datagram, whole; empty when none comes in time.
    std::string receiveDatagram(int p_milliseconds = 1000) const
    {
        std::vector<uint8_t> datagram;
        uint16_t from = 0;
        return receive(datagram, from, p_milliseconds) ? std::string(datagram.begin(), datagram.end()) : std::string();
    }
};

std::string pattern(size_t p_size, char p_first)
{
    std::string bytes(p_size, '\0');
    for (size_t index = 0; index < p_size; ++index) {
        bytes[index] = static_cast<char>(p_first + index % 23);
    }
    return bytes;
}

// Bytes of the next receive call that gives some, asking for p_size;
// empty when none arrive in time.
std::string receiveWithin(UdpSocket& p_socket, uint64_t p_size, int p_milliseconds = 1000)
{
    std::vector<char> buffer(p_size + 1, '\0');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        uint64_t received = 0;
        EXPECT_EQ(p_socket.receive(buffer.data(), p_size, received, 0), 1);
        EXPECT_LE(received, p_size);
        if (received > 0) {
            return std::string(buffer.data(), static_cast<size_t>(received));
        }
        usleep(1000);
    }
    return std::string();
}

class UdpSocketTest : public testing::Test {
protected:
    UdpSocketTest() : m_setup(true) {}

    // m_socket bound to a free loopback port and connected to m_peer.
    void SetUp() override
    {
        ASSERT_EQ(m_socket.bind(String("127.0.0.1"), 0), 1);
        ASSERT_NE(m_socket.getLocalPort(), 0);
        ASSERT_EQ(m_socket.connect(String("127.0.0.1"), m_peer.m_port), 1);
    }

    vek_test::CoreSetup m_setup;
    PlainSocket m_peer;
    UdpSocket m_socket;
};

TEST_F(UdpSocketTest, AHeaderWriteAndTheNextLeaveAsOneDatagram)
{
    const std::string header = pattern(50, 'A');
    const std::string data = pattern(2870, 'a');
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(m_socket.send(header.data(), header.size(), 0), 1);
        ASSERT_EQ(m_socket.send(data.data(), data.size(), 0), 1);
    }
    // Writes of other sizes are datagrams of their own; so is a 50-byte
    // write following a held one.
    const std::string single = pattern(7, 'x');
    ASSERT_EQ(m_socket.send(single.data(), single.size(), 0), 1);
    ASSERT_EQ(m_socket.send(header.data(), header.size(), 0), 1);
    ASSERT_EQ(m_socket.send(header.data(), header.size(), 0), 1);

    EXPECT_EQ(m_peer.receiveDatagram(), header + data);
    EXPECT_EQ(m_peer.receiveDatagram(), header + data);
    EXPECT_EQ(m_peer.receiveDatagram(), single);
    EXPECT_EQ(m_peer.receiveDatagram(), header + header);
}

// Over the socket each transport datagram, written as header and data,
// leaves as one UDP datagram: a 10,000-byte payload in four.
TEST_F(UdpSocketTest, EveryTransportDatagramIsOneUDPDatagram)
{
    // The transport's reference never frees the fixture's socket.
    vek_test::Owned<Transport> transport(new Transport());
    ASSERT_EQ(transport->initialize(&m_socket), 1);
    const std::string payload = pattern(10000, 'p');
    ASSERT_EQ(transport->sendMessage(9, 0, nullptr, payload.size(), payload.data(), 1), 1);
    std::string data;
    for (size_t size : {2920u, 2920u, 2920u, 1440u}) {
        const std::string datagram = m_peer.receiveDatagram();
        ASSERT_EQ(datagram.size(), size);
        data += datagram.substr(50);
    }
    EXPECT_EQ(data, payload);
    EXPECT_EQ(m_peer.receiveDatagram(100), "");
}

// A failed data write drops the held header with it: the next datagram
// carries no stale header.
TEST_F(UdpSocketTest, AFailedWriteDropsTheHeldHeader)
{
    const std::string header = pattern(50, 'A');
    const std::string tooLarge(VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE, 'z');
    ASSERT_EQ(m_socket.send(header.data(), header.size(), 0), 1);
    EXPECT_EQ(m_socket.send(tooLarge.data(), tooLarge.size(), 0), 0);
    const std::string data = pattern(100, 'a');
    ASSERT_EQ(m_socket.send(data.data(), data.size(), 0), 1);
    EXPECT_EQ(m_peer.receiveDatagram(), data);
}

TEST_F(UdpSocketTest, OneDatagramIsServedOverSeveralReceivesAndNeverJoinsTheNext)
{
    const std::string first = pattern(50 + 1390, 'A');
    const std::string second = pattern(80, 'a');
    m_peer.sendTo(m_socket.getLocalPort(), first);
    m_peer.sendTo(m_socket.getLocalPort(), second);
    EXPECT_EQ(receiveWithin(m_socket, 20), first.substr(0, 20));
    EXPECT_EQ(receiveWithin(m_socket, 30), first.substr(20, 30));
    // Asking for more than is left gives the rest of this datagram only.
    EXPECT_EQ(receiveWithin(m_socket, 5000), first.substr(50));
    EXPECT_EQ(receiveWithin(m_socket, 5000), second);
    uint64_t received = 9;
    char byte = 0;
    EXPECT_EQ(m_socket.receive(&byte, 1, received, 0), 1);
    EXPECT_EQ(received, 0u);
}

// The socket keeps datagram boundaries: it tells what is left of the
// datagram being served and who sent it, and drops the rest on request.
TEST_F(UdpSocketTest, ItTellsWhereADatagramEndsAndWhoSentIt)
{
    EXPECT_EQ(m_socket.keepsDatagrams(), 1);
    EXPECT_EQ(m_socket.getDatagramSender(), 0u);
    EXPECT_EQ(m_socket.waitForDatagram(0), 0);
    const std::string first = pattern(50 + 1390, 'A');
    const std::string second = pattern(80, 'a');
    m_peer.sendTo(m_socket.getLocalPort(), first);
    m_peer.sendTo(m_socket.getLocalPort(), second);
    EXPECT_EQ(m_socket.waitForDatagram(1000), 1);
    EXPECT_EQ(receiveWithin(m_socket, 50), first.substr(0, 50));
    EXPECT_EQ(m_socket.getDatagramBytesLeft(), 1390u);
    EXPECT_EQ(m_socket.getDatagramSender(),
              (uint64_t(1) << 48) | (uint64_t(0x7F000001) << 16) | uint64_t(m_peer.m_port));
    EXPECT_EQ(m_socket.waitForDatagram(0), 1);
    m_socket.skipDatagram();
    EXPECT_EQ(m_socket.getDatagramBytesLeft(), 0u);
    EXPECT_EQ(receiveWithin(m_socket, 5000), second);
    EXPECT_EQ(m_socket.getDatagramBytesLeft(), 0u);
    EXPECT_EQ(m_socket.getReceivedDatagrams(), 2u);
    EXPECT_EQ(m_socket.waitForDatagram(10), 0);
}

TEST_F(UdpSocketTest, ADatagramLargerThanTheBufferIsDroppedAsZeroBytes)
{
    ASSERT_EQ(m_socket.getMaxDatagramSize(), 2920u);
    m_peer.sendTo(m_socket.getLocalPort(), pattern(2921, 'A'));
    const std::string fits = pattern(2920, 'a');
    m_peer.sendTo(m_socket.getLocalPort(), fits);
    usleep(20000);
    std::vector<char> buffer(4000);
    uint64_t received = 7;
    EXPECT_EQ(m_socket.receive(buffer.data(), buffer.size(), received, 0), 1);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(m_socket.getDroppedDatagrams(), 1u);
    EXPECT_EQ(receiveWithin(m_socket, 4000), fits);
    EXPECT_EQ(m_socket.getReceivedDatagrams(), 2u);
}

TEST_F(UdpSocketTest, DatagramsFromOthersThanThePeerNeverArrive)
{
    PlainSocket stranger;
    stranger.sendTo(m_socket.getLocalPort(), "stranger");
    m_peer.sendTo(m_socket.getLocalPort(), "peer");
    EXPECT_EQ(receiveWithin(m_socket, 100), "peer");
    EXPECT_EQ(receiveWithin(m_socket, 100, 100), "");
    EXPECT_EQ(m_socket.getDroppedDatagrams(), 0u);
}

TEST_F(UdpSocketTest, SizesAndBuffers)
{
    EXPECT_EQ(m_socket.usesSmallDatagrams(), 0);
    EXPECT_EQ(m_socket.passThrough(), 1);
    UdpSocket small(1);
    EXPECT_EQ(small.usesSmallDatagrams(), 1);
    EXPECT_EQ(small.getMaxDatagramSize(), 1460u);
    EXPECT_EQ(small.passThrough(), 0);
    EXPECT_EQ(UdpSocket(0, 9000).getMaxDatagramSize(), 9000u);
    EXPECT_EQ(UdpSocket(0, 10).getMaxDatagramSize(), 51u);
    EXPECT_EQ(UdpSocket(0, 100000).getMaxDatagramSize(), VEK_UDP_SOCKET_MAX_DATAGRAM_SIZE);
    const uint32_t before = m_socket.getReceiveBufferSize();
    EXPECT_GE(m_socket.setReceiveBufferSize(1u << 20), before);
    EXPECT_EQ(small.setReceiveBufferSize(1u << 20), 0u);
}

TEST_F(UdpSocketTest, BadCallsFailWithoutHarm)
{
    UdpSocket unbound;
    char bytes[60] = {};
    uint64_t received = 5;
    EXPECT_EQ(unbound.receive(bytes, sizeof(bytes), received, 0), 0);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(unbound.send(bytes, 10, 0), 0);
    EXPECT_EQ(unbound.connect(String("127.0.0.1"), 9), 0);
    EXPECT_EQ(unbound.bind(String("127.0.0.300"), 0), 0);
    EXPECT_EQ(unbound.bind(String("not an address"), 0), 0);
    EXPECT_EQ(unbound.bind(String(""), 0), 0);
    EXPECT_EQ(unbound.isOpen(), 0);

    EXPECT_EQ(m_socket.bind(String("127.0.0.1"), 0), 0);
    EXPECT_EQ(m_socket.connect(String("127.0.0.1"), 0), 0);
    EXPECT_EQ(m_socket.receive(nullptr, 10, received, 0), 0);
    EXPECT_EQ(m_socket.send(nullptr, 10, 0), 0);
    EXPECT_EQ(m_socket.send(bytes, 0, 0), 0);
    // Nothing asked, nothing given.
    EXPECT_EQ(m_socket.receive(nullptr, 0, received, 0), 1);
    EXPECT_EQ(received, 0u);

    // Closed: every call fails, and it can be bound again.
    m_socket.close();
    EXPECT_EQ(m_socket.send(bytes, 10, 0), 0);
    EXPECT_EQ(m_socket.receive(bytes, 10, received, 0), 0);
    EXPECT_EQ(m_socket.getLocalPort(), 0);
    EXPECT_EQ(m_socket.bind(String("127.0.0.1"), 0), 1);
    EXPECT_GE(m_setup.countInLog("not connected"), 3u);
}

}  // namespace test_udp_socket
