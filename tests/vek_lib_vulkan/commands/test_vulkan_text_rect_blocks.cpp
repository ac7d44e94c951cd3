// A text record's rectangle blocks: every rectangle keeps its place and value
// while more are made (across blocks, with and without a reserve), and only
// the rectangles made in the blocks count as theirs.
#include <gtest/gtest.h>

#include <vector>

#include "vek_lib_vulkan/commands/vek_vulkan_text_rect_blocks.h"

namespace test_vulkan_text_rect_blocks {

using namespace vek;

TEST(VulkanTextRectBlocksTest, RectanglesKeepTheirPlaceAcrossBlocks)
{
    VulkanTextRectBlocks blocks;
    std::vector<Rect<float>*> made;
    for (int i = 0; i < 1000; ++i) {
        if (i == 500) {
            blocks.reserve(300);
        }
        made.push_back(blocks.make(Rect<float>(float(i), 1.0f, 2.0f, float(i) * 0.5f)));
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(*made[i] == Rect<float>(float(i), 1.0f, 2.0f, float(i) * 0.5f)) << i;
        EXPECT_TRUE(blocks.holds(made[i])) << i;
    }
    // The reserved ones lie in one block, one after another.
    for (int i = 501; i < 800; ++i) {
        EXPECT_EQ(made[i - 1] + 1, made[i]) << i;
    }
}

TEST(VulkanTextRectBlocksTest, OnlyItsOwnRectanglesAreHeld)
{
    VulkanTextRectBlocks blocks;
    Rect<float> alone(0, 0, 1, 1);
    Rect<float>* heap = new Rect<float>(1, 2, 3, 4);
    EXPECT_FALSE(blocks.holds(&alone));
    EXPECT_FALSE(blocks.holds(nullptr));
    Rect<float>* first = blocks.make(alone);
    EXPECT_TRUE(blocks.holds(first));
    EXPECT_FALSE(blocks.holds(heap));
    EXPECT_FALSE(blocks.holds(&alone));
    // Past the last one made: not one of its rectangles yet.
    EXPECT_FALSE(blocks.holds(first + 1));
    delete heap;
}

}  // namespace test_vulkan_text_rect_blocks
