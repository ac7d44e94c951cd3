/*
 * Compiles the module's container templates exactly once. It expands the same type lists as the
 * header's extern declarations, so a type added to a list is declared and defined together.
 */
#include "vek_audio/containers/vek_audio_containers.h"

namespace vek {

#define VEK_DEFINE_AUDIO_LIST_INSTANCE(T) template class List<T>;
VEK_AUDIO_LIST_INSTANCES(VEK_DEFINE_AUDIO_LIST_INSTANCE)
#undef VEK_DEFINE_AUDIO_LIST_INSTANCE

#define VEK_DEFINE_AUDIO_ARRAY_INSTANCE(T) template class Array<T>;
VEK_AUDIO_ARRAY_INSTANCES(VEK_DEFINE_AUDIO_ARRAY_INSTANCE)
#undef VEK_DEFINE_AUDIO_ARRAY_INSTANCE

#define VEK_DEFINE_AUDIO_HASH_MAP_INSTANCE(K, V)           \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, V>;
VEK_AUDIO_HASH_MAP_INSTANCES(VEK_DEFINE_AUDIO_HASH_MAP_INSTANCE)
#undef VEK_DEFINE_AUDIO_HASH_MAP_INSTANCE

}  // namespace vek
