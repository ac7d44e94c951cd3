// Initializers against the declared type: string initializers, brace
// elision, excess elements, the count that completes an array's first
// dimension, and the constancy of static initializers, each refusal one
// code 9 diagnostic on the declarator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_initializers {

using namespace vek;
using namespace vek_test;

namespace {

class AnsiCInitializersTest : public AnsiCParserFixture {};

// The subject of a row: the last declarator with an initializer, in the
// order of the text.
struct Subject {
    // The diagnostic is expected at the start of this node, so it is kept beside the declarator.
    // Both pointers stay null when no declarator has an initializer.
    VariableAndOrFunctionDeclarationASTNode* m_declaration = nullptr;
    VariableDeclaratorASTNode* m_declarator = nullptr;
};

// Walks the tree in text order and overwrites the result at each match, so the last one wins: in
// "int y = 1; int x = y;" y is stored first and then replaced by x. It descends only into function
// bodies and blocks; a declaration nested in another kind of statement is not found, and a new row
// must not hide its subject there.
void findSubject(ASTNode* p_node, Subject& p_subject)
{
    if (p_node == nullptr) {
        return;
    }
    switch (p_node->getKind()) {
    case VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
        VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<VariableAndOrFunctionDeclarationASTNode*>(p_node);
        for (ASTNode* declarator : declaration->m_declarators) {
            if (declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR &&
                static_cast<VariableDeclaratorASTNode*>(declarator)->m_init != nullptr) {
                p_subject = {declaration, static_cast<VariableDeclaratorASTNode*>(declarator)};
            }
        }
        return;
    }
    case VEK_AST_NODE_KIND_FUNCTION_DEFINITION:
        findSubject(static_cast<FunctionDefinitionASTNode*>(p_node)->m_body, p_subject);
        return;
    case VEK_AST_NODE_KIND_BLOCK_STATEMENT:
        for (ASTNode* item : static_cast<BlockStatementASTNode*>(p_node)->m_body) {
            findSubject(item, p_subject);
        }
        return;
    default:
        return;
    }
}

Subject subjectOf(const AnsiCParse& p_parse)
{
    Subject subject;
    TranslationUnitASTNode* unit = p_parse.unit();
    // Without a unit the subject stays empty, which the tests catch by asserting that the
    // declarator is not null.
    if (unit != nullptr) {
        for (ASTNode* item : unit->m_body) {
            findSubject(item, subject);
        }
    }
    return subject;
}

// The declarator's first dimension; -1 without an array summary or one
// without dimensions.
long firstDimension(const VariableDeclaratorASTNode* p_declarator)
{
    // A dimension that was written as [] and never completed reads as 0, which is different from
    // -1 for no array at all. After the refused "char s[][2] = { \"abc\" };" the result is 0, and
    // for "int x = { 1 };" it is -1.
    const ASTNode* summary = p_declarator != nullptr ? p_declarator->m_staticArray : nullptr;
    if (summary == nullptr || summary->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
        return -1;
    }
    const List<unsigned long>& dimensions = static_cast<const StaticArrayASTNode*>(summary)->m_dimensions;
    return dimensions.isEmpty() ? -1 : static_cast<long>(dimensions.front());
}

// The token a node starts at (nodes count lines and columns from 1).
const Token* tokenAt(const AnsiCParse& p_parse, const ASTNode* p_node)
{
    // The loop has no bound of its own; it ends at the matching token or at the null that getToken
    // gives past the last one.
    for (uint64_t index = 0;; ++index) {
        const Token* token = p_parse.parser()->getToken(index);
        if (token == nullptr) {
            return nullptr;
        }
        if (token->m_position.m_line + 1 == p_node->m_line && token->m_position.m_column + 1 == p_node->m_column) {
            return token;
        }
    }
}

struct InitializerCase {
    const char* m_source;
    // The refusal after "error 0009: "; null when accepted.
    const char* m_message;
    // The subject's first dimension afterwards (-1: none).
    long m_dimension;
    // The source is not valid C otherwise either: diagnostics of other codes
    // may come too.
    bool m_otherDiagnostics;
};

