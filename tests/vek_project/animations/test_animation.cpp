// Actions and animations: their containers made on demand, filled, given
// up and cloned deeply, clearing, the number type, and the GUID walks down
// to the nodes' references.
#include <gtest/gtest.h>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_project/animations/vek_test_animations.h"

namespace test_animation {

using namespace vek;
using namespace vek_test;

// Checks the ownership rules of animations, which hold actions by name, and of actions, which hold
// an array of nodes. The containers do not exist until a mutable getter asks for them, and a
// release call takes them away again, so the tests tell a null container from an empty one. Items
// can be shared or cloned into a container, and whole objects cloned, after which a change on one
// side must not show on the other. The last test sends a GUID map in at the animation and looks
// for its effect on a node's reference. All of it runs for float and double.
template <typename T>
class AnimationTest : public testing::Test {
protected:
    // A fixture member outlives the Owned objects inside a test body, so they are given up while
    // the setup still exists.
    AnimationSetup m_setup;
};

typedef testing::Types<float, double> AnimationTypes;
TYPED_TEST_SUITE(AnimationTest, AnimationTypes);

TYPED_TEST(AnimationTest, TheActionsNodeArray)
{
    typedef TypeParam T;
    Owned<AnimationAction<T>> action(new AnimationAction<T>());
    // The plain getter does not create the array, and releasing an absent one must be harmless.
    EXPECT_EQ(nullptr, action->getNodes());
    action->releaseNodes();
    IArrayOfObjects* nodes = action->getMutableNodes(0);
    ASSERT_NE(nullptr, nodes);
    EXPECT_EQ(nodes, action->getMutableNodes(0));
    // The count stays 0 although the action holds the array: passing 0 hands out a plain pointer
    // without a reference for the caller.
    EXPECT_EQ(0u, nodes->getReferenceCount());
    // Passing 1 returns the same array with a reference added, which the caller has to give back,
    // as the release below does.
    EXPECT_EQ(nodes, action->getMutableNodes(1));
    EXPECT_EQ(1u, nodes->getReferenceCount());
    nodes->release();
    action->releaseNodes();
    EXPECT_EQ(nullptr, action->getNodes());

    // Items: the same nodes, or clones with the deep flag; null empties.
    Owned<AnimationAction<T>> source(newAnimationAction<T>("Walk", 40, 2));
    action->setNodesItems(source->getNodes(), 0);
    ASSERT_EQ(2u, action->getNodes()->getSize());
    EXPECT_EQ(source->getNodes()->get(1), action->getMutableNodes(0)->get(1));
    // The earlier items are replaced, not added to, so the size stays 2 when the clones come in.
    action->setNodesItems(source->getNodes(), 1);
    EXPECT_NE(source->getNodes()->get(1), action->getMutableNodes(0)->get(1));
    expectSameNode<T>(source->getMutableNodes(0)->get(1), action->getMutableNodes(0)->get(1));
    // The source is the action's own array here. Emptying the target before reading the source
    // would lose both nodes, so the size must still be 2.
    action->setNodesItems(action->getNodes(), 1);
    EXPECT_EQ(2u, action->getNodes()->getSize());
    // Null removes the items but keeps the array, which is why getNodes() can still be used on the
    // next line; releaseNodes, in contrast, leaves null.
    action->setNodesItems(nullptr, 1);
    EXPECT_EQ(0u, action->getNodes()->getSize());
}

TYPED_TEST(AnimationTest, TheAnimationsActionMap)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(new Animation<T>());
    EXPECT_EQ(nullptr, animation->getActions());
    IHashMapOfObjects<String>* actions = animation->getMutableActions(1);
    EXPECT_EQ(1u, actions->getReferenceCount());
    actions->release();
    Owned<Animation<T>> source(newWalkShootAnimation<T>());
    animation->setActionsItems(source->getActions(), 0);
    // With the flag 0 both maps hold the very same action under "Walk", not an equal one.
    EXPECT_EQ(source->getMutableActions(0)->find(String("Walk"))->m_second,
              animation->getMutableActions(0)->find(String("Walk"))->m_second);
    animation->setActionsItems(source->getActions(), 1);
    // Setting the items leaves the animation's own duration alone, so it is set by hand before the
    // two animations are compared as wholes.
    animation->setDuration(1500);
    expectSameAnimation<T>(source.get(), animation.get());
    // The map is its own source, the same trap as with the action's node array: both entries have
    // to survive.
    animation->setActionsItems(animation->getActions(), 1);
    EXPECT_EQ(2u, animation->getActions()->getCount());
    animation->setActionsItems(nullptr, 0);
    EXPECT_EQ(0u, animation->getActions()->getCount());
    animation->releaseActions();
    EXPECT_EQ(nullptr, animation->getActions());
}

