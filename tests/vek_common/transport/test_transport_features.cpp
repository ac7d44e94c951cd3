/*
 * Checks that reset() undoes changes to a TransportFeatures, leaving no FEC types and both
 * datagram sizes at 2920, and that a FEC type is hashed byte by byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/containers/vek_hash.h"
#include "vek_common/transport/vek_transport_features.h"

namespace test_transport_features {

using namespace vek;

std::vector<FecTypeEnum> typesOf(const TransportFeatures& p_features)
{
    std::vector<FecTypeEnum> types;
    for (auto it = p_features.m_fecTypes.begin(); it != p_features.m_fecTypes.end(); ++it) {
        types.push_back(*it);
    }
    return types;
}

TEST(TransportFeaturesTest, ResetGoesBackToTheStateOfConstruction)
{
    TransportFeatures features;
    EXPECT_TRUE(typesOf(features).empty());
    EXPECT_EQ(features.m_sendDatagramSize, 2920u);
    EXPECT_EQ(features.m_recvDatagramSize, 2920u);

    // The set keeps the order of preference: insertion order.
    features.m_fecTypes.pushBack(VEK_FEC_TYPE_REED_SOLOMON);
    // Added second although its value is the lower one (1 against 2), so a set sorted by value
    // would fail the comparison below.
    features.m_fecTypes.pushBack(VEK_FEC_TYPE_RAID5);
    features.m_sendDatagramSize = 1200;
    features.m_recvDatagramSize = 1300;
    EXPECT_EQ(typesOf(features), (std::vector<FecTypeEnum>{VEK_FEC_TYPE_REED_SOLOMON, VEK_FEC_TYPE_RAID5}));

    features.reset();
    EXPECT_TRUE(typesOf(features).empty());
    EXPECT_EQ(features.m_sendDatagramSize, 2920u);
    EXPECT_EQ(features.m_recvDatagramSize, 2920u);
}

TEST(TransportFeaturesTest, FecTypesHashTheirFourBytes)
{
    // h = h * 101 + byte over {2, 0, 0, 0}.
    EXPECT_EQ(Hash<FecTypeEnum>()(VEK_FEC_TYPE_REED_SOLOMON), 2u * 101u * 101u * 101u);
    // Over {1, 0, 0, 0} the first byte gives 1 and each zero byte multiplies by 101, which ends at
    // 1030301.
    EXPECT_EQ(Hash<FecTypeEnum>()(VEK_FEC_TYPE_RAID5), 101u * 101u * 101u);
}

}  // namespace test_transport_features