// Some rows worked out. In "a\x41\101" each escape is one character, so three characters and the
// null complete s[] to 4. With { 1 }, 2, 3, { 4, 5 } for int m[][2], the braces fill one row each
// and 2, 3 fill the row between them, which makes 3. Five values for an array of two-member
// structs need 3 elements, the last one half filled. An unnamed bit-field takes no value, so { 1,
// 2 } fits the struct with "int : 2" and a third value is too many.
const InitializerCase kCases[] = {
    // Strings for character arrays; the null character may be dropped.
    {"char s[3] = \"abc\";", nullptr, 3, false},
    {"char s[3] = \"abcd\";", "string initializer is too long for 'char [3]'", 3, false},
    {"char s[] = \"abc\";", nullptr, 4, false},
    {"char s[] = { \"abc\" };", nullptr, 4, false},
    {"unsigned char s[] = \"a\\x41\\101\";", nullptr, 4, false},
    {"int w[] = L\"ab\";", nullptr, 3, false},
    {"char s[2][3] = { \"ab\", \"cd\" };", nullptr, 2, false},
    {"char s[][3] = { \"ab\", \"cd\", \"ef\" };", nullptr, 3, false},
    {"char s[][2] = { \"abc\" };", "string initializer is too long for 'char'", 0, false},
    {"char *names[] = { \"a\", \"b\" };", nullptr, 2, false},
    {"char s[] = { 'a', 'b', 0 };", nullptr, 3, false},
    {"char s[] = { \"ab\", \"cd\" };", "cannot convert 'const char*' to 'char' in initialization", 0, false},
    {"char c[] = L\"ab\";", "cannot convert 'const wchar_t*' to 'char []' in initialization", 0, false},
    // Counts and excess elements.
    {"int a[] = { 1, 2, 3 };", nullptr, 3, false},
    {"int a[5] = { 1 };", nullptr, 5, false},
    {"int a[2] = { 1, 2, 3 };", "too many initializers for 'int [2]'", 2, false},
    {"int a[] = { };", "expected an initializer inside braces", 0, false},
    {"int a[2] = { 1, { } };", "expected an initializer inside braces", 2, false},
    {"int x = { 1 };", nullptr, -1, false},
    {"int x = { { 1 } };", nullptr, -1, false},
    {"int x = { 1, 2 };", "too many initializers for 'int'", -1, false},
    {"int x = { };", "expected an initializer inside braces", -1, false},
    {"int m[2][2] = { 1, 2, 3, 4 };", nullptr, 2, false},
    {"int m[][2] = { 1, 2, 3 };", nullptr, 2, false},
    {"int m[][2] = { { 1 }, 2, 3, { 4, 5 } };", nullptr, 3, false},
    {"int m[2][2] = { 1, 2, 3, 4, 5 };", "too many initializers for 'int [2][2]'", 2, false},
    // Structs and unions, elided braces.
    {"struct P { int x, y; } p = { 1, 2 };", nullptr, -1, false},
    {"struct P { int x, y; } p = { 1 };", nullptr, -1, false},
    {"struct P { int x, y; } p = { { 1 }, 2 };", nullptr, -1, false},
    {"struct P { int x, y; } p = { { 1, 2 } };", "too many initializers for 'int'", -1, false},
    {"struct P { int x, y; } r = { 1, 2, 3 };", "too many initializers for 'struct P'", -1, false},
    {"struct P { int x, y; } q[] = { 1, 2, 3, 4, 5 };", nullptr, 3, false},
    {"struct P { int x, y; } q[] = { { 1, 2 }, { 3 } };", nullptr, 2, false},
    {"struct P { int x, y; }; struct P q[2] = { 1, 2, 3, 4 };", nullptr, 2, false},
    {"struct P { int x, y; }; struct P q[2] = { 1, 2, 3, 4, 5 };", "too many initializers for 'struct P [2]'", 2,
     false},
    {"union U { int i; char c; } u = { 1 };", nullptr, -1, false},
    {"union U { int i; char c; } u = { 1, 2 };", "too many initializers for 'union U'", -1, false},
    {"struct S { char name[4]; int n; } s = { \"abc\", 1 };", nullptr, -1, false},
    {"struct S { char name[4]; int n; } s = { 'a', 'b', 'c', 0, 1 };", nullptr, -1, false},
    {"struct S { int a : 3; int : 2; int b; } s = { 1, 2 };", nullptr, -1, false},
    {"struct S { int a : 3; int : 2; int b; } s = { 1, 2, 3 };", "too many initializers for 'struct S'", -1, false},
    {"struct P { int x, y; }; struct Q { struct P a; int b; } q = { { 1, 2 }, 3 };", nullptr, -1, false},
    {"struct P { int x, y; }; struct Q { struct P a; int b; } q = { 1, 2, 3 };", nullptr, -1, false},
    {"struct S { int a; struct S s; } x = { 1, 2 };", "aggregate contains itself by value", -1, true},
    {"typedef struct S T; struct S { T t; int a; } x = { 1 };", "aggregate contains itself by value", -1, true},
    {"struct Z z = { 1 };", "initializer requires a complete aggregate type", -1, false},
    // A value of the member's own struct type initializes the member whole.
    // (In function bodies: at file scope the values would not be constant.)
    {"struct P { int x, y; }; struct Q { struct P a; int b; };\n"
     "void f(struct P p) { struct Q q = { p, 1 }; }",
     nullptr, -1, false},
    {"struct P { int x, y; }; struct Q { struct P a; int b; };\n"
     "void f(struct P p) { struct Q q = { p, 1, 2 }; }",
     "too many initializers for 'struct Q'", -1, false},
    {"struct P { int x, y; }; void f(struct P p) { struct P p2 = { p }; }",
     "cannot convert 'struct P' to 'int' in initialization", -1, false},
    {"struct P { int x, y; }; void f(struct P p) { struct P p2 = p; }", nullptr, -1, false},
    {"typedef struct { int x; } T; void f(void) { T t = { 1 }; T u[] = { t, { 2 }, 3 }; }", nullptr, 3, false},
    {"typedef int T[]; T a = { 1, 2 };", nullptr, 2, false},
    // Single values.
    {"int *q = 1.5;", "cannot convert 'double' to 'int *' in initialization", -1, false},
    {"int a[2] = 5;", "cannot convert 'int' to 'int [2]' in initialization", 2, false},
    {"int a[2] = nowhere;", "cannot convert 'unknown' to 'int [2]' in initialization", 2, false},
    {"char *p = \"abc\";", nullptr, -1, false},
    {"int *p = 0;", nullptr, -1, false},
    {"double d = 1;", nullptr, -1, false},
    // Static storage needs constants; automatic objects do not.
    {"void f(void) { int y = 1; int x = y; }", nullptr, -1, false},
    {"void f(void) { int y = 1; int *p = &y; }", nullptr, -1, false},
    {"void f(void) { int x = 5; }", nullptr, -1, false},
    {"int y; void f(void) { static int x = y; }",
     "initializer for an object with static storage duration must be constant", -1, false},
    {"int f(void); int n = f();", "initializer for an object with static storage duration must be constant", -1, false},
    {"int y; int *p = &y;", nullptr, -1, false},
    {"int y; int z = y;", "initializer for an object with static storage duration must be constant", -1, false},
    {"void f(void) { static int s[] = { 1, 2 }; }", nullptr, 2, false},
    {"void f(void) { int w; static int *q = &w; }",
     "initializer for an object with static storage duration must be constant", -1, false},
    {"enum E { A = 4 }; int a[] = { A, A + 1 };", nullptr, 2, false},
};

