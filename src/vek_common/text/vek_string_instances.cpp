// The String containers that vek_string.h declares as compiled here.
#include "vek_common/text/vek_string.h"

namespace vek {

template class Array<String>;
template class List<String>;

#define VEK_DEFINE_STRING_HASH_MAP_INSTANCE(K, V)          \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, V>;
VEK_STRING_HASH_MAP_INSTANCES(VEK_DEFINE_STRING_HASH_MAP_INSTANCE)

}  // namespace vek
