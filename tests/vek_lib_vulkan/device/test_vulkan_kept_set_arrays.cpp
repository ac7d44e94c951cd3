// The set arrays the 2D layers give back to the device: a take gets the
// smallest kept array that holds the sets asked for, else a new one; beyond
// the limit a larger array given back takes the smallest one's place.
#include <gtest/gtest.h>

#include <cstdint>

#include "vek_lib_vulkan/device/vek_vulkan_recording_lists.h"

namespace test_vulkan_kept_set_arrays {

using namespace vek;

TEST(VulkanKeptSetArraysTest, TheSmallestKeptArrayThatHoldsTheSetsIsTaken)
{
    VulkanKeptSetArrays kept;
    uint32_t capacities[3] = {};
    VkDescriptorSet* small = kept.take(5, capacities[0]);
    VkDescriptorSet* large = kept.take(200, capacities[1]);
    VkDescriptorSet* middle = kept.take(40, capacities[2]);
    EXPECT_LE(5u, capacities[0]);
    EXPECT_LE(200u, capacities[1]);
    EXPECT_LE(40u, capacities[2]);
    // Every set of the capacity can be written.
    for (uint32_t i = 0; i < capacities[1]; ++i) {
        large[i] = VK_NULL_HANDLE;
    }
    kept.giveBack(large, capacities[1]);
    kept.giveBack(small, capacities[0]);
    kept.giveBack(middle, capacities[2]);
    kept.giveBack(nullptr, 0);
    EXPECT_EQ(size_t(3), kept.getKeptCount());

    struct Case {
        uint32_t m_count;
        VkDescriptorSet* m_expected;
        uint32_t m_capacity;
    };
    const Case cases[] = {{30, middle, capacities[2]}, {2, small, capacities[0]}, {6, large, capacities[1]}};
    for (const Case& c : cases) {
        uint32_t capacity = 0;
        EXPECT_EQ(c.m_expected, kept.take(c.m_count, capacity)) << c.m_count;
        EXPECT_EQ(c.m_capacity, capacity) << c.m_count;
    }
    EXPECT_EQ(size_t(0), kept.getKeptCount());
    // None left: a new array.
    uint32_t capacity = 0;
    VkDescriptorSet* made = kept.take(3, capacity);
    EXPECT_LE(3u, capacity);
    for (VkDescriptorSet* sets : {small, middle, large, made}) {
        delete[] sets;
    }
}

TEST(VulkanKeptSetArraysTest, BeyondTheLimitALargerArrayReplacesTheSmallest)
{
    VulkanKeptSetArrays kept;
    for (size_t i = 0; i < VulkanKeptSetArrays::kKeptArrays; ++i) {
        const uint32_t capacity = uint32_t(16 * (i + 1));
        kept.giveBack(new VkDescriptorSet[capacity], capacity);
    }
    ASSERT_EQ(VulkanKeptSetArrays::kKeptArrays, kept.getKeptCount());
    // A smaller one is freed, a larger one takes the smallest one's place.
    kept.giveBack(new VkDescriptorSet[4], 4);
    EXPECT_EQ(VulkanKeptSetArrays::kKeptArrays, kept.getKeptCount());
    VkDescriptorSet* larger = new VkDescriptorSet[4096];
    kept.giveBack(larger, 4096);
    EXPECT_EQ(VulkanKeptSetArrays::kKeptArrays, kept.getKeptCount());
    uint32_t capacity = 0;
    EXPECT_EQ(larger, kept.take(4000, capacity));
    EXPECT_EQ(4096u, capacity);
    delete[] larger;
    // The smallest kept is now the second one given back.
    VkDescriptorSet* smallest = kept.take(1, capacity);
    EXPECT_EQ(32u, capacity);
    delete[] smallest;
}

}  // namespace test_vulkan_kept_set_arrays