// Used for failure messages only, so that an unexpected diagnostic shows its code and text at
// once.
std::string describe(const std::vector<AnsiCDiagnostic>& p_rows)
{
    std::string text;
    for (const AnsiCDiagnostic& row : p_rows) {
        text += "[" + std::to_string(row.m_code) + " " + row.m_text + "] ";
    }
    return text;
}

}  // namespace

// Each row parses whole: the declaration check runs the initializer check
// on every declarator, so valid code gives no diagnostic at all.
TEST_F(AnsiCInitializersTest, InitializersFitTheirTypesOrGiveOneDiagnostic)
{
    for (const InitializerCase& row : kCases) {
        // Names the row in a failure. The ASSERT macros below leave the whole test, so rows after
        // a failed assertion do not run.
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.initialize());
        // The result is not looked at; the diagnostics decide, and some rows contain other errors
        // on purpose.
        c.parse();
        const Subject subject = subjectOf(c);
        ASSERT_NE(subject.m_declarator, nullptr);
        // Refusals are reported where the declaration starts and not at the declarator's name, so
        // the expected position comes from the declaration's first token.
        const Token* token = tokenAt(c, subject.m_declaration);
        ASSERT_NE(token, nullptr);
        std::vector<AnsiCDiagnostic> found;
        for (const AnsiCDiagnostic& diagnostic : c.diagnostics()) {
            // With m_otherDiagnostics set, only code 9 counts. Otherwise a diagnostic of any code
            // is collected, so a stray one fails the row instead of going unnoticed.
            if (diagnostic.m_code == 9 || !row.m_otherDiagnostics) {
                found.push_back(diagnostic);
            }
        }
        if (row.m_message == nullptr) {
            EXPECT_TRUE(found.empty()) << describe(found);
            // An accepted declarator must carry no message either, since the check also hangs its
            // diagnostic on the node.
            EXPECT_EQ(subject.m_declarator->m_parserLogMessage, nullptr);
        } else {
            // Must be an ASSERT, because found[0] is read right after it and would be out of range
            // in an empty vector.
            ASSERT_EQ(found.size(), 1u) << describe(found);
            EXPECT_EQ(found[0].m_code, 9u);
            EXPECT_EQ(found[0].m_text, std::string("error 0009: ") + row.m_message);
            // Diagnostic and token both count from 0, so here nothing is added.
            EXPECT_EQ(found[0].m_line, token->m_position.m_line);
            EXPECT_EQ(found[0].m_column, token->m_position.m_column);
            ASSERT_NE(subject.m_declarator->m_parserLogMessage, nullptr);
            EXPECT_EQ(std::string(subject.m_declarator->m_parserLogMessage->m_text.getData()), found[0].m_text);
        }
        // Checked for refused rows too: a refusal leaves a written dimension as it was, such as 2
        // for "int a[2] = { 1, 2, 3 };", and leaves an open one at 0.
        EXPECT_EQ(firstDimension(subject.m_declarator), row.m_dimension);
    }
}

