// The transport requests and proposals of the tests as lists of their field
// values, in key order, for comparisons and failure messages.
#ifndef VEK_TEST_NEGOTIATION_RECORDS_H
#define VEK_TEST_NEGOTIATION_RECORDS_H

#include <cstdint>
#include <vector>

#include "vek_common/transport/vek_transport_features.h"
#include "vek_common/transport/vek_transport_proposal.h"
#include "vek_common/transport/vek_transport_request.h"

namespace vek_test {

inline std::vector<uint32_t> fieldsOf(const vek::TransportRequest& p_request)
{
    const vek::TransportRequest& r = p_request;
    return {r.m_version,          r.m_fecRaid5,            r.m_fecReedSolomon,      r.m_fec,
            r.m_sendDatagramSize, r.m_recvDatagramSize,    r.m_sendMinDatagramSize, r.m_sendMaxDatagramSize,
            r.m_recvMinDatagramSize, r.m_recvMaxDatagramSize};
}

inline std::vector<uint32_t> fieldsOf(const vek::TransportProposal& p_proposal)
{
    const vek::TransportProposal& p = p_proposal;
    return {p.m_version, p.m_fecRaid5, p.m_fecReedSolomon, p.m_fec, p.m_sendDatagramSize, p.m_recvDatagramSize};
}

// The agreed types in the set's order.
inline std::vector<vek::FecTypeEnum> fecTypesOf(const vek::TransportFeatures& p_features)
{
    std::vector<vek::FecTypeEnum> types;
    for (auto it = p_features.m_fecTypes.begin(); it != p_features.m_fecTypes.end(); ++it) {
        types.push_back(*it);
    }
    return types;
}

}  // namespace vek_test

#endif
