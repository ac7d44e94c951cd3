/*
 * Checks the step that expands #include directives before the lexer sees the text. Line splices
 * are removed first, then built-in headers replace their directive in place, while quoted sources
 * are inserted on lines of their own and recorded as spans. The work happens inside initialize(),
 * so limits must be set before it, and the expansion is read back afterwards from the lexer's
 * input. A failed expansion leaves one diagnostic and no lexer. The later tests cover the bounds
 * on nesting, number of includes and total size.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_language/ansi_c/vek_ansi_c_includes.h"
#include "vek_language/ansi_c/vek_ansi_c_line_splices.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"

namespace test_ansi_c_includes {

using namespace vek;
using namespace vek_test;

namespace {

class AnsiCIncludeTest : public AnsiCParserFixture {};

// A comparable copy of AnsiCSourceSpan. Both lines count from 1, and a span holds until the next
// one starts. Output line n thus maps to m_sourceLine + (n - m_outputLine). An empty name means
// the main text.
struct Span {
    uint64_t m_outputLine;
    uint64_t m_sourceLine;
    std::string m_name;

    bool operator==(const Span& p_other) const
    {
        return m_outputLine == p_other.m_outputLine && m_sourceLine == p_other.m_sourceLine &&
               m_name == p_other.m_name;
    }
};

// Lets gtest print readable spans when a comparison fails.
std::ostream& operator<<(std::ostream& p_stream, const Span& p_span)
{
    return p_stream << "{" << p_span.m_outputLine << ", " << p_span.m_sourceLine << ", \"" << p_span.m_name << "\"}";
}

// The text the lexer was given: the expansion.
std::string expandedText(const AnsiCParse& p_parse)
{
    ILexer* lexer = p_parse.parser()->getLexer(0);
    // The marker text makes a comparison fail with a readable message instead of dereferencing
    // null after a failed initialize().
    if (lexer == nullptr || lexer->getInputData() == nullptr) {
        return "<no lexer>";
    }
    Array<unsigned char>* input = lexer->getInputData();
    return std::string(reinterpret_cast<const char*>(input->getData()), input->getSize());
}

std::vector<Span> spansOf(const AnsiCParse& p_parse)
{
    std::vector<Span> spans;
    const Array<AnsiCSourceSpan>* array = p_parse.parser()->getSourceSpans();
    for (size_t index = 0; index < array->getSize(); ++index) {
        // The cast is only there to reach getData() on a const array; the elements are read, not
        // changed.
        const AnsiCSourceSpan& span = const_cast<Array<AnsiCSourceSpan>*>(array)->getData()[index];
        spans.push_back({span.m_outputLine, span.m_sourceLine, span.m_fileName.getData()});
    }
    return spans;
}

// The index follows the order of the names table in TextsAreTheFixedDeclarations: 0 is stdio, 1
// math, 2 stdlib, 3 string, 4 veksketch.
std::string header(size_t p_index)
{
    return getAnsiCBuiltinHeader(p_index).m_text;
}

// Written as a single line, because the text takes the place of a directive and must not move the
// lines after it.
const std::string kStdio = "int printf(const char *, ...); int scanf(const char *, ...); int puts(const char *); "
                           "int putchar(int);";
// Supplies the size_t that the stdlib and string headers use. It is put directly before the first
// of them, with no line break between.
const std::string kPreamble = "typedef unsigned long size_t;enum { NULL = 0 };";

// An error row of an include: code 0x000A, no excerpt.
AnsiCDiagnostic includeError(uint64_t p_line, uint64_t p_column, const std::string& p_text)
{
    // Line and column count from 0, unlike the spans, and refer to the expanded output rather than
    // to the source that holds the directive.
    return {0x000A, p_line, p_column, p_text, ""};
}

}  // namespace

TEST(AnsiCLineSpliceTest, EveryLineKeepsItsNumber)
{
    struct Case {
        std::string m_input;
        std::string m_output;
    };
    // CRLF, CR and LF each count as one line end and come out as LF. A backslash is dropped only
    // directly before a line end, so one at the end of the input stays, and of two before a line
    // end the first stays. In "a\" then "b" no further line follows, so the held-back line end is
    // not written at all.
    const Case cases[] = {
        {"a\\\nb\nc", "ab\n\nc"},
        {"a\\\r\nb\r\nc", "ab\n\nc"},
        {"a\\\rb\rc", "ab\n\nc"},
        {"a\\\n\\\nb\nc", "ab\n\n\nc"},
        {"a\\", "a\\"},
        {"a\\b\\\\n", "a\\b\\\\n"},
        {"a\\\\\nb", "a\\b"},
        {"\r\r", "\n\n"},
        {"\r\n\n", "\n\n"},
        {"a\\\nb", "ab"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const String result = unfoldLineSplices(c.m_input.data(), c.m_input.size());
        EXPECT_EQ(std::string(result.getData(), result.getLength()), c.m_output) << c.m_input;
    }
}

TEST(AnsiCLineSpliceTest, NulBytesAreKept)
{
    // The explicit length 7 is needed because a constructor from a plain literal would stop at the
    // zero byte. The result has 6 bytes: the backslash is gone, and the line end of the splice has
    // moved behind c.
    const std::string input("a\0b\\\nc\n", 7);
    const String result = unfoldLineSplices(input.data(), input.size());
    EXPECT_EQ(std::string(result.getData(), result.getLength()), std::string("a\0bc\n\n", 6));
}

TEST(AnsiCBuiltinHeaderTest, TextsAreTheFixedDeclarations)
{
    EXPECT_STREQ(getAnsiCHeaderPreamble(), kPreamble.c_str());
    const char* const names[] = {"<stdio.h>", "<math.h>", "<stdlib.h>", "<string.h>", "<veksketch.h>"};
    // Set for exactly the two headers whose declarations mention size_t.
    const bool_t preamble[] = {0, 0, 1, 1, 0};
    // The loop runs to the header count, so a new built-in header needs an entry in both arrays
    // above.
    for (size_t index = 0; index < VEK_ANSI_C_BUILTIN_HEADER_COUNT; ++index) {
        EXPECT_STREQ(getAnsiCBuiltinHeader(index).m_name, names[index]);
        EXPECT_EQ(getAnsiCBuiltinHeader(index).m_needsPreamble, preamble[index]) << index;
    }
    EXPECT_EQ(header(0), kStdio);
    EXPECT_EQ(header(1), "double sqrt(double); double pow(double, double); double fabs(double); double sin(double); "
                         "double cos(double); double tan(double); double floor(double); double ceil(double);");
    EXPECT_EQ(header(2), "int abs(int); void *malloc(size_t); void *calloc(size_t, size_t); void *realloc(void *, "
                         "size_t); void free(void *);");
    EXPECT_EQ(header(3), "size_t strlen(const char *); int strcmp(const char *, const char *); void *memcpy(void *, "
                         "const void *, size_t); void *memset(void *, int, size_t);");
    const std::string forms = header(4);
    // This header is pinned by its size, start, end and selected parts instead of its full text.
    // An edit that changes its length must update 1152 too. It has to stay free of line ends, like
    // the other headers.
    EXPECT_EQ(forms.size(), 1152u);
    EXPECT_EQ(forms.find('\n'), std::string::npos);
    EXPECT_EQ(forms.compare(0, 46, "typedef unsigned int vek_form; typedef enum { "), 0);
    const std::string tail = "event->widget = __vek_event_widget(); } return status; }";
    EXPECT_EQ(forms.compare(forms.size() - tail.size(), tail.size(), tail), 0);
    for (const char* part : {"int vek_gui_init(void);", "vek_form vek_form_open(const char *skin, const char *page);",
                             "int vek_form_close(vek_form form);",
                             "int vek_widget_set_text(vek_form form, const char *widget, const char *text);",
                             "int __vek_wait_event(int *form, int *type);",
                             "const char *__vek_event_widget(void);",
                             "static int vek_widget_get_text(vek_form form, const char *widget, char *text, "
                             "unsigned int capacity) { const char *source; unsigned int i; "
                             "if (!text || !capacity) return -1;"}) {
        EXPECT_NE(forms.find(part), std::string::npos) << part;
    }
}

// Which directives are recognised and what stands in their place.
TEST_F(AnsiCIncludeTest, DirectivesAreReplacedOnTheirLine)
{
    struct Case {
        std::string m_input;
        std::string m_output;
    };
    // Only the directive itself is replaced; blanks before it and a comment after it stay. A
    // repeated header leaves an empty line, and the preamble precedes only the first header that
    // needs it. Only blanks may stand before the "#", so a leading comment prevents recognition,
    // while an unclosed quote ends with its line and does not hide the next one. A directive
    // inside a comment does not count as the first inclusion, so the real one after it still
    // expands.
    const std::vector<Case> cases = {
        {"#include <stdio.h>\nint x;", kStdio + "\nint x;"},
        {"  \t#include <stdio.h>", "  \t" + kStdio},
        {"#  include   <stdio.h>", kStdio},
        {"#include<stdio.h>", kStdio},
        {"#include <stdio.h> // the library", kStdio + " // the library"},
        {"#include <stdio.h> /* a\n b */ int", kStdio + " /* a\n b */ int"},
        {"#include <stdio.h>\n#include <stdio.h>\nint x;", kStdio + "\n\nint x;"},
        {"#include <string.h>\n#include <stdlib.h>", kPreamble + header(3) + "\n" + header(2)},
        {"#include <stdlib.h>\n#include <math.h>\n#include <string.h>",
         kPreamble + header(2) + "\n" + header(1) + "\n" + header(3)},
        {"#include <veksketch.h>", header(4)},
        {"#inc\\\nlude <stdio.h>\nx", kStdio + "\n\nx"},
        {"a\r\nb", "a\nb"},
        // Not directives: the text stays.
        {"x #include <stdio.h>", "x #include <stdio.h>"},
        {"/* #include <stdio.h> */", "/* #include <stdio.h> */"},
        {"/*\n#include <stdio.h>\n*/", "/*\n#include <stdio.h>\n*/"},
        {"/* c */ #include <stdio.h>", "/* c */ #include <stdio.h>"},
        {"\"\n#include <stdio.h>", "\"\n" + kStdio},
        {"s = \"#include <stdio.h>\";", "s = \"#include <stdio.h>\";"},
        {"// #include <stdio.h>\n#include <stdio.h>", "// #include <stdio.h>\n" + kStdio},
        {"#include <stdio.h> int", "#include <stdio.h> int"},
        {"#include <stdio.hx>", "#include <stdio.hx>"},
        {"#include <foo.h>", "#include <foo.h>"},
        {"#include stdio.h", "#include stdio.h"},
        {"#define N 1", "#define N 1"},
        {"#includ <stdio.h>", "#includ <stdio.h>"},
    };
    for (const Case& c : cases) {
        AnsiCParse parse(c.m_input);
        EXPECT_TRUE(parse.initialize()) << c.m_input;
        EXPECT_EQ(expandedText(parse), c.m_output) << c.m_input;
        // An unknown name in angle brackets, or other text after the header, is no error at this
        // stage: the line is passed on unchanged. The quoted form reports such cases instead.
        EXPECT_TRUE(parse.diagnostics().empty()) << c.m_input;
    }
}

