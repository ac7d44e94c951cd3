// The containers over the frame codec enumerations and the sets of the
// agreed settings: bucket counts and bucket places of the hash sets, their
// order, lists that keep duplicates, values beyond an enumeration kept as
// they are, and the info's copy and assignment (self-assignment included).
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_test_frame_codec_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_frame_codec_containers {

namespace {

using namespace vek;

template <typename C>
std::vector<uint32_t> elements(const C& p_container)
{
    std::vector<uint32_t> result;
    for (typename C::const_iterator it = p_container.begin(); it != p_container.end(); ++it) {
        result.push_back(static_cast<uint32_t>(*it));
    }
    return result;
}

// The bucket whose chain holds p_value; -1 when none does.
template <typename E>
int64_t bucketOf(const HashSet<E>& p_set, E p_value)
{
    for (uint64_t bucket = 0; bucket < p_set.getBucketCount(); ++bucket) {
        for (const auto* entry = p_set.m_buckets[bucket]; entry != nullptr; entry = entry->m_bucketNext) {
            if (entry->m_key == p_value) {
                return static_cast<int64_t>(bucket);
            }
        }
    }
    return -1;
}

std::vector<int64_t> planesBuckets(const HashSet<PixelPlanesModelEnum>& p_set)
{
    std::vector<int64_t> buckets;
    for (uint32_t value = 0; value <= 9; ++value) {
        buckets.push_back(bucketOf(p_set, static_cast<PixelPlanesModelEnum>(value)));
    }
    return buckets;
}

}  // namespace

// 8 buckets from the first insertion, 16 from the sixth distinct value on;
// the values hash to value x 1030301, so they fall into the buckets below.
TEST(FrameCodecSets, PlanesModelBucketsAndOrder)
{
    HashSet<PixelPlanesModelEnum> set;
    EXPECT_EQ(0u, set.getBucketCount());
    std::vector<uint64_t> counts;
    for (uint32_t value = 0; value <= 9; ++value) {
        EXPECT_EQ(1, set.pushBack(static_cast<PixelPlanesModelEnum>(value)));
        counts.push_back(set.getBucketCount());
        if (value == 4) {
            // Ten values are not yet in; the first five in 8 buckets.
            EXPECT_EQ((std::vector<int64_t>{0, 5, 2, 7, 4, -1, -1, -1, -1, -1}), planesBuckets(set));
        }
    }
    EXPECT_EQ((std::vector<uint64_t>{8, 8, 8, 8, 8, 16, 16, 16, 16, 16}), counts);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), elements(set));
    EXPECT_EQ((std::vector<int64_t>{0, 13, 10, 7, 4, 1, 14, 11, 8, 5}), planesBuckets(set));

    HashSet<PixelPlanesModelEnum> shared;
    for (uint32_t value : {0u, 8u, 1u, 9u}) {
        shared.pushBack(static_cast<PixelPlanesModelEnum>(value));
    }
    EXPECT_EQ(8u, shared.getBucketCount());
    EXPECT_EQ(0, bucketOf(shared, VEK_PIXEL_PLANES_MODEL_NONE));
    EXPECT_EQ(0, bucketOf(shared, VEK_PIXEL_PLANES_MODEL_I422));
    EXPECT_EQ(5, bucketOf(shared, VEK_PIXEL_PLANES_MODEL_SINGLE));
    EXPECT_EQ(5, bucketOf(shared, VEK_PIXEL_PLANES_MODEL_I444));
}

TEST(FrameCodecSets, InsertRemoveAndEmptySets)
{
    HashSet<FrameCodecProfileEnum> profiles;
    EXPECT_FALSE(profiles.contains(VEK_FRAME_CODEC_PROFILE_NONE));
    EXPECT_EQ(0u, static_cast<uint32_t>(profiles.front()));
    EXPECT_EQ(1, profiles.pushBack(VEK_FRAME_CODEC_PROFILE_MAIN));
    EXPECT_EQ(0, profiles.pushBack(VEK_FRAME_CODEC_PROFILE_MAIN));
    EXPECT_EQ(1u, profiles.getSize());
    // Removing the only element frees the buckets; the next insertion builds 8.
    EXPECT_EQ(1, profiles.remove(VEK_FRAME_CODEC_PROFILE_MAIN));
    EXPECT_EQ(0u, profiles.getBucketCount());
    EXPECT_EQ(nullptr, profiles.m_buckets);
    profiles.pushBack(VEK_FRAME_CODEC_PROFILE_HIGH);
    EXPECT_EQ(8u, profiles.getBucketCount());

    // All six colour spaces need 16 buckets; removals never shrink them.
    HashSet<ColorSpaceEnum> spaces;
    for (uint32_t value = 0; value <= 5; ++value) {
        spaces.pushBack(static_cast<ColorSpaceEnum>(value));
    }
    EXPECT_EQ(16u, spaces.getBucketCount());
    for (uint32_t value = 0; value < 5; ++value) {
        spaces.remove(static_cast<ColorSpaceEnum>(value));
    }
    EXPECT_EQ(16u, spaces.getBucketCount());
    EXPECT_EQ((std::vector<uint32_t>{5}), elements(spaces));
}

