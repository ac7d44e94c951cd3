// The hash maps and hash multi-maps from keys to object pointers that the
// container headers declare as compiled here.
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"

namespace vek {

#define VEK_DEFINE_OBJECT_HASH_MAP_INSTANCE(K)                     \
    template class HashMapBase<K, IObject*, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, IObject*>;
VEK_OBJECT_MAP_KEY_TYPES(VEK_DEFINE_OBJECT_HASH_MAP_INSTANCE)

#define VEK_DEFINE_OBJECT_HASH_MULTI_MAP_INSTANCE(K)                    \
    template class HashMultiMapBase<K, IObject*, Hash<K>, EqualTo<K>>; \
    template class HashMultiMap<K, IObject*>;
VEK_OBJECT_MULTI_MAP_KEY_TYPES(VEK_DEFINE_OBJECT_HASH_MULTI_MAP_INSTANCE)

}  // namespace vek