// Line 3 of the main text includes a source: the lines of the output map
// back to both sources.
TEST_F(AnsiCIncludeTest, SpansMapOutputLinesToSources)
{
    const IncludeSources sources = {{"a.h", "int a;\nint b;"}, {"e.h", ""}, {"n.h", "int n;\n"}};
    AnsiCParse parse("int x;\n\n#include \"a.h\" // a\nint y;\n", &sources);
    ASSERT_TRUE(parse.initialize());
    EXPECT_EQ(expandedText(parse), "int x;\n\n\nint a;\nint b;\n // a\nint y;\n");
    EXPECT_EQ(spansOf(parse), (std::vector<Span>{{1, 1, ""}, {4, 1, "a.h"}, {6, 3, ""}}));
    // Each request pairs the name of the including source, empty for the main text, with the name
    // asked for.
    EXPECT_EQ(parse.includeRequests(), (std::vector<std::pair<std::string, std::string>>{{"", "a.h"}}));

    // An empty source: its span is overwritten by the line that follows.
    AnsiCParse empty("#include \"e.h\"\nint y;", &sources);
    ASSERT_TRUE(empty.initialize());
    EXPECT_EQ(expandedText(empty), "\n\nint y;");
    EXPECT_EQ(spansOf(empty), (std::vector<Span>{{1, 1, ""}, {2, 1, ""}}));

    // An included source's splices are removed too, its lines kept.
    const IncludeSources spliced = {{"s.h", "int \\\r\na;\r\n#inc\\\nlude <stdio.h>\n"}};
    AnsiCParse joined("#include \"s.h\"\nint y;", &spliced);
    ASSERT_TRUE(joined.initialize());
    EXPECT_EQ(expandedText(joined), "\nint a;\n\n" + kStdio + "\n\n\nint y;");
    EXPECT_EQ(spansOf(joined), (std::vector<Span>{{1, 1, ""}, {2, 1, "s.h"}, {6, 1, ""}}));

    // Included twice in sequence: expanded twice; nested names are asked
    // with the including source's name.
    const IncludeSources nested = {{"n.h", "int n;\n"}, {"o.h", "#include \"n.h\"\n#include \"n.h\"\n"}};
    AnsiCParse twice("#include \"o.h\"", &nested);
    ASSERT_TRUE(twice.initialize());
    EXPECT_EQ(expandedText(twice), "\n\nint n;\n\n\nint n;\n\n");
    EXPECT_EQ(twice.includeRequests(),
              (std::vector<std::pair<std::string, std::string>>{{"", "o.h"}, {"o.h", "n.h"}, {"o.h", "n.h"}}));
    EXPECT_EQ(spansOf(twice), (std::vector<Span>{{1, 1, ""}, {2, 1, "o.h"}, {3, 1, "n.h"}, {4, 1, "o.h"},
                                                 {6, 1, "n.h"}, {7, 2, "o.h"}, {8, 1, ""}}));
}

