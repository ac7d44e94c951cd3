// The datagram of the transport: a 50-byte little-endian header, then the
// chunk's bytes. A section of S bytes is cut into (S - 1) / C + 1 chunks of C
// bytes (the last one shorter), C being the datagram size less the header.
#ifndef VEK_CORE_TRANSPORT_VEK_TRANSPORT_DATAGRAM_H
#define VEK_CORE_TRANSPORT_VEK_TRANSPORT_DATAGRAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"

#include <cstdint>

#define VEK_MESSAGE_DATAGRAM_HEADER_SIZE 50

namespace vek {

constexpr uint8_t VEK_MESSAGE_SECTION_BODY = 0;
constexpr uint8_t VEK_MESSAGE_SECTION_PAYLOAD = 1;

// The header fields, in wire order and width.
struct TransportDatagramHeader {
    uint32_t m_headerChecksum;
    uint8_t m_datagramType;
    uint32_t m_datagramID;
    uint64_t m_timestamp;
    uint32_t m_messageStreamID;
    uint32_t m_bodySize;
    uint64_t m_payloadSize;
    uint32_t m_messageID;
    uint8_t m_reserved1;
    uint8_t m_messageSection;
    uint8_t m_fecType;
    uint8_t m_reserved2;
    uint8_t m_reserved3;
    uint32_t m_dataChecksum;
    uint32_t m_dataSize;
};

// All fields 0.
void vek_clearDatagramHeader(TransportDatagramHeader& p_header);

// Chunks of a section of p_sectionSize bytes with chunks of p_chunkSize
// (> 0) bytes: 0 for an empty section; more than 2^32 - 1 is not held.
uint64_t vek_getDatagramCount(uint64_t p_sectionSize, uint32_t p_chunkSize);

// Bytes that chunk p_datagramID of the section carries; 0 when the section
// has no such chunk.
uint32_t vek_getDatagramDataSize(uint64_t p_sectionSize, uint32_t p_chunkSize, uint32_t p_datagramID);

// XXH32, seed 0, of a chunk.
uint32_t vek_computeDatagramDataChecksum(const void* p_data, size_t p_size);

// XXH32, seed 0, of the 50 header bytes with bytes 0 to 3 taken as 0.
uint32_t vek_computeDatagramHeaderChecksum(const unsigned char* p_header);

// Whether the stored headerChecksum matches the header bytes.
bool_t vek_isDatagramHeaderChecksumValid(const unsigned char* p_header);

// The name of a header field by its position (0 headerChecksum ... 14
// dataSize), for log lines.
const char* vek_getDatagramHeaderFieldName(uint32_t p_field);

// Writes the header, headerChecksum included, through p_writer into
// p_headerData (emptied first). False with a WARN naming p_sectionName and
// the field that could not be written.
bool_t vek_writeDatagramHeader(BytesStreamWriter& p_writer, Array<unsigned char>& p_headerData,
                               TransportDatagramHeader& p_header, const char* p_sectionName);

// Reads the 50 bytes at p_bytes (used in place) into p_header. False with a
// WARN naming the member that could not be read.
bool_t vek_readDatagramHeader(BytesStreamReader& p_reader, const unsigned char* p_bytes,
                              TransportDatagramHeader& p_header);

}  // namespace vek

#endif
