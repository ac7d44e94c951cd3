// The container instances of the engine module, compiled once in the module
// so that their warnings carry its name: the maps from a 3D element (its
// address, never dereferenced or referenced) to its world matrix in an
// instance pose or to the local transform that replaces its own in an
// instance walk.
#ifndef VEK_ENGINE_CONTAINERS_VEK_ENGINE_CONTAINERS_H
#define VEK_ENGINE_CONTAINERS_VEK_ENGINE_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"

namespace vek {

template <typename T>
class IElement3D;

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
#undef VEK_DECLARE_ENGINE_HASH_MAP_INSTANCE

}  // namespace vek

#endif