// Built-in headers and the preamble appear once per translation unit,
// also when the directives stand in different sources.
TEST_F(AnsiCIncludeTest, HeadersAndPreambleOncePerUnit)
{
    const IncludeSources sources = {{"a.h", "#include <stdio.h>\n#include <stdlib.h>\n"}};
    AnsiCParse parse("#include <string.h>\n#include \"a.h\"\n#include <stdio.h>\n", &sources);
    ASSERT_TRUE(parse.initialize());
    const std::string text = expandedText(parse);
    // The stdlib text inside a.h has no preamble, since string.h already brought it, and the last
    // directive leaves only its line end because a.h already included stdio.
    EXPECT_EQ(text, kPreamble + header(3) + "\n\n" + kStdio + "\n" + header(2) + "\n\n\n");
}

TEST_F(AnsiCIncludeTest, FailuresAreReportedAtTheDirective)
{
    struct Case {
        std::string m_input;
        IncludeSources m_sources;
        bool m_resolver;
        AnsiCDiagnostic m_error;
    };
    const std::vector<Case> cases = {
        {"#include \"a.h\"", {}, false, includeError(0, 0, "C header 'a.h' was not found")},
        {"int x;\n  #include \"b.h\"", {{"a.h", ""}}, true, includeError(1, 2, "C header 'b.h' was not found")},
        {"#include \"a.h", {{"a.h", ""}}, true, includeError(0, 0, "Invalid quoted C include")},
        {"#include \"a.h\nx\"", {{"a.h", ""}}, true, includeError(0, 0, "Invalid quoted C include")},
        {"x;\n#include \"\"", {{"a.h", ""}}, true, includeError(1, 0, "Invalid quoted C include")},
        {"#include \"a.h\" x", {{"a.h", ""}}, true, includeError(0, 0, "Invalid quoted C include")},
        {"#include \"a.h\" /", {{"a.h", ""}}, true, includeError(0, 0, "Invalid quoted C include")},
        {"#include \"a.h\"", {{"a.h", "int a;\n#include \"a.h\""}}, true,
         includeError(2, 0, "Circular C include of 'a.h'")},
        {"#include \"a.h\"", {{"a.h", "#include \"b.h\""}, {"b.h", "\t#include \"a.h\""}}, true,
         includeError(2, 1, "Circular C include of 'a.h'")},
        {"#include \"a.h\"", {{"a.h", "#include \"c.h\""}}, true, includeError(1, 0, "C header 'c.h' was not found")},
    };
    for (const Case& c : cases) {
        AnsiCParse parse(c.m_input, c.m_resolver ? &c.m_sources : nullptr);
        EXPECT_FALSE(parse.initialize()) << c.m_input;
        // Exactly one row is expected, even when the failure lies inside a nested source.
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>{c.m_error}) << c.m_input;
        // The lexer is not created.
        EXPECT_EQ(parse.parser()->getLexer(0), nullptr) << c.m_input;
    }
}

