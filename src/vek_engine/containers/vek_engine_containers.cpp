/*
 * Generates the map and array code that the header declares extern, from the same type lists.
 */
#include "vek_engine/containers/vek_engine_containers.h"

namespace vek {

// Instantiating a class covers only its own members, so HashMapBase needs its own line.
#define VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE(K, V)               \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>;      \
    template class HashMap<K, V>;
// The GUID_t map is outside this list; change it here and in the header together.
VEK_ENGINE_HASH_MAP_INSTANCES(VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE)
VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE(GUID_t, unsigned long)
#undef VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE

#define VEK_DEFINE_ENGINE_ARRAY_INSTANCE(E) template class Array<E>;
VEK_ENGINE_SEQUENCE_ARRAY_INSTANCES(VEK_DEFINE_ENGINE_ARRAY_INSTANCE)
#undef VEK_DEFINE_ENGINE_ARRAY_INSTANCE

}  // namespace vek
