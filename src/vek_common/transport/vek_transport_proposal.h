// What the other end of a message transport offers: how it supports each
// forward-error-correction type, and its datagram sizes. Matched with a
// request into the agreed features.
#ifndef VEK_COMMON_TRANSPORT_VEK_TRANSPORT_PROPOSAL_H
#define VEK_COMMON_TRANSPORT_VEK_TRANSPORT_PROPOSAL_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_requirement_level.h"

#include <cstdint>

namespace vek {

class TransportFeatures;
class TransportRequest;

// Serialized as a request is, with its six keys. Every field 0 (NONE,
// false) after construction.
class TransportProposal : public RefCountedData {
public:
    TransportProposal();
    ~TransportProposal() override;

    RefCountedData* clone() const override;

    // "TransportProposal".
    virtual const String& getTypeName() const;
    // As TransportRequest's.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    // Agrees on the FEC types both ends accept and on the datagram sizes.
    // False, with p_features untouched, when one end insists on a type the
    // other lacks or p_request requires FEC and no type is agreed. Otherwise
    // appends the agreed types p_features lacks to its set, by the priority
    // of p_request's requirement (RAID-5 first on equal priority; the types
    // already held keep their place), and sets both sizes: p_request's own
    // when not 0, else the proposal's opposite size clamped to p_request's
    // range. With p_swap 0 the sizes are the requester's (send, receive),
    // with 1 the proposer's (the two exchanged).
    virtual bool_t matchWithRequest(const TransportRequest& p_request, TransportFeatures& p_features,
                                    bool_t p_swap) const;

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag) const;

    uint32_t m_version;  // carried, never compared
    ProposalRequirementEnum m_fecRaid5;
    ProposalRequirementEnum m_fecReedSolomon;
    bool_t m_fec;  // carried; the matching does not read it
    uint32_t m_sendDatagramSize;
    uint32_t m_recvDatagramSize;
};

}  // namespace vek

#endif
