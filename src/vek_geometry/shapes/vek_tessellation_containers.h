// The container instances of the tessellation's outline tracing, compiled
// once in the geometry module so that their warnings carry its name: the
// side table, the vertex map with its value arrays, the triangle array and
// the walk queue.
#ifndef VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_CONTAINERS_H
#define VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_geometry/shapes/vek_tessellation_records.h"

namespace vek {

extern template class List<unsigned int>;
extern template class Array<Triangle>;
extern template class Array<Edge*>;
extern template class HashMapBase<Vector2<int>, Edge, Hash<Vector2<int>>, EqualTo<Vector2<int>>>;
extern template class HashMap<Vector2<int>, Edge>;
extern template class HashMultiMapBase<unsigned int, Edge*, Hash<unsigned int>, EqualTo<unsigned int>>;
extern template class HashMultiMap<unsigned int, Edge*>;

}  // namespace vek

#endif
