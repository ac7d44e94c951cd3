// The device's kept index arrays: one given back by its only holder comes
// out of the next take emptied with its storage; one held elsewhere too, or
// beyond the limit, is released instead.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/device/vek_vulkan_recycled_index_arrays.h"

namespace test_vulkan_recycled_index_arrays {

using namespace vek;

TEST(VulkanRecycledIndexArraysTest, ArrayGivenBackComesOutEmptyWithItsStorage)
{
    VulkanRecycledIndexArrays kept;
    Array<unsigned int>* array = kept.take();
    ASSERT_NE(nullptr, array);
    EXPECT_TRUE(array->isEmpty());
    for (unsigned int i = 0; i < 40; ++i) {
        array->pushBack(i);
    }
    const unsigned int* storage = array->getData();
    kept.giveBack(array);
    EXPECT_EQ(1u, kept.getKeptCount());

    Array<unsigned int>* again = kept.take();
    EXPECT_EQ(array, again);
    EXPECT_EQ(0u, kept.getKeptCount());
    EXPECT_TRUE(again->isEmpty());
    // Filled again without a new buffer.
    for (unsigned int i = 0; i < 40; ++i) {
        again->pushBack(i + 100);
    }
    EXPECT_EQ(storage, again->getData());
    EXPECT_EQ(139u, again->getData()[39]);
    EXPECT_EQ(0u, again->getReferenceCount());
    kept.giveBack(again);
    kept.giveBack(nullptr);
    EXPECT_EQ(1u, kept.getKeptCount());
}

TEST(VulkanRecycledIndexArraysTest, ArrayHeldElsewhereIsReleasedNotKept)
{
    VulkanRecycledIndexArrays kept;
    Array<unsigned int>* shared = new Array<unsigned int>();
    shared->pushBack(7u);
    shared->addRef();
    kept.giveBack(shared);
    EXPECT_EQ(0u, kept.getKeptCount());
    // The other holder still has it, untouched.
    EXPECT_EQ(0u, shared->getReferenceCount());
    ASSERT_EQ(1u, shared->getSize());
    EXPECT_EQ(7u, shared->getData()[0]);
    // A take never hands it out.
    Array<unsigned int>* made = kept.take();
    EXPECT_NE(shared, made);
    made->release();
    shared->release();
}

TEST(VulkanRecycledIndexArraysTest, AtMostTheLimitIsKept)
{
    VulkanRecycledIndexArrays kept;
    for (size_t i = 0; i < VulkanRecycledIndexArrays::kKeptArrays + 3; ++i) {
        Array<unsigned int>* array = new Array<unsigned int>();
        array->pushBack(unsigned(i));
        kept.giveBack(array);
    }
    // The sanitizer build's leak check sees the three beyond released.
    EXPECT_EQ(VulkanRecycledIndexArrays::kKeptArrays, kept.getKeptCount());
}

}  // namespace test_vulkan_recycled_index_arrays
