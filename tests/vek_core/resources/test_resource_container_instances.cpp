// What the element types of the resources containers add to the container
// templates: the defaults handed out by empty containers, the elements a
// record array is made of, and record copies onto themselves.

#include <gtest/gtest.h>

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace test_resource_container_instances {

using namespace vek;

// An empty container has no element to refer to, so front() and back() answer with
// default-constructed values; the checks pin what those defaults hold for each element type.
TEST(ResourceContainerInstancesTest, EmptyContainersHandOutDefaults)
{
    const HashMap<String, ResourceID> thumbnails;
    EXPECT_EQ(thumbnails.front().m_guid, GUID_t{});
    // The default sub data ID is not 0, so a default ResourceID differs from one that names sub
    // data 0.
    EXPECT_EQ(thumbnails.front().m_subDataID, 0xFFFFFFFEu);
    const HashMap<GUID_t, GUIDDigestPair> digests;
    EXPECT_TRUE(digests.back().m_name.isEmpty());
    EXPECT_EQ(digests.back().m_guid, GUID_t{});
    EXPECT_EQ(digests.back().m_digest, GUID_t{});
    HashMultiSet<String, GUID_t> references;
    // front() of the multi set yields a pointer, so an empty one answers null and not a default
    // object.
    EXPECT_EQ(references.front(), nullptr);
    EXPECT_EQ(references.count(String("Textures")), 0u);
}

// The zero GUID is an ordinary key; a key's GUIDs stay in insertion order.
TEST(ResourceContainerInstancesTest, ReferencesKeepOneOfEachPairInOrder)
{
    HashMultiSet<String, GUID_t> references;
    GUID_t first{};
    GUID_t second{};
    second.m_bytes[15] = 1;
    // Starts at 7 so that the 0 expected after the first insert can only come from insert writing
    // the flag.
    bool_t existed = 7;
    references.insert(String("Textures"), second, &existed);
    EXPECT_EQ(existed, 0);
    references.insert(String("Materials"), first, nullptr);
    // The flag tells whether the key was there, not the pair: this GUID is new under "Textures",
    // yet existed becomes 1.
    HashSet<GUID_t>* textures = references.insert(String("Textures"), first, &existed);
    EXPECT_EQ(existed, 1);
    // Repeats a pair already stored. The set returned by the insert before is read afterwards and
    // must still hold two GUIDs.
    references.insert(String("Textures"), second, nullptr);
    ASSERT_NE(textures, nullptr);
    ASSERT_EQ(textures->getSize(), 2u);
    EXPECT_EQ(*textures->begin(), second);
    // Three distinct pairs were stored, so the 2 here counts keys, while remove() below answers
    // with the number of GUIDs it dropped.
    EXPECT_EQ(references.getSize(), 2u);
    EXPECT_EQ(references.remove(String("Textures")), 2u);
    EXPECT_EQ(references.count(String("Materials")), 1u);
}

TEST(ResourceContainerInstancesTest, RecordArraysHoldDefaultRecordsAndSelfCopiesChangeNothing)
{
    Array<NamedResourceID> thumbnails;
    ASSERT_TRUE(thumbnails.resize(3));
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(thumbnails.getData()[index].m_guid, GUID_t{});
        EXPECT_EQ(thumbnails.getData()[index].m_subDataID, 0xFFFFFFFEu);
        EXPECT_TRUE(thumbnails.getData()[index].m_name.isEmpty());
    }
    thumbnails.getData()[2].m_name = String("kept");
    // Growing from 3 to 5 has to carry record 2 over with its text and give records 3 and 4 their
    // defaults.
    ASSERT_TRUE(thumbnails.resize(5));
    EXPECT_STREQ(thumbnails.getData()[2].m_name.getData(), "kept");
    EXPECT_TRUE(thumbnails.getData()[4].m_name.isEmpty());

    GUID_t guid{};
    guid.m_bytes[0] = 9;
    GUIDDigestPair pair(String("stone"), guid, guid);
    GUIDDigestPair& same = pair;
    // Source and target are one object, so an assignment that freed its own text before copying
    // would lose "stone".
    pair = same;
    EXPECT_STREQ(pair.m_name.getData(), "stone");
    EXPECT_EQ(pair.m_guid, guid);
    EXPECT_EQ(pair.m_digest, guid);
}

}  // namespace test_resource_container_instances
