// The container instances that the headers declare as compiled here.
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"

namespace vek {

#define VEK_DEFINE_ARRAY_INSTANCE(T) template class Array<T>;
VEK_ARRAY_INSTANCES(VEK_DEFINE_ARRAY_INSTANCE)

#define VEK_DEFINE_LIST_INSTANCE(T) template class List<T>;
VEK_LIST_INSTANCES(VEK_DEFINE_LIST_INSTANCE)

#define VEK_DEFINE_HASH_SET_INSTANCE(T)                \
    template class HashSetBase<T, Hash<T>, EqualTo<T>>; \
    template class HashSet<T>;
VEK_HASH_SET_INSTANCES(VEK_DEFINE_HASH_SET_INSTANCE)

#define VEK_DEFINE_HASH_MAP_INSTANCE(K, V)                 \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, V>;
VEK_HASH_MAP_INSTANCES(VEK_DEFINE_HASH_MAP_INSTANCE)

}  // namespace vek
