// The 3D draw form's single-bit tests folded to constants: which tests fold,
// to what, and the texts left as they are.
#include <gtest/gtest.h>

#include <string>

#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/shaders/vek_opengl_3d_draw_bits.h"

namespace test_opengl_3d_draw_bits {

using namespace vek;

std::string folded(const std::string& p_text)
{
    return vek_openGLFolded3DDrawBits(String(p_text.c_str())).getData();
}

// The test of p_name through the 3D expression, as a shader reads it.
std::string bitTest(const std::string& p_name)
{
    return std::string("if ((") + VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS + " & " + p_name + ") != 0u) {}";
}

const std::string kDefines = "#define ATTRIBUTE_BIT_APPLY_TRANSFORM      0x00000001u\n"
                             "#define ATTRIBUTE_BIT_USE_TEXTURE_MASK     0x00000004u\n"
                             "#define ATTRIBUTE_BIT_PATH_RENDERING       0x00000040u\n"
                             "#define ATTRIBUTE_BIT_DRAW_3D              0x00000400u\n"
                             "#define ATTRIBUTE_BIT_SHADOW_PASS          0x00001000u\n"
                             "#define ATTRIBUTE_BIT_PATH_AND_3D          0x00000440u\n"
                             "#define ATTRIBUTE_BIT_ZERO                 0x00000000u\n";

TEST(OpenGL3DDrawBits, BitsA3DDrawNeverOrAlwaysSetsBecomeConstants)
{
    const struct {
        const char* m_name;
        std::string m_expected;
    } cases[] = {
        // Never set by a 3D draw.
        {"ATTRIBUTE_BIT_USE_TEXTURE_MASK", "if (0u != 0u) {}"},
        {"ATTRIBUTE_BIT_PATH_RENDERING", "if (0u != 0u) {}"},
        // Always set.
        {"ATTRIBUTE_BIT_DRAW_3D", "if (0x00000400u != 0u) {}"},
        // Set by some 3D draws only, or partly: left.
        {"ATTRIBUTE_BIT_APPLY_TRANSFORM", bitTest("ATTRIBUTE_BIT_APPLY_TRANSFORM")},
        {"ATTRIBUTE_BIT_SHADOW_PASS", bitTest("ATTRIBUTE_BIT_SHADOW_PASS")},
        {"ATTRIBUTE_BIT_PATH_AND_3D", bitTest("ATTRIBUTE_BIT_PATH_AND_3D")},
        // Not defined by the text, or no bit at all: left.
        {"ATTRIBUTE_BIT_COLOR_GLYPH", bitTest("ATTRIBUTE_BIT_COLOR_GLYPH")},
        {"ATTRIBUTE_BIT_ZERO", bitTest("ATTRIBUTE_BIT_ZERO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(kDefines + c.m_expected + "\n", folded(kDefines + bitTest(c.m_name) + "\n"));
    }
}

TEST(OpenGL3DDrawBits, EveryTestOfTheTextFoldsAndTheRestStays)
{
    const std::string bits(VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS);
    const std::string text = kDefines + "void main()\n{\n    uint view = " + bits + " >> 16;\n    " +
                             bitTest("ATTRIBUTE_BIT_PATH_RENDERING") + "\n    " + bitTest("ATTRIBUTE_BIT_DRAW_3D") +
                             "\n    if ((" + bits + " & ATTRIBUTE_BIT_PATH_RENDERING) == 0u && (" + bits +
                             " & ATTRIBUTE_BIT_USE_TEXTURE_MASK) != 0u) {}\n}\n";
    const std::string expected = kDefines + "void main()\n{\n    uint view = " + bits +
                                 " >> 16;\n    if (0u != 0u) {}\n    if (0x00000400u != 0u) {}\n"
                                 "    if (0u == 0u && 0u != 0u) {}\n}\n";
    EXPECT_EQ(expected, folded(text));
}

TEST(OpenGL3DDrawBits, TextsWithoutTheBitsDefinitionsStayAsTheyAre)
{
    const std::string bits(VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS);
    const std::string cases[] = {
        "",
        bitTest("ATTRIBUTE_BIT_PATH_RENDERING"),
        // A definition that is not a hexadecimal unsigned literal.
        "#define ATTRIBUTE_BIT_PATH_RENDERING 64\n" + bitTest("ATTRIBUTE_BIT_PATH_RENDERING"),
        // A longer name of the same start.
        "#define ATTRIBUTE_BIT_PATH 0x00000040u\n" + bitTest("ATTRIBUTE_BIT_PATH_RENDERING"),
        "#define ATTRIBUTE_BIT_PATH_RENDERING 0x00000040u\n" + bitTest("ATTRIBUTE_BIT_PATH"),
        // The expression cut short at the end of the text.
        "#define ATTRIBUTE_BIT_PATH_RENDERING 0x00000040u\n(" + bits + " & ATTRIBUTE_BIT_PATH_RENDERING",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text, folded(text));
    }
}

}  // namespace test_opengl_3d_draw_bits
