// The container instances of the OpenGL font faces, compiled once in the
// module: the glyph map by code value (a code value hashes to itself) and
// the array of a face's atlases. None of them owns
// what its elements point to: the face deletes its glyphs and atlases first.
#ifndef VEK_LIB_OPENGL_FONTS_VEK_OPENGL_FONT_CONTAINERS_H
#define VEK_LIB_OPENGL_FONTS_VEK_OPENGL_FONT_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"

namespace vek {

struct OpenGLGlyph;
struct OpenGLGlyphAtlas;

#define VEK_OPENGL_FONT_ARRAY_INSTANCES(X) X(OpenGLGlyphAtlas*)
#define VEK_OPENGL_FONT_HASH_MAP_INSTANCES(X) X(unsigned int, OpenGLGlyph*)

#define VEK_DECLARE_OPENGL_FONT_ARRAY_INSTANCE(T) extern template class Array<T>;
VEK_OPENGL_FONT_ARRAY_INSTANCES(VEK_DECLARE_OPENGL_FONT_ARRAY_INSTANCE)
#undef VEK_DECLARE_OPENGL_FONT_ARRAY_INSTANCE

#define VEK_DECLARE_OPENGL_FONT_HASH_MAP_INSTANCE(K, V)           \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMap<K, V>;
VEK_OPENGL_FONT_HASH_MAP_INSTANCES(VEK_DECLARE_OPENGL_FONT_HASH_MAP_INSTANCE)
#undef VEK_DECLARE_OPENGL_FONT_HASH_MAP_INSTANCE

}  // namespace vek

#endif
