#include "vek_common/text/vek_double_text.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace test_string_format {

namespace {

using vek::String;

std::string text(const String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

// A format the formatter rejects (the width does not fit an int); kept out
// of a literal so the compiler does not check it.
const char* volatile g_failingFormat = "%2147483648d";

bool_t assignThroughList(String& p_target, const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    bool_t result = p_target.assignFormatList(p_format, arguments);
    va_end(arguments);
    return result;
}

bool_t assignWideThroughList(String& p_target, const wchar_t* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    bool_t result = p_target.assignFormatWideList(p_format, arguments);
    va_end(arguments);
    return result;
}

TEST(StringFormat, PrintfConventions)
{
    EXPECT_EQ(String::format("%d %s", 3, "word"), "3 word");
    EXPECT_EQ(String::format("%05.1f|%-3s|%x", 2.25, "a", 255u), "002.2|a  |ff");
    EXPECT_TRUE(String::format("%s", "").isEmpty());

    // Past the inline buffer and past the first formatting buffer.
    for (size_t length : {63u, 64u, 1023u, 1024u, 5000u}) {
        std::string expected(length, 'q');
        String formatted = String::format("%s", expected.c_str());
        EXPECT_EQ(text(formatted), expected) << length;
        EXPECT_EQ(formatted.getCapacity() == 64, length < 64) << length;
    }

    // A character conversion of 0 ends the text there.
    EXPECT_EQ(String::format("ab%ccd", 0), "ab");
    EXPECT_EQ(text(String::format("%s%c%s", std::string(2000, 'z').c_str(), 0, "tail")), std::string(2000, 'z'));

    // A formatter failure gives the empty string.
    EXPECT_TRUE(String::format(g_failingFormat, 1).isEmpty());
}

TEST(StringFormat, AssignFormsKeepTheTextOnFailure)
{
    String s("old");
    EXPECT_FALSE(s.assignFormat(g_failingFormat, 1));
    EXPECT_EQ(s, "old");
    EXPECT_FALSE(assignThroughList(s, g_failingFormat, 1));
    EXPECT_EQ(s, "old");

    EXPECT_TRUE(s.assignFormat("%d-%d", 1, 2));
    EXPECT_EQ(s, "1-2");
    EXPECT_TRUE(assignThroughList(s, "%s=%u", "n", 7u));
    EXPECT_EQ(s, "n=7");
    EXPECT_TRUE(s.assignFormat("%c", 0));
    EXPECT_TRUE(s.isEmpty());

    // The arguments may be the string's own text, short or long.
    String own("ab");
    EXPECT_TRUE(own.assignFormat("%s-%s", own.getData(), own.getData()));
    EXPECT_EQ(own, "ab-ab");
    String longOwn(std::string(700, 'm'));
    EXPECT_TRUE(longOwn.assignFormat("%s|%s", longOwn.getData(), longOwn.getData()));
    EXPECT_EQ(text(longOwn), std::string(700, 'm') + "|" + std::string(700, 'm'));
    EXPECT_TRUE(longOwn.assignFormat("%.3s", longOwn.getData()));
    EXPECT_EQ(longOwn, "mmm");
    EXPECT_EQ(longOwn.getCapacity(), 64u);
}

TEST(StringFormat, WideFormats)
{
    EXPECT_EQ(String::formatWide(L"%d %ls", 3, L"w\u00F6rd"), "3 w\xC3\xB6rd");
    EXPECT_EQ(String::formatWide(L"%lc", static_cast<wint_t>(0x1F600)), "\xF0\x9F\x98\x80");

    // 1023 characters fit the first buffer; 1024 and 2000 need a second attempt.
    for (size_t length : {1023u, 1024u, 2000u, 300000u}) {
        std::wstring wide(length, L'\u00E9');
        String formatted = String::formatWide(L"%ls", wide.c_str());
        EXPECT_EQ(formatted.getLength(), 2 * length) << length;
        EXPECT_EQ(formatted.countCharacters(0), length) << length;
    }

    // Beyond 524,288 characters all ten attempts fail: the string keeps its text.
    String s("kept");
    EXPECT_FALSE(s.assignFormatWide(L"%600000d", 1));
    EXPECT_EQ(s, "kept");
    EXPECT_FALSE(assignWideThroughList(s, L"%600000d", 1));
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(String::formatWide(L"%600000d", 1).isEmpty());
    EXPECT_TRUE(assignWideThroughList(s, L"<%d>", 5));
    EXPECT_EQ(s, "<5>");
    EXPECT_TRUE(s.assignFormatWide(L"%ls", L""));
    EXPECT_TRUE(s.isEmpty());
}

TEST(DoubleText, Parse)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"  -1.25e2x", -125.0},
        {"3e", 3.0},
        {"3e+", 3.0},
        {"2E-", 2.0},
        {"1e400", 1e308},
        {"1e-400", 1.0 / 1e308},
        {"abc", 0.0},
        {"\t+2.5", 2.5},
        {"1.5E-3", 1.5 / 1e3},
        {".5", 0.5},
        {"12abc", 12.0},
        {"1e+2", 100.0},
        {"7.", 7.0},
        {"0.125", 0.125},
        {"1e50", 1e50},
        {"6e58", 6.0 * (1e50 * 1e8)},
        {"", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(vek_parseDouble(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::signbit(vek_parseDouble("-")));
    EXPECT_TRUE(std::signbit(vek_parseDouble(" -x")));
    EXPECT_EQ(vek_parseDouble(nullptr), 0.0);
    // The nearest double, bit for bit, also where adding digit / 10^k drifts.
    const Case exact[] = {
        {"4.125", 4.125},
        {"0.1", 0.1},
        {"123456.789e-3", 123.456789},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0.000000000000000000001", 1e-21},
        {"9e400", HUGE_VAL},
        {"-00012.50", -12.5},
    };
    for (const Case& c : exact) {
        EXPECT_EQ(vek_parseDouble(c.text), c.value) << c.text;
    }
}

TEST(DoubleText, Format)
{
    struct Case {
        double value;
        uint32_t digits;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 9, "0"},
        {-0.0, 9, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 9, "nan"},
        {1.5, 9, "1.5"},
        {2.0, 9, "2"},
        {0.05, 2, "0.05"},
        {0.125, 2, "0.12"},  // an exact half with an even fraction stays
        {0.375, 2, "0.38"},  // ... with an odd one rounds up
        {0.135, 2, "0.14"},
        {0.05, 1, "0.1"},    // scaled to exactly 0.5 with a fraction of 0: rounds up
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {1e10, 9, "1.000000e+10"},
        {-3e9, 3, "-3.000000e+09"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {0.1, 9, "0.1"},
        {1.0 / 3.0, 9, "0.333333333"},
        {12.0, 10, "12"},            // capped at 9 digits
        {1.0 / 3.0, 10, "0.333333333"},
        {-2.5, 0, "-2"},             // half, even whole part
        {3.5, 0, "4"},               // half, odd whole part
        {2.7, 0, "3"},
        {0.9999999999, 9, "1"},      // the fraction carries into the whole part
        {-1.25, 1, "-1.2"},
        {123.456, 2, "123.46"},
        {2147483647.0, 0, "2147483647"},
        {-2147483647.0, 4, "-2147483647"},
        {0.001, 2, "0"},
        {1.0009, 3, "1.001"},
        {100.5, 1, "100.5"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, 'X', sizeof(buffer));
        size_t length = vek_convertDoubleToText(buffer, c.digits, c.value);
        EXPECT_STREQ(buffer, c.text) << c.value << " / " << c.digits;
        EXPECT_EQ(length, std::strlen(c.text)) << c.value;
    }
}

TEST(DoubleText, AssignDouble)
{
    String s(std::string(100, 'h'));
    s.assignDouble(1.0 / 3.0);  // 10 digits asked for, 9 given
    EXPECT_EQ(s, "0.333333333");
    EXPECT_EQ(s.getCapacity(), 64u);
    s.assignDouble(2.5, 0);
    EXPECT_EQ(s, "2");
    s.assignDouble(-0.75, 1);
    EXPECT_EQ(s, "-0.8");
    s.assignDouble(5e20, 3);
    EXPECT_EQ(s, "5.000000e+20");
    EXPECT_DOUBLE_EQ(vek_parseDouble(s.getData()), 5e20);
}

}  // namespace

}  // namespace test_string_format
