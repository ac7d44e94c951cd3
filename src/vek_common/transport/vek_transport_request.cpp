/*
 * Holds what one end asks of a transport: a level for each FEC type, whether FEC is required at
 * all, and fixed datagram sizes or ranges for them. It can be narrowed to a set of features, and
 * is read and written as the six keys shared with a proposal followed by four range keys.
 */
#include "vek_common/transport/vek_transport_request.h"

#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_negotiation_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"
#include "vek_common/transport/vek_transport_features.h"

namespace vek {

// A fixed size of 0 leaves the choice to TransportProposal::matchWithRequest, which clamps the
// proposal's size to the range. If the range also stays 0 to 0, the matched size is 0, so a caller
// must set one or the other.
TransportRequest::TransportRequest()
    : m_version(0),
      m_fecRaid5(VEK_REQUIREMENT_NONE),
      m_fecReedSolomon(VEK_REQUIREMENT_NONE),
      m_fec(0),
      m_sendDatagramSize(0),
      m_recvDatagramSize(0),
      m_sendMinDatagramSize(0),
      m_sendMaxDatagramSize(0),
      m_recvMinDatagramSize(0),
      m_recvMaxDatagramSize(0)
{
}

TransportRequest::~TransportRequest() {}

RefCountedData* TransportRequest::clone() const { return new TransportRequest(*this); }

const String& TransportRequest::getTypeName() const
{
    static const String s_name("TransportRequest");
    return s_name;
}

bool_t TransportRequest::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t TransportRequest::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t TransportRequest::restrictToFeatures(const TransportFeatures& p_features, TransportRequest& p_out) const
{
    const bool_t raid5 = p_features.m_fecTypes.contains(VEK_FEC_TYPE_RAID5);
    const bool_t reedSolomon = p_features.m_fecTypes.contains(VEK_FEC_TYPE_REED_SOLOMON);
    p_out.m_version = m_version;
    // A type missing from the features drops to NONE, while a present one keeps its level: with
    // only Reed-Solomon held, RAID-5 becomes NONE and m_fecReedSolomon is copied.
    p_out.m_fecRaid5 = raid5 ? m_fecRaid5 : VEK_REQUIREMENT_NONE;
    p_out.m_fecReedSolomon = reedSolomon ? m_fecReedSolomon : VEK_REQUIREMENT_NONE;
    // Required FEC cannot be met with neither type left. By now p_out has the version and two NONE
    // levels, and its other fields keep their former values, so it is not a usable request after a
    // 0.
    if (!raid5 && !reedSolomon && m_fec) {
        return 0;
    }
    p_out.m_fec = m_fec;
    p_out.m_sendDatagramSize = m_sendDatagramSize;
    p_out.m_recvDatagramSize = m_recvDatagramSize;
    p_out.m_sendMinDatagramSize = m_sendMinDatagramSize;
    p_out.m_sendMaxDatagramSize = m_sendMaxDatagramSize;
    p_out.m_recvMinDatagramSize = m_recvMinDatagramSize;
    p_out.m_recvMaxDatagramSize = m_recvMaxDatagramSize;
    return 1;
}

bool_t TransportRequest::readSerialized_This(IDeserializer* p_deserializer)
{
    IDeserializer* d = p_deserializer;
    // The chain stops at the first failure, leaving the fields already read with their new values.
    // An absent number keeps its old value, so reading into a used request can mix old and new
    // sizes.
    return vek_readNegotiationCommonKeys(d, *this, vek_convertRequestRequirementEnum) &&
           vek_readNegotiationNumber(d, VEK_NEGOTIATION_KEY_SEND_MIN_DATAGRAM_SIZE, m_sendMinDatagramSize) &&
           vek_readNegotiationNumber(d, VEK_NEGOTIATION_KEY_SEND_MAX_DATAGRAM_SIZE, m_sendMaxDatagramSize) &&
           vek_readNegotiationNumber(d, VEK_NEGOTIATION_KEY_RECV_MIN_DATAGRAM_SIZE, m_recvMinDatagramSize) &&
           vek_readNegotiationNumber(d, VEK_NEGOTIATION_KEY_RECV_MAX_DATAGRAM_SIZE, m_recvMaxDatagramSize);
}

bool_t TransportRequest::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                              bool_t& p_flag) const
{
    ISerializer* s = p_serializer;
    const bool_t f = p_firstRun;
    const bool_t h = p_header;
    // Every run calls all ten writers, and each decides whether its key is due: a text encoding
    // gets one key in the first run and nine in the second.
    return vek_writeNegotiationCommonKeys(s, *this, vek_convertRequestRequirementEnum, f, h, p_flag) &&
           vek_writeNegotiationSize(s, VEK_NEGOTIATION_KEY_SEND_MIN_DATAGRAM_SIZE, m_sendMinDatagramSize, f, h,
                                    p_flag) &&
           vek_writeNegotiationSize(s, VEK_NEGOTIATION_KEY_SEND_MAX_DATAGRAM_SIZE, m_sendMaxDatagramSize, f, h,
                                    p_flag) &&
           vek_writeNegotiationSize(s, VEK_NEGOTIATION_KEY_RECV_MIN_DATAGRAM_SIZE, m_recvMinDatagramSize, f, h,
                                    p_flag) &&
           vek_writeNegotiationSize(s, VEK_NEGOTIATION_KEY_RECV_MAX_DATAGRAM_SIZE, m_recvMaxDatagramSize, f, h,
                                    p_flag);
}

}  // namespace vek
