/*
 * Advances the animation clock kept on a driver element and samples the nodes of its selected
 * action at the resulting time. Both play functions run through playAnimation, which checks the
 * status, finds the action, moves the clock and hands the nodes to a callback; the two callbacks
 * differ in how they find a node's target and where the sample is written. Time, status and
 * ping-pong direction stay on the driver between calls, so a second call in the same frame would
 * advance the clock twice.
 */
#include "vek_engine/animation/vek_animation_playback.h"

#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/engine/vek_animation_node_sampling.h"

#include <cmath>

namespace vek {

namespace {

// Clamped into [0, p_duration]; not a number gives 0.
double clampedTime(double p_time, double p_duration)
{
    if (p_time > p_duration) {
        return p_duration;
    }
    // NaN fails this test as well as the one above and so ends as 0; testing for p_time < 0.0
    // instead would let it through.
    return p_time > 0.0 ? p_time : 0.0;
}

// The ping-pong fold of x into [0, p_duration]: a negative x mirrors at 0
// and turns forward, one beyond the end mirrors there and turns backward,
// until x lies inside. Whole rounds of two durations beyond three are taken
// away first (the direction after them is forward, as the folds leave it),
// so that a long step ends after a few folds.
double foldPingPong(double p_x, double p_duration, bool_t& p_forward)
{
    double x = p_x;
    if (x < 0.0) {
        p_forward = 1;
        x = -x;
    }
    // With a duration of 1000 and x = 4500, fmod(3500, 2000) leaves 1500 and x becomes 2500; the
    // loop mirrors that at the end to -500 and at 0 to 500, forward. The remainder is counted from
    // p_duration, so x lands in [d, 3d) and needs at most one mirror at each bound.
    if (x > 3.0 * p_duration) {
        p_forward = 1;
        x = p_duration + std::fmod(x - p_duration, 2.0 * p_duration);
    }
    // The loop ends only once x lies in the range, so the duration must be positive and x a
    // number: NaN would fail the inner test forever. vek_advanceAnimationClock checks the duration
    // and the step before it calls.
    for (;;) {
        while (x <= p_duration) {
            if (x >= 0.0) {
                return x;
            }
            p_forward = 1;
            x = -x;
        }
        p_forward = 0;
        x = p_duration - (x - p_duration);
    }
}

// Null for an empty slot or for a node of another number type; playAnimation skips both.
template <typename T>
const IAnimationNode<T>* nodeAt(const IArrayOfObjects* p_nodes, uint64_t p_index)
{
    IObject* object = const_cast<IArrayOfObjects*>(p_nodes)->get(static_cast<uint32_t>(p_index));
    return object != nullptr ? dynamic_cast<const IAnimationNode<T>*>(object) : nullptr;
}

// The playback steps both variants share; p_sample(node, s) samples one
// node at clip time s.
template <typename T, typename F>
void playAnimation(IElement3D<T>* p_holder, IElement3D<T>* p_driver, double p_elapsedTime, bool_t p_stoppedSamples,
                   F&& p_sample)
{
    // Read before the clock moves: the step in which a ONCE cycle reaches its end and sets STOP
    // still samples the final pose. From the next call on, a stopped driver is sampled only with
    // p_stoppedSamples set and a time above 0.
    const AnimationStatusEnum status = p_driver->getAnimationStatus();
    if (status == VEK_ANIMATION_STATUS_STOP && (!p_stoppedSamples || !(p_driver->getAnimationTime() > 0.0))) {
        return;
    }
    IAnimationAction<T>* action = vek_findSelectedAnimationAction(p_holder, p_driver);
    if (action == nullptr) {
        return;
    }
    // The clock moves even when the action has no nodes, but not when no action was found, since
    // that returns above.
    const double sampleTime = vek_advanceAnimationClock(p_driver, action->getDuration(), p_elapsedTime);
    const IArrayOfObjects* nodes = action->getNodes();
    for (uint64_t index = 0; nodes != nullptr && index < nodes->getSize(); ++index) {
        if (const IAnimationNode<T>* node = nodeAt<T>(nodes, index)) {
            p_sample(node, sampleTime);
        }
    }
}

}  // namespace

template <typename T>
IElement3D<T>* vek_findElement3DByGUID(const IElement3D<T>* p_root, const GUID_t& p_guid)
{
    IElement3D<T>* root = const_cast<IElement3D<T>*>(p_root);
    if (root == nullptr) {
        return nullptr;
    }
    // The root is compared first because the search is for nodes below it. The class check and the
    // cast then turn a match of another kind or number type into null.
    IObject* candidate = root->getGUID() == p_guid ? static_cast<IObject*>(root) : root->findNode(p_guid, 1);
    if (candidate == nullptr || !candidate->findClassGUID(IElement3D<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<IElement3D<T>*>(candidate);
}

template <typename T>
IAnimationAction<T>* vek_findSelectedAnimationAction(IElement3D<T>* p_holder, IElement3D<T>* p_driver)
{
    IAnimation<T>* animation = p_holder->getAnimation();
    const IHashMapOfObjects<String>* actions = animation != nullptr ? animation->getActions() : nullptr;
    if (actions == nullptr) {
        return nullptr;
    }
    const String& name = p_driver->getSelectedAnimationAction();
    // An empty map is covered too: begin() then equals end() and the result is null. A name that
    // is set but not in the map does not fall back to the first action.
    typename IHashMapOfObjects<String>::const_iterator found = name.isEmpty() ? actions->begin() : actions->find(name);
    if (found == actions->end() || found->m_second == nullptr) {
        return nullptr;
    }
    return dynamic_cast<IAnimationAction<T>*>(found->m_second);
}

template <typename T>
double vek_advanceAnimationClock(IElement3D<T>* p_driver, double p_duration, double p_elapsedTime)
{
    const double d = p_duration;
    // Clamped first because the stored time may come from a longer action or be out of range. The
    // clamped value is stored back only when the clock advances below.
    double t = clampedTime(p_driver->getAnimationTime(), d);
    const double dt = p_elapsedTime * 1000.0;
    // The finite test is on the milliseconds, so a huge elapsed time that overflows in the
    // multiplication is rejected too. A zero duration would break the division and the fold below.
    if (p_driver->getAnimationStatus() == VEK_ANIMATION_STATUS_PLAY && d > 0.0 && dt > 0.0 && std::isfinite(dt)) {
        const AnimationCycleEnum cycle = p_driver->getAnimationCycle();
        if (cycle == VEK_ANIMATION_CYCLE_LOOP) {
            t += dt;
            // Drops whole rounds at once: with a duration of 1000, t = 3200 becomes 200. Exactly
            // 1000 becomes 0, so a loop does not rest on its end.
            if (t >= d) {
                t -= std::trunc(t / d) * d;
            }
        } else if (cycle == VEK_ANIMATION_CYCLE_PINGPONG) {
            // The direction is kept between frames in the reserved part. Going forward from 900 by
            // 250 with a duration of 1000 gives 1150, which folds to 850 and stores backward, so
            // the next step subtracts.
            Element3DReserved<T>* reserved = p_driver->getElement3DReserved();
            bool_t forward = reserved->isPingPongForward();
            t = foldPingPong(forward ? t + dt : t - dt, d, forward);
            reserved->setPingPongForward(forward);
        } else {
            t += dt;
            if (t >= d) {
                p_driver->setAnimationStatus(VEK_ANIMATION_STATUS_STOP);
                t = d;
            }
        }
        p_driver->setAnimationTime(t);
    }
    // Only the returned time is mirrored; the stored clock keeps its own course. With a duration
    // of 1000, a stored 200 samples at 800, and a ONCE cycle played backwards ends at sample time
    // 0.
    if (p_driver->isPlayBackwards()) {
        t = d - t;
    }
    return clampedTime(t, d);
}

template <typename T>
void vek_playElementAnimation(IElement3D<T>* p_element, double p_elapsedTime)
{
    playAnimation<T>(p_element, p_element, p_elapsedTime, 0, [p_element](const IAnimationNode<T>* p_node, double p_time) {
        const ObjectGUIDReference& reference = const_cast<IAnimationNode<T>*>(p_node)->getNodeRef();
        IElement3D<T>* target = nullptr;
        // A resolved reference wins even when it is not a 3D element of this number type; the node
        // is then skipped and no search by GUID follows.
        if (IObject* resolved = reference.getObject()) {
            target = dynamic_cast<IElement3D<T>*>(resolved);
        } else if (reference.getGUID() != GUID_t{}) {
            target = vek_findElement3DByGUID<T>(p_element, reference.getGUID());
        }
        if (target != nullptr) {
            vek_sampleAnimationNode(p_node, &target->getMutableTransform(), p_time);
        }
    });
}

// The template's transforms stay untouched because its root is handed in separately from the
// instance that supplies clock and selected name. The reference's resolved object is not used
// here; targets come from the search below the template root.
template <typename T>
void vek_playInstanceAnimation(IElement3D<T>* p_templateRoot, IElement3D<T>* p_instance, double p_elapsedTime,
                               ElementTransformTable3D<T>& p_overrides)
{
    playAnimation<T>(p_templateRoot, p_instance, p_elapsedTime, 1,
                     [p_templateRoot, &p_overrides](const IAnimationNode<T>* p_node, double p_time) {
                         const GUID_t& guid = const_cast<IAnimationNode<T>*>(p_node)->getNodeRef().getGUID();
                         IElement3D<T>* target =
                             guid != GUID_t{} ? vek_findElement3DByGUID<T>(p_templateRoot, guid) : nullptr;
                         if (target == nullptr) {
                             return;
                         }
                         // Nodes that drive the same target share one entry, so a later node
                         // continues from what an earlier one wrote instead of from the target's
                         // own transform.
                         vek_sampleAnimationNode(p_node, p_overrides.findOrInsert(target, target->getTransform()),
                                                 p_time);
                     });
}

#define VEK_DEFINE_ANIMATION_PLAYBACK(T)                                                                          \
    template IElement3D<T>* vek_findElement3DByGUID<T>(const IElement3D<T>*, const GUID_t&);                      \
    template IAnimationAction<T>* vek_findSelectedAnimationAction<T>(IElement3D<T>*, IElement3D<T>*);             \
    template double vek_advanceAnimationClock<T>(IElement3D<T>*, double, double);                                 \
    template void vek_playElementAnimation<T>(IElement3D<T>*, double);                                            \
    template void vek_playInstanceAnimation<T>(IElement3D<T>*, IElement3D<T>*, double, ElementTransformTable3D<T>&);
// The template bodies exist only in this file, so a number type without a line here would fail to
// link.
VEK_DEFINE_ANIMATION_PLAYBACK(float)
VEK_DEFINE_ANIMATION_PLAYBACK(double)
#undef VEK_DEFINE_ANIMATION_PLAYBACK

}  // namespace vek
