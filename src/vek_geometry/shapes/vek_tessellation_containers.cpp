/*
 * Compiles the tessellation's container instances that the header declares extern; an instance
 * needs its line in both files to be compiled only once.
 */
#include "vek_geometry/shapes/vek_tessellation_containers.h"

namespace vek {

template class List<unsigned int>;
template class Array<Triangle>;
template class Array<Edge*>;
template class HashMapBase<Vector2<int>, Edge, Hash<Vector2<int>>, EqualTo<Vector2<int>>>;
template class HashMap<Vector2<int>, Edge>;
template class HashMultiMapBase<unsigned int, Edge*, Hash<unsigned int>, EqualTo<unsigned int>>;
template class HashMultiMap<unsigned int, Edge*>;

}  // namespace vek
