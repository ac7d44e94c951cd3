// The scene's sequence at one sequence time: clips looked up through their
// owners, the local transforms of one target's driven elements with two
// overlapping clips cross-faded, and the frame's pose that writes them into
// the elements (and stops the owners) until it is destroyed.
#ifndef VEK_ENGINE_ANIMATION_VEK_SCENE_SEQUENCE_SAMPLING_H
#define VEK_ENGINE_ANIMATION_VEK_SCENE_SEQUENCE_SAMPLING_H

#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/project/vek_scene_sequence_entry.h"
#include "vek_engine/containers/vek_engine_containers.h"

namespace vek {

template <typename T>
class IScene3D;

// The action named by the entry's clip in the animation of its owner
// (searched in p_root), when its duration is positive; else null.
template <typename T>
IAnimationAction<T>* vek_findSceneSequenceClip(const IElement3D<T>* p_root, const SceneSequenceEntry& p_entry);

// The sampled local transforms of the elements that the sequence's clips on
// p_target drive at p_time, owners and driven elements searched in p_root:
// entries whose window start <= p_time <= start + (out - in) holds and
// whose clip resolves are active; the earliest and the latest start play,
// cross-faded while they overlap (weight 0 at the later start, 1 at the
// earlier clip's end), else the latest alone. p_samples is emptied first.
template <typename T>
void vek_sampleSceneSequenceTarget(const IElement3D<T>* p_root, const GUID_t& p_target,
                                   const Array<SceneSequenceEntry>& p_sequence, double p_time,
                                   Array<SceneSequenceSample<T>>& p_samples);

// What one frame's sequence changed: the elements whose transforms it
// replaced (with their transforms before) and the owners it stopped (with
// their statuses before). Destruction puts both back, last first. Moved,
// never copied.
template <typename T>
class SceneSequencePose {
public:
    using OwnerStatus = SceneSequenceOwnerStatus<T>;

    SceneSequencePose() = default;
    SceneSequencePose(SceneSequencePose&& p_source) noexcept
    {
        m_samples.swap(p_source.m_samples);
        m_owners.swap(p_source.m_owners);
    }
    SceneSequencePose(const SceneSequencePose&) = delete;
    SceneSequencePose& operator=(const SceneSequencePose&) = delete;
    SceneSequencePose& operator=(SceneSequencePose&&) = delete;
    ~SceneSequencePose();

    Array<SceneSequenceSample<T>> m_samples;
    Array<OwnerStatus> m_owners;
};

// The pose of the scene's sequence at p_time; empty unless p_time >= 0.
// Each target is handled once, at its first entry with a clip: it is found
// in the scene's space; an instance target only when molded, through its
// template root (the element walk samples the others); a hidden one not at
// all. Every owner of the target's clips is stopped, in or out of its
// window, before the samples are written into the driven elements.
template <typename T>
SceneSequencePose<T> vek_sampleSceneSequence(const IScene3D<T>* p_scene, double p_time);

extern template class SceneSequencePose<float>;
extern template class SceneSequencePose<double>;

}  // namespace vek

#endif
