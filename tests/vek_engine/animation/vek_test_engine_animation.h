// What the engine's animation tests share: animations, actions and nodes
// made through the factories and hung on elements, key tracks written from
// lists, and element playback states.
#ifndef VEK_TEST_ENGINE_ANIMATION_H
#define VEK_TEST_ENGINE_ANIMATION_H

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_animation_node_interpolation.h"
#include "vek_common/elements/vek_i_element_3d.h"

namespace vek_test {

// A new action p_name of p_duration ms in p_holder's animation (made when
// missing); the animation holds it.
template <typename T>
vek::IAnimationAction<T>* addAnimationAction(vek::IElement3D<T>* p_holder, const char* p_name, double p_duration)
{
    vek::IAnimation<T>* animation = p_holder->getAnimation();
    if (animation == nullptr) {
        animation = vek_createObject<vek::IAnimation<T>>();
        p_holder->setAnimation(animation);
        animation->release();
    }
    vek::IAnimationAction<T>* action = vek_createObject<vek::IAnimationAction<T>>();
    action->setName(vek::String(p_name));
    action->setDuration(p_duration);
    EXPECT_EQ(1, animation->getMutableActions(0)->pushBack(action->getName(), action, nullptr));
    action->release();
    return action;
}

// A new node of p_action driving the element with p_target; the action
// holds it.
template <typename T>
vek::IAnimationNode<T>* addAnimationNode(vek::IAnimationAction<T>* p_action, const GUID_t& p_target)
{
    vek::IAnimationNode<T>* node = vek_createObject<vek::IAnimationNode<T>>();
    node->getMutableNodeRef().setGUID(p_target);
    p_action->getMutableNodes(0)->pushBack(node);
    node->release();
    return node;
}

// Keys (time, value) written into a track.
template <typename K, typename V>
void setKeys(vek::Array<K>& p_track, std::initializer_list<std::pair<double, V>> p_keys)
{
    p_track.resize(p_keys.size());
    size_t index = 0;
    for (const std::pair<double, V>& key : p_keys) {
        p_track.getData()[index].time = key.first;
        p_track.getData()[index].value = key.second;
        ++index;
    }
}

// The mode of the segment that starts at p_time.
template <typename T>
void setNodeInterpolation(vek::IAnimationNode<T>* p_node, bool p_position, vek::AnimationInterpolationEnum p_mode,
                          double p_time)
{
    vek::IAnimationNodeInterpolation* tables = dynamic_cast<vek::IAnimationNodeInterpolation*>(p_node);
    ASSERT_NE(nullptr, tables);
    ASSERT_EQ(1, tables->setInterpolation(p_position, p_mode, p_time));
}

// The quaternion of a turn by p_degrees about the unit axis (x, y, z).
template <typename T>
vek::Vector4<T> turnQuaternion(double p_degrees, double p_x, double p_y, double p_z)
{
    const double half = p_degrees * 3.14159265358979323846 / 360.0;
    const double s = std::sin(half);
    return vek::Vector4<T>(T(p_x * s), T(p_y * s), T(p_z * s), T(std::cos(half)));
}

template <typename T>
void setPlayback(vek::IElement3D<T>* p_element, vek::AnimationStatusEnum p_status, vek::AnimationCycleEnum p_cycle,
                 double p_time)
{
    p_element->setAnimationStatus(p_status);
    p_element->setAnimationCycle(p_cycle);
    p_element->setAnimationTime(p_time);
}

}  // namespace vek_test

#endif
