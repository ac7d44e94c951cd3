/*
 * Turns floats, vectors and 3x3 matrices into GLSL source text. vekGLSLFormatFloat writes one
 * number, and the vector and matrix writers lay their components out in order and let
 * glslLiteralsConstructor join them into a constructor call. No state is kept between calls.
 */
#include "vek_graphics/shaders/vek_glsl_literals.h"

#include <cmath>
#include <cstring>

namespace vek {

namespace {

String glslLiteralsConstructor(const char* p_name, const float* p_values, size_t p_count)
{
    String text(p_name);
    text.pushBackAsciiCharacter('(');
    for (size_t i = 0; i < p_count; ++i) {
        if (i > 0) {
            text.pushBackUTF8String(", ");
        }
        text.pushBackUTF8String(vekGLSLFormatFloat(p_values[i]).getData());
    }
    text.pushBackAsciiCharacter(')');
    return text;
}

}  // namespace

String vekGLSLFormatFloat(float p_value)
{
    // GLSL has no literal for infinity or NaN: their bit patterns say them exactly.
    if (std::isinf(p_value)) {
        return String(p_value > 0.0f ? "uintBitsToFloat(0x7F800000u)" : "uintBitsToFloat(0xFF800000u)");
    }
    if (std::isnan(p_value)) {
        return String("uintBitsToFloat(0x7FC00000u)");
    }
    // Nine significant digits let a finite 32-bit float read back as the same value.
    String text = String::format("%.9g", static_cast<double>(p_value));
    // Whole numbers come out of %.9g without a point: 1.0f gives "1", an int in GLSL, and becomes
    // "1.0". 1e+10 already reads as a float.
    if (std::strpbrk(text.getData(), ".eE") == nullptr) {
        text.pushBackUTF8String(".0");
    }
    return text;
}

String vekGLSLFormatVector2(const Vector2<float>& p_value)
{
    const float values[] = {p_value.x, p_value.y};
    return glslLiteralsConstructor("vec2", values, 2);
}

String vekGLSLFormatVector3(const Vector3<float>& p_value)
{
    const float values[] = {p_value.x, p_value.y, p_value.z};
    return glslLiteralsConstructor("vec3", values, 3);
}

String vekGLSLFormatVector4(float p_x, float p_y, float p_z, float p_w)
{
    const float values[] = {p_x, p_y, p_z, p_w};
    return glslLiteralsConstructor("vec4", values, 4);
}

String vekGLSLFormatMatrix3x3(const Matrix3x3<float>& p_value)
{
    return glslLiteralsConstructor("mat3", p_value.v, 9);
}

}  // namespace vek
