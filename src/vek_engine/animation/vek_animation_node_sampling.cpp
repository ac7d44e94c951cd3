/*
 * Computes a node's position, scale and rotation at a given time from its key tracks and writes
 * them into a transform. vek_sampleAnimationNode looks up the node's optional interpolation
 * interface once and passes it to a sampler for each track. Each sampler finds the two keys around
 * the time, lets the interpolation mode hold or ease the blend factor, and blends the two values.
 * A track without keys leaves its part of the transform as it was.
 */
#include "vek_common/engine/vek_animation_node_sampling.h"

#include "vek_common/math/vek_matrix4x4.h"

#include <cstddef>
#include <typeinfo>

namespace vek {

namespace node_sampling_detail {

// The dynamic type whose interpolation cast was made last on this thread
// and the offset of that base from the node: objects of one dynamic type
// share it.
struct InterpolationCast {
    const std::type_info* m_type = nullptr;
    std::ptrdiff_t m_offset = 0;
};

}  // namespace node_sampling_detail

namespace {

// The segment of p_keys around p_time: true with the later key's index and
// the blend factor (0 at the earlier key), false when a single key's value
// applies (its index in p_index).
template <typename K>
bool findSegment(const K* p_keys, size_t p_count, double p_time, size_t& p_index, double& p_factor)
{
    const size_t lo = vek_findAnimationKey(p_keys, p_count, p_time);
    // No blending before the first key, after the last or exactly on one. An index of p_count is
    // one past the end, so the last key is used instead.
    if (lo == 0 || lo == p_count || p_keys[lo].time == p_time) {
        p_index = lo < p_count ? lo : p_count - 1;
        return false;
    }
    const double span = p_keys[lo].time - p_keys[lo - 1].time;
    p_index = lo;
    // With the two keys at 1.0 and 3.0, a time of 1.5 gives 0.5 / 2.0 = 0.25. A span that is not
    // positive gives 0, the earlier key, and avoids a division by zero.
    p_factor = span > 0.0 ? (p_time - p_keys[lo - 1].time) / span : 0.0;
    return true;
}

// Hold, smooth or linear for the segment starting at p_time. Returns false
// for hold; otherwise the (eased) factor in p_factor.
bool applyMode(const IAnimationNodeInterpolation* p_interpolation, bool_t p_position, double p_time,
               double& p_factor)
{
    if (p_interpolation == nullptr) {
        return true;
    }
    const AnimationInterpolationEnum mode = p_interpolation->getInterpolation(p_position, p_time);
    if (mode == VEK_ANIMATION_INTERPOLATION_STEP) {
        return false;
    }
    if (mode == VEK_ANIMATION_INTERPOLATION_SMOOTH) {
        // Eases in and out: 0, 0.5 and 1 stay as they are, while 0.25 becomes 2.5 * 0.0625 =
        // 0.15625.
        p_factor = (3.0 - 2.0 * p_factor) * p_factor * p_factor;
    }
    return true;
}

template <typename T, typename K>
bool_t sampleVectorTrack(const Array<K>& p_keys, double p_time, Vector3<T>& p_value,
                         const IAnimationNodeInterpolation* p_interpolation)
{
    const size_t count = p_keys.getSize();
    if (count == 0) {
        return 0;
    }
    const K* keys = const_cast<Array<K>&>(p_keys).getData();
    size_t index = 0;
    double factor = 0.0;
    if (!findSegment(keys, count, p_time, index, factor)) {
        p_value = keys[index].value;
        return 1;
    }
    // The mode is asked for at the earlier key's time, not at p_time, so one mode holds for the
    // whole segment. The 1 asks for the position mode; the rotation track passes 0.
    if (!applyMode(p_interpolation, 1, keys[index - 1].time, factor)) {
        p_value = keys[index - 1].value;
        return 1;
    }
    const T h = static_cast<T>(factor);
    p_value = keys[index].value * h + keys[index - 1].value * (T(1) - h);
    return 1;
}

}  // namespace

template <typename T>
const IAnimationNodeInterpolation* vek_getNodeInterpolation(const IAnimationNode<T>* p_node)
{
    IAnimationNode<T>* node = const_cast<IAnimationNode<T>*>(p_node);
    if (node == nullptr || !node->findClassGUID(IAnimationNodeInterpolation::getClassGUIDStatic())) {
        return nullptr;
    }
    // One per thread and per T, so no lock is needed. It remembers a single type: nodes of one
    // class sampled in a row skip the dynamic_cast, and a change of class costs one cast.
    thread_local node_sampling_detail::InterpolationCast s_last;
    const std::type_info* type = &typeid(*p_node);
    if (type == s_last.m_type) {
        return reinterpret_cast<const IAnimationNodeInterpolation*>(reinterpret_cast<const char*>(p_node) +
                                                                     s_last.m_offset);
    }
    const IAnimationNodeInterpolation* interpolation = dynamic_cast<const IAnimationNodeInterpolation*>(p_node);
    // A failed cast is not remembered, since a null result has no offset to store.
    if (interpolation != nullptr) {
        s_last.m_type = type;
        s_last.m_offset = reinterpret_cast<const char*>(interpolation) - reinterpret_cast<const char*>(p_node);
    }
    return interpolation;
}

template <typename T>
bool_t sampleChannel(const Array<AnimationPositionKey<T>>& p_keys, double p_time, Vector3<T>& p_value,
                     const IAnimationNodeInterpolation* p_interpolation)
{
    return sampleVectorTrack(p_keys, p_time, p_value, p_interpolation);
}

template <typename T>
bool_t sampleChannel(const Array<AnimationScaleKey<T>>& p_keys, double p_time, Vector3<T>& p_value,
                     const IAnimationNodeInterpolation*)
{
    // Scale ignores the node's interpolation: with a null here applyMode leaves the factor alone,
    // so scale is blended linearly.
    return sampleVectorTrack(p_keys, p_time, p_value, nullptr);
}

template <typename T>
bool_t sampleChannel(const Array<AnimationRotationKey<T>>& p_keys, double p_time, Vector4<T>& p_value,
                     const IAnimationNodeInterpolation* p_interpolation)
{
    const size_t count = p_keys.getSize();
    if (count == 0) {
        return 0;
    }
    const AnimationRotationKey<T>* keys = const_cast<Array<AnimationRotationKey<T>>&>(p_keys).getData();
    size_t index = 0;
    double factor = 0.0;
    if (!findSegment(keys, count, p_time, index, factor)) {
        p_value = keys[index].value;
        return 1;
    }
    if (!applyMode(p_interpolation, 0, keys[index - 1].time, factor)) {
        p_value = keys[index - 1].value;
        return 1;
    }
    // Blends along the arc between the two rotations, from the earlier key at factor 0 to the
    // later one at 1.
    p_value = keys[index - 1].value.slerp(keys[index].value, static_cast<T>(factor));
    return 1;
}

template <typename T>
void vek_sampleAnimationNode(const IAnimationNode<T>* p_node, Transform3D<T>* p_transform, double p_time)
{
    IAnimationNode<T>* node = const_cast<IAnimationNode<T>*>(p_node);
    const IAnimationNodeInterpolation* interpolation = vek_getNodeInterpolation(p_node);
    sampleChannel(node->getPositionKeys(), p_time, p_transform->position, interpolation);
    sampleChannel(node->getScaleKeys(), p_time, p_transform->scale, interpolation);
    Vector4<T> rotation;
    // The transform keeps rotation as angles while the keys hold four-component values, so the
    // result is converted through a matrix, and only when there was a key to sample.
    if (sampleChannel(node->getRotationKeys(), p_time, rotation, interpolation)) {
        Matrix4x4<T> matrix;
        matrix.setRotation(rotation);
        matrix.getRotationAngles(p_transform->rotation);
    }
}

// The template bodies are in this source file, so other sources can link only against the types
// instantiated here, float and double.
#define VEK_DEFINE_NODE_SAMPLING(T)                                                                               \
    template const IAnimationNodeInterpolation* vek_getNodeInterpolation<T>(const IAnimationNode<T>*);            \
    template bool_t sampleChannel<T>(const Array<AnimationPositionKey<T>>&, double, Vector3<T>&,                  \
                                     const IAnimationNodeInterpolation*);                                         \
    template bool_t sampleChannel<T>(const Array<AnimationRotationKey<T>>&, double, Vector4<T>&,                  \
                                     const IAnimationNodeInterpolation*);                                         \
    template bool_t sampleChannel<T>(const Array<AnimationScaleKey<T>>&, double, Vector3<T>&,                     \
                                     const IAnimationNodeInterpolation*);                                         \
    template void vek_sampleAnimationNode<T>(const IAnimationNode<T>*, Transform3D<T>*, double);
VEK_DEFINE_NODE_SAMPLING(float)
VEK_DEFINE_NODE_SAMPLING(double)
#undef VEK_DEFINE_NODE_SAMPLING

}  // namespace vek