TEST_F(AnsiCIncludeTest, QuotedIncludesNestAtMost64Deep)
{
    for (size_t depth : {64u, 65u}) {
        IncludeSources sources;
        // Source f1 includes f2 and so on; only the last one holds a declaration. Finding that
        // declaration in the output shows that the whole chain was expanded.
        for (size_t index = 1; index <= depth; ++index) {
            sources["f" + std::to_string(index)] =
                index < depth ? "#include \"f" + std::to_string(index + 1) + "\"\n" : "int deepest;\n";
        }
        AnsiCParse parse("#include \"f1\"\n", &sources);
        if (depth == 64) {
            EXPECT_TRUE(parse.initialize());
            EXPECT_TRUE(parse.diagnostics().empty());
            EXPECT_NE(expandedText(parse).find("int deepest;"), std::string::npos);
        } else {
            EXPECT_FALSE(parse.initialize());
            EXPECT_EQ(parse.diagnostics(),
                      std::vector<AnsiCDiagnostic>{includeError(64, 0, "C include nesting limit exceeded")});
        }
    }
}

// Twenty sources each including the next twice would expand to about a
// million copies: the growth bound stops the expansion early. Each source
// carries a 1 KiB comment, so that the bound is met after about 16,000
// copies.
TEST_F(AnsiCIncludeTest, ExpansionGrowthIsBounded)
{
    IncludeSources sources;
    const std::string comment = "/*" + std::string(1024, 'p') + "*/\n";
    // The chain is 21 sources deep, well below the nesting limit of 64, so nesting cannot be what
    // stops it.
    for (int index = 0; index < 20; ++index) {
        const std::string next = "\"f" + std::to_string(index + 1) + "\"";
        sources["f" + std::to_string(index)] = "#include " + next + "\n#include " + next +
                                               "\nint padding_of_this_source_" + std::to_string(index) + ";\n" +
                                               comment;
    }
    sources["f20"] = "int the_last_source_of_the_chain_holds_this_line;\n";
    const auto start = std::chrono::steady_clock::now();
    // The include limit has to be raised before initialize(). With the default of 10,000 the count
    // would stop the expansion before the roughly 16,000 copies needed to reach the size bound.
    AnsiCParse parse("#include \"f0\"\n", &sources);
    // The growth bound, not the count of includes.
    parse.parser()->setIncludeLimit(UINT32_MAX);
    EXPECT_FALSE(parse.initialize());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0);
    const std::vector<AnsiCDiagnostic> rows = parse.diagnostics();
    // The error is reported once, although many nested includes are still open when the bound is
    // met.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_text, "C include expansion exceeds 16777216 bytes");
    EXPECT_EQ(rows[0].m_excerpt, "");
    EXPECT_EQ(parse.parser()->getLexer(0), nullptr);
}

