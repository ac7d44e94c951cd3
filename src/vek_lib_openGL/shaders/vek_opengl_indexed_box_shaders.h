// The box fill form of the indexed 2D draw texts: the vertex stage takes
// the draw's two box records as attributes read once per instance (the
// outer box at locations 2 to 5, the inner one at 8 to 11: p0p1, p2p3,
// bounds, then type, contourIndex and the two reserved words), and passes
// them to the fragment stage flat at locations 16 to 23, so the fragment
// stage no longer reads the records for each fragment. The draws point the
// attributes at the segment records and draw one instance whose base is
// the box's index (the fragment record's segment count past the draw's
// segment base): the values, and so the coverage, are the same bits.
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_BOX_SHADERS_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_INDEXED_BOX_SHADERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

constexpr uint32_t VEK_OPENGL_INDEXED_OUTER_BOX_LOCATION = 2;
constexpr uint32_t VEK_OPENGL_INDEXED_INNER_BOX_LOCATION = 8;

// p_vertex and p_fragment (the indexed 2D form of a box fill draw's texts)
// rewritten; false, with both untouched, when they are not in the form the
// rewrite knows (the draws then read the records in the fragment stage).
bool_t vek_openGLIndexedBoxShaders(String& p_vertex, String& p_fragment);

}  // namespace vek

#endif
