// Reading and writing the keys of the transport requests and proposals. A
// text encoding gets "version" in the first run, as an attribute, and every
// other key in the second; a binary encoding gets them all in its one run;
// the header run declares them. Requirements are stored as 8-bit values, as
// their names in text encodings.
#ifndef VEK_COMMON_TRANSPORT_VEK_NEGOTIATION_FIELDS_H
#define VEK_COMMON_TRANSPORT_VEK_NEGOTIATION_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_requirement_level.h"

#include <cstdint>

namespace vek {

// The keys in record order; a proposal has the first six.
enum NegotiationKeyEnum : uint32_t {
    VEK_NEGOTIATION_KEY_VERSION,
    VEK_NEGOTIATION_KEY_FEC_RAID5,
    VEK_NEGOTIATION_KEY_FEC_REED_SOLOMON,
    VEK_NEGOTIATION_KEY_FEC,
    VEK_NEGOTIATION_KEY_SEND_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_RECV_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_SEND_MIN_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_SEND_MAX_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_RECV_MIN_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_RECV_MAX_DATAGRAM_SIZE,
    VEK_NEGOTIATION_KEY_COUNT,
};

}  // namespace vek

// "version", "fecRaid5" ...: a String that lives for the whole process.
const vek::String& vek_getNegotiationKeyName(vek::NegotiationKeyEnum p_key);

bool_t vek_writeNegotiationVersion(vek::ISerializer* p_serializer, uint32_t p_value, bool_t p_firstRun,
                                   bool_t p_header, bool_t& p_flag);
// Narrowed to 8 bits; a value without a name is written as a number.
bool_t vek_writeNegotiationRequirement(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key,
                                       uint32_t p_value, vek::ValueTextConverter<uint8_t> p_converter,
                                       bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
bool_t vek_writeNegotiationFlag(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key, bool_t p_value,
                                bool_t p_firstRun, bool_t p_header, bool_t& p_flag);
bool_t vek_writeNegotiationSize(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key, uint32_t p_value,
                                bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

// A key the stream lacks leaves its value as it was, except a requirement,
// which reads as NONE then: its 8-bit value starts at 0 and is widened.
bool_t vek_readNegotiationNumber(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key,
                                 uint32_t& p_value);
bool_t vek_readNegotiationRequirement(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key,
                                      vek::RequirementLevelEnum& p_value,
                                      vek::ValueTextConverter<uint8_t> p_converter);
bool_t vek_readNegotiationFlag(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key, bool_t& p_value);

// The six keys both records begin with, in order, from version to
// recvDatagramSize; the requirements through p_converter.
template <typename Record>
bool_t vek_readNegotiationCommonKeys(vek::IDeserializer* p_deserializer, Record& p_record,
                                     vek::ValueTextConverter<uint8_t> p_converter)
{
    vek::IDeserializer* d = p_deserializer;
    return vek_readNegotiationNumber(d, vek::VEK_NEGOTIATION_KEY_VERSION, p_record.m_version) &&
           vek_readNegotiationRequirement(d, vek::VEK_NEGOTIATION_KEY_FEC_RAID5, p_record.m_fecRaid5, p_converter) &&
           vek_readNegotiationRequirement(d, vek::VEK_NEGOTIATION_KEY_FEC_REED_SOLOMON, p_record.m_fecReedSolomon,
                                          p_converter) &&
           vek_readNegotiationFlag(d, vek::VEK_NEGOTIATION_KEY_FEC, p_record.m_fec) &&
           vek_readNegotiationNumber(d, vek::VEK_NEGOTIATION_KEY_SEND_DATAGRAM_SIZE, p_record.m_sendDatagramSize) &&
           vek_readNegotiationNumber(d, vek::VEK_NEGOTIATION_KEY_RECV_DATAGRAM_SIZE, p_record.m_recvDatagramSize);
}

template <typename Record>
bool_t vek_writeNegotiationCommonKeys(vek::ISerializer* p_serializer, const Record& p_record,
                                      vek::ValueTextConverter<uint8_t> p_converter, bool_t p_firstRun,
                                      bool_t p_header, bool_t& p_flag)
{
    vek::ISerializer* s = p_serializer;
    const bool_t f = p_firstRun;
    const bool_t h = p_header;
    return vek_writeNegotiationVersion(s, p_record.m_version, f, h, p_flag) &&
           vek_writeNegotiationRequirement(s, vek::VEK_NEGOTIATION_KEY_FEC_RAID5, p_record.m_fecRaid5, p_converter,
                                           f, h, p_flag) &&
           vek_writeNegotiationRequirement(s, vek::VEK_NEGOTIATION_KEY_FEC_REED_SOLOMON, p_record.m_fecReedSolomon,
                                           p_converter, f, h, p_flag) &&
           vek_writeNegotiationFlag(s, vek::VEK_NEGOTIATION_KEY_FEC, p_record.m_fec, f, h, p_flag) &&
           vek_writeNegotiationSize(s, vek::VEK_NEGOTIATION_KEY_SEND_DATAGRAM_SIZE, p_record.m_sendDatagramSize, f,
                                    h, p_flag) &&
           vek_writeNegotiationSize(s, vek::VEK_NEGOTIATION_KEY_RECV_DATAGRAM_SIZE, p_record.m_recvDatagramSize, f,
                                    h, p_flag);
}

#endif
