/*
 * Parses small C texts and checks how labels and literals end up in the syntax tree. The tests
 * build an AnsiCParse from a text, call run(), and only then read its diagnostics and tree. A
 * literal is tested as the sole statement of a function body, which functionStatements and
 * literalOf unwrap again. Expected types and kinds are compared as plain numbers. The last test
 * also times the joining of very long strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_test_ansi_c_parser.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_identifiers_literals {

using vek_test::AnsiCParse;

namespace {

class AnsiCIdentifierLiteralTest : public vek_test::AnsiCParserFixture {};

// The statements of the text's first function body; empty without one.
std::vector<const vek::ASTNode*> functionStatements(const AnsiCParse& p_parse)
{
    std::vector<const vek::ASTNode*> statements;
    const vek::TranslationUnitASTNode* unit = p_parse.unit();
    if (unit == nullptr) {
        return statements;
    }
    for (auto it = unit->m_body.begin(); it != unit->m_body.end(); ++it) {
        if ((*it)->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
            continue;
        }
        const auto* definition = static_cast<const vek::FunctionDefinitionASTNode*>(*it);
        // A first function without a body ends the search with an empty result; later functions
        // are not tried. The kind check above is what makes the downcast valid.
        if (definition->m_body == nullptr) {
            break;
        }
        const auto* body = static_cast<const vek::BlockStatementASTNode*>(definition->m_body);
        for (auto it2 = body->m_body.begin(); it2 != body->m_body.end(); ++it2) {
            statements.push_back(*it2);
        }
        break;
    }
    return statements;
}

// The literal of "void f(void) { <expression>; }", or null.
const vek::LiteralExpressionASTNode* literalOf(const AnsiCParse& p_parse)
{
    // The size test comes first, so statements[0] is not read from an empty vector. A text with
    // two statements gives null as well, so a literal that was split up fails the caller's null
    // check.
    const auto statements = functionStatements(p_parse);
    if (statements.size() != 1 || statements[0]->getKind() != vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) {
        return nullptr;
    }
    const vek::ASTNode* expression = static_cast<const vek::ExpressionStatementASTNode*>(statements[0])->m_expression;
    if (expression == nullptr || expression->getKind() != vek::VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return nullptr;
    }
    return static_cast<const vek::LiteralExpressionASTNode*>(expression);
}

// Copies by length, so a zero byte inside the string does not cut it short.
std::string text(const vek::String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

}  // namespace

TEST_F(AnsiCIdentifierLiteralTest, LabelsInAFunctionBody)
{
    // Labels nest instead of standing side by side: a holds b, and b holds "c = 1;". The body
    // therefore has two statements, not four.
    AnsiCParse parse("void f(int c) { a: b: c = 1; c = c ? a2 : 0; }");
    ASSERT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty());
    const auto statements = functionStatements(parse);
    ASSERT_EQ(statements.size(), 2u);
    ASSERT_EQ(statements[0]->getKind(), vek::VEK_AST_NODE_KIND_LABELED_STATEMENT);
    const auto* outer = static_cast<const vek::LabeledStatementASTNode*>(statements[0]);
    EXPECT_EQ(text(static_cast<const vek::IdentifierExpressionASTNode*>(outer->m_name)->m_name), "a");
    ASSERT_NE(outer->m_body, nullptr);
    ASSERT_EQ(outer->m_body->getKind(), vek::VEK_AST_NODE_KIND_LABELED_STATEMENT);
    const auto* inner = static_cast<const vek::LabeledStatementASTNode*>(outer->m_body);
    EXPECT_EQ(text(static_cast<const vek::IdentifierExpressionASTNode*>(inner->m_name)->m_name), "b");
    ASSERT_NE(inner->m_body, nullptr);
    EXPECT_EQ(inner->m_body->getKind(), vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT);
    // An identifier before ":" after other tokens of the line is an operand.
    EXPECT_EQ(statements[1]->getKind(), vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT);
}

TEST_F(AnsiCIdentifierLiteralTest, LabelErrors)
{
    struct Case {
        const char* m_text;
        std::vector<std::string> m_texts;
    };
    // The rows cover a label outside a function, a repeated label, and a label directly before the
    // closing brace. The whole list of texts is compared, so one extra follow-up diagnostic fails
    // the row.
    const Case kCases[] = {
        {"a: ;", {"labels are only allowed in a function body"}},
        {"void f(void) { a: ; a: ; }", {"duplicate label 'a'"}},
        {"void f(void) { a: }", {"expected a statement after label"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_text);
        AnsiCParse parse(c.m_text);
        // run() returns true even for these texts. The error shows only in the diagnostics and in
        // the unit's m_errorState.
        ASSERT_TRUE(parse.run());
        EXPECT_EQ(parse.diagnosticTexts(), c.m_texts);
        EXPECT_TRUE(parse.unit()->m_errorState);
    }
    // Both labelled statements of a duplicate stay in the tree.
    AnsiCParse twice("void f(void) { a: ; a: ; }");
    ASSERT_TRUE(twice.run());
    const auto statements = functionStatements(twice);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0]->getKind(), vek::VEK_AST_NODE_KIND_LABELED_STATEMENT);
    EXPECT_EQ(statements[1]->getKind(), vek::VEK_AST_NODE_KIND_LABELED_STATEMENT);
}

TEST_F(AnsiCIdentifierLiteralTest, NumbersAndCharactersKeepTheLexersFields)
{
    // The expected values are the parser's own codes, not sizes or radices: "0x1Fll" has 2 in
    // m_base. In each row just one of the three type columns is nonzero, and the other two must
    // stay 0. The long count follows the suffix, 1 for "10UL" and 2 for "0x1Fll".
    struct Case {
        const char* m_literal;
        uint32_t m_integerType;
        uint32_t m_floatType;
        uint32_t m_characterType;
        uint32_t m_base;
        uint8_t m_unsigned;
        uint8_t m_longCount;
    };
    const Case kCases[] = {
        {"10", 1, 0, 0, 1, 0, 0},   {"10UL", 4, 0, 0, 1, 1, 1}, {"0x1Fll", 5, 0, 0, 2, 0, 2},
        {"017u", 2, 0, 0, 3, 1, 0}, {"0b101", 1, 0, 0, 4, 0, 0}, {"1.5f", 0, 1, 0, 1, 0, 0},
        {"'a'", 0, 0, 1, 0, 0, 0},  {"L'a'", 0, 0, 2, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_literal);
        AnsiCParse parse(std::string("void f(void) { ") + c.m_literal + "; }");
        ASSERT_TRUE(parse.run());
        EXPECT_TRUE(parse.diagnostics().empty());
        const vek::LiteralExpressionASTNode* literal = literalOf(parse);
        ASSERT_NE(literal, nullptr);
        // Numbers and characters share kind 1; the string test below expects 2.
        EXPECT_EQ(literal->m_literalKind, 1u);
        EXPECT_EQ(literal->m_integerLiteralType, c.m_integerType);
        EXPECT_EQ(literal->m_floatLiteralType, c.m_floatType);
        EXPECT_EQ(literal->m_characterLiteralType, c.m_characterType);
        EXPECT_EQ(literal->m_numericLiteralBase, c.m_base);
        EXPECT_EQ(literal->m_numericLiteralUnsigned, c.m_unsigned);
        EXPECT_EQ(literal->m_numericLiteralLongCount, c.m_longCount);
        EXPECT_EQ(text(literal->m_value), text(literal->m_raw));
    }
}

TEST_F(AnsiCIdentifierLiteralTest, AdjacentStringsJoin)
{
    struct Case {
        const char* m_literals;
        const char* m_value;
        const char* m_raw;
        uint32_t m_stringType;
    };
    // A lone literal has the same value and raw text, without quotes or prefix. Once pieces are
    // joined, the raw text keeps their source spelling, with quotes, prefixes and the space
    // between. One L piece at any position makes the whole string type 2. The escape in "e\n"
    // stays as two characters, a backslash and an n.
    const Case kCases[] = {
        {R"("ab")", "ab", "ab", 1},
        {R"(L"ab")", "ab", "ab", 2},
        {R"("ab" "cd")", "abcd", R"("ab" "cd")", 1},
        {R"("ab" L"cd")", "abcd", R"("ab" L"cd")", 2},
        {R"(L"ab" "cd" "e\n")", R"(abcde\n)", R"(L"ab" "cd" "e\n")", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_literals);
        AnsiCParse parse(std::string("void f(void) { ") + c.m_literals + "; }");
        ASSERT_TRUE(parse.run());
        EXPECT_TRUE(parse.diagnostics().empty());
        const vek::LiteralExpressionASTNode* literal = literalOf(parse);
        ASSERT_NE(literal, nullptr);
        EXPECT_EQ(literal->m_literalKind, 2u);
        EXPECT_EQ(text(literal->m_value), c.m_value);
        EXPECT_EQ(text(literal->m_raw), c.m_raw);
        EXPECT_EQ(literal->m_stringLiteralType, c.m_stringType);
        EXPECT_EQ(literal->m_numericLiteralBase, 0u);
    }
}

// One 10 MB literal and 200,000 joined pieces each take well under the
// time a quadratic join would (the shorter set: a tenth of each).
TEST_F(AnsiCIdentifierLiteralTest, LongStringsJoinInLinearTime)
{
    const size_t kBytes = vek_test::wholeSetCount(10 * 1024 * 1024, 1024 * 1024);
    const size_t kPieces = vek_test::wholeSetCount(200000, 20000);
    std::string pieces;
    // A join that copied the whole value again for each two-byte piece would move about 200,000 *
    // 200,000 = 40 billion bytes in the full set.
    for (size_t index = 0; index < kPieces; ++index) {
        pieces += " \"ab\"";
    }
    const std::string kTexts[] = {"void f(void) { \"" + std::string(kBytes, 'x') + "\"; }",
                                  "void f(void) {" + pieces + "; }"};
    // Each piece "ab" adds two bytes to the value, so 200,000 pieces give 400,000.
    const size_t kValueSizes[] = {kBytes, 2 * kPieces};
    for (size_t index = 0; index < 2; ++index) {
        // The clock covers construction and run() but not the checks after them. Each text has its
        // own limit of 20 seconds.
        const auto start = std::chrono::steady_clock::now();
        AnsiCParse parse(kTexts[index]);
        ASSERT_TRUE(parse.run());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 20.0);
        const vek::LiteralExpressionASTNode* literal = literalOf(parse);
        ASSERT_NE(literal, nullptr);
        EXPECT_EQ(literal->m_value.getLength(), kValueSizes[index]);
    }
}

}  // namespace test_ansi_c_identifiers_literals
