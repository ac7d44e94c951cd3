// Sampling of an animation node's key tracks at a clip time: one entry per
// key kind, and the node sampler that writes position, scale and rotation
// into a local transform. Times are in milliseconds; rotation keys are
// quaternions (x, y, z, w), transform rotations Euler angles in degrees.
#ifndef VEK_COMMON_ENGINE_VEK_ANIMATION_NODE_SAMPLING_H
#define VEK_COMMON_ENGINE_VEK_ANIMATION_NODE_SAMPLING_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_animation_node_interpolation.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/project/vek_animation_keys.h"

#include <cstddef>

namespace vek {

// The index of the first key whose time is not below p_time (p_count when
// every key is earlier), by binary search over keys in ascending time.
template <typename K>
size_t vek_findAnimationKey(const K* p_keys, size_t p_count, double p_time)
{
    size_t lo = 0;
    size_t hi = p_count;
    for (;;) {
        const size_t mid = lo + (hi - lo) / 2;
        if (p_time > p_keys[mid].time) {
            lo = mid + 1;
            if (lo >= hi) {
                break;
            }
        } else {
            if (mid <= lo) {
                break;
            }
            hi = mid;
        }
    }
    return lo;
}

// The node's interpolation tables, or null when it offers none (then every
// segment is linear).
template <typename T>
const IAnimationNodeInterpolation* vek_getNodeInterpolation(const IAnimationNode<T>* p_node);

// One track at p_time into p_value: the first key's value before it, the
// last's after it, a key's own value at its exact time, else the blend of
// the segment around p_time. Position and rotation segments take their
// mode from p_interpolation at the segment's first key (hold, smooth or
// linear; linear without tables); scale segments are always linear.
// Rotations blend by slerp and yield the quaternion. False, p_value
// untouched, for an empty track.
//
// Other names met for the same entries (their sampler, with the node as
// the interpolation source):
//   sampleChannel (position)  samplePositionKeys
//   sampleChannel (rotation)  sampleRotationKeys
//   sampleChannel (scale)     sampleScaleKeys
template <typename T>
bool_t sampleChannel(const Array<AnimationPositionKey<T>>& p_keys, double p_time, Vector3<T>& p_value,
                     const IAnimationNodeInterpolation* p_interpolation);
template <typename T>
bool_t sampleChannel(const Array<AnimationRotationKey<T>>& p_keys, double p_time, Vector4<T>& p_value,
                     const IAnimationNodeInterpolation* p_interpolation);
template <typename T>
bool_t sampleChannel(const Array<AnimationScaleKey<T>>& p_keys, double p_time, Vector3<T>& p_value,
                     const IAnimationNodeInterpolation* p_interpolation);

// The node's tracks at p_time (clip milliseconds) into the transform's
// position, scale and rotation, in that order; a track without keys leaves
// its part as it was, and the base matrix and skew are kept. The sampled
// quaternion becomes the Euler angles of its rotation matrix.
// Other names: sampleAnimationNode
template <typename T>
void vek_sampleAnimationNode(const IAnimationNode<T>* p_node, Transform3D<T>* p_transform, double p_time);

}  // namespace vek

#endif
