// The 2D draw form of a material's shaders that reads each draw's values
// from storage arrays instead of uniform blocks bound per draw: the two
// push blocks become records at bindings 9 (vertex) and 10 (fragment), the
// material's std140 block a record at binding 11, and the path records are
// read at a per-draw base of the arrays at bindings 4 and 5. The vertex
// attribute at location 14 holds the vertex record's index, the one at 15
// (passed to the fragment stage flat at location 14) the fragment record,
// the material record and the contour and segment bases. Consecutive draws
// then leave every binding as it was, so llvmpipe keeps its drawing state.
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_2D_SHADERS_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_2D_SHADERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

constexpr uint32_t VEK_OPENGL_INDEXED_VERTEX_RECORDS_BINDING = 9;
constexpr uint32_t VEK_OPENGL_INDEXED_FRAGMENT_RECORDS_BINDING = 10;
constexpr uint32_t VEK_OPENGL_INDEXED_MATERIAL_RECORDS_BINDING = 11;
constexpr uint32_t VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION = 14;
constexpr uint32_t VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION = 15;

// The stage p_source (in its 2D draw form) rewritten; p_materialBlock is
// the type name of the material's uniform block (empty: none). False, with
// p_out untouched, when the text is not in the form the rewrite knows (the
// draws then use the per-draw blocks).
bool_t vek_openGLIndexed2DShader(const String& p_source, bool_t p_fragment, const String& p_materialBlock,
                                 String& p_out);

}  // namespace vek

#endif
