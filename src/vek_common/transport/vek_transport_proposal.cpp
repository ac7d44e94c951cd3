/*
 * Holds one end's offer and works out the features it shares with a request. Matching first pairs
 * the FEC requirements of both sides, then settles the two datagram sizes, and writes to the
 * result only once nothing can fail any more. Reading and writing go through the common
 * negotiation keys with the proposal's own requirement names.
 */
#include "vek_common/transport/vek_transport_proposal.h"

#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_negotiation_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"
#include "vek_common/transport/vek_transport_features.h"
#include "vek_common/transport/vek_transport_request.h"
#include "vek_common/values/vek_requirement_matching.h"

namespace vek {

namespace {

// max(min(x, hi), lo): lo when the range is reversed.
uint32_t clampSize(uint32_t p_size, uint32_t p_low, uint32_t p_high)
{
    // The upper bound is applied first, so the lower one wins: size 2920 with low 1460 and high
    // 1000 gives 1000, then 1460. A high of 0 is a real bound, not "no limit".
    const uint32_t below = p_size < p_high ? p_size : p_high;
    return below > p_low ? below : p_low;
}

}  // namespace

TransportProposal::TransportProposal()
    : m_version(0),
      m_fecRaid5(VEK_REQUIREMENT_NONE),
      m_fecReedSolomon(VEK_REQUIREMENT_NONE),
      m_fec(0),
      m_sendDatagramSize(0),
      m_recvDatagramSize(0)
{
}

TransportProposal::~TransportProposal() {}

RefCountedData* TransportProposal::clone() const { return new TransportProposal(*this); }

const String& TransportProposal::getTypeName() const
{
    static const String s_name("TransportProposal");
    return s_name;
}

bool_t TransportProposal::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_This(p_deserializer);
}

bool_t TransportProposal::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t TransportProposal::matchWithRequest(const TransportRequest& p_request, TransportFeatures& p_features,
                                           bool_t p_swap) const
{
    // RAID-5 stands first, which puts it ahead when both types have equal priority.
    const RequirementTerm<FecTypeEnum> terms[] = {
        {p_request.m_fecRaid5, m_fecRaid5, VEK_FEC_TYPE_RAID5},
        {p_request.m_fecReedSolomon, m_fecReedSolomon, VEK_FEC_TYPE_REED_SOLOMON},
    };
    RequirementPriorityLists<FecTypeEnum> byPriority;
    uint32_t agreed = 0;
    // Having no agreed type is a failure only if the request sets m_fec; otherwise the match goes
    // on without FEC.
    if (!vek_pairRequirementGroup(terms, byPriority, agreed) || (p_request.m_fec && agreed == 0)) {
        return 0;
    }
    byPriority.drainInto(p_features.m_fecTypes);

    // The requester sends what the proposer receives, hence the opposite field. With no fixed
    // size, a range of 1000 to 2000 and a proposed receive size of 2920, the result is 2000.
    const uint32_t send = p_request.m_sendDatagramSize != 0
                              ? p_request.m_sendDatagramSize
                              : clampSize(m_recvDatagramSize, p_request.m_sendMinDatagramSize,
                                          p_request.m_sendMaxDatagramSize);
    const uint32_t recv = p_request.m_recvDatagramSize != 0
                              ? p_request.m_recvDatagramSize
                              : clampSize(m_sendDatagramSize, p_request.m_recvMinDatagramSize,
                                          p_request.m_recvMaxDatagramSize);
    // Up to here the sizes are the requester's. With send 2000 and recv 1460, p_swap 1 stores send
    // 1460 and receive 2000.
    p_features.m_sendDatagramSize = p_swap ? recv : send;
    p_features.m_recvDatagramSize = p_swap ? send : recv;
    return 1;
}

bool_t TransportProposal::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readNegotiationCommonKeys(p_deserializer, *this, vek_convertProposalRequirementEnum);
}

bool_t TransportProposal::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                               bool_t& p_flag) const
{
    return vek_writeNegotiationCommonKeys(p_serializer, *this, vek_convertProposalRequirementEnum, p_firstRun,
                                          p_header, p_flag);
}

}  // namespace vek
