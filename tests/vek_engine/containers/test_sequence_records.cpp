// The scene sequence's records and their arrays: new slots hold no element,
// null nodes and default transforms, and keep them when storage grows; the
// GUID to pair-index map hashes the 16 bytes by h * 101 + byte into 8
// buckets at first.
#include <gtest/gtest.h>

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_engine/containers/vek_engine_containers.h"

namespace test_sequence_records {

using namespace vek;

TEST(SequenceRecordsTest, NewSlotsAndGrowth)
{
    Array<SceneSequenceSample<double>> samples;
    SceneSequenceSample<double> first;
    first.m_element = reinterpret_cast<const IElement3D<double>*>(&samples);
    first.m_transform.position = Vector3<double>(1, 2, 3);
    samples.pushBack(first);
    ASSERT_TRUE(samples.resize(5));
    EXPECT_EQ(first.m_element, samples.getData()[0].m_element);
    EXPECT_EQ(Vector3<double>(1, 2, 3), samples.getData()[0].m_transform.position);
    for (size_t index = 1; index < samples.getSize(); ++index) {
        EXPECT_EQ(nullptr, samples.getData()[index].m_element);
        EXPECT_EQ(Vector3<double>(1, 1, 1), samples.getData()[index].m_transform.scale);
        EXPECT_EQ(Matrix4x4<double>(), samples.getData()[index].m_transform.baseMatrix);
    }

    Array<SceneSequenceNodePair<float>> pairs;
    ASSERT_TRUE(pairs.resize(3));
    for (size_t index = 0; index < pairs.getSize(); ++index) {
        EXPECT_EQ(nullptr, pairs.getData()[index].m_nodes[0]);
        EXPECT_EQ(nullptr, pairs.getData()[index].m_nodes[1]);
    }

    Array<SceneSequenceOwnerStatus<float>> owners;
    SceneSequenceOwnerStatus<float> owner;
    owner.m_status = 2;
    for (int k = 0; k < 9; ++k) {
        owners.pushBack(owner);
    }
    EXPECT_EQ(9u, owners.getSize());
    EXPECT_EQ(2, owners.getData()[8].m_status);
}

TEST(SequenceRecordsTest, PairIndexMapHashesTheGUIDBytes)
{
    SceneSequencePairIndexMap map;
    GUID_t guid{};
    guid.m_bytes[15] = 13;
    guid.m_bytes[14] = 1;
    // h = 1 * 101 + 13 = 114, bucket 114 mod 8 = 2.
    EXPECT_EQ(1, map.insert(guid, 4ul));
    EXPECT_EQ(8u, map.getBucketCount());
    ASSERT_NE(nullptr, map.m_buckets[2]);
    EXPECT_EQ(4ul, map.m_buckets[2]->m_second);
    EXPECT_EQ(0, map.insert(guid, 5ul));
    EXPECT_EQ(4ul, map.find(guid)->m_second);
}

}  // namespace test_sequence_records
