// The container instances of the engine module, compiled once in the module
// so that their warnings carry its name: the maps from a 3D element (its
// address, never dereferenced or referenced) to its world matrix in an
// instance pose or to the local transform that replaces its own in an
// instance walk; the records of one frame's scene sequence and their
// arrays; the map from a driven element's GUID to its node pair.
#ifndef VEK_ENGINE_CONTAINERS_VEK_ENGINE_CONTAINERS_H
#define VEK_ENGINE_CONTAINERS_VEK_ENGINE_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cstdint>

namespace vek {

template <typename T>
class IElement3D;
template <typename T>
class IAnimationNode;

template <typename T>
using ElementMatrixMap3D = HashMap<const IElement3D<T>*, Matrix4x4<T>>;
template <typename T>
using ElementTransformMap3D = HashMap<const IElement3D<T>*, Transform3D<T>>;

#define VEK_ENGINE_HASH_MAP_INSTANCES(X)                                                                      \
    X(const IElement3D<float>*, Matrix4x4<float>) X(const IElement3D<double>*, Matrix4x4<double>)            \
    X(const IElement3D<float>*, Transform3D<float>) X(const IElement3D<double>*, Transform3D<double>)

#define VEK_DECLARE_ENGINE_HASH_MAP_INSTANCE(K, V)                                     \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>;                      \
    extern template class HashMap<K, V>;
VEK_ENGINE_HASH_MAP_INSTANCES(VEK_DECLARE_ENGINE_HASH_MAP_INSTANCE)
VEK_DECLARE_ENGINE_HASH_MAP_INSTANCE(GUID_t, unsigned long)
#undef VEK_DECLARE_ENGINE_HASH_MAP_INSTANCE

// One element's local transform, sampled by the scene sequence or saved
// before the sequence replaced it. A new slot holds no element and the
// default transform.
template <typename T>
struct SceneSequenceSample {
    const IElement3D<T>* m_element = nullptr;
    Transform3D<T> m_transform;
};

// A clip owner the sequence stopped for the frame and its status before.
// Other names: SceneSequencePose<T>::OwnerStatus
template <typename T>
struct SceneSequenceOwnerStatus {
    IElement3D<T>* m_owner = nullptr;
    int32_t m_status = 0;
};

// The nodes of the primary (0) and the secondary (1) clip that drive one
// element; null where that clip has none.
// Other names: Pair (local to vek_sampleSceneSequenceTarget)
template <typename T>
struct SceneSequenceNodePair {
    const IElement3D<T>* m_element = nullptr;
    const IAnimationNode<T>* m_nodes[2] = {nullptr, nullptr};
};

// A driven element's GUID to the index of its pair.
using SceneSequencePairIndexMap = HashMap<GUID_t, unsigned long>;

#define VEK_ENGINE_SEQUENCE_ARRAY_INSTANCES(X)                                         \
    X(SceneSequenceSample<float>) X(SceneSequenceSample<double>)                       \
    X(SceneSequenceOwnerStatus<float>) X(SceneSequenceOwnerStatus<double>)             \
    X(SceneSequenceNodePair<float>) X(SceneSequenceNodePair<double>)

#define VEK_DECLARE_ENGINE_ARRAY_INSTANCE(E) extern template class Array<E>;
VEK_ENGINE_SEQUENCE_ARRAY_INSTANCES(VEK_DECLARE_ENGINE_ARRAY_INSTANCE)
#undef VEK_DECLARE_ENGINE_ARRAY_INSTANCE

}  // namespace vek

#endif
