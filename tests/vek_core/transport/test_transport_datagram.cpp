/*
 * Pins down how messages are cut into datagrams and how the 50-byte datagram header is laid out.
 * The cutting functions are first checked alone, then through a sender whose datagrams are taken
 * straight off the wire in memory. Header fields are read by byte offset, and both checksums are
 * compared with those of the external xxhsum program, so the transport's own hashing is not used
 * to confirm itself. The last tests cover which header bytes may differ within one message and
 * that a single flipped bit is noticed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/transport/vek_test_transport.h"
#include "vek_core/transport/vek_transport_datagram.h"

namespace test_transport_datagram {

using namespace vek;
using namespace vek_test;

namespace {

// XXH32 of the bytes as the xxhsum program computes it.
uint32_t xxhsum32(const Packet& p_bytes, const TemporaryDirectory& p_directory)
{
    // The bytes go through a file in the caller's temporary directory, and the tool's printed
    // digest is parsed back into a number. Failures are recorded with EXPECT and followed by a
    // return of 0, because ASSERT cannot be used in a function that returns a value.
    const std::string path = p_directory.file("bytes.bin");
    FILE* file = fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) {
        return 0;
    }
    // An empty vector may have a null data pointer, so nothing is written then and the tool hashes
    // an empty file.
    if (!p_bytes.empty()) {
        fwrite(p_bytes.data(), 1, p_bytes.size(), file);
    }
    // Closing flushes the buffered bytes, which has to happen before the tool opens the file.
    fclose(file);
    const ToolResult result = runTool({"/usr/bin/xxhsum", "-H32", path}, p_directory);
    EXPECT_TRUE(result.m_ran && result.m_status == 0) << result.m_output;
    // "<8 hex digits>  <path>", after progress text on the error stream.
    const size_t at = result.m_output.rfind("  " + path);
    EXPECT_TRUE(at != std::string::npos && at >= 8) << result.m_output;
    // With fewer than 8 characters before the match, at - 8 would wrap around to a huge position
    // and substr would throw.
    if (at == std::string::npos || at < 8) {
        return 0;
    }
    const std::string digits = result.m_output.substr(at - 8, 8);
    EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), std::string::npos) << result.m_output;
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace

TEST(TransportDatagramTest, SectionsAreCutIntoChunksOfTheChunkSize)
{
    struct Row {
        uint64_t m_sectionSize;
        uint32_t m_chunkSize;
        std::vector<uint32_t> m_dataSizes;
    };
    // The count rounds up and the last chunk takes the rest: 10000 = 3 * 2870 + 1390, while 4230 =
    // 3 * 1410 leaves no short chunk. The last row needs 64-bit arithmetic, since chunk 2 starts
    // at 2 * 2^31 = 2^32, which would wrap to 0 in 32 bits.
    const Row rows[] = {
        {0, 2870, {}},
        {1, 2870, {1}},
        {100, 2870, {100}},
        {2870, 2870, {2870}},
        {2871, 2870, {2870, 1}},
        {10000, 2870, {2870, 2870, 2870, 1390}},
        {4230, 1410, {1410, 1410, 1410}},
        {1ull << 33, 1u << 31, {1u << 31, 1u << 31, 1u << 31, 1u << 31}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sectionSize);
        EXPECT_EQ(vek_getDatagramCount(row.m_sectionSize, row.m_chunkSize), row.m_dataSizes.size());
        for (uint32_t id = 0; id < row.m_dataSizes.size(); ++id) {
            EXPECT_EQ(vek_getDatagramDataSize(row.m_sectionSize, row.m_chunkSize, id), row.m_dataSizes[id]);
        }
        // An ID one past the last chunk has size 0. For an empty section that is already ID 0.
        EXPECT_EQ(vek_getDatagramDataSize(row.m_sectionSize, row.m_chunkSize,
                                          static_cast<uint32_t>(row.m_dataSizes.size())),
                  0u);
    }
}

// What the sender puts on the wire for each message, at the default size.
TEST(TransportDatagramTest, MessagesLeaveAsTheirCutDatagrams)
{
    struct Row {
        uint32_t m_bodySize;
        uint64_t m_payloadSize;
        // section, datagram ID, data size, in wire order
        std::vector<std::vector<uint32_t>> m_datagrams;
    };
    // The default datagram of 2920 bytes less the 50-byte header leaves 2870 for data. Section 0
    // is the body and section 1 the payload. An empty message is accepted by send but puts no
    // datagram on the wire.
    const Row rows[] = {
        {2870, 0, {{0, 0, 2870}}},
        {2871, 0, {{0, 0, 2870}, {0, 1, 1}}},
        {0, 10000, {{1, 0, 2870}, {1, 1, 2870}, {1, 2, 2870}, {1, 3, 1390}}},
        {100, 0, {{0, 0, 100}}},
        {0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.m_bodySize) + "/" + std::to_string(row.m_payloadSize));
        TransportPair ends;
        ASSERT_EQ(ends.send(3, row.m_bodySize, row.m_payloadSize, 1), 1);
        const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
        ASSERT_EQ(datagrams.size(), row.m_datagrams.size());
        for (size_t index = 0; index < datagrams.size(); ++index) {
            const DatagramInfo info = datagramInfo(datagrams[index]);
            EXPECT_EQ(info.m_section, row.m_datagrams[index][0]);
            EXPECT_EQ(info.m_datagramID, row.m_datagrams[index][1]);
            EXPECT_EQ(info.m_dataSize, row.m_datagrams[index][2]);
            EXPECT_EQ(datagrams[index].size(), VEK_MESSAGE_DATAGRAM_HEADER_SIZE + info.m_dataSize);
            // Offsets 21 and 25 hold the sizes of the whole message, not of this datagram, so they
            // repeat in all its datagrams. With a 2871-byte body, the second datagram carries 1
            // byte but still states 2871.
            EXPECT_EQ(headerField(datagrams[index], 21, 4), row.m_bodySize);
            EXPECT_EQ(headerField(datagrams[index], 25, 8), row.m_payloadSize);
        }
    }
}

// The header of a 100-byte body in stream 7, byte for byte, with both
// checksums as xxhsum computes them.
TEST(TransportDatagramTest, HeaderBytesAreTheWireFormat)
{
    TransportPair ends;
    TemporaryDirectory directory("vek_transport");
    ASSERT_EQ(ends.send(7, 100, 0, 5), 1);
    const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 1u);
    const Packet header(datagrams[0].begin(), datagrams[0].begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
    const Packet data(datagrams[0].begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE, datagrams[0].end());
    EXPECT_EQ(data, patternBytes(100, 5));

    // This checksum covers the 100 data bytes alone. It is itself part of the header, so it has to
    // be known before the header checksum can be computed.
    const uint32_t dataChecksum = xxhsum32(data, directory);
    // Fields of several bytes are little-endian: the body size 100 is 64 00 00 00, and the
    // timestamp reads as 0x0102030405060708.
    const Packet expected = {
        0x00, 0x00, 0x00, 0x00,                          // headerChecksum, compared below
        0x00,                                            // datagramType
        0x00, 0x00, 0x00, 0x00,                          // datagramID
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // timestamp
        0x07, 0x00, 0x00, 0x00,                          // messageStreamID
        0x64, 0x00, 0x00, 0x00,                          // bodySize
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // payloadSize
        0x00, 0x00, 0x00, 0x00,                          // messageID
        0x00,                                            // reserved1
        0x00,                                            // messageSection
        0x00,                                            // fecType
        0x00, 0x00,                                      // reserved2, reserved3
        static_cast<uint8_t>(dataChecksum), static_cast<uint8_t>(dataChecksum >> 8),
        static_cast<uint8_t>(dataChecksum >> 16), static_cast<uint8_t>(dataChecksum >> 24),
        0x64, 0x00, 0x00, 0x00,  // dataSize
    };
    // The header checksum is taken over all 50 bytes with its own field set to zero, so the copy
    // is zeroed before it is compared and hashed.
    Packet zeroed = header;
    setHeaderField(zeroed, 0, 4, 0);
    EXPECT_EQ(zeroed, expected);
    EXPECT_EQ(headerField(header, 0, 4), xxhsum32(zeroed, directory));
}

TEST(TransportDatagramTest, HeadersOfOneMessageDifferOnlyInTheirOwnFields)
{
    TransportPair ends;
    // The lambda captures nothing and can still reach this variable because it is static. Setting
    // it to 1000 on each run gives repeated runs the same readings, starting at 1007 and growing
    // by 7.
    static uint64_t s_now = 0;
    s_now = 1000;
    ends.m_sender->getTransportCoreReserved()->m_clock = [] { return s_now += 7; };
    ASSERT_EQ(ends.send(9, 3 * 2870 + 1, 2 * 2870 + 5, 2), 1);
    const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    // The body needs three full chunks and one of 1 byte, the payload two full chunks and one of 5
    // bytes: 4 + 3 = 7.
    ASSERT_EQ(datagrams.size(), 7u);
    // headerChecksum, datagramID, timestamp, messageSection, dataChecksum, dataSize
    std::vector<bool> own(VEK_MESSAGE_DATAGRAM_HEADER_SIZE, false);
    // The ranges are 0-3, 5-8, 9-16, 38 and 42-49. The remaining bytes, such as the type at 4 and
    // the message ID at 33-36, must match the first datagram.
    for (size_t offset : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 38, 42, 43, 44, 45, 46, 47, 48, 49}) {
        own[offset] = true;
    }
    for (size_t index = 1; index < datagrams.size(); ++index) {
        for (size_t offset = 0; offset < VEK_MESSAGE_DATAGRAM_HEADER_SIZE; ++offset) {
            if (!own[offset]) {
                EXPECT_EQ(datagrams[index][offset], datagrams[0][offset]) << index << " at " << offset;
            }
        }
        EXPECT_NE(headerField(datagrams[index], 9, 8), headerField(datagrams[0], 9, 8));
    }
}

TEST(TransportDatagramTest, AnyChangedHeaderByteBreaksTheHeaderChecksum)
{
    TransportPair ends;
    ASSERT_EQ(ends.send(1, 10, 20, 3), 1);
    const std::vector<Packet> datagrams = ends.m_sockets.m_aToB.takeDatagrams();
    ASSERT_EQ(datagrams.size(), 2u);
    EXPECT_EQ(vek_isDatagramHeaderChecksumValid(datagrams[0].data()), 1);
    // Starts at 4, behind the stored checksum, and flips one bit at a time in a new copy, so no
    // two changes can cancel out.
    for (size_t offset = 4; offset < VEK_MESSAGE_DATAGRAM_HEADER_SIZE; ++offset) {
        // Shifting 128 left gives 256, which the cast cuts to 0, so the loop ends after eight
        // bits.
        for (uint8_t bit = 1; bit != 0; bit = static_cast<uint8_t>(bit << 1)) {
            Packet changed = datagrams[0];
            changed[offset] ^= bit;
            EXPECT_EQ(vek_isDatagramHeaderChecksumValid(changed.data()), 0) << offset << "/" << int(bit);
        }
    }
}

}  // namespace test_transport_datagram
