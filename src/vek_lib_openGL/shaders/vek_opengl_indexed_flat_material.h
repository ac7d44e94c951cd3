// The indexed 2D draw texts with the material record read once per vertex:
// the vertex stage reads the draw's record from the array at binding 11 and
// passes it to the fragment stage flat, from location 24, so the fragment
// stage no longer reads it for each fragment. The values are the same bits.
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_FLAT_MATERIAL_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_FLAT_MATERIAL_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

constexpr uint32_t VEK_OPENGL_INDEXED_MATERIAL_LOCATION = 24;
// The locations the record may take from there.
constexpr uint32_t VEK_OPENGL_INDEXED_MATERIAL_LOCATIONS = 8;

// p_vertex and p_fragment (the indexed 2D form of a draw's texts)
// rewritten; false, with both untouched, when the fragment stage reads no
// material record, or the record or the texts are not in the form the
// rewrite knows (members other than numbers, vectors and matrices, or more
// than the locations above).
bool_t vek_openGLIndexedFlatMaterial(String& p_vertex, String& p_fragment);

}  // namespace vek

#endif