// Lists keep duplicates and never reorder; an empty list's ends are 0; a
// value beyond the enumeration stays as it is in lists and arrays.
TEST(FrameCodecLists, DuplicatesOrderAndWideValues)
{
    List<PixelPlanesModelEnum> planes;
    for (uint32_t value : {9u, 2u, 9u}) {
        planes.pushBack(static_cast<PixelPlanesModelEnum>(value));
    }
    EXPECT_EQ((std::vector<uint32_t>{9, 2, 9}), elements(planes));

    const List<ColorSpaceEnum> empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(0u, empty.getSize());
    EXPECT_EQ(0u, static_cast<uint32_t>(empty.front()));
    EXPECT_EQ(0u, static_cast<uint32_t>(empty.back()));

    List<FrameCodecProfileEnum> wideList;
    wideList.pushBack(static_cast<FrameCodecProfileEnum>(300));
    EXPECT_EQ(300u, static_cast<uint32_t>(wideList.front()));
    Array<FrameCodecProfileEnum> wideArray;
    ASSERT_TRUE(wideArray.resize(2));
    wideArray.getData()[0] = static_cast<FrameCodecProfileEnum>(255);
    wideArray.getData()[1] = static_cast<FrameCodecProfileEnum>(300);
    EXPECT_EQ(255u, static_cast<uint32_t>(wideArray.getData()[0]));
    EXPECT_EQ(300u, static_cast<uint32_t>(wideArray.getData()[1]));
}

// Assignment replaces the target's values by the source's, in the source's
// order; a copy equals its source; assigning a record to itself keeps it.
TEST(FrameCodecInfoCopies, AssignmentCopyAndSelfAssignment)
{
    const FrameCodecInfo source = vek_test::filledFrameCodecInfo();
    FrameCodecInfo target;
    target.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_SINGLE);
    target.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_NV12);
    target.m_colorSpaces.pushBack(VEK_COLOR_SPACE_RGB);
    target.m_codecProfiles.pushBack(VEK_FRAME_CODEC_PROFILE_BASELINE);
    target.m_compressions.pushBack(VEK_COMPRESSION_TYPE_LZ4);
    target.m_video = 1;
    EXPECT_EQ(&target, &(target = source));
    EXPECT_EQ(vek_test::infoFieldsOf(source), vek_test::infoFieldsOf(target));
    EXPECT_EQ((std::vector<uint32_t>{9, 1}), elements(target.m_planesModels));
    EXPECT_EQ((std::vector<uint32_t>{5, 2}), elements(target.m_colorSpaces));

    const FrameCodecInfo copy(source);
    EXPECT_EQ(vek_test::infoFieldsOf(source), vek_test::infoFieldsOf(copy));
    EXPECT_EQ(0u, copy.getReferenceCount());

    FrameCodecInfo self = vek_test::filledFrameCodecInfo();
    FrameCodecInfo& alias = self;
    self = alias;
    EXPECT_EQ(vek_test::infoFieldsOf(source), vek_test::infoFieldsOf(self));

    RefCountedData* cloned = source.clone();
    EXPECT_EQ(vek_test::infoFieldsOf(source), vek_test::infoFieldsOf(*static_cast<FrameCodecInfo*>(cloned)));
    cloned->release();
}

TEST(FrameCodecInfoCopies, DefaultInfo)
{
    const FrameCodecInfo info;
    const std::vector<std::vector<uint32_t>> empty = {{}, {}, {}, {}, {0, 0, 0}, {}, {}, {}, {0, 0, 0, 0, 0}, {}};
    EXPECT_EQ(empty, vek_test::infoFieldsOf(info));
    EXPECT_EQ("FrameCodecInfo", std::string(FrameCodecInfo::getClassNameStatic().getData()));
}

}  // namespace test_frame_codec_containers
