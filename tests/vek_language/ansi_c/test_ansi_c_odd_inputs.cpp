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
#include "vek_test_whole_sets.h"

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

// A byte that starts no UTF-8 character ended the tokens there, silently:
// the unit parsed without the rest of its text. Each such byte is reported
// at its line and column, the excerpt showing a blank in its place, and
// the rest of the text is parsed.
TEST_F(AnsiCOddInputTest, InvalidUtf8BytesAreReported)
{
    struct ByteRow {
        std::string m_source;
        std::vector<vek_test::AnsiCDiagnostic> m_expected;
    };
    const vek_test::IncludeSources sources = {{"h.h", "int\xff h;\n"}};
    const ByteRow rows[] = {
        {"int main(void) { return 4; } \xff",
         {{0x000A, 0, 29, "invalid UTF-8 byte 0xFF", "int main(void) { return 4; }  "}}},
        {"int main(void) { ret\xffurn 5; }",
         {{0x000A, 0, 20, "invalid UTF-8 byte 0xFF", "int main(void) { ret urn 5; }"}}},
        // Cut short, overlong, a surrogate, above 0x10FFFF, a stray
        // continuation byte: each byte of them.
        {"int f(void) {\n  return \xe2\x82 5; }",
         {{0x000A, 1, 9, "invalid UTF-8 byte 0xE2", "  return    5; }"},
          {0x000A, 1, 10, "invalid UTF-8 byte 0x82", "  return    5; }"}}},
        {"int x\xc0\xaf;\nchar *s = \"\xed\xa0\x80\";\nint z\xf4\x90\x80\x80\x80;",
         {{0x000A, 0, 5, "invalid UTF-8 byte 0xC0", "int x  ;"},
          {0x000A, 0, 6, "invalid UTF-8 byte 0xAF", "int x  ;"},
          {0x000A, 1, 11, "invalid UTF-8 byte 0xED", "char *s = \"   \";"},
          {0x000A, 1, 12, "invalid UTF-8 byte 0xA0", "char *s = \"   \";"},
          {0x000A, 1, 13, "invalid UTF-8 byte 0x80", "char *s = \"   \";"},
          {0x000A, 2, 5, "invalid UTF-8 byte 0xF4", "int z     ;"},
          {0x000A, 2, 6, "invalid UTF-8 byte 0x90", "int z     ;"},
          {0x000A, 2, 7, "invalid UTF-8 byte 0x80", "int z     ;"},
          {0x000A, 2, 8, "invalid UTF-8 byte 0x80", "int z     ;"},
          {0x000A, 2, 9, "invalid UTF-8 byte 0x80", "int z     ;"}}},
        // At its line of the expanded text, as every diagnostic.
        {"#include \"h.h\"\nint main(void) { return h; }", {{0x000A, 1, 3, "invalid UTF-8 byte 0xFF", "int  h;"}}},
        {"char *s = \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"; /* \xe2\x82\xac */", {}},
    };
    for (const ByteRow& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse parse(row.m_source, &sources);
        ASSERT_TRUE(parse.run());
        EXPECT_EQ(parse.diagnostics(), row.m_expected);
        EXPECT_EQ(parse.unit()->m_errorState != 0, !row.m_expected.empty());
        // A copy shares the lexer's text, and reports the bytes as well.
        vek::IObject* copy = parse.parser()->clone();
        vek::IAnsiCParser* clone = dynamic_cast<vek::IAnsiCParser*>(copy);
        ASSERT_NE(clone, nullptr);
        ASSERT_TRUE(clone->initialize() && clone->parse());
        EXPECT_EQ(clone->getLogMessages().getSize(), row.m_expected.size());
        copy->release();
    }
}

// A megabyte of one-token errors gave half a million diagnostics of some
// kilobytes each: past the limit one more says the rest are dropped, at
// the place of the first dropped, and nothing else is recorded (the
// shorter set: a tenth of the errors, still 20 times the limit).
TEST_F(AnsiCOddInputTest, DiagnosticsStopAtTheLimit)
{
    const size_t errors = vek_test::wholeSetCount(100000, 10000);
    std::string braces;
    for (size_t index = 0; index < errors; ++index) {
        braces += "}\n";
    }
    AnsiCParse parse(braces);
    ASSERT_TRUE(parse.run());
    const std::vector<vek_test::AnsiCDiagnostic> rows = parse.diagnostics();
    ASSERT_EQ(rows.size(), size_t{vek::VEK_ANSI_C_DEFAULT_DIAGNOSTIC_LIMIT} + 1);
    EXPECT_EQ(rows[499], (vek_test::AnsiCDiagnostic{0x000A, 499, 0, "unexpected token '}'", "}"}));
    EXPECT_EQ(rows[500],
              (vek_test::AnsiCDiagnostic{0x000A, 500, 0, "more than 500 diagnostics: the rest are dropped", "}"}));
    EXPECT_TRUE(parse.unit()->m_errorState);

    // The type checks' diagnostics, attached to their nodes, and the limit
    // set on the parser; a parse again starts from none.
    AnsiCParse checks("int f(int *p) {\n    p * 2;\n    p * 3;\n    p * 4;\n    return 0;\n}\n");
    checks.parser()->setDiagnosticLimit(2);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(pass == 0 ? checks.run() : checks.parse());
        EXPECT_EQ(checks.diagnostics(),
                  (std::vector<vek_test::AnsiCDiagnostic>{
                      {0x000B, 1, 6, "invalid operands for '*'", "    2 |     p * 2;\n      | "},
                      {0x000B, 2, 6, "invalid operands for '*'", "    3 |     p * 3;\n      | "},
                      {0x000A, 3, 6, "more than 2 diagnostics: the rest are dropped",
                       "    4 |     p * 4;\n      | "}}));
    }

    // Invalid bytes count as well, the fourth of them at the place of the
    // dropped ones.
    AnsiCParse bytes("int x;\n" + std::string(errors, '\xff') + "\nint y;\n");
    bytes.parser()->setDiagnosticLimit(3);
    ASSERT_TRUE(bytes.run());
    const std::vector<vek_test::AnsiCDiagnostic> byteRows = bytes.diagnostics();
    ASSERT_EQ(byteRows.size(), 4u);
    EXPECT_EQ(byteRows[2].m_text, "invalid UTF-8 byte 0xFF");
    EXPECT_EQ(byteRows[3].m_text, "more than 3 diagnostics: the rest are dropped");
    EXPECT_EQ(byteRows[3].m_line, 1u);
    EXPECT_EQ(byteRows[3].m_column, 3u);
}

