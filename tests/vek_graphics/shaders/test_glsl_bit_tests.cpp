// Single-bit tests of a shader text handed to a fold: which texts are tests,
// what a fold that replaces or leaves them makes of the text; the 3D draw's
// bits expression and its two values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "vek_graphics/shaders/vek_glsl_bit_tests.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"

namespace test_glsl_bit_tests {

using namespace vek;

// Tests of names starting "KEEP" stay; the others become "[NAME]".
std::string folded(const std::string& p_text)
{
    return vekGLSLFoldedBitTests(p_text, "pc.bits", [](const std::string& p_name, std::string& p_replacement) {
        if (p_name.compare(0, 4, "KEEP") == 0) {
            return false;
        }
        p_replacement = "[" + p_name + "]";
        return true;
    });
}

TEST(GLSLBitTests, TestsOfWordsAreFoldedAndTheRestOfTheTextStays)
{
    const struct {
        const char* m_text;
        const char* m_expected;
    } cases[] = {
        {"", ""},
        {"if ((pc.bits & BIT_A) != 0u) {}", "if ([BIT_A] != 0u) {}"},
        {"(pc.bits & 0x4u)", "[0x4u]"},
        {"(pc.bits & A)(pc.bits & B_2)x", "[A][B_2]x"},
        // Left by the fold, and the test after it still folded.
        {"(pc.bits & KEEP_A) && (pc.bits & B)", "(pc.bits & KEEP_A) && [B]"},
        // Not single-word tests.
        {"(pc.bits & A | B)", "(pc.bits & A | B)"},
        {"(pc.bits & (A))", "(pc.bits & (A))"},
        {"(pc.bits & )", "(pc.bits & )"},
        {"(pc.bits&A)", "(pc.bits&A)"},
        {"pc.bits & A)", "pc.bits & A)"},
        {"(pc.bitsX & A)", "(pc.bitsX & A)"},
        // Cut short at the end of the text.
        {"(pc.bits & A", "(pc.bits & A"},
        {"(pc.bits & ", "(pc.bits & "},
        // A test inside a test that is not one: the inner one folds.
        {"(pc.bits & (pc.bits & A))", "(pc.bits & [A])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_expected, folded(c.m_text));
    }
}

TEST(GLSLBitTests, AReplacementIsNotSearchedAgain)
{
    const std::string text = "(pc.bits & A) (pc.bits & B)";
    const std::string result =
        vekGLSLFoldedBitTests(text, "pc.bits", [](const std::string& p_name, std::string& p_replacement) {
            p_replacement = "(pc.bits & " + p_name + "_" + p_name + ")";
            return true;
        });
    EXPECT_EQ("(pc.bits & A_A) (pc.bits & B_B)", result);
}

TEST(GLSLBitTests, The3DDrawExpressionKeepsAndSetsItsTwoValues)
{
    char expected[96];
    std::snprintf(expected, sizeof(expected), "((pushConsts.attributeBits & 0x%08Xu) | 0x%08Xu)",
                  VEK_GLSL_3D_DRAW_KEPT_BITS, VEK_GLSL_3D_DRAW_SET_BITS);
    EXPECT_EQ(std::string(expected), VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS);
}

}  // namespace test_glsl_bit_tests
