// What two ends of a message transport agreed on: the forward-error-correction
// types, in order of preference, and the datagram size in each direction.
#ifndef VEK_COMMON_TRANSPORT_VEK_TRANSPORT_FEATURES_H
#define VEK_COMMON_TRANSPORT_VEK_TRANSPORT_FEATURES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"

#include <cstdint>

namespace vek {

enum FecTypeEnum : uint32_t {
    VEK_FEC_TYPE_RAID5 = 1,         // RAID-5 parity ("fecRaid5")
    VEK_FEC_TYPE_REED_SOLOMON = 2,  // Reed-Solomon ("fecReedSolomon")
};

// Bytes per datagram, the transport's datagram header included, when
// nothing else was agreed.
constexpr uint32_t VEK_TRANSPORT_DEFAULT_DATAGRAM_SIZE = 2920;

// Held by value (a transport keeps one); not reference counted.
class TransportFeatures {
public:
    // No FEC type, the default datagram size both ways.
    TransportFeatures();
    virtual ~TransportFeatures();

    // Back to the state of construction.
    void reset();

    // In insertion order, the preferred type first.
    HashSet<FecTypeEnum> m_fecTypes;
    uint32_t m_sendDatagramSize;
    uint32_t m_recvDatagramSize;
};

}  // namespace vek

#endif