// Forty-one small sources each including the next twice expanded nearly a
// million times (seconds, and hundreds of megabytes of spans) before the
// text grew past its bound: the includes of one expansion are counted.
TEST_F(AnsiCIncludeTest, IncludesAreCountedPerExpansion)
{
    IncludeSources sources;
    // The last source, h41, includes nothing. With 41 levels the nesting limit is not reached, and
    // the texts are so small that the count is met before the size bound.
    for (int index = 1; index <= 41; ++index) {
        const std::string next = "#include \"h" + std::to_string(index + 1) + "\"\n";
        sources["h" + std::to_string(index)] = index < 41 ? next + next : "int h;\n";
    }
    AnsiCParse parse("#include \"h1\"\n", &sources);
    EXPECT_FALSE(parse.initialize());
    // The refused include is not requested, so the number of requests equals the limit.
    EXPECT_EQ(parse.includeRequests().size(), size_t{VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT});
    EXPECT_EQ(parse.diagnosticTexts(),
              std::vector<std::string>{"C include of 'h40' exceeds the limit of 10000 includes"});

    // Three includes of a source that includes another: with a limit of
    // four the fifth, the third of a.h, is refused at its directive.
    const IncludeSources small = {{"a.h", "#include \"b.h\"\n"}, {"b.h", "int b;\n"}};
    AnsiCParse limited("#include \"a.h\"\n#include \"a.h\"\n#include \"a.h\"\n", &small);
    limited.parser()->setIncludeLimit(4);
    EXPECT_FALSE(limited.initialize());
    EXPECT_EQ(limited.includeRequests().size(), 4u);
    EXPECT_EQ(limited.diagnostics(),
              std::vector<AnsiCDiagnostic>{includeError(10, 0, "C include of 'a.h' exceeds the limit of 4 includes")});
}

// Each inclusion counts: two copies of a 7 MiB source fit, three do not.
TEST_F(AnsiCIncludeTest, EveryInclusionCountsAgainstTheBound)
{
    const IncludeSources sources = {{"big.h", "/*" + std::string(7 * 1024 * 1024, 'x') + "*/\n"}};
    AnsiCParse two("#include \"big.h\"\n#include \"big.h\"\n", &sources);
    EXPECT_TRUE(two.initialize());
    EXPECT_TRUE(two.diagnostics().empty());
    // The source is 7 MiB plus 5 bytes for the comment signs and line end. Each inclusion adds one
    // line end before it, which gives the 6, and the main text's own two line ends give the final
    // 2.
    EXPECT_EQ(expandedText(two).size(), 2 * (7 * 1024 * 1024 + 6) + 2);
    // Three copies come to more than 21 MiB, above the bound of 16777216 bytes (16 MiB), although
    // the source itself is the same each time.
    AnsiCParse three("#include \"big.h\"\n#include \"big.h\"\n#include \"big.h\"\n", &sources);
    EXPECT_FALSE(three.initialize());
    EXPECT_EQ(three.diagnosticTexts(), std::vector<std::string>{"C include expansion exceeds 16777216 bytes"});
}

}  // namespace test_ansi_c_includes
