/*
 * Compiles the container instances that the header declares extern, so that other files including
 * it can link to this one copy.
 */
#include "vek_geometry/shapes/vek_shape_containers.h"

namespace vek {

#define VEK_DEFINE_SHAPE_LIST_INSTANCE(T) template class List<T>;
VEK_SHAPE_LIST_INSTANCES(VEK_DEFINE_SHAPE_LIST_INSTANCE)
#undef VEK_DEFINE_SHAPE_LIST_INSTANCE

#define VEK_DEFINE_SHAPE_ARRAY_INSTANCE(T) template class Array<T>;
VEK_SHAPE_ARRAY_INSTANCES(VEK_DEFINE_SHAPE_ARRAY_INSTANCE)
#undef VEK_DEFINE_SHAPE_ARRAY_INSTANCE

template class HashMapBase<Vector2<int>, Edge, Hash<Vector2<int>>, EqualTo<Vector2<int>>>;
// Unlike the macro lists, these hash map lines must be matched by hand in the header.
template class HashMap<Vector2<int>, Edge>;
template class HashMultiMapBase<unsigned int, Edge*, Hash<unsigned int>, EqualTo<unsigned int>>;
template class HashMultiMap<unsigned int, Edge*>;

}  // namespace vek
