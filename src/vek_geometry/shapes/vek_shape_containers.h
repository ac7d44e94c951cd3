// The container instances of the shape generator, compiled once in the
// geometry module so that their warnings carry its name: the tessellation's
// side table, vertex map, triangle array and walk queue, and the contour
// lists that hand polygons and splines from one operation to the next (the
// lists never own what they point to).
#ifndef VEK_GEOMETRY_SHAPES_VEK_SHAPE_CONTAINERS_H
#define VEK_GEOMETRY_SHAPES_VEK_SHAPE_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_geometry/shapes/vek_tessellation_records.h"

namespace vek {

#define VEK_SHAPE_LIST_INSTANCES(X) \
    X(unsigned int) X(Polygon2D<float>*) X(Polygon2D<double>*) X(Spline2D<float>*) X(Spline2D<double>*)
#define VEK_SHAPE_ARRAY_INSTANCES(X) X(Triangle) X(Edge*)

#define VEK_DECLARE_SHAPE_LIST_INSTANCE(T) extern template class List<T>;
VEK_SHAPE_LIST_INSTANCES(VEK_DECLARE_SHAPE_LIST_INSTANCE)
#undef VEK_DECLARE_SHAPE_LIST_INSTANCE

#define VEK_DECLARE_SHAPE_ARRAY_INSTANCE(T) extern template class Array<T>;
VEK_SHAPE_ARRAY_INSTANCES(VEK_DECLARE_SHAPE_ARRAY_INSTANCE)
#undef VEK_DECLARE_SHAPE_ARRAY_INSTANCE

extern template class HashMapBase<Vector2<int>, Edge, Hash<Vector2<int>>, EqualTo<Vector2<int>>>;
extern template class HashMap<Vector2<int>, Edge>;
extern template class HashMultiMapBase<unsigned int, Edge*, Hash<unsigned int>, EqualTo<unsigned int>>;
extern template class HashMultiMap<unsigned int, Edge*>;

}  // namespace vek

#endif
