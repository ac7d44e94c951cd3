/*
 * Sets up and restores the default features; the constructor and reset spell out the same sizes,
 * so a changed default must reach both.
 */
#include "vek_common/transport/vek_transport_features.h"

namespace vek {

TransportFeatures::TransportFeatures()
    : m_sendDatagramSize(VEK_TRANSPORT_DEFAULT_DATAGRAM_SIZE), m_recvDatagramSize(VEK_TRANSPORT_DEFAULT_DATAGRAM_SIZE)
{
}

TransportFeatures::~TransportFeatures()
{
}

void TransportFeatures::reset()
{
    m_fecTypes.clear();
    m_sendDatagramSize = VEK_TRANSPORT_DEFAULT_DATAGRAM_SIZE;
    m_recvDatagramSize = VEK_TRANSPORT_DEFAULT_DATAGRAM_SIZE;
}

}  // namespace vek
