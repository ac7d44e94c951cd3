// The device's kept table of a 2D recording's material sets: every entry is
// found by its whole key through the table's growth, and an emptied table
// finds nothing until entries are added again.
#include <gtest/gtest.h>

#include <cstdint>

#include "vek_lib_vulkan/device/vek_vulkan_material_set_table.h"

namespace test_vulkan_material_set_table {

using namespace vek;

template <typename T>
T* fake(uintptr_t p_value)
{
    return reinterpret_cast<T*>(p_value * 16);
}

VkDescriptorSet setOf(uint32_t p_value)
{
    return reinterpret_cast<VkDescriptorSet>(uintptr_t(p_value) * 16 + 0x1000);
}

// Keys that differ in one field: each its own entry.
VulkanMaterialSetKey keyOf(uint32_t p_index)
{
    const uintptr_t field = p_index % 4;
    const uintptr_t value = p_index / 4 + 1;
    return VulkanMaterialSetKey{fake<IDrawingAttribute>(field == 0 ? value : 0),
                                fake<VulkanUniformBuffer>(field == 1 ? value : 0),
                                fake<VulkanStorageBuffer>(field == 2 ? value : 0),
                                fake<VulkanStorageBuffer>(field == 3 ? value : 0)};
}

TEST(VulkanMaterialSetTableTest, EveryEntryIsFoundByItsWholeKeyThroughGrowth)
{
    VulkanMaterialSetTable table;
    const uint32_t count = 300;
    for (uint32_t i = 0; i < count; ++i) {
        ASSERT_EQ(nullptr, table.find(keyOf(i))) << i;
        VulkanWrittenMaterialSet* added =
            table.insert(keyOf(i), VulkanWrittenMaterialSet{setOf(i), bool_t(i % 2), i, i + 1});
        ASSERT_NE(nullptr, added);
        EXPECT_EQ(setOf(i), added->m_set);
    }
    EXPECT_EQ(size_t(count), table.getSize());
    for (uint32_t i = 0; i < count; ++i) {
        const VulkanWrittenMaterialSet* found = table.find(keyOf(i));
        ASSERT_NE(nullptr, found) << i;
        EXPECT_EQ(setOf(i), found->m_set) << i;
        EXPECT_EQ(bool_t(i % 2), found->m_sized) << i;
        EXPECT_EQ(i, found->m_width) << i;
        EXPECT_EQ(i + 1, found->m_height) << i;
    }
}

TEST(VulkanMaterialSetTableTest, AnEmptiedTableFindsNothingOfTheEntriesBefore)
{
    VulkanMaterialSetTable table;
    for (uint32_t i = 0; i < 40; ++i) {
        table.insert(keyOf(i), VulkanWrittenMaterialSet{setOf(i), 0, 0, 0});
    }
    for (uint32_t round = 0; round < 3; ++round) {
        table.clear();
        EXPECT_EQ(size_t(0), table.getSize());
        for (uint32_t i = 0; i < 40; ++i) {
            EXPECT_EQ(nullptr, table.find(keyOf(i))) << round << " " << i;
        }
        // Filled again with other sets under some of the same keys.
        for (uint32_t i = 0; i < 10; ++i) {
            table.insert(keyOf(3 * i), VulkanWrittenMaterialSet{setOf(1000 + round * 100 + i), 0, 0, 0});
        }
        for (uint32_t i = 0; i < 30; ++i) {
            const VulkanWrittenMaterialSet* found = table.find(keyOf(i));
            if (i % 3 == 0) {
                ASSERT_NE(nullptr, found) << round << " " << i;
                EXPECT_EQ(setOf(1000 + round * 100 + i / 3), found->m_set) << round << " " << i;
            } else {
                EXPECT_EQ(nullptr, found) << round << " " << i;
            }
        }
    }
}

}  // namespace test_vulkan_material_set_table
