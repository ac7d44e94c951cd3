// GLSL literals: nine significant digits, always a point or an exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vek_graphics/shaders/vek_glsl_literals.h"

namespace test_glsl_literals {

using namespace vek;

// Pins down the exact text the formatters give for floats, and for the vectors and matrices built
// from them. A change in digits or notation shows up here as a string difference, while the
// read-back test guards the value itself.
TEST(GLSLLiterals, Floats)
{
    // 100000000 fits in nine digits and gets ".0" appended; 1e9 needs ten, so it turns to an
    // exponent and needs no point. 123456789 becomes 123456792 because floats of that size are 8
    // apart. Infinities and NaN have no decimal literal and are written as bit patterns.
    const struct {
        float m_value;
        const char* m_text;
    } cases[] = {
        {1.0f, "1.0"},
        {3.0f, "3.0"},
        {0.5f, "0.5"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-2.0f, "-2.0"},
        {0.1f, "0.100000001"},
        {0.0001f, "9.99999975e-05"},
        {100000000.0f, "100000000.0"},
        {1e9f, "1e+09"},
        {123456789.0f, "123456792.0"},
        {std::numeric_limits<float>::infinity(), "uintBitsToFloat(0x7F800000u)"},
        {-std::numeric_limits<float>::infinity(), "uintBitsToFloat(0xFF800000u)"},
        {std::numeric_limits<float>::quiet_NaN(), "uintBitsToFloat(0x7FC00000u)"},
        {std::numeric_limits<float>::denorm_min(), "1.40129846e-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(vekGLSLFormatFloat(c.m_value).getData()), c.m_text) << c.m_text;
    }
}

TEST(GLSLLiterals, FloatsReadBackExactly)
{
    // Nine significant digits identify every float, so exact equality is right here, up to the
    // largest and down to the smallest normal value.
    for (const float value : {0.1f, 1.0f / 3.0f, 2.7182817f, -1234.5677f, 3.4028235e38f, 1.17549435e-38f}) {
        const String text = vekGLSLFormatFloat(value);
        EXPECT_EQ(std::strtof(text.getData(), nullptr), value) << text.getData();
    }
}

TEST(GLSLLiterals, VectorsAndMatrices)
{
    EXPECT_EQ(std::string(vekGLSLFormatVector2(Vector2<float>(1.0f, -0.5f)).getData()), "vec2(1.0, -0.5)");
    EXPECT_EQ(std::string(vekGLSLFormatVector3(Vector3<float>(0.1f, 2.0f, 1e9f)).getData()),
              "vec3(0.100000001, 2.0, 1e+09)");
    EXPECT_EQ(std::string(vekGLSLFormatVector4(1.0f, 2.0f, 3.0f, 0.25f).getData()), "vec4(1.0, 2.0, 3.0, 0.25)");
    // Distinct elements make any change of order visible.
    const Matrix3x3<float> matrix(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 0.5f);
    EXPECT_EQ(std::string(vekGLSLFormatMatrix3x3(matrix).getData()),
              "mat3(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 0.5)");
}

}  // namespace test_glsl_literals
