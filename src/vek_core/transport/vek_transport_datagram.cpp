/*
 * Turns a datagram header into its 50 wire bytes and back, and does the chunk arithmetic and
 * checksums that go with it. Writing takes two passes, because the checksum covers the header with
 * its own four bytes at zero: the fields go out behind a zero, the bytes are hashed, then the
 * front is overwritten. The functions keep no state; the caller's stream reader or writer is
 * attached to a buffer only during a call.
 */
#include "vek_core/transport/vek_transport_datagram.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_hashing.h"

#include <cstring>

namespace vek {

namespace {

// Indexed by position in the written array of writeDatagramHeaderFields, so a field moved there
// must move here too.
const char* const kDatagramHeaderFieldNames[] = {
    "headerChecksum", "datagramType", "datagramID", "timestamp",  "messageStreamID",
    "bodySize",       "payloadSize",  "messageID",  "reserved1",  "messageSection",
    "fecType",        "reserved2",    "reserved3",  "dataChecksum", "dataSize",
};

// Indexed by position in the read array of vek_readDatagramHeader.
const char* const kDatagramHeaderMemberNames[] = {
    "m_headerChecksum", "m_datagramType", "m_datagramID", "m_timestamp",    "m_messageStreamID",
    "m_bodySize",       "m_payloadSize",  "m_messageID",  "m_reserved1",    "m_messageSection",
    "m_fecType",        "m_reserved2",    "m_reserved3",  "m_dataChecksum", "m_dataSize",
};

// Every field except the checksum in front, in wire order; false with the
// failing field's position.
bool_t writeDatagramHeaderFields(BytesStreamWriter& p_writer, const TransportDatagramHeader& p_header, uint32_t& p_failed)
{
    // A braced list is evaluated left to right, which puts the fields in wire order. The leading
    // zero holds the checksum's place. Later writes still run after one fails; the loop below
    // reports the first failure.
    const bool_t written[] = {
        p_writer.writeUInt32(0),
        p_writer.writeUInt8(p_header.m_datagramType),
        p_writer.writeUInt32(p_header.m_datagramID),
        p_writer.writeUInt64(p_header.m_timestamp),
        p_writer.writeUInt32(p_header.m_messageStreamID),
        p_writer.writeUInt32(p_header.m_bodySize),
        p_writer.writeUInt64(p_header.m_payloadSize),
        p_writer.writeUInt32(p_header.m_messageID),
        p_writer.writeUInt8(p_header.m_reserved1),
        p_writer.writeUInt8(p_header.m_messageSection),
        p_writer.writeUInt8(p_header.m_fecType),
        p_writer.writeUInt8(p_header.m_reserved2),
        p_writer.writeUInt8(p_header.m_reserved3),
        p_writer.writeUInt32(p_header.m_dataChecksum),
        p_writer.writeUInt32(p_header.m_dataSize),
    };
    for (uint32_t field = 0; field < sizeof(written) / sizeof(written[0]); ++field) {
        if (!written[field]) {
            p_failed = field;
            return 0;
        }
    }
    return 1;
}

}  // namespace

void vek_clearDatagramHeader(TransportDatagramHeader& p_header)
{
    memset(&p_header, 0, sizeof(p_header));
}

uint64_t vek_getDatagramCount(uint64_t p_sectionSize, uint32_t p_chunkSize)
{
    if (p_sectionSize == 0 || p_chunkSize == 0) {
        return 0;
    }
    // Subtracting first rounds up without a sum that could overflow: 2500 bytes in chunks of 1000
    // give 2499 / 1000 + 1 = 3, and 2000 bytes give 2. Size 0 must be caught above, as 0 - 1 would
    // wrap.
    return (p_sectionSize - 1) / p_chunkSize + 1;
}

uint32_t vek_getDatagramDataSize(uint64_t p_sectionSize, uint32_t p_chunkSize, uint32_t p_datagramID)
{
    if (uint64_t(p_datagramID) >= vek_getDatagramCount(p_sectionSize, p_chunkSize)) {
        return 0;
    }
    // The range check keeps the offset below the section size, so the subtraction cannot wrap.
    // With 2500 bytes in chunks of 1000, chunk 2 starts at 2000 and carries the 500 left.
    const uint64_t offset = uint64_t(p_datagramID) * p_chunkSize;
    const uint64_t left = p_sectionSize - offset;
    return static_cast<uint32_t>(left < p_chunkSize ? left : p_chunkSize);
}

uint32_t vek_computeDatagramDataChecksum(const void* p_data, size_t p_size)
{
    return vek_xxHash32(p_data, p_size, 0);
}

uint32_t vek_computeDatagramHeaderChecksum(const unsigned char* p_header)
{
    unsigned char copy[VEK_MESSAGE_DATAGRAM_HEADER_SIZE];
    // Zeroing a copy leaves the caller's received header intact, stored checksum included.
    memcpy(copy, p_header, sizeof(copy));
    memset(copy, 0, 4);
    return vek_xxHash32(copy, sizeof(copy), 0);
}

bool_t vek_isDatagramHeaderChecksumValid(const unsigned char* p_header)
{
    // Assembled as little-endian on any host: bytes 78 56 34 12 give 0x12345678. The casts come
    // before the shifts because a byte of 0x80 or more, shifted by 24 as an int, would not fit.
    const uint32_t stored = uint32_t(p_header[0]) | uint32_t(p_header[1]) << 8 | uint32_t(p_header[2]) << 16 |
                            uint32_t(p_header[3]) << 24;
    return stored == vek_computeDatagramHeaderChecksum(p_header) ? 1 : 0;
}

const char* vek_getDatagramHeaderFieldName(uint32_t p_field)
{
    return p_field < sizeof(kDatagramHeaderFieldNames) / sizeof(kDatagramHeaderFieldNames[0]) ? kDatagramHeaderFieldNames[p_field] : "";
}

bool_t vek_writeDatagramHeader(BytesStreamWriter& p_writer, Array<unsigned char>& p_headerData,
                               TransportDatagramHeader& p_header, const char* p_sectionName)
{
    // Grow-only sizes keep the bytes when the size goes down and up again.
    p_headerData.setSizeWithinCapacity(0);
    p_writer.setData(&p_headerData);
    uint32_t failed = 0;
    if (!writeDatagramHeaderFields(p_writer, p_header, failed)) {
        VEK_LOG_WARN("Unable to write bytes for %s:%s", p_sectionName, vek_getDatagramHeaderFieldName(failed));
        p_writer.setData(nullptr);
        return 0;
    }
    VEK_ASSERT(p_headerData.getSize() == VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
    // Must run while bytes 0 to 3 are still zero, the state vek_computeDatagramHeaderChecksum
    // recreates when checking.
    p_header.m_headerChecksum = vek_xxHash32(p_headerData.getData(), VEK_MESSAGE_DATAGRAM_HEADER_SIZE, 0);
    p_headerData.setSizeWithinCapacity(0);
    if (!p_writer.writeUInt32(p_header.m_headerChecksum)) {
        VEK_LOG_WARN("Unable to write bytes for %s:%s", p_sectionName, vek_getDatagramHeaderFieldName(0));
        p_writer.setData(nullptr);
        return 0;
    }
    // The second pass wrote four bytes only; raising the size brings back the 46 bytes of the
    // first pass behind them.
    p_headerData.setSizeWithinCapacity(VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
    p_writer.setData(nullptr);
    return 1;
}

// The checksum is read but not compared, so a caller checks vek_isDatagramHeaderChecksumValid
// first, as Transport::finishHeader does.
bool_t vek_readDatagramHeader(BytesStreamReader& p_reader, const unsigned char* p_bytes,
                              TransportDatagramHeader& p_header)
{
    Array<unsigned char> bytes;
    bytes.addRef();
    bytes.attachExternal(const_cast<unsigned char*>(p_bytes), VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
    p_reader.setData(&bytes);
    vek_clearDatagramHeader(p_header);
    const bool_t read[] = {
        p_reader.readUInt32(p_header.m_headerChecksum),  p_reader.readUInt8(p_header.m_datagramType),
        p_reader.readUInt32(p_header.m_datagramID),      p_reader.readUInt64(p_header.m_timestamp),
        p_reader.readUInt32(p_header.m_messageStreamID), p_reader.readUInt32(p_header.m_bodySize),
        p_reader.readUInt64(p_header.m_payloadSize),     p_reader.readUInt32(p_header.m_messageID),
        p_reader.readUInt8(p_header.m_reserved1),        p_reader.readUInt8(p_header.m_messageSection),
        p_reader.readUInt8(p_header.m_fecType),          p_reader.readUInt8(p_header.m_reserved2),
        p_reader.readUInt8(p_header.m_reserved3),        p_reader.readUInt32(p_header.m_dataChecksum),
        p_reader.readUInt32(p_header.m_dataSize),
    };
    // Detached before the local array goes out of scope, whether or not a read failed.
    p_reader.setData(nullptr);
    for (uint32_t field = 0; field < sizeof(read) / sizeof(read[0]); ++field) {
        if (!read[field]) {
            VEK_LOG_WARN("Unable to read bytes for %s", kDatagramHeaderMemberNames[field]);
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
