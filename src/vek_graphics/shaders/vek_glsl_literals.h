// GLSL literals of floats, vectors and 3x3 matrices: nine significant
// digits, always with a decimal point or an exponent.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_LITERALS_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_LITERALS_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

namespace vek {

String vekGLSLFormatFloat(float p_value);
String vekGLSLFormatVector2(const Vector2<float>& p_value);
// A ColorRGB<float> goes in as the vector (r, g, b).
String vekGLSLFormatVector3(const Vector3<float>& p_value);
String vekGLSLFormatVector4(float p_x, float p_y, float p_z, float p_w);
// The nine elements in storage order; GLSL reads the first three as the
// first column.
String vekGLSLFormatMatrix3x3(const Matrix3x3<float>& p_value);

}  // namespace vek

#endif
