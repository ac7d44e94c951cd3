// What the animation tests share: the project module started, nodes with
// all three tracks and both interpolation tables, actions and animations
// made of them, and their field-by-field comparison.
#ifndef VEK_TEST_ANIMATIONS_H
#define VEK_TEST_ANIMATIONS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_project/animations/vek_animation.h"
#include "vek_project/animations/vek_animation_action.h"
#include "vek_project/animations/vek_animation_node.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

// Builds animations with known numbers and compares two of them down to the single key. The
// builders nest: newWalkShootAnimation uses addAction and newAnimationAction, which in turn uses
// newAnimationNode; the comparisons descend the same way. A new object has a reference count of 0,
// which means one holder, so whoever receives it must release it or hand it on. The comparisons
// use ASSERT, which leaves just the function it stands in, so a caller carries on after a failed
// comparison.
typedef AttributeSetup AnimationSetup;

// A node (count 0) named p_name, its target p_target, with three position,
// two rotation and one scale key (values from p_base), a STEP position key
// at 10 and a SMOOTH rotation key at 0.
template <typename T>
vek::AnimationNode<T>* newAnimationNode(const char* p_name, const GUID_t& p_target, T p_base = 1)
{
    vek::AnimationNode<T>* node = new vek::AnimationNode<T>();
    node->setNodeName(vek::String(p_name));
    node->getMutableNodeRef().setGUID(p_target);
    vek::Array<vek::AnimationPositionKey<T>>& positions = node->getMutablePositionKeys();
    positions.resize(3);
    // With base 1 the keys are (1, -1, 0) at 0, (2, -1, 0.5) at 10 and (3, -1, 1) at 20. Fractions
    // are halves and quarters, which float and double both hold exactly, so tests can compare with
    // plain equality.
    for (uint32_t k = 0; k < 3; ++k) {
        positions.m_data[k].time = 10.0 * k;
        positions.m_data[k].value = vek::Vector3<T>(p_base + T(k), -p_base, T(0.5) * T(k));
    }
    vek::Array<vek::AnimationRotationKey<T>>& rotations = node->getMutableRotationKeys();
    rotations.resize(2);
    // Key 0 keeps whatever resize gave it, so a default key is part of the test data too.
    rotations.m_data[1].time = 25.5;
    rotations.m_data[1].value = vek::Vector4<T>(0, p_base, 0, T(0.25));
    vek::Array<vek::AnimationScaleKey<T>>& scales = node->getMutableScaleKeys();
    scales.resize(1);
    scales.m_data[0].time = 5;
    scales.m_data[0].value = vek::Vector3<T>(2, 2, p_base);
    // The first argument picks the track: 1 is position, 0 is rotation. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(1, node->setInterpolation(1, vek::VEK_ANIMATION_INTERPOLATION_STEP, 10.0));
    EXPECT_EQ(1, node->setInterpolation(0, vek::VEK_ANIMATION_INTERPOLATION_SMOOTH, 0.0));
    return node;
}

// An action (count 0) with p_nodes nodes ("n0", "n1", ...).
template <typename T>
vek::AnimationAction<T>* newAnimationAction(const char* p_name, double p_duration, uint32_t p_nodes)
{
    vek::AnimationAction<T>* action = new vek::AnimationAction<T>();
    action->setName(vek::String(p_name));
    action->setDuration(p_duration);
    for (uint32_t index = 0; index < p_nodes; ++index) {
        GUID_t target{};
        // Gives the nodes different targets: 0xa0 for "n0", 0xa1 for "n1". The byte reaches 0xff
        // at index 95 and wraps to 0 at 96, which would be the zero GUID.
        target.m_bytes[0] = static_cast<uint8_t>(0xa0 + index);
        // The base differs per node, 1 for "n0" and 2 for "n1", so nodes that swap places are
        // noticed by their key values as well.
        vek::AnimationNode<T>* node = newAnimationNode<T>(("n" + std::to_string(index)).c_str(), target, T(index + 1));
        // The nodes array is asked for inside the loop alone, so an action built with 0 nodes is
        // left without one; expectSameAction tells that apart from an empty array.
        action->getMutableNodes(0)->pushBack(node);
        // Must follow pushBack. The array has its own reference by then; released earlier, the
        // node would lose its one holder.
        node->release();
    }
    return action;
}

// Adds p_action to p_animation under its name; the map then holds it alone.
template <typename T>
void addAction(vek::IAnimation<T>* p_animation, vek::IAnimationAction<T>* p_action)
{
    // The key is the action's own name, so name it before adding it. EXPECT lets the release below
    // run even when the map refuses the action.
    EXPECT_EQ(1, p_animation->getMutableActions(0)->pushBack(p_action->getName(), p_action, nullptr));
    p_action->release();
}

// An animation (count 0) of 1500 ms with "Walk" (1000 ms, two nodes) and
// "Shoot" (500 ms, one node).
template <typename T>
vek::Animation<T>* newWalkShootAnimation()
{
    vek::Animation<T>* animation = new vek::Animation<T>();
    animation->setDuration(1500);
    addAction<T>(animation, newAnimationAction<T>("Walk", 1000, 2));
    addAction<T>(animation, newAnimationAction<T>("Shoot", 500, 1));
    return animation;
}

