// The animation node: its interpolation tables, the key setters and the
// tables they empty, the interpolation interface, clones and the GUID walks
// over the node reference.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_project/animations/vek_test_animations.h"
#include "vek_project/elements/vek_element_3d.h"

namespace test_animation_node {

using namespace vek;
using namespace vek_test;

// Pins down how an animation node keeps its keys, its interpolation tables and its reference to a
// target in step. The position and rotation tracks each have a table of exact times and modes, and
// a time without an entry counts as linear. Replacing a track through its setter empties the table
// that belongs to it, while changing keys in place does not. AnimationNodeTables lets the tests
// look at the stored tables, which shows order and leftovers that getInterpolation would hide.
// Cloning, clearing and the GUID walks are checked on the same kind of node.
template <typename T>
class AnimationNodeTest : public testing::Test {
protected:
    AnimationSetup m_setup;
};

typedef testing::Types<float, double> NodeTypes;
TYPED_TEST_SUITE(AnimationNodeTest, NodeTypes);

// Each row: the call, its result, and the position table after it (time,
// mode pairs).
TYPED_TEST(AnimationNodeTest, InterpolationTable)
{
    typedef TypeParam T;
    Owned<AnimationNode<T>> node(new AnimationNode<T>());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* m_what;
        uint32_t m_mode;
        double m_time;
        bool_t m_result;
        // A flat list of the stored pairs: {4, 2, 0, 1} means mode 2 at time 4, then mode 1 at
        // time 0.
        std::vector<double> m_table;
    };
    // The node is not reset between rows, so each row starts from the table the previous one left
    // and their order matters. New times go to the end, unsorted: 0 comes after 4. A known time is
    // changed in place, so step at 4 turns {4, 2} into {4, 1}. Linear is never stored: it removes
    // the pair for 4 and the later pairs close up.
    const Case cases[] = {
        {"mode 0 for a missing time", 0, 4, 1, {}},
        {"smooth at 4", 2, 4, 1, {4, 2}},
        {"smooth at 4 again", 2, 4, 1, {4, 2}},
        {"step at 0", 1, 0, 1, {4, 2, 0, 1}},
        {"step at 4", 1, 4, 1, {4, 1, 0, 1}},
        {"negative time", 1, -1, 0, {4, 1, 0, 1}},
        {"NaN", 1, nan, 0, {4, 1, 0, 1}},
        {"infinity", 1, infinity, 0, {4, 1, 0, 1}},
        {"mode 3", 3, 8, 0, {4, 1, 0, 1}},
        {"largest time", 2, std::numeric_limits<double>::max(), 1, {4, 1, 0, 1, std::numeric_limits<double>::max(), 2}},
        {"linear at 4 removes it", 0, 4, 1, {0, 1, std::numeric_limits<double>::max(), 2}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_what);
        // A refused time or mode returns 0 and must leave the table as it was, which is why the
        // four refused rows repeat the same pairs. The first argument, 1, selects the position
        // table.
        EXPECT_EQ(entry.m_result, node->setInterpolation(1, entry.m_mode, entry.m_time));
        std::vector<double> table;
        const Array<Vector2<double>>& stored = AnimationNodeTables<T>::positions(node.get());
        for (size_t k = 0; k < stored.getSize(); ++k) {
            // x holds the time and y the mode, stored as a double.
            table.insert(table.end(), {stored.m_data[k].x, stored.m_data[k].y});
        }
        EXPECT_EQ(entry.m_table, table);
    }
    // Exact times only; the rotation table is another.
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_STEP, node->getInterpolation(1, 0.0));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_SMOOTH, node->getInterpolation(1, std::numeric_limits<double>::max()));
    // 1e-300 is as good as 0 for most purposes, but it has no entry of its own, so the step stored
    // at 0 does not apply.
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_LINEAR, node->getInterpolation(1, 1e-300));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_LINEAR, node->getInterpolation(1, 4.0));
    // Selector 0 is the rotation table, still empty here although the position table has an entry
    // at time 0.
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_LINEAR, node->getInterpolation(0, 0.0));
    EXPECT_EQ(1, node->setInterpolation(0, 2, 0.0));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_SMOOTH, node->getInterpolation(0, 0.0));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_STEP, node->getInterpolation(1, 0.0));
}

// A new track empties its own table only; edits in place keep both.
TYPED_TEST(AnimationNodeTest, KeySettersEmptyTheirTable)
{
    typedef TypeParam T;
    Owned<AnimationNode<T>> node(newAnimationNode<T>("arm", GUID_t{}));
    IAnimationNode<T>* face = node.get();
    // Editing through the mutable getter does not pass through a setter, so the table keeps its
    // entry even though the key's time has changed.
    face->getMutablePositionKeys().m_data[0].time = 1;
    EXPECT_EQ(1u, AnimationNodeTables<T>::positions(face).getSize());
    // Scale keys have no table, so setting them must leave the other two alone. The argument is
    // the node's own array, which has to survive being assigned to itself.
    face->setScaleKeys(face->getScaleKeys());
    EXPECT_EQ(1u, face->getScaleKeys().getSize());
    EXPECT_EQ(1u, AnimationNodeTables<T>::positions(face).getSize());
    EXPECT_EQ(1u, AnimationNodeTables<T>::rotations(face).getSize());
    // Its own track given back stays; the table goes.
    face->setPositionKeys(face->getPositionKeys());
    EXPECT_EQ(3u, face->getPositionKeys().getSize());
    // The edited time is still there, so the keys were kept and not rebuilt.
    EXPECT_EQ(1.0, face->getPositionKeys().m_data[0].time);
    EXPECT_EQ(0u, AnimationNodeTables<T>::positions(face).getSize());
    EXPECT_EQ(1u, AnimationNodeTables<T>::rotations(face).getSize());
    Array<AnimationRotationKey<T>> rotations;
    rotations.resize(4);
    face->setRotationKeys(rotations);
    // Changed after the call to show that the node took a copy: its first key must still read 0,
    // not 9.
    rotations.m_data[0].time = 9;
    EXPECT_EQ(4u, face->getRotationKeys().getSize());
    EXPECT_EQ(0.0, face->getRotationKeys().m_data[0].time);
    EXPECT_EQ(0u, AnimationNodeTables<T>::rotations(face).getSize());
}

