// Syntax categories of C source, one per byte, and the colours they take.
#include <gtest/gtest.h>

#include <string>

#include "vek_graphics/context/vek_code_syntax.h"

namespace test_code_syntax {

using namespace vek;

namespace {

// The categories of p_text as one digit per byte.
std::string categories(const std::string& p_text)
{
    Array<uint8_t> result;
    classifyCodeSyntax(String(p_text.c_str(), p_text.size()), result);
    std::string digits;
    for (size_t index = 0; index < result.getSize(); ++index) {
        // Position n of the digits is byte n of the text, which holds as long as a category stays
        // below 10.
        digits += static_cast<char>('0' + result.getData()[index]);
    }
    return digits;
}

}  // namespace

// Reading the digits by the cases: 0 plain, 1 comment, 2 keyword, 3 quoted text, 4 number, 5
// preprocessor directive.
TEST(CodeSyntax, CategoriesOfEveryByte)
{
    struct Case {
        const char* m_text;
        const char* m_expected;
    };
    // A sign belongs to a number only after an exponent: 1e-5 is one number, but in 0x1e+5 the e
    // is a hex digit, so the plus gets 0. An open quote ends at the line's end unless a backslash
    // continues it.
    const Case cases[] = {
        {"int x = 0x1Fp+3; // c", "222000004444444001111"},
        {"#  include <a.h> x", "555555555555555500"},
        {"#define X 1", "55555550004"},
        {"x # y", "00000"},
        {"  #if", "00555"},
        {"a\n#if", "00555"},
        {"/* a\n#if */ #x", "11111111111000"},
        {"\"ab\\\"c\" 'x'", "33333330333"},
        {"\"ab\nint", "3330222"},
        {"\"a\\\r\nb\" x", "333333300"},
        {"1e-5", "4444"},
        {"a-5", "004"},
        {"0x1e+5", "444404"},
        {".5 .x", "44000"},
        {"1.5f", "4444"},
        {"while whiles _Bool", "222220000000022222"},
        {"\xc3\xa9t\xc3\xa9 5\xc3\xa9", "000000444"},
        {"/* open", "1111111"},
        {"a // b\nint", "0011110222"},
        {"'\\n'", "3333"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_expected, categories(item.m_text)) << item.m_text;
    }
}

TEST(CodeSyntax, EmptyTextLeavesTheArrayAlone)
{
    Array<uint8_t> result;
    // The two entries are a marker: after an empty text the array keeps its old size, so a caller
    // reusing it must go by the text's length.
    result.resize(2);
    classifyCodeSyntax(String(""), result);
    EXPECT_EQ(2u, result.getSize());
}

TEST(CodeSyntax, PaletteFollowsTheBackgroundLuminance)
{
    struct Case {
        ColorRGBA<float> m_background;
        bool_t m_light;
    };
    // m_light is 1 where the background is dark. If the weights add up to 1, green has 0.72, so
    // 0.7 green gives 0.504, just over half.
    const Case cases[] = {
        {ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1},
        {ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f), 0},
        // 0.21 + 0.07 = 0.28: dark although red and blue are full.
        {ColorRGBA<float>(1.0f, 0.0f, 1.0f, 1.0f), 1},
        {ColorRGBA<float>(0.0f, 0.7f, 0.0f, 1.0f), 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_light, useLightCodeSyntaxColors(item.m_background));
    }
    const ColorRGBA<float>* light = getCodeSyntaxPalette(1);
    const ColorRGBA<float>* dark = getCodeSyntaxPalette(0);
    EXPECT_FLOAT_EQ(0.78f, light[1].r);
    EXPECT_FLOAT_EQ(0.64f, dark[4].b);
    EXPECT_FLOAT_EQ(0.44f, dark[5].b);
    for (int entry = 0; entry < 6; ++entry) {
        EXPECT_EQ(1.0f, light[entry].a);
        EXPECT_EQ(1.0f, dark[entry].a);
    }
}

}  // namespace test_code_syntax
