// What one end of a message transport asks for: how much it wants each
// forward-error-correction type, whether FEC as such is required, and its
// datagram sizes or the ranges in which it takes them from the other end.
#ifndef VEK_COMMON_TRANSPORT_VEK_TRANSPORT_REQUEST_H
#define VEK_COMMON_TRANSPORT_VEK_TRANSPORT_REQUEST_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_requirement_level.h"

#include <cstdint>

namespace vek {

class TransportFeatures;

// Serialized under the members' names without "m_", in member order, the
// requirements by name in text encodings. Every field 0 (NONE, false) after
// construction. Copies take every field (a copy has a count of its own).
class TransportRequest : public RefCountedData {
public:
    TransportRequest();
    ~TransportRequest() override;

    RefCountedData* clone() const override;

    // "TransportRequest".
    virtual const String& getTypeName() const;
    // Key by key; false at the first failing read, the keys read before it
    // keep their new values. A requirement the stream lacks reads as NONE,
    // any other key it lacks stays.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, "version" (an
    // attribute) in the first; the header run declares the keys.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    // This request trimmed to the FEC types p_features agreed, into p_out:
    // p_out takes the version and each requirement whose type p_features
    // holds, NONE for the other. False when FEC is required and p_features
    // holds neither type (p_out keeps its flag and sizes); otherwise p_out
    // takes the flag and the six sizes too.
    virtual bool_t restrictToFeatures(const TransportFeatures& p_features, TransportRequest& p_out) const;

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag) const;

    uint32_t m_version;  // carried, never compared
    RequestRequirementEnum m_fecRaid5;
    RequestRequirementEnum m_fecReedSolomon;
    bool_t m_fec;  // some FEC type must be agreed
    // 0: taken from the other end, within the range below.
    uint32_t m_sendDatagramSize;
    uint32_t m_recvDatagramSize;
    uint32_t m_sendMinDatagramSize;
    uint32_t m_sendMaxDatagramSize;
    uint32_t m_recvMinDatagramSize;
    uint32_t m_recvMaxDatagramSize;
};

}  // namespace vek

#endif