// Works for the three key types, as it needs no more than time and value with equality. The size
// is asserted first so that the loop cannot run past the end of the shorter array.
template <typename K>
void expectSameKeys(const vek::Array<K>& p_expected, const vek::Array<K>& p_actual)
{
    ASSERT_EQ(p_expected.getSize(), p_actual.getSize());
    for (size_t k = 0; k < p_expected.getSize(); ++k) {
        EXPECT_EQ(p_expected.m_data[k].time, p_actual.m_data[k].time) << k;
        EXPECT_EQ(p_expected.m_data[k].value, p_actual.m_data[k].value) << k;
    }
}

// Entries are compared by position, so equal entries in another order count as a difference.
inline void expectSameTable(const vek::Array<vek::Vector2<double>>& p_expected,
                            const vek::Array<vek::Vector2<double>>& p_actual)
{
    ASSERT_EQ(p_expected.getSize(), p_actual.getSize());
    for (size_t k = 0; k < p_expected.getSize(); ++k) {
        EXPECT_EQ(p_expected.m_data[k], p_actual.m_data[k]) << k;
    }
}

// The tables are reached through the class (the interface has no getter).
template <typename T>
class AnimationNodeTables : public vek::AnimationNode<T> {
public:
    // Naming the member through the derived class is what grants access to it if it is protected.
    // The resulting pointer still belongs to AnimationNode<T>, so it applies to any such node, and
    // no object of this helper class is needed.
    static const vek::Array<vek::Vector2<double>>& positions(vek::IAnimationNode<T>* p_node)
    {
        // The node must really be an AnimationNode<T>: for another implementation the cast gives
        // null, and the member access would be undefined.
        return dynamic_cast<vek::AnimationNode<T>*>(p_node)->*(&AnimationNodeTables::m_positionInterpolation);
    }
    static const vek::Array<vek::Vector2<double>>& rotations(vek::IAnimationNode<T>* p_node)
    {
        return dynamic_cast<vek::AnimationNode<T>*>(p_node)->*(&AnimationNodeTables::m_rotationInterpolation);
    }
};

template <typename T>
void expectSameNode(vek::IObject* p_expected, vek::IObject* p_actual)
{
    // The cast gives null for a null pointer and also for a node of the other number type. Both
    // stop at the asserts below before anything is dereferenced.
    auto* expected = dynamic_cast<vek::IAnimationNode<T>*>(p_expected);
    auto* actual = dynamic_cast<vek::IAnimationNode<T>*>(p_actual);
    ASSERT_NE(nullptr, expected);
    ASSERT_NE(nullptr, actual);
    // EXPECT from here on, so one run reports all differing fields and not just the first.
    EXPECT_STREQ(expected->getNodeName().getData(), actual->getNodeName().getData());
    EXPECT_EQ(expected->getNodeRef().getGUID(), actual->getNodeRef().getGUID());
    expectSameKeys(expected->getPositionKeys(), actual->getPositionKeys());
    expectSameKeys(expected->getRotationKeys(), actual->getRotationKeys());
    expectSameKeys(expected->getScaleKeys(), actual->getScaleKeys());
    expectSameTable(AnimationNodeTables<T>::positions(expected), AnimationNodeTables<T>::positions(actual));
    expectSameTable(AnimationNodeTables<T>::rotations(expected), AnimationNodeTables<T>::rotations(actual));
}

template <typename T>
void expectSameAction(vek::IObject* p_expected, vek::IObject* p_actual)
{
    auto* expected = dynamic_cast<vek::IAnimationAction<T>*>(p_expected);
    auto* actual = dynamic_cast<vek::IAnimationAction<T>*>(p_actual);
    ASSERT_NE(nullptr, expected);
    ASSERT_NE(nullptr, actual);
    EXPECT_STREQ(expected->getName().getData(), actual->getName().getData());
    EXPECT_EQ(expected->getDuration(), actual->getDuration());
    // Either both have a nodes array or neither does. After this line, checking one side for null
    // is enough for both.
    ASSERT_EQ(expected->getNodes() == nullptr, actual->getNodes() == nullptr);
    if (expected->getNodes() == nullptr) {
        return;
    }
    ASSERT_EQ(expected->getNodes()->getSize(), actual->getNodes()->getSize());
    for (uint32_t index = 0; index < expected->getNodes()->getSize(); ++index) {
        // Nodes are matched by index, so their order is part of being the same.
        expectSameNode<T>(expected->getNodes()->get(index), actual->getNodes()->get(index));
    }
}

// The same duration and, by name, the same actions.
template <typename T>
void expectSameAnimation(vek::IAnimation<T>* p_expected, vek::IAnimation<T>* p_actual)
{
    ASSERT_NE(nullptr, p_actual);
    EXPECT_EQ(p_expected->getDuration(), p_actual->getDuration());
    const vek::IHashMapOfObjects<vek::String>* expected = p_expected->getActions();
    const vek::IHashMapOfObjects<vek::String>* actual = p_actual->getActions();
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (expected == nullptr) {
        return;
    }
    ASSERT_EQ(expected->getCount(), actual->getCount());
    // Names are unique in the map, so equal counts plus a match for each expected name mean the
    // same set of names. The order of the entries may differ.
    for (auto it = expected->begin(); it != expected->end(); ++it) {
        auto found = actual->find(it->m_first);
        ASSERT_NE(actual->end(), found) << it->m_first.getData();
        // The two sides must be separate objects. Without this, a map that shared its actions with
        // the original would pass by being compared with itself.
        EXPECT_NE(it->m_second, found->m_second);
        expectSameAction<T>(it->m_second, found->m_second);
    }
}

}  // namespace vek_test

#endif