// What the class answers is in the module's identity table; the
// interpolation interface it answers works on the node.
TYPED_TEST(AnimationNodeTest, NumberSizeAndTheInterpolationInterface)
{
    typedef TypeParam T;
    Owned<AnimationNode<T>> node(new AnimationNode<T>());
    EXPECT_EQ(sizeof(T), node->getTypeSize());
    IObject* found = node->queryInterface(IAnimationNodeInterpolation::getClassGUIDStatic());
    // The cast checks that the object returned for this class GUID really implements the
    // interface, and the test stops here if it does not.
    auto* interpolation = dynamic_cast<IAnimationNodeInterpolation*>(found);
    ASSERT_NE(nullptr, interpolation);
    // Set through the interface and read back through the node, so both must work on the same
    // rotation table.
    EXPECT_EQ(1, interpolation->setInterpolation(0, 1, 2.5));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_STEP, node->getInterpolation(0, 2.5));
}

TYPED_TEST(AnimationNodeTest, ClonesAreDeepAndLeaveTheObject)
{
    typedef TypeParam T;
    Owned<AnimationNode<T>> node(newAnimationNode<T>("leg", GUID_t{}));
    Owned<Element3D<T>> target(new Element3D<T>());
    // The reference now holds a live object besides its GUID, which the clone check below needs.
    node->getMutableNodeRef().setObject(target.get(), target->getGUID());
    // Its own reference given back changes nothing.
    node->setNodeRef(node->getNodeRef());
    EXPECT_EQ(target->getGUID(), node->getNodeRef().getGUID());
    EXPECT_NE(nullptr, node->getNodeRef().getObject());
    Owned<AnimationNode<T>> clone(dynamic_cast<AnimationNode<T>*>(node->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectSameNode<T>(node.get(), clone.get());
    // The clone does not take over the link to the object, while the original keeps its own until
    // it is cleared.
    EXPECT_EQ(nullptr, clone->getNodeRef().getObject());
    clone->getMutablePositionKeys().m_data[0].time = 99;
    // Adds an entry to the clone's position table. The original must still answer linear at 20,
    // which shows that the tables were copied and not shared.
    EXPECT_EQ(1, clone->setInterpolation(1, 2, 20.0));
    EXPECT_EQ(0.0, node->getPositionKeys().m_data[0].time);
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_LINEAR, node->getInterpolation(1, 20.0));
    // Clearing empties keys, tables, name and reference together; the target itself is held by its
    // own owner.
    node->clear();
    EXPECT_EQ(0u, node->getPositionKeys().getSize());
    EXPECT_EQ(0u, AnimationNodeTables<T>::rotations(node.get()).getSize());
    EXPECT_TRUE(node->getNodeName().isEmpty());
    EXPECT_EQ(nullptr, node->getNodeRef().getObject());
}

// The reference is re-keyed when the map holds its GUID; only the node's
// own GUID is collected.
TYPED_TEST(AnimationNodeTest, GUIDWalks)
{
    typedef TypeParam T;
    GUID_t target{};
    target.m_bytes[0] = 0x11;
    GUID_t other{};
    other.m_bytes[0] = 0x22;
    // Three references: one that the map renames, one that the map does not hold, and an empty
    // one.
    for (const GUID_t& reference : {target, other, GUID_t{}}) {
        Owned<AnimationNode<T>> node(newAnimationNode<T>("x", reference));
        const GUID_t own = node->getGUID();
        List<GUID_t> guids;
        node->collectGUIDsWhereAvailable(1, guids);
        // The count is 1 for all three references, so neither a filled nor an empty one adds to
        // the list.
        ASSERT_EQ(1u, guids.getSize());
        EXPECT_EQ(own, *guids.begin());
        HashMap<GUID_t, GUID_t> map;
        GUID_t replacement{};
        replacement.m_bytes[0] = 0x33;
        map.insert(target, replacement);
        // The empty GUID gets an entry on purpose. An unset reference must stay unset even when
        // the map has something to offer for it.
        map.insert(GUID_t{}, replacement);
        GUID_t renamed{};
        renamed.m_bytes[0] = 0x44;
        // The node's own GUID is in the map too, so one call has to rename the object and handle
        // its reference, each by its own entry.
        map.insert(own, renamed);
        node->replaceGUIDsWhereAvailable(1, map);
        EXPECT_EQ(renamed, node->getGUID());
        // Just the first reference ends as 0x33; the other two keep their value.
        EXPECT_EQ(reference == target ? replacement : reference, node->getNodeRef().getGUID());
    }
}

}  // namespace test_animation_node
