/*
 * Evaluates a scene's clip sequence at one time and puts the result into the elements for as long
 * as the returned pose lives. vek_sampleSceneSequence walks the entries target by target, stops
 * the clips' owners, has vek_sampleSceneSequenceTarget compute the transforms and only then writes
 * them, saving each old value first. The target step chooses one or two active clips, pairs their
 * nodes by driven element and blends the two results. The pose's destructor undoes the writes, so
 * the elements it refers to must outlive it.
 */
#include "vek_engine/animation/vek_scene_sequence_sampling.h"

#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/engine/vek_animation_node_sampling.h"
#include "vek_engine/animation/vek_animation_playback.h"

namespace vek {

namespace {

const SceneSequenceEntry* entriesOf(const Array<SceneSequenceEntry>& p_sequence)
{
    return const_cast<Array<SceneSequenceEntry>&>(p_sequence).getData();
}

// An entry with start 1000, in 200 and out 700 plays 500 of its clip and ends at 1500.
double windowEnd(const SceneSequenceEntry& p_entry)
{
    return p_entry.start + (p_entry.out - p_entry.in);
}

// Pairs the action's nodes with the elements they drive: slot p_slot of the
// element's pair (made when the element is new) takes the node.
template <typename T>
void pairNodes(const IElement3D<T>* p_root, const IAnimationAction<T>* p_action, int p_slot,
               SceneSequencePairIndexMap& p_indices, Array<SceneSequenceNodePair<T>>& p_pairs)
{
    const IArrayOfObjects* nodes = const_cast<IAnimationAction<T>*>(p_action)->getNodes();
    for (uint64_t index = 0; nodes != nullptr && index < nodes->getSize(); ++index) {
        IObject* object = const_cast<IArrayOfObjects*>(nodes)->get(static_cast<uint32_t>(index));
        const IAnimationNode<T>* node = object != nullptr ? dynamic_cast<const IAnimationNode<T>*>(object) : nullptr;
        if (node == nullptr) {
            continue;
        }
        const GUID_t& guid = const_cast<IAnimationNode<T>*>(node)->getNodeRef().getGUID();
        unsigned long pairIndex = 0;
        // The map is shared by the calls for both clips, so an element driven by both gets one
        // pair with both slots filled. It holds positions rather than pointers, which stay valid
        // when p_pairs grows.
        SceneSequencePairIndexMap::iterator found = p_indices.find(guid);
        if (found != p_indices.end()) {
            pairIndex = found->m_second;
        } else {
            if (p_root == nullptr || guid == GUID_t{}) {
                continue;
            }
            const IElement3D<T>* element = vek_findElement3DByGUID(p_root, guid);
            if (element == nullptr) {
                continue;
            }
            pairIndex = static_cast<unsigned long>(p_pairs.getSize());
            p_indices.insert(guid, pairIndex);
            SceneSequenceNodePair<T> pair;
            pair.m_element = element;
            p_pairs.pushBack(pair);
        }
        // When one action has several nodes for the same element, the last one in the list takes
        // the slot.
        p_pairs.getData()[pairIndex].m_nodes[p_slot] = node;
    }
}

// The angles pass through a matrix so that they can be interpolated as quaternions;
// vek_sampleSceneSequenceTarget takes the same way back to angles.
template <typename T>
Vector4<T> quaternionOfAngles(const Vector3<T>& p_angles)
{
    Matrix4x4<T> matrix;
    matrix.setRotation(p_angles);
    return matrix.getRotationQuaternion();
}

}  // namespace

template <typename T>
IAnimationAction<T>* vek_findSceneSequenceClip(const IElement3D<T>* p_root, const SceneSequenceEntry& p_entry)
{
    if (p_root == nullptr || p_entry.owner == GUID_t{}) {
        return nullptr;
    }
    IElement3D<T>* owner = vek_findElement3DByGUID(p_root, p_entry.owner);
    IAnimation<T>* animation = owner != nullptr ? owner->getAnimation() : nullptr;
    const IHashMapOfObjects<String>* actions = animation != nullptr ? animation->getActions() : nullptr;
    if (actions == nullptr) {
        return nullptr;
    }
    // Unlike vek_findSelectedAnimationAction, there is no fallback to the first action: the clip
    // must be found by its name.
    typename IHashMapOfObjects<String>::const_iterator found = actions->find(p_entry.clip);
    if (found == actions->end() || found->m_second == nullptr) {
        return nullptr;
    }
    IAnimationAction<T>* action = dynamic_cast<IAnimationAction<T>*>(found->m_second);
    return action != nullptr && action->getDuration() > 0.0 ? action : nullptr;
}

template <typename T>
void vek_sampleSceneSequenceTarget(const IElement3D<T>* p_root, const GUID_t& p_target,
                                   const Array<SceneSequenceEntry>& p_sequence, double p_time,
                                   Array<SceneSequenceSample<T>>& p_samples)
{
    p_samples.clear();
    const SceneSequenceEntry* entries = entriesOf(p_sequence);
    const SceneSequenceEntry* first = nullptr;
    const SceneSequenceEntry* last = nullptr;
    IAnimationAction<T>* firstClip = nullptr;
    IAnimationAction<T>* lastClip = nullptr;
    for (size_t index = 0; index < p_sequence.getSize(); ++index) {
        const SceneSequenceEntry& entry = entries[index];
        // Written with negations so that a NaN time or bound makes the entry inactive. Both ends
        // of the window count as inside.
        if (entry.clip.isEmpty() || entry.target != p_target || !(entry.start <= p_time) ||
            !(p_time <= windowEnd(entry))) {
            continue;
        }
        IAnimationAction<T>* clip = vek_findSceneSequenceClip(p_root, entry);
        if (clip == nullptr) {
            continue;
        }
        // On equal starts the strict test keeps the entry listed first, while the test for the
        // last one takes the entry listed later, so two clips starting together are still blended.
        // Of three or more active clips, those between the two are ignored.
        if (first == nullptr || entry.start < first->start) {
            first = &entry;
            firstClip = clip;
        }
        if (last == nullptr || entry.start >= last->start) {
            last = &entry;
            lastClip = clip;
        }
    }
    if (first == nullptr) {
        return;
    }
    const SceneSequenceEntry* primary = last;
    const SceneSequenceEntry* secondary = nullptr;
    IAnimationAction<T>* clips[2] = {lastClip, nullptr};
    // Windows that only touch are not blended: with 0 to 1000 and 1000 to 2000, both are active at
    // 1000, but the later one plays alone. The strict test also keeps the divisor of the weight
    // above 0.
    if (first != last && last->start < windowEnd(*first)) {
        primary = first;
        secondary = last;
        clips[0] = firstClip;
        clips[1] = lastClip;
    }

    SceneSequencePairIndexMap indices;
    Array<SceneSequenceNodePair<T>> pairs;
    pairNodes(p_root, clips[0], 0, indices, pairs);
    T w = 0;
    if (secondary != nullptr) {
        pairNodes(p_root, clips[1], 1, indices, pairs);
        // With an earlier clip ending at 1000 and a later one starting at 600, time 700 gives 100
        // / 400, a weight of 0.25 for the later clip.
        const double v = (p_time - secondary->start) / (windowEnd(*primary) - secondary->start);
        w = v >= 1.0 ? T(1) : (v < 0.0 ? T(0) : static_cast<T>(v));
    }
    for (size_t index = 0; index < pairs.getSize(); ++index) {
        const SceneSequenceNodePair<T>& pair = pairs.getData()[index];
        SceneSequenceSample<T> sample;
        sample.m_element = pair.m_element;
        Transform3D<T>& a = sample.m_transform;
        // Both sides start from the element's present transform, and b is copied before a is
        // sampled. An element driven by only one of the two clips therefore fades between that
        // clip and its own transform.
        a = const_cast<IElement3D<T>*>(pair.m_element)->getTransform();
        Transform3D<T> b = a;
        if (pair.m_nodes[0] != nullptr) {
            // Sequence time turned into clip time: with start 1000 and in 200, time 1300 samples
            // the clip at 500.
            vek_sampleAnimationNode(pair.m_nodes[0], &a, p_time + primary->in - primary->start);
        }
        if (secondary != nullptr) {
            if (pair.m_nodes[1] != nullptr) {
                vek_sampleAnimationNode(pair.m_nodes[1], &b, p_time + secondary->in - secondary->start);
            }
            a.position = a.position * (T(1) - w) + b.position * w;
            a.scale = a.scale * (T(1) - w) + b.scale * w;
            Matrix4x4<T> rotation;
            // Rotation is interpolated on the quaternions, since mixing angles one by one could
            // swing through unrelated orientations. a.rotation is read here and overwritten on the
            // next line; a is a reference into the sample pushed below.
            rotation.setRotation(quaternionOfAngles(a.rotation).slerp(quaternionOfAngles(b.rotation), w));
            rotation.getRotationAngles(a.rotation);
        }
        p_samples.pushBack(sample);
    }
}

// The reverse order matters when an element or owner was saved more than once: the later save
// holds a value this pose had already changed, and the oldest one must be written last. A
// moved-from pose has empty arrays and restores nothing.
template <typename T>
SceneSequencePose<T>::~SceneSequencePose()
{
    for (size_t index = m_samples.getSize(); index > 0; --index) {
        const SceneSequenceSample<T>& saved = m_samples.getData()[index - 1];
        const_cast<IElement3D<T>*>(saved.m_element)->getMutableTransform() = saved.m_transform;
    }
    for (size_t index = m_owners.getSize(); index > 0; --index) {
        const OwnerStatus& saved = m_owners.getData()[index - 1];
        saved.m_owner->setAnimationStatus(static_cast<AnimationStatusEnum>(saved.m_status));
    }
}

template <typename T>
SceneSequencePose<T> vek_sampleSceneSequence(const IScene3D<T>* p_scene, double p_time)
{
    SceneSequencePose<T> pose;
    // The negated test turns away NaN along with negative times.
    if (!(p_time >= 0.0)) {
        return pose;
    }
    IScene3D<T>* scene = const_cast<IScene3D<T>*>(p_scene);
    const Array<SceneSequenceEntry>& sequence = scene->getScene3DReserved()->getSequence();
    const SceneSequenceEntry* entries = entriesOf(sequence);
    const size_t count = sequence.getSize();
    HashSet<GUID_t> seenTargets;
    HashSet<GUID_t> seenOwners;
    Array<SceneSequenceSample<T>> samples;
    for (size_t i = 0; i < count; ++i) {
        const SceneSequenceEntry& entry = entries[i];
        // The clip is tested first, so an entry without one does not use up its target. Once
        // marked, a target is not tried again by later entries, even if it is skipped below.
        if (entry.clip.isEmpty() || !seenTargets.pushBack(entry.target)) {
            continue;
        }
        const IElement3D<T>* space = scene->getSpace();
        if (space == nullptr || entry.target == GUID_t{}) {
            continue;
        }
        IElement3D<T>* target = vek_findElement3DByGUID(space, entry.target);
        if (target == nullptr) {
            continue;
        }
        // For an instance the owners and driven elements are searched in its unfolded aspect,
        // while the entries are still matched by the GUID of the instance itself.
        IElement3D<T>* root = target;
        if (target->findClassGUID(IInstanceElement3D<T>::getClassGUIDStatic())) {
            IInstanceElement3D<T>* instance = dynamic_cast<IInstanceElement3D<T>*>(target);
            root = instance != nullptr && instance->isMoldedAspect() ? instance->getUnfoldedAspect() : nullptr;
            if (root == nullptr) {
                continue;
            }
        }
        // Tested before the owners are stopped, so a hidden target's owners keep their status.
        if (target->isHidden(0)) {
            continue;
        }
        // Emptied for each target because the same owner GUID may resolve to a different element
        // under another root.
        seenOwners.clear();
        // Starting at i misses nothing: this is the first entry with a clip for the target.
        for (size_t j = i; j < count; ++j) {
            const SceneSequenceEntry& other = entries[j];
            if (other.clip.isEmpty() || other.target != entry.target || other.owner == GUID_t{} ||
                seenOwners.contains(other.owner)) {
                continue;
            }
            IElement3D<T>* owner = vek_findElement3DByGUID(root, other.owner);
            if (owner == nullptr) {
                continue;
            }
            seenOwners.pushBack(other.owner);
            typename SceneSequencePose<T>::OwnerStatus status;
            status.m_owner = owner;
            // The status is saved before it is overwritten. vek_playElementAnimation returns at
            // once for a stopped element, so while the pose lives the owner's own playback neither
            // moves its clock nor writes over the sampled transforms.
            status.m_status = static_cast<int32_t>(owner->getAnimationStatus());
            pose.m_owners.pushBack(status);
            owner->setAnimationStatus(VEK_ANIMATION_STATUS_STOP);
        }
        // All samples of the target are computed before the first is written, so none of them
        // starts from another's result. The array is emptied by the call and reused for the next
        // target.
        vek_sampleSceneSequenceTarget<T>(root, entry.target, sequence, p_time, samples);
        for (size_t index = 0; index < samples.getSize(); ++index) {
            const SceneSequenceSample<T>& sample = samples.getData()[index];
            IElement3D<T>* element = const_cast<IElement3D<T>*>(sample.m_element);
            SceneSequenceSample<T> saved;
            saved.m_element = element;
            // Taken right before the write. If an earlier target already drove this element, this
            // saves that target's result, which the destructor's reverse order then undoes.
            saved.m_transform = element->getTransform();
            pose.m_samples.pushBack(saved);
            element->getMutableTransform() = sample.m_transform;
        }
    }
    // If the pose is moved out, the move constructor swaps the arrays, so the local one is
    // destroyed empty and the changes outlast this call.
    return pose;
}

// These match the extern template declarations in the header, which keep other sources from
// instantiating the class themselves.
template class SceneSequencePose<float>;
template class SceneSequencePose<double>;

#define VEK_DEFINE_SCENE_SEQUENCE_SAMPLING(T)                                                                     \
    template IAnimationAction<T>* vek_findSceneSequenceClip<T>(const IElement3D<T>*, const SceneSequenceEntry&);  \
    template void vek_sampleSceneSequenceTarget<T>(const IElement3D<T>*, const GUID_t&,                           \
                                                   const Array<SceneSequenceEntry>&, double,                      \
                                                   Array<SceneSequenceSample<T>>&);                               \
    template SceneSequencePose<T> vek_sampleSceneSequence<T>(const IScene3D<T>*, double);
VEK_DEFINE_SCENE_SEQUENCE_SAMPLING(float)
VEK_DEFINE_SCENE_SEQUENCE_SAMPLING(double)
#undef VEK_DEFINE_SCENE_SEQUENCE_SAMPLING

}  // namespace vek