TEST_F(AnsiCInitializersTest, ReportShowsTheDeclarationLine)
{
    AnsiCParse c("int ok;\n  int a[2] = { 1, 2, 3 };\n");
    // run succeeds although the declaration is refused; a code 9 diagnostic does not make it fail.
    ASSERT_TRUE(c.run());
    // The two blanks before int put the diagnostic at column 2. Its line is 1 counted from 0,
    // while the printed excerpt counts from 1 and shows 2.
    const std::vector<AnsiCDiagnostic> expected = {
        {9, 1, 2, "error 0009: too many initializers for 'int [2]'", "    2 |   int a[2] = { 1, 2, 3 };\n      | "}};
    EXPECT_EQ(c.diagnostics(), expected);
}

TEST_F(AnsiCInitializersTest, CheckedAgainTheDeclaratorKeepsOnlyTheLatestDiagnostic)
{
    AnsiCParse c("int a[2] = { 1, 2, 3 };\nint b[];\n");
    ASSERT_TRUE(c.run());
    // The check is called directly on the private part, because a parse reaches it once for this
    // declarator and the test needs a second run on the same node.
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    const Subject subject = subjectOf(c);
    ASSERT_NE(subject.m_declarator, nullptr);
    const Token* token = tokenAt(c, subject.m_declaration);
    ASSERT_NE(token, nullptr);
    // Comparing addresses later is sound because the log still holds the first message, so the
    // second one cannot be given the same address.
    const ParserLogMessage* first = subject.m_declarator->m_parserLogMessage;
    ASSERT_NE(first, nullptr);

    // Opens a scope for the direct calls, since the parse is over; popScope below closes it again.
    part->pushScope();
    EXPECT_FALSE(part->checkInitializer(*token, subject.m_declaration, subject.m_declarator));
    // The log keeps both; the declarator only the second.
    ASSERT_EQ(c.diagnostics().size(), 2u);
    EXPECT_NE(subject.m_declarator->m_parserLogMessage, first);
    // The log and the declarator point to the same message object, not to two with equal text.
    EXPECT_EQ(c.parser()->getLogMessages().back(), subject.m_declarator->m_parserLogMessage);

    // Without an initializer, a declarator or a declaration: accepted at once.
    TranslationUnitASTNode* unit = c.unit();
    VariableAndOrFunctionDeclarationASTNode* bare =
        static_cast<VariableAndOrFunctionDeclarationASTNode*>(unit->m_body.back());
    VariableDeclaratorASTNode* b = static_cast<VariableDeclaratorASTNode*>(bare->m_declarators.front());
    // Taken before the calls, to show that a check without an initializer leaves the open
    // dimension of b alone.
    const long dimension = firstDimension(b);
    EXPECT_TRUE(part->checkInitializer(*token, bare, b));
    EXPECT_TRUE(part->checkInitializer(*token, nullptr, subject.m_declarator));
    EXPECT_TRUE(part->checkInitializer(*token, subject.m_declaration, nullptr));
    part->popScope();
    EXPECT_EQ(c.diagnostics().size(), 2u);
    EXPECT_EQ(firstDimension(b), dimension);
}