// Clones hold clones of every action and node; clearing drops the
// containers and the durations.
TYPED_TEST(AnimationTest, ClonesAreDeepAndClearingEmpties)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(newWalkShootAnimation<T>());
    Owned<Animation<T>> clone(dynamic_cast<Animation<T>*>(animation->clone()));
    expectSameAnimation<T>(animation.get(), clone.get());
    // A map entry's m_second is the stored action, seen through its base interface, so a cast is
    // needed to reach the typed methods.
    auto* walk = dynamic_cast<IAnimationAction<T>*>(clone->getMutableActions(0)->find(String("Walk"))->m_second);
    auto* node = dynamic_cast<IAnimationNode<T>*>(walk->getMutableNodes(0)->get(0));
    // The change is made three levels down, in a key of a node of an action of the clone. If any
    // level were shared, the source's first key would read 77 instead of 0.
    node->getMutablePositionKeys().m_data[0].time = 77;
    auto* sourceWalk =
        dynamic_cast<IAnimationAction<T>*>(animation->getMutableActions(0)->find(String("Walk"))->m_second);
    EXPECT_EQ(0.0, dynamic_cast<IAnimationNode<T>*>(sourceWalk->getMutableNodes(0)->get(0))->getPositionKeys().m_data[0].time);

    // An action that never had a node array must give a clone without one, not one with an empty
    // array.
    Owned<AnimationAction<T>> bare(new AnimationAction<T>());
    Owned<AnimationAction<T>> bareClone(dynamic_cast<AnimationAction<T>*>(bare->clone()));
    EXPECT_EQ(nullptr, bareClone->getNodes());

    animation->clear();
    EXPECT_EQ(0.0, animation->getDuration());
    EXPECT_EQ(nullptr, animation->getActions());
    // This action belongs to the clone, so it is still there after the original animation was
    // cleared.
    walk->clear();
    EXPECT_EQ(0.0, walk->getDuration());
    EXPECT_EQ(nullptr, walk->getNodes());
    EXPECT_TRUE(walk->getName().isEmpty());
}

// What the classes answer is in the module's identity table.
TYPED_TEST(AnimationTest, NumberType)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(new Animation<T>());
    EXPECT_EQ(sizeof(T) == 4 ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE, animation->getTypeVariableType());
}

// A remap given to the animation reaches the actions, their nodes and the
// nodes' references; collection gives the objects' own GUIDs.
TYPED_TEST(AnimationTest, GUIDWalksReachTheNodes)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(newWalkShootAnimation<T>());
    auto* shoot = dynamic_cast<IAnimationAction<T>*>(animation->getMutableActions(0)->find(String("Shoot"))->m_second);
    auto* node = dynamic_cast<IAnimationNode<T>*>(shoot->getMutableNodes(0)->get(0));
    // Both GUIDs are copied before the remap, because the node's reference changes later and the
    // map needs the old value as its key.
    const GUID_t nodeGUID = node->getGUID();
    const GUID_t target = node->getNodeRef().getGUID();
    List<GUID_t> guids;
    animation->collectGUIDsWhereAvailable(1, guids);
    bool nodeFound = false;
    bool targetFound = false;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        nodeFound = nodeFound || *it == nodeGUID;
        // The flag collects over the whole list, so the order in which the walk visits the objects
        // does not matter.
        targetFound = targetFound || *it == target;
    }
    EXPECT_TRUE(nodeFound);
    // The referenced GUID belongs to another object and is left out of the collection, although
    // the remap below does change it.
    EXPECT_FALSE(targetFound);
    HashMap<GUID_t, GUID_t> map;
    // The braces zero all bytes; setting one makes the replacement differ from an empty GUID.
    GUID_t replacement{};
    replacement.m_bytes[3] = 0x5a;
    map.insert(target, replacement);
    animation->replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(replacement, node->getNodeRef().getGUID());
}

}  // namespace test_animation
