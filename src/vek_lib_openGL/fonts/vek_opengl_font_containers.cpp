/*
 * Expands the header's instance lists into explicit instantiations, the definitions that its
 * extern template declarations rely on; a type added to a list is thereby declared and defined
 * together.
 */
#include "vek_lib_openGL/fonts/vek_opengl_font_containers.h"

namespace vek {

#define VEK_DEFINE_OPENGL_FONT_ARRAY_INSTANCE(T) template class Array<T>;
VEK_OPENGL_FONT_ARRAY_INSTANCES(VEK_DEFINE_OPENGL_FONT_ARRAY_INSTANCE)
#undef VEK_DEFINE_OPENGL_FONT_ARRAY_INSTANCE

#define VEK_DEFINE_OPENGL_FONT_HASH_MAP_INSTANCE(K, V)     \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, V>;
VEK_OPENGL_FONT_HASH_MAP_INSTANCES(VEK_DEFINE_OPENGL_FONT_HASH_MAP_INSTANCE)
#undef VEK_DEFINE_OPENGL_FONT_HASH_MAP_INSTANCE

}  // namespace vek
