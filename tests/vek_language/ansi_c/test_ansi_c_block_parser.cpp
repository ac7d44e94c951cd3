/*
 * Parses short C texts and checks the syntax tree and the diagnostics they give for statements,
 * blocks, declarations and code at file scope. Each text goes into an AnsiCParse, and run() comes
 * before the tree and the diagnostics are read. A run also succeeds on faulty text: the errors
 * appear as diagnostic rows and in the unit's m_errorState, while the nodes parsed so far stay in
 * the tree. The last test calls initialize() instead and moves through the tokens by hand, with
 * the parser's token index as the shared state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_test_ansi_c_parser.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_block_parser {

using vek_test::AnsiCParse;
using vek_test::repeated;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AnsiCBlockParserTest : public vek_test::AnsiCParserFixture {};

const char* const kFileScope = "expected a declaration or function definition";
// Only the start of the message: the place where the bound was hit follows it, so the texts are
// compared over this length alone.
const std::string kTooDeep = "groups, blocks and operands nested deeper than 256 levels at ";

// The kinds of the unit's top-level nodes, in order.
std::vector<int> bodyKinds(const AnsiCParse& p_parse)
{
    // A missing unit gives an empty list, just as an empty body does. A test that has to tell them
    // apart must look at the unit itself.
    std::vector<int> kinds;
    const vek::TranslationUnitASTNode* unit = p_parse.unit();
    if (unit != nullptr) {
        for (auto it = unit->m_body.begin(); it != unit->m_body.end(); ++it) {
            kinds.push_back((*it)->getKind());
        }
    }
    return kinds;
}

}  // namespace

TEST_F(AnsiCBlockParserTest, EmptyTextAndLoneSemicolons)
{
    // Empty input is valid: it gives a unit with an empty body, no diagnostic and no error state.
    AnsiCParse empty("");
    ASSERT_TRUE(empty.run());
    EXPECT_TRUE(bodyKinds(empty).empty());
    EXPECT_TRUE(empty.diagnostics().empty());
    EXPECT_FALSE(empty.unit()->m_errorState);

    AnsiCParse semicolons("; void f(void) { ; }");
    ASSERT_TRUE(semicolons.run());
    EXPECT_TRUE(semicolons.diagnostics().empty());
    // A semicolon at file scope is kept as an empty statement node of its own, so the function is
    // the second node of the body and not the first.
    ASSERT_EQ(bodyKinds(semicolons),
              (std::vector<int>{vek::VEK_AST_NODE_KIND_EMPTY_STATEMENT, vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION}));
    // The static_cast checks nothing at run time. It is valid because the kinds compared above
    // prove that the last node is a function definition.
    const auto* definition = static_cast<const vek::FunctionDefinitionASTNode*>(semicolons.unit()->m_body.back());
    ASSERT_NE(definition->m_body, nullptr);
    const auto* body = static_cast<const vek::BlockStatementASTNode*>(definition->m_body);
    ASSERT_EQ(body->m_body.getSize(), 1u);
    EXPECT_EQ(body->m_body.front()->getKind(), vek::VEK_AST_NODE_KIND_EMPTY_STATEMENT);
}

// A lone identifier declares an int; an expression after it is reported at
// file scope and kept all the same.
TEST_F(AnsiCBlockParserTest, ImplicitIntAndFileScopeReports)
{
    AnsiCParse parse("x;\nx = 1;");
    ASSERT_TRUE(parse.run());
    ASSERT_EQ(bodyKinds(parse), (std::vector<int>{vek::VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION,
                                                  vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT}));
    const auto* declaration =
        static_cast<const vek::VariableAndOrFunctionDeclarationASTNode*>(parse.unit()->m_body.front());
    ASSERT_NE(declaration->m_typeName, nullptr);
    EXPECT_EQ(std::string(static_cast<const vek::TypeNameASTNode*>(declaration->m_typeName)->m_typeSpecifier.getData()),
              "int");
    ASSERT_EQ(declaration->m_declarators.getSize(), 1u);
    const auto* declarator = static_cast<const vek::VariableDeclaratorASTNode*>(declaration->m_declarators.front());
    ASSERT_EQ(declarator->getKind(), vek::VEK_AST_NODE_KIND_VARIABLE_DECLARATOR);
    ASSERT_NE(declarator->m_name, nullptr);
    EXPECT_EQ(std::string(static_cast<const vek::IdentifierExpressionASTNode*>(declarator->m_name)->m_name.getData()),
              "x");
    const auto rows = parse.diagnostics();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_text, kFileScope);
    EXPECT_EQ(rows[0].m_line, 1u);
    EXPECT_EQ(rows[0].m_column, 0u);
    // The excerpt is the full source line without its line break, not just the token at fault.
    EXPECT_EQ(rows[0].m_excerpt, "x = 1;");
    EXPECT_TRUE(parse.unit()->m_errorState);

    // Inside a function the same line is an expression, not a declaration.
    AnsiCParse inside("void f(void) { x; }");
    ASSERT_TRUE(inside.run());
    const auto* definition = static_cast<const vek::FunctionDefinitionASTNode*>(inside.unit()->m_body.front());
    const auto* body = static_cast<const vek::BlockStatementASTNode*>(definition->m_body);
    ASSERT_EQ(body->m_body.getSize(), 1u);
    EXPECT_EQ(body->m_body.front()->getKind(), vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT);
}

TEST_F(AnsiCBlockParserTest, LoneTagSpecifierIsADeclaration)
{
    AnsiCParse parse("struct S { int a; };");
    ASSERT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty());
    ASSERT_EQ(bodyKinds(parse), (std::vector<int>{vek::VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION}));
    const auto* declaration =
        static_cast<const vek::VariableAndOrFunctionDeclarationASTNode*>(parse.unit()->m_body.front());
    // A struct without a variable still gives a declaration node. Its declarator list is empty and
    // the struct is found through the type name, so code that walks declarations must not expect a
    // first declarator.
    EXPECT_TRUE(declaration->m_declarators.isEmpty());
    ASSERT_NE(declaration->m_typeName, nullptr);
    EXPECT_TRUE(static_cast<const vek::TypeNameASTNode*>(declaration->m_typeName)->m_isStruct);
}

// A "{" at file scope is reported, its block parsed and kept; a block left
// open is reported at the last token and the parse still succeeds.
TEST_F(AnsiCBlockParserTest, BracesAtFileScopeAndOpenBlocks)
{
    AnsiCParse brace("{ ; }");
    ASSERT_TRUE(brace.run());
    EXPECT_EQ(brace.diagnosticTexts(), (std::vector<std::string>{kFileScope}));
    ASSERT_EQ(bodyKinds(brace), (std::vector<int>{vek::VEK_AST_NODE_KIND_BLOCK_STATEMENT}));
    // The one node is the semicolon between the braces. The report about the brace does not make
    // the parser skip the contents.
    EXPECT_EQ(static_cast<const vek::BlockStatementASTNode*>(brace.unit()->m_body.front())->m_body.getSize(), 1u);

    AnsiCParse open("void f(void)\n{\n  int a;");
    ASSERT_TRUE(open.run());
    const auto rows = open.diagnostics();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_text, "expected '}' before end of input");
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_line, 2u);
    // The last token is the semicolon in "  int a;": two spaces, "int" at 2 to 4, a space, "a" at
    // 6 and ";" at 7. The position is that of the token's start.
    EXPECT_EQ(rows[0].m_column, 7u);
    EXPECT_TRUE(open.unit()->m_errorState);
    EXPECT_EQ(bodyKinds(open), (std::vector<int>{vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION}));
}

// Only a declaration with one function declarator takes a body.
TEST_F(AnsiCBlockParserTest, OneFunctionDeclaratorBeforeABody)
{
    AnsiCParse one("int f(void) { return 0; }");
    ASSERT_TRUE(one.run());
    EXPECT_TRUE(one.diagnostics().empty());
    EXPECT_EQ(bodyKinds(one), (std::vector<int>{vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION}));

    AnsiCParse two("int f(void), g(void) { return 0; }");
    ASSERT_TRUE(two.run());
    const auto texts = two.diagnosticTexts();
    ASSERT_FALSE(texts.empty());
    // With two declarators the parser takes the text as a declaration and wants a semicolon where
    // the brace stands. Only the first message is fixed here, since further reports may follow
    // from the brace and the return.
    EXPECT_EQ(texts[0], "expected ';' after declaration");
    for (int kind : bodyKinds(two)) {
        EXPECT_NE(kind, vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
    }
}

// A statement that parsed into two nodes fails at the second one instead
// of losing it, also in one part of a comma-separated line.
TEST_F(AnsiCBlockParserTest, SecondNodeOfAStatementIsAnError)
{
    // The call a() is a complete node, and b begins a second one with no semicolon between them.
    // In "  if (c) a() b();" a stands at column 9 and b at 13, the column expected below.
    AnsiCParse parse("void f(int c) {\n  if (c) a() b();\n}");
    ASSERT_TRUE(parse.run());
    const auto rows = parse.diagnostics();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].m_text, "unexpected token 'b'");
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_line, 1u);
    EXPECT_EQ(rows[0].m_column, 13u);
    EXPECT_EQ(rows[0].m_excerpt, "  if (c) a() b();");
    EXPECT_TRUE(parse.unit()->m_errorState);

    struct Case {
        const char* m_statement;
        const char* m_first;
    };
    // m_first is the first message expected, and null stands for no message at all. In the while
    // case x = 1 and y are fine and only z is left over, which covers the part after a comma.
    const Case kCases[] = {
        {"while (c) x = 1, y z;", "unexpected token 'z'"},
        {"L: a b;", "unexpected token 'b'"},
        {"if (c) s.m t[1];", "unexpected token 't'"},
        // One node per statement stays silent.
        {"if (c) a(), b(); else (void)c;", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_statement);
        // The statement is put into a function body because at file scope an expression would be
        // reported for its place alone. The parameter gives the conditions a declared c.
        AnsiCParse other(std::string("void f(int c) { ") + c.m_statement + " }");
        ASSERT_TRUE(other.run());
        const auto texts = other.diagnosticTexts();
        if (c.m_first == nullptr) {
            // GoogleTest evaluates the streamed message only when the expectation fails. The list
            // then has an entry, so reading texts[0] on an empty list does not happen.
            EXPECT_TRUE(texts.empty()) << texts[0];
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0], c.m_first);
        }
    }
}

// Blocks, labelled statements and operands deep past the bound (100,000
// levels; 10,000 in the shorter run) end the parse with the one bound
// diagnostic; the tree is kept, dumped and released. Up to the bound they
// parse without a word.
TEST_F(AnsiCBlockParserTest, RecursionIsBounded)
{
    struct Case {
        const char* m_name;
        std::string m_text;
        bool m_tooDeep;
    };
    // Both counts are far above the bound of 256, so the shorter run meets the same limit.
    const size_t kDeep = vek_test::wholeSetCount(100000, 10000);
    std::string labels = "void f(void) {";
    for (size_t index = 0; index < kDeep; ++index) {
        // The index makes each label different: l0, l1, l2 and so on. The semicolon added after
        // the loop gives the last label the statement it has to stand before.
        labels += " l" + std::to_string(index) + ":";
    }
    labels += " ; }";
    std::string shallowLabels = "void f(void) {";
    // 200 levels stay 56 below the bound, so the function around them does not push the text over
    // it.
    for (size_t index = 0; index < 200; ++index) {
        shallowLabels += " l" + std::to_string(index) + ":";
    }
    shallowLabels += " ; }";
    // Each deep text has a twin of 200 levels with the same shape, which shows that the depth and
    // not the construct causes the report. The minus signs are set apart by spaces, because "--"
    // would be read as one decrement token.
    const Case kCases[] = {
        {"blocks", "void f(void) " + repeated("{", kDeep) + repeated("}", kDeep), true},
        {"blocks within the bound", "void f(void) " + repeated("{", 200) + repeated("}", 200), false},
        {"labels", labels, true},
        {"labels within the bound", shallowLabels, false},
        {"unary operands", "int x = " + repeated("- ", kDeep) + "1;", true},
        {"unary operands within the bound", "int x = " + repeated("- ", 200) + "1;", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_name);
        AnsiCParse parse(c.m_text);
        ASSERT_TRUE(parse.run());
        const auto texts = parse.diagnosticTexts();
        if (c.m_tooDeep) {
            // Exactly one message is expected. The parse ends at the bound, so the thousands of
            // levels still open do not each add a report of their own.
            ASSERT_EQ(texts.size(), 1u);
            // compare returns 0 when the first characters of the message equal the prefix; the
            // rest of the message is left open.
            EXPECT_EQ(texts[0].compare(0, kTooDeep.size(), kTooDeep), 0) << texts[0];
            EXPECT_TRUE(parse.unit()->m_errorState);
        } else {
            EXPECT_TRUE(texts.empty()) << texts[0];
        }
        EXPECT_NE(parse.dump(), "null");
    }
}

// The token steps on an initialised parser's own tokens, without a parse.
TEST_F(AnsiCBlockParserTest, TokenSteps)
{
    AnsiCParse parse("} ;");
    // This prepares the tokens without building a tree, so the index can be set and read between
    // single steps.
    ASSERT_TRUE(parse.initialize());
    vek::IProgramTextParser* parser = parse.parser();
    parser->setTokenIndex(0);
    // Before "}" no statement starts and nothing is consumed.
    EXPECT_EQ(vek::parseStatement(parser), nullptr);
    EXPECT_EQ(parser->getTokenIndex(), 0u);
    // A failed accept leaves the index alone. That is why the "}" at index 0 can still be taken on
    // the next line, and why callers can try one punctuator after another.
    EXPECT_FALSE(vek::acceptPunctuator(parser, ";"));
    EXPECT_TRUE(vek::acceptPunctuator(parser, "}"));
    EXPECT_EQ(parser->getTokenIndex(), 1u);
    EXPECT_TRUE(vek::acceptPunctuator(parser, ";"));
    // At the end of the tokens.
    EXPECT_FALSE(vek::acceptPunctuator(parser, ";"));
    // The text has two tokens, so index 2 is one past the last. Neither a failed accept nor a
    // statement parse moves beyond it.
    EXPECT_EQ(parser->getTokenIndex(), 2u);
    EXPECT_EQ(vek::parseStatement(parser), nullptr);
    EXPECT_EQ(parser->getTokenIndex(), 2u);

    struct Case {
        uint32_t m_type;
        const char* m_text;
        bool m_starts;
    };
    // Token type and text must both fit. "int" does not count as a punctuator or a string literal,
    // a keyword such as return is not enough by itself, and neither is the identifier size_t.
    const Case kCases[] = {
        {vek::VEK_TOKEN_KEYWORD, "typedef", true},   {vek::VEK_TOKEN_KEYWORD, "register", true},
        {vek::VEK_TOKEN_KEYWORD, "volatile", true},  {vek::VEK_TOKEN_KEYWORD, "enum", true},
        {vek::VEK_TOKEN_KEYWORD, "sizeof", false},   {vek::VEK_TOKEN_KEYWORD, "return", false},
        {vek::VEK_TOKEN_IDENTIFIER, "size_t", false}, {vek::VEK_TOKEN_IDENTIFIER, "", false},
        {vek::VEK_TOKEN_PUNCTUATOR, "int", false},   {vek::VEK_TOKEN_STRING_LITERAL, "int", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.m_text);
        vek::Token token;
        token.m_type = c.m_type;
        token.m_text = vek::WrappedString(c.m_text, std::strlen(c.m_text));
        EXPECT_EQ(vek::startsDeclarationSpecifiers(parser, &token), c.m_starts);
    }
    // A null token is allowed and answers false, so a caller at the end of the tokens needs no
    // check of its own.
    EXPECT_FALSE(vek::startsDeclarationSpecifiers(parser, nullptr));
}

}  // namespace test_ansi_c_block_parser
