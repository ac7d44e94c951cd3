// Inputs that once passed unreported, took quadratic time or memory or read
// freed nodes: type names and split items as call arguments, many refused
// statements, many diagnostics on one long line, declarations in lines
// dropped after their checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "vek_common/text/vek_text_position.h"
#include "vek_test_ansi_c_parser.h"
#include "vek_test_ansi_c_short_json.h"

namespace test_ansi_c_odd_inputs {

using vek_test::AnsiCParse;

namespace {

class AnsiCOddInputTest : public vek_test::AnsiCParserFixture {};

std::string inFunction(const std::string& p_body) { return "void f(void) {\n" + p_body + "\n}\n"; }

}  // namespace

// A type name or a declaration in parentheses is the operand of a cast or
// of sizeof, never an argument: these calls are no C and must be reported,
// not kept as calls with a type name or declaration among their arguments.
TEST_F(AnsiCOddInputTest, TypeNamesAreNoCallArguments)
{
    const char* const kBodies[] = {
        "g(int);",
        "g(int x);",
        "g(1, int);",
        "g((int y));",
        "g(struct s { int a; });",
        "g(a b);",
        "g(1, a b);",
    };
    for (const char* body : kBodies) {
        AnsiCParse parse(inFunction(body));
        ASSERT_TRUE(parse.run()) << body;
        EXPECT_FALSE(parse.diagnostics().empty()) << body << ": " << vek_test::shortenJson(parse.dumpBody(0));
        EXPECT_TRUE(parse.unit()->m_errorState) << body;
    }
}

// A declaration checked inside a line that is then dropped leaves the
// unit's tables pointing at its nodes: the end of the unit must still find
// them alive (a tentative definition in a brace list read freed memory).
TEST_F(AnsiCOddInputTest, DeclarationsInDroppedLinesStayAlive)
{
    const char* const kSources[] = {
        "2({int*t;",
        "2({int t[];",
        "g({typedef int T; T x;",
        "h({struct S; struct S s;",
    };
    for (const char* source : kSources) {
        AnsiCParse parse(source);
        ASSERT_TRUE(parse.run()) << source;
        EXPECT_FALSE(parse.diagnostics().empty()) << source;
    }
}

// Every line counts the parser's log messages, which takes time in
// proportion to their number: a text with many refused statements took time
// with the square of its length (40,000 took minutes).
TEST_F(AnsiCOddInputTest, ManyDiagnosticsParseInLinearTime)
{
    std::string body;
    for (int index = 0; index < 40000; ++index) {
        body += "default: ;\n";
    }
    const auto start = std::chrono::steady_clock::now();
    AnsiCParse parse(inFunction(body));
    ASSERT_TRUE(parse.run());
    EXPECT_EQ(parse.diagnostics().size(), 40000u);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 15.0);
}

// Each diagnostic shows its line only around its token: 20,000 on one line
// of 2 MB keep bounded excerpts (the whole line each would be 40 GB).
TEST_F(AnsiCOddInputTest, DiagnosticsOnOneLongLineKeepShortExcerpts)
{
    std::string body;
    for (int index = 0; index < 20000; ++index) {
        body += "default: ;" + std::string(100, ' ');
    }
    const auto start = std::chrono::steady_clock::now();
    AnsiCParse parse("void f(void) { " + body + "}");
    ASSERT_TRUE(parse.run());
    const std::vector<vek_test::AnsiCDiagnostic> diagnostics = parse.diagnostics();
    EXPECT_EQ(diagnostics.size(), 20000u);
    size_t longest = 0;
    for (const vek_test::AnsiCDiagnostic& row : diagnostics) {
        longest = std::max(longest, row.m_excerpt.size());
    }
    EXPECT_LE(longest, 2 * vek::TextPosition::VEK_TEXT_LINE_REACH + 64);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
}

}  // namespace test_ansi_c_odd_inputs