// Nesting as deep as the parser and the type depth allow: the walk goes
// all the way down and still finds the excess element; a type deeper than
// that is not walked.
TEST_F(AnsiCInitializersTest, DeepInitializersAreCheckedToTheBottom)
{
    const size_t depth = 200;
    std::string structs = "typedef struct { int a; } S0;\n";
    // Builds a chain in which each struct has the one before it as its single member: S1 holds S0,
    // and S119 holds S118. That is 120 structs around one int, so "{ 1 }" fills S119 completely
    // through elided braces and a second value is one too many.
    for (size_t level = 1; level < 120; ++level) {
        structs += "typedef struct { S" + std::to_string(level - 1) + " a; } S" + std::to_string(level) + ";\n";
    }
    // An empty message stands for a source that gives no diagnostic at all.
    struct DeepCase {
        std::string m_source;
        std::string m_message;
    };
    // In the last row, 200 pointer levels and 100 dimensions make 300, which is past the limit of
    // 256. The list "{ 1, 2 }" is also one value too long for that array, yet only the depth
    // message is expected, which proves that the initializer was not walked.
    const DeepCase cases[] = {
        {"int x = " + repeated("{", depth) + "1" + repeated("}", depth) + ";", ""},
        {"int x = " + repeated("{", depth) + "1, 2" + repeated("}", depth) + ";",
         "error 0009: too many initializers for 'int'"},
        {"int a" + repeated("[1]", depth) + " = { 1 };", ""},
        {"int a" + repeated("[1]", depth) + " = { 1, 2 };",
         "error 0009: too many initializers for 'int " + repeated("[1]", depth) + "'"},
        {structs + "S119 x = { 1 };", ""},
        {structs + "S119 x = { 1, 2 };", "error 0009: too many initializers for 'S119'"},
        // Deeper than a type may nest: only the declaration's own refusal.
        {"typedef int " + repeated("*", depth) + "T;\nT a" + repeated("[1]", 100) + " = { 1, 2 };",
         "type nested deeper than 256 levels"},
    };
    for (const DeepCase& row : cases) {
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        const std::vector<std::string> texts = c.diagnosticTexts();
        // The whole list is compared, so a second diagnostic fails the row as well. On failure
        // only the last 40 characters of the source are shown, since the struct chain would bury
        // the interesting end; each source must therefore be at least that long.
        EXPECT_EQ(texts, row.m_message.empty() ? std::vector<std::string>() : std::vector<std::string>{row.m_message})
            << row.m_source.substr(row.m_source.size() - 40);
    }
}

}  // namespace test_ansi_c_initializers
