// The kept table of an instance walk's overrides: the first transform of an
// element wins, every entry stays found through growth, emptying forgets
// them all and the table fills again; the tables per nesting depth are
// distinct, each handed out empty and the same one again at its depth.
#include <gtest/gtest.h>

#include <cstdint>

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_engine/containers/vek_element_transform_table_3d.h"

namespace test_element_transform_table_3d {

using namespace vek;

namespace {

const IElement3D<float>* elementAt(uintptr_t p_index)
{
    // Addresses 16 bytes apart, as the allocator gives them.
    return reinterpret_cast<const IElement3D<float>*>(0x10000 + 16 * p_index);
}

Transform3D<float> movedBy(float p_x)
{
    Transform3D<float> transform;
    transform.position = Vector3<float>(p_x, 0, 0);
    return transform;
}

}  // namespace

TEST(ElementTransformTableTest, FirstWinsThroughGrowthAndRefilling)
{
    ElementTransformTable3D<float> table;
    EXPECT_EQ(nullptr, table.find(elementAt(0)));
    // Three fillings of different sizes: the second after the table grew
    // to hold the first, the third larger than both.
    const uintptr_t counts[] = {300, 5, 700};
    for (uintptr_t count : counts) {
        SCOPED_TRACE(count);
        table.clear();
        EXPECT_EQ(0u, table.getSize());
        EXPECT_EQ(nullptr, table.find(elementAt(0)));
        for (uintptr_t index = 0; index < count; ++index) {
            Transform3D<float>* slot = table.findOrInsert(elementAt(index), movedBy(float(index)));
            ASSERT_NE(nullptr, slot);
            slot->scale = Vector3<float>(float(count), 1, 1);
        }
        // A present element keeps its transform and hands it out.
        Transform3D<float>* again = table.findOrInsert(elementAt(count / 2), movedBy(-1));
        EXPECT_EQ(Vector3<float>(float(count / 2), 0, 0), again->position);
        EXPECT_EQ(count, table.getSize());
        for (uintptr_t index = 0; index < count; ++index) {
            const Transform3D<float>* found = table.find(elementAt(index));
            ASSERT_NE(nullptr, found) << index;
            EXPECT_EQ(Vector3<float>(float(index), 0, 0), found->position);
            EXPECT_EQ(Vector3<float>(float(count), 1, 1), found->scale);
        }
        EXPECT_EQ(nullptr, table.find(elementAt(count)));
    }
}

TEST(ElementTransformTableTest, TablesPerDepthAreKeptAndHandedOutEmpty)
{
    ElementTransformTables3D<float> tables;
    ElementTransformTable3D<float>& outer = tables.take();
    outer.findOrInsert(elementAt(1), movedBy(1));
    ElementTransformTable3D<float>& inner = tables.take();
    EXPECT_NE(&outer, &inner);
    EXPECT_EQ(0u, inner.getSize());
    inner.findOrInsert(elementAt(2), movedBy(2));
    // A deeper table made later leaves the outer ones where they are.
    ElementTransformTable3D<float>& deepest = tables.take();
    EXPECT_EQ(3u, tables.getTakenCount());
    tables.giveBack();
    tables.giveBack();
    ASSERT_NE(nullptr, outer.find(elementAt(1)));
    EXPECT_EQ(Vector3<float>(1, 0, 0), outer.find(elementAt(1))->position);
    // The next walk at the inner depth gets the same table, emptied.
    ElementTransformTable3D<float>& innerAgain = tables.take();
    EXPECT_EQ(&inner, &innerAgain);
    EXPECT_EQ(nullptr, innerAgain.find(elementAt(2)));
    EXPECT_EQ(&deepest, &tables.take());
    tables.giveBack();
    tables.giveBack();
    tables.giveBack();
    EXPECT_EQ(0u, tables.getTakenCount());
}

}  // namespace test_element_transform_table_3d