// Every line counts the parser's log messages, which takes time in
// proportion to their number: a text with many refused statements took time
// with the square of its length (40,000 took minutes; the shorter set
// 10,000).
TEST_F(AnsiCOddInputTest, ManyDiagnosticsParseInLinearTime)
{
    const size_t statements = vek_test::wholeSetCount(40000, 10000);
    std::string body;
    for (size_t index = 0; index < statements; ++index) {
        body += "default: ;\n";
    }
    const auto start = std::chrono::steady_clock::now();
    AnsiCParse parse(inFunction(body));
    parse.parser()->setDiagnosticLimit(uint32_t(statements));
    ASSERT_TRUE(parse.run());
    EXPECT_EQ(parse.diagnostics().size(), statements);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 15.0);
}

// Each diagnostic shows its line only around its token: 20,000 on one line
// of 2 MB keep bounded excerpts (the whole line each would be 40 GB; the
// shorter set: 5,000 on a line of half a megabyte).
TEST_F(AnsiCOddInputTest, DiagnosticsOnOneLongLineKeepShortExcerpts)
{
    const size_t statements = vek_test::wholeSetCount(20000, 5000);
    std::string body;
    for (size_t index = 0; index < statements; ++index) {
        body += "default: ;" + std::string(100, ' ');
    }
    const auto start = std::chrono::steady_clock::now();
    AnsiCParse parse("void f(void) { " + body + "}");
    parse.parser()->setDiagnosticLimit(uint32_t(statements));
    ASSERT_TRUE(parse.run());
    const std::vector<vek_test::AnsiCDiagnostic> diagnostics = parse.diagnostics();
    EXPECT_EQ(diagnostics.size(), statements);
    size_t longest = 0;
    for (const vek_test::AnsiCDiagnostic& row : diagnostics) {
        longest = std::max(longest, row.m_excerpt.size());
    }
    EXPECT_LE(longest, 2 * vek::TextPosition::VEK_TEXT_LINE_REACH + 64);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
}

}  // namespace test_ansi_c_odd_inputs
