// End to end, each construct repeated 100,000 times (10,000 in the shorter
// run of the sanitizer builds, far past every bound all the same): one
// diagnostic, and the tree dumps and goes without running out of stack; huge
// literals parse in time linear in their length.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_bounds {

using namespace vek;
using namespace vek_test;

namespace {

size_t repeats() { return wholeSetCount(100000, 10000); }

std::string inFunction(const std::string& p_body) { return "void f(void)\n{\n" + p_body + "\n}\n"; }

// p_count labels with names of their own.
std::string labels(size_t p_count)
{
    std::string result;
    for (size_t index = 0; index < p_count; ++index) {
        result += "l" + std::to_string(index) + ": ";
    }
    return result;
}

const char* const kNesting = "groups, blocks and operands nested deeper than 256 levels at '";
const char* const kExpression = "expression nested deeper than 1024 levels at '";
const char* const kDeclarator = "declarator nested deeper than 256 levels at '";

struct BoundCase {
    const char* m_name;
    std::string m_source;
    // The start of the one diagnostic's message, up to the quoted token.
    const char* m_message;
};

// The parse reports one diagnostic of code 0x000A; the tree kept dumps.
void expectOneDiagnostic(const BoundCase& p_case)
{
    SCOPED_TRACE(p_case.m_name);
    AnsiCParse parse(p_case.m_source);
    ASSERT_TRUE(parse.initialize());
    parse.parse();
    const std::vector<AnsiCDiagnostic> rows = parse.diagnostics();
    ASSERT_EQ(rows.size(), 1u) << (rows.empty() ? std::string() : rows[0].m_text + " / " + rows[1].m_text);
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_text.find(p_case.m_message), 0u) << rows[0].m_text;
    EXPECT_FALSE(parse.dump().empty());
}

class AnsiCBoundsTest : public AnsiCParserFixture {};

}  // namespace

TEST_F(AnsiCBoundsTest, HundredThousandLevelsOfRecursionGiveOneDiagnostic)
{
    const size_t n = repeats();
    // One construct of each recursive step; each ends at the bound the
    // step shares. A literal costs the lexer most: the texts use few.
    const BoundCase cases[] = {
        {"unary operators", inFunction("x = " + repeated("- ", n) + "a;"), kNesting},
        {"casts", inFunction("x = " + repeated("(int)", n) + "a;"), kNesting},
        {"conditional alternates", inFunction("x = " + repeated("a ? b : ", n) + "c;"), kNesting},
        {"conditional middles", inFunction("x = " + repeated("a ? ", n) + "b" + repeated(" : c", n) + ";"),
         kNesting},
        {"assignments", inFunction(repeated("a = ", n) + "b;"), kNesting},
        {"labels", inFunction(labels(n) + ";"), kNesting},
        {"if bodies", inFunction(repeated("if (a) ", n) + ";"), kNesting},
        {"do bodies", inFunction(repeated("do ", n) + ";" + repeated(" while (a);", n)), kNesting},
        {"blocks", inFunction(repeated("{", n) + repeated("}", n)), kNesting},
        {"parenthesised declarators", "int " + repeated("(", n) + "x" + repeated(")", n) + ";", kNesting},
        {"parameter lists", "void g(" + repeated("int (*)(", n) + "void" + repeated(")", n) + ");", kNesting},
        {"struct specifiers", repeated("struct s { ", n) + "int x;" + repeated(" } m;", n - 1) + " } v;",
         kNesting},
    };
    for (const BoundCase& c : cases) {
        expectOneDiagnostic(c);
    }
}

// Trees built without recursion that would be too deep to check.
TEST_F(AnsiCBoundsTest, HundredThousandLevelsOfTreeGiveOneDiagnostic)
{
    const size_t n = repeats();
    const BoundCase cases[] = {
        {"left-deep chain", inFunction("x = a" + repeated(" - a", n) + ";"), kExpression},
        {"postfix chain", inFunction("x = a" + repeated(".b", n) + ";"), kExpression},
        {"pointer levels", "int " + repeated("*", n) + "x;", kDeclarator},
        {"array levels", "int x" + repeated("[]", n) + ";", kDeclarator},
        {"function levels", "int x" + repeated("()", n) + ";", kDeclarator},
    };
    for (const BoundCase& c : cases) {
        expectOneDiagnostic(c);
    }
}

// Linear work: a million digits and ten megabytes of string, in one token
// and in 100,000 joined pieces (a tenth of each in the shorter run).
// Quadratic work on these lengths takes minutes; the bound is generous for a
// sanitizer build.
TEST_F(AnsiCBoundsTest, HugeLiteralsParseInLinearTime)
{
    const size_t tens = repeats();
    const std::string digits = repeated("1234567890", tens);
    const std::string bytes = repeated("abcdefghij", 10 * tens);
    const std::string pieces = repeated("\"" + repeated("abcdefghij", 10) + "\" ", tens);
    struct LiteralCase {
        const char* m_name;
        std::string m_source;
        size_t m_valueLength;
    };
    const LiteralCase cases[] = {
        {"million-digit integer", inFunction("x = " + digits + ";"), digits.size()},
        {"ten-megabyte string", inFunction("s = \"" + bytes + "\";"), bytes.size()},
        {"joined strings", inFunction("s = " + pieces + ";"), bytes.size()},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.m_name);
        const auto start = std::chrono::steady_clock::now();
        AnsiCParse parse(c.m_source);
        ASSERT_TRUE(parse.run());
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>{});
        const TranslationUnitASTNode* unit = parse.unit();
        ASSERT_EQ(unit->m_body.getSize(), 1u);
        ASSERT_EQ(unit->m_body.front()->getKind(), VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
        const ASTNode* body = static_cast<const FunctionDefinitionASTNode*>(unit->m_body.front())->m_body;
        ASSERT_EQ(body->getKind(), VEK_AST_NODE_KIND_BLOCK_STATEMENT);
        const ASTNode* statement = static_cast<const BlockStatementASTNode*>(body)->m_body.front();
        ASSERT_EQ(statement->getKind(), VEK_AST_NODE_KIND_EXPRESSION_STATEMENT);
        const ASTNode* assignment = static_cast<const ExpressionStatementASTNode*>(statement)->m_expression;
        ASSERT_EQ(assignment->getKind(), VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION);
        const ASTNode* literal = static_cast<const AssignmentExpressionASTNode*>(assignment)->m_right;
        ASSERT_EQ(literal->getKind(), VEK_AST_NODE_KIND_LITERAL_EXPRESSION);
        EXPECT_EQ(static_cast<const LiteralExpressionASTNode*>(literal)->m_value.getLength(), c.m_valueLength);
        EXPECT_GT(parse.dump().size(), c.m_valueLength);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 20.0);
    }
}

// A case label is a statement of its block and an entry of its switch's
// cases: nested switches must not make the dump double at every level.
TEST_F(AnsiCBoundsTest, NestedSwitchesDumpInProportion)
{
    const std::string source = inFunction(repeated("switch (a) case 1: ", 12) + ";");
    AnsiCParse parse(source);
    ASSERT_TRUE(parse.run());
    EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>{});
    EXPECT_LT(parse.dump().size(), 4096 * source.size());
}

}  // namespace test_ansi_c_bounds
