#include "vek_engine/containers/vek_engine_containers.h"

namespace vek {

#define VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE(K, V)               \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>;      \
    template class HashMap<K, V>;
VEK_ENGINE_HASH_MAP_INSTANCES(VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE)
#undef VEK_DEFINE_ENGINE_HASH_MAP_INSTANCE

}  // namespace vek
