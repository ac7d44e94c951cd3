// The 3D draw form of a shader with its tests of single attribute bits
// folded to constants: a test "(VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS &
// ATTRIBUTE_BIT_NAME)" of a bit that a 3D draw never sets becomes "0u", of
// the bit it always sets the bit's value. Mesa's compiler does not fold
// "((bits & mask) | set) & bit" itself, so llvmpipe would run the 2D path,
// box and glyph code of every 3D fragment and vertex, and interpolate the
// outputs only that code reads.
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_3D_DRAW_BITS_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_3D_DRAW_BITS_H

#include "vek_common/text/vek_string.h"

namespace vek {

// p_text (a 3D draw form) with the tests above folded; the bits' values are
// those of the text's "#define ATTRIBUTE_BIT_NAME 0x...u" lines. A test of
// a name the text does not define, or of bits a draw may or may not set,
// stays as it is.
String vek_openGLFolded3DDrawBits(const String& p_text);

}  // namespace vek

#endif
