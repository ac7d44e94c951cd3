/*
 * Checks how an AnsiCParser turns a token and a text into a logged message: the numbered source
 * excerpt, the stored code and text, the positions and the references held on the message. The
 * tests build tokens by hand over a std::string and call the reporting operations directly, then
 * read the results back from the parser's log, which keeps them in order of reporting. Positions
 * are raw pointers into that string, so it has to outlive the tokens and the checks. The last test
 * instead wraps the parser and counts the calls that arrive at the wrapper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/language/vek_w_ansi_c_parser.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_diagnostics {

using namespace vek;
using namespace vek_test;

namespace {

// Holds a parse of an empty source for each test. The fixture owns m_parse; m_parser is borrowed
// from it, so it must not be deleted on its own or used after TearDown.
class AnsiCDiagnosticsTest : public AnsiCParserFixture {
protected:
    void SetUp() override
    {
        m_parse = new AnsiCParse("");
        m_parser = dynamic_cast<AnsiCParser*>(m_parse->parser());
        // A fatal failure here makes gtest skip the test body, so the tests use m_parser
        // unchecked. TearDown still runs and frees m_parse.
        ASSERT_NE(m_parser, nullptr);
    }
    void TearDown() override { delete m_parse; }

    const List<ParserLogMessage*>& messages() const { return m_parser->getLogMessages(); }
    ParserLogMessage* lastMessage() const { return messages().isEmpty() ? nullptr : messages().back(); }

    AnsiCParse* m_parse = nullptr;
    AnsiCParser* m_parser = nullptr;
};

// A token over p_length bytes of p_text at p_offset, on the 0-based line.
Token tokenAt(const std::string& p_text, size_t p_offset, size_t p_length, uint64_t p_line, uint64_t p_column)
{
    // The position keeps pointers into p_text, so callers pass a named string that lives longer
    // than the token, not a temporary.
    const char* begin = p_text.data();
    return Token(VEK_TOKEN_IDENTIFIER, WrappedString("", 0), WrappedString(begin + p_offset, p_length),
                 TextPosition(p_line, p_column, begin, begin + p_text.size(), begin + p_offset));
}

// Counts the parser's own calls that reach the outermost object.
class CountingAnsiCParser : public WAnsiCParser {
public:
    // Counts, then forwards, so the message is still logged. A call that went round this override
    // would show in getLogMessages() but not in m_added.
    void addLogMessage(ParserLogMessage* p_message) override
    {
        ++m_added;
        WAnsiCParser::addLogMessage(p_message);
    }
    void setLexer(ILexer* p_lexer) override
    {
        ++m_lexers;
        WAnsiCParser::setLexer(p_lexer);
    }

    int m_added = 0;
    int m_lexers = 0;
};

// Passes one token as both ends, which leaves the row under the source line without an underline.
std::string excerptOf(AnsiCParser* p_parser, const Token& p_token)
{
    String excerpt;
    p_parser->appendSourceExcerpt(p_token, p_token, excerpt);
    return excerpt.getData();
}

}  // namespace

TEST_F(AnsiCDiagnosticsTest, ExcerptsNumberTheTokensLine)
{
    std::string text;
    // The eighth line gets no line feed, so the checks below meet a line between two line feeds,
    // one ended by the end of the text and one begun by its start.
    for (int line = 1; line <= 8; ++line) {
        text += "line" + std::to_string(line) + " x;" + (line < 8 ? "\n" : "");
    }
    const size_t seventh = text.find("line7");
    EXPECT_EQ(excerptOf(m_parser, tokenAt(text, seventh + 6, 1, 6, 6)), "    7 | line7 x;\n      | ");
    // The last line has no line feed after it.
    const size_t last = text.find("line8");
    EXPECT_EQ(excerptOf(m_parser, tokenAt(text, last, 5, 7, 0)), "    8 | line8 x;\n      | ");
    // The first line, at its first byte.
    EXPECT_EQ(excerptOf(m_parser, tokenAt(text, 0, 5, 0, 0)), "    1 | line1 x;\n      | ");

    // Numbers of six digits widen the column.
    const std::string far = "a\nfar away\n";
    EXPECT_EQ(excerptOf(m_parser, tokenAt(far, 2, 3, 99999, 0)), "100000 | far away\n      | ");
    EXPECT_EQ(excerptOf(m_parser, tokenAt(far, 2, 3, 99998, 0)), "99999 | far away\n      | ");

    // A position without text gives an empty line.
    Token bare;
    bare.m_position = TextPosition(2, 4, nullptr, nullptr, nullptr);
    EXPECT_EQ(excerptOf(m_parser, bare), "    3 | \n      | ");

    // Appending keeps what the output held.
    String output("before:");
    m_parser->appendSourceExcerpt(tokenAt(text, 0, 5, 0, 0), tokenAt(text, 0, 5, 0, 0), output);
    EXPECT_STREQ(output.getData(), "before:    1 | line1 x;\n      | ");
    // Two different tokens: the underline reaches the second.
    String underlined;
    // The second token starts at column 6 and is two bytes long, so six spaces come first, then ^
    // under the x and ~ under the semicolon.
    m_parser->appendSourceExcerpt(tokenAt(text, 0, 5, 0, 0), tokenAt(text, 6, 2, 0, 6), underlined);
    EXPECT_STREQ(underlined.getData(), "    1 | line1 x;\n      |       ^~");
}

// Every reporting operation: code, stored text, positions, excerpt, where
// the reference goes.
TEST_F(AnsiCDiagnosticsTest, EachOperationReportsItsForm)
{
    const std::string text = "int a;\nint b = c;\n";
    // The first line takes 7 bytes with its line feed and c stands at column 8 of the second,
    // hence offset 15.
    const Token token = tokenAt(text, 15, 1, 1, 8);
    const std::string excerpt = "    2 | int b = c;\n      | ";
    const String message("something went wrong");
    // Hides the operations' different signatures behind one call. m_report answers true when the
    // operation returned what it should, and m_attached tells whether the node must end up holding
    // the message.
    struct Case {
        const char* m_name;
        std::function<bool(AnsiCParser*, ASTNode*)> m_report;
        int32_t m_code;
        std::string m_text;
        bool m_attached;
    };
    // reportDiagnostic stores its text unchanged, while reportCodedDiagnostic puts the code in
    // front as four hexadecimal digits: 7 gives "error 0007: " and 0x000E gives "error 000E: ".
    // The latter returns false, so its rows negate the result.
    const std::vector<Case> cases = {
        {"reportDiagnostic",
         [&](AnsiCParser* p, ASTNode* n) {
             p->reportDiagnostic(token, n, 0x000B, message);
             return true;
         },
         0x000B, "something went wrong", true},
        {"reportTypeNameDiagnostic",
         [&](AnsiCParser* p, ASTNode* n) {
             // The cast is valid because the loop below creates each node as a TypeNameASTNode.
             p->reportTypeNameDiagnostic(static_cast<TypeNameASTNode*>(n), token, 0x0003, message);
             return true;
         },
         0x0003, "something went wrong", true},
        {"reportTokenDiagnostic",
         [&](AnsiCParser* p, ASTNode*) {
             p->reportTokenDiagnostic(token, String("undefined label 'c'"));
             return true;
         },
         0x000A, "undefined label 'c'", false},
        {"reportRedeclaration",
         [&](AnsiCParser* p, ASTNode* n) {
             p->reportRedeclaration(token, String("x"), n, "redeclaration of");
             return true;
         },
         0x0008, "error 0008: redeclaration of 'x'", true},
        {"reportCodedDiagnostic",
         [&](AnsiCParser* p, ASTNode* n) { return !p->reportCodedDiagnostic(token, n, 7, message); }, 0x0007,
         "error 0007: something went wrong", true},
        {"reportCodedDiagnostic 0x000E",
         [&](AnsiCParser* p, ASTNode* n) { return !p->reportCodedDiagnostic(token, n, 0x000E, message); }, 0x000E,
         "error 000E: something went wrong", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The cases share one parser, so the log is emptied first; otherwise the size check of 1
        // would fail from the second case on.
        m_parser->clearLogMessages();
        TypeNameASTNode* node = new TypeNameASTNode();
        EXPECT_TRUE(c.m_report(m_parser, node));
        ASSERT_EQ(messages().getSize(), 1u);
        ParserLogMessage* reported = lastMessage();
        EXPECT_EQ(reported->m_code, c.m_code);
        EXPECT_EQ(reported->m_type, 2);
        EXPECT_EQ(reported->m_value, 0);
        EXPECT_STREQ(reported->m_text.getData(), c.m_text.c_str());
        EXPECT_STREQ(reported->m_sourceText.getData(), excerpt.c_str());
        EXPECT_EQ(reported->m_start.m_line, 1u);
        EXPECT_EQ(reported->m_start.m_column, 8u);
        // Compares addresses, not characters: the message must point into the caller's text. Start
        // and end agree because a single token was reported.
        EXPECT_EQ(reported->m_start.m_current, text.data() + 15);
        EXPECT_EQ(reported->m_end.m_current, text.data() + 15);
        EXPECT_EQ(reported->m_end.m_line, 1u);
        if (c.m_attached) {
            EXPECT_EQ(node->m_parserLogMessage, reported);
            // The list's reference and the node's.
            EXPECT_EQ(reported->getReferenceCount(), 1u);
        } else {
            EXPECT_EQ(node->m_parserLogMessage, nullptr);
            EXPECT_EQ(reported->getReferenceCount(), 0u);
        }
        node->release();
        // The count leaves out one holder: it is 1 while list and node both hold the message and 0
        // when only the list does. The message thus outlives the node and can still be read here.
        EXPECT_EQ(reported->getReferenceCount(), 0u);
    }
}

// A node keeps its newest diagnostic; the list keeps both in order.
TEST_F(AnsiCDiagnosticsTest, TheNewestDiagnosticStaysAttached)
{
    const std::string text = "x";
    const Token token = tokenAt(text, 0, 1, 0, 0);
    IdentifierExpressionASTNode* node = new IdentifierExpressionASTNode();
    m_parser->reportDiagnostic(token, node, 0x000B, String("first"));
    m_parser->reportCodedDiagnostic(token, node, 0x0008, String("second"));
    ASSERT_EQ(messages().getSize(), 2u);
    ParserLogMessage* first = messages().front();
    ParserLogMessage* second = messages().back();
    EXPECT_STREQ(first->m_text.getData(), "first");
    EXPECT_STREQ(second->m_text.getData(), "error 0008: second");
    EXPECT_EQ(node->m_parserLogMessage, second);
    // Attaching the second message made the node let go of the first, which now belongs to the
    // list alone.
    EXPECT_EQ(first->getReferenceCount(), 0u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    node->release();
    // Without a node the creator's reference is dropped.
    m_parser->reportDiagnostic(token, nullptr, 0x000C, String("third"));
    EXPECT_EQ(messages().getSize(), 3u);
    EXPECT_EQ(messages().back()->getReferenceCount(), 0u);
}

// The name is printed by its length.
TEST_F(AnsiCDiagnosticsTest, RedeclarationPrintsTheName)
{
    const std::string text = "x";
    // The String covers two of the three characters, so "ab" is expected. The null node shows that
    // a redeclaration can be reported without one.
    m_parser->reportRedeclaration(tokenAt(text, 0, 1, 0, 0), String("abc", 2), nullptr, "duplicate member");
    ASSERT_EQ(messages().getSize(), 1u);
    EXPECT_STREQ(lastMessage()->m_text.getData(), "error 0008: duplicate member 'ab'");
}

// Reports, include errors and the lexer go through a wrapper around the
// parser.
TEST_F(AnsiCDiagnosticsTest, CallsReachTheOutermostObject)
{
    // The first source names a header that can't be resolved, so initialize() fails; the second
    // one succeeds. The expected counts below differ by that one include error.
    for (const char* source : {"#include \"a.h\"", "int x;"}) {
        CountingAnsiCParser* wrapper = new CountingAnsiCParser();
        wrapper->initObjectInterface();
        Array<unsigned char>* input = new Array<unsigned char>();
        const std::string text = source;
        input->pushBack(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        wrapper->setData(input);
        input->release();
        const bool include = text[0] == '#';
        EXPECT_EQ(wrapper->initialize(), include ? 0 : 1) << source;
        EXPECT_EQ(wrapper->m_added, include ? 1 : 0) << source;
        // The failed include ends initialize() before a lexer is set, so the count stays 0 there.
        EXPECT_EQ(wrapper->m_lexers, include ? 0 : 1) << source;
        // Reporting starts at the inner parser on purpose: the counter can only rise if that
        // parser calls back through the wrapper.
        AnsiCParser* parser = dynamic_cast<AnsiCParser*>(wrapper->m_interfaceAnsiCParser);
        ASSERT_NE(parser, nullptr);
        parser->reportTokenDiagnostic(tokenAt(text, 0, 1, 0, 0), String("undefined label 'x'"));
        // One more than after initialize(): 1 + 1 for the include source, 0 + 1 for the plain one.
        EXPECT_EQ(wrapper->m_added, include ? 2 : 1) << source;
        EXPECT_EQ(wrapper->getLogMessages().getSize(), include ? 2u : 1u) << source;
        wrapper->release();
    }
}

}  // namespace test_ansi_c_diagnostics
