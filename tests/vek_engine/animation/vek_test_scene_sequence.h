// A sequence's entries written compactly, and clips whose node holds one
// position, rotation and scale for the whole clip.
#ifndef VEK_TEST_SCENE_SEQUENCE_H
#define VEK_TEST_SCENE_SEQUENCE_H

#include <initializer_list>

#include "vek_common/project/vek_scene_sequence_entry.h"
#include "vek_engine/animation/vek_test_engine_animation.h"

namespace vek_test {

struct SequenceEntrySpec {
    GUID_t m_target;
    GUID_t m_owner;
    const char* m_clip;
    double m_start;
    double m_in;
    double m_out;
};

inline vek::Array<vek::SceneSequenceEntry> sequenceOf(std::initializer_list<SequenceEntrySpec> p_entries)
{
    vek::Array<vek::SceneSequenceEntry> sequence;
    for (const SequenceEntrySpec& spec : p_entries) {
        vek::SceneSequenceEntry entry;
        entry.target = spec.m_target;
        entry.owner = spec.m_owner;
        entry.clip = vek::String(spec.m_clip);
        entry.start = spec.m_start;
        entry.in = spec.m_in;
        entry.out = spec.m_out;
        sequence.pushBack(entry);
    }
    return sequence;
}

// A clip p_name of p_duration ms on p_owner whose node holds p_element at x
// = p_x, turned p_degrees about z and scaled by p_scale.
template <typename T>
vek::IAnimationNode<T>* addPoseClip(vek::IElement3D<T>* p_owner, const char* p_name, double p_duration,
                                    const GUID_t& p_element, T p_x, double p_degrees = 0.0, T p_scale = 1)
{
    vek::IAnimationAction<T>* action = addAnimationAction(p_owner, p_name, p_duration);
    if (p_element == GUID_t{}) {
        return nullptr;
    }
    vek::IAnimationNode<T>* node = addAnimationNode(action, p_element);
    setKeys(node->getMutablePositionKeys(), {std::pair{0.0, vek::Vector3<T>(p_x, 0, 0)}});
    setKeys(node->getMutableRotationKeys(), {std::pair{0.0, turnQuaternion<T>(p_degrees, 0, 0, 1)}});
    setKeys(node->getMutableScaleKeys(), {std::pair{0.0, vek::Vector3<T>(p_scale, p_scale, p_scale)}});
    return node;
}

}  // namespace vek_test

#endif
