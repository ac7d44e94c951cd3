/*
 * Feeds short C texts to the parser and checks what comes back: for valid statements the JSON form
 * of the function body's tree, for refused or overly deep ones the diagnostic texts. A row
 * normally goes through inFunction, AnsiCParse, run() and bodyStatements, and run() comes before
 * any look at the tree or the diagnostics. functionBody is the guarded way into the tree, so a
 * parse of an unexpected shape becomes a failed comparison or assertion, not a bad cast. The last
 * two tests build very long inputs to show which constructs count against the nesting bound and
 * which do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_test_ansi_c_parser.h"
#include "vek_test_ansi_c_short_json.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_statements {

using vek_test::AnsiCParse;

namespace {

// Adds nothing to the shared fixture; the subclass gives these tests a suite name of their own.
class AnsiCStatementTest : public vek_test::AnsiCParserFixture {};

// The body of the text's only function, or null.
const vek::BlockStatementASTNode* functionBody(const AnsiCParse& p_parse)
{
    const vek::TranslationUnitASTNode* unit = p_parse.unit();
    // The order matters: front() needs a non-empty list, so the size is tested before the kind.
    // Text with two top-level items also yields null, because the body would be ambiguous.
    if (unit == nullptr || unit->m_body.getSize() != 1 ||
        unit->m_body.front()->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
        return nullptr;
    }
    const auto* definition = static_cast<const vek::FunctionDefinitionASTNode*>(unit->m_body.front());
    // The cast below is unchecked, so the kind has to be confirmed here first.
    if (definition->m_body == nullptr || definition->m_body->getKind() != vek::VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        return nullptr;
    }
    return static_cast<const vek::BlockStatementASTNode*>(definition->m_body);
}

// Its statements as one array, shortened.
std::string bodyStatements(const AnsiCParse& p_parse)
{
    const vek::BlockStatementASTNode* body = functionBody(p_parse);
    if (body == nullptr) {
        // This text can never equal an expected JSON array, so the comparison in the caller fails
        // with a readable reason and no null is dereferenced.
        return "no single function";
    }
    std::string text = "[";
    for (auto it = body->m_body.begin(); it != body->m_body.end(); ++it) {
        // A size above 1 means that something already follows the opening bracket. Two statements
        // A and B give "[A", then "[A,B"; an empty body stays "[" and closes as "[]".
        text += (text.size() > 1 ? "," : "") + vek_test::dumpJson(*it);
    }
    return vek_test::shortenJson(text + "]");
}

// The result holds exactly one top-level item, which is what functionBody insists on. The return
// type is void, so a text that returns a value is written out in full instead.
std::string inFunction(const std::string& p_statements)
{
    return "void f(void) { " + p_statements + " }";
}

// Plain pointers are enough here because the rows are string literals, which live as long as the
// program.
struct StatementCase {
    const char* m_statements;
    const char* m_json;
};

}  // namespace

TEST_F(AnsiCStatementTest, StatementsBuildTheirTrees)
{
    // Expected trees use the short forms of shortenJson, such as $a for a name, #0 for a number
    // and x() for a call, while {} marks an absent part, as in all three slots of "for (;;)".
    // Adjacent raw literals join with nothing between them, so each piece must carry its own
    // commas. In the first switch row, "case 2: case 3: y();" nests case 3 inside the consequent
    // of case 2, yet the cases list names both side by side, without consequents. The break after
    // x() is a sibling of case 1, not part of it.
    const StatementCase kCases[] = {
        // An else-if chain stays one node; the final else has no test.
        {"if (a) x(); else if (b) y(); else z();",
         R"json([{"kind":"IfStatement","tests":[{"kind":"IfTest","test":$a,"consequent":x()},)json"
         R"json({"kind":"IfTest","test":$b,"consequent":y()},{"kind":"IfTest","test":{},"consequent":z()}]}])json"},
        {"if (a) { x(); }",
         R"json([{"kind":"IfStatement","tests":[{"kind":"IfTest","test":$a,)json"
         R"json("consequent":{"kind":"BlockStatement","body":[x()]}}]}])json"},
        {"while (a) x();", R"json([{"kind":"WhileStatement","test":$a,"body":x()}])json"},
        {"do x(); while (a);", R"json([{"kind":"DoWhileStatement","body":x(),"test":$a}])json"},
        {"for (i = 0; i < n; i++) x();",
         R"json([{"kind":"ForStatement",)json"
         R"json("init":{"kind":"AssignmentExpression","operator":"=","left":$i,"right":#0},)json"
         R"json("test":{"kind":"BinaryExpression","operator":"<","left":$i,"right":$n},)json"
         R"json("update":{"kind":"UnaryExpression","operator":"++","argument":$i,"postfix":"true"},"body":x()}])json"},
        {"for (;;) break;",
         R"json([{"kind":"ForStatement","init":{},"test":{},"update":{},"body":{"kind":"BreakStatement"}}])json"},
        {"for (int i = 0; i < 3; i++) continue;",
         R"json([{"kind":"ForStatement","init":{"kind":"VariableAndOrFunctionDeclaration","typeName":<int>,)json"
         R"json("declarators":[{"kind":"VariableDeclarator","name":$i,"pointers":{},"staticArray":{},"init":#0,)json"
         R"json("bitWidth":{}}]},"test":{"kind":"BinaryExpression","operator":"<","left":$i,"right":#3},)json"
         R"json("update":{"kind":"UnaryExpression","operator":"++","argument":$i,"postfix":"true"},)json"
         R"json("body":{"kind":"ContinueStatement"}}])json"},
        // The body keeps labels and statements in order; cases names the labels.
        {"switch (c) { case 1: x(); break; case 2: case 3: y(); default: z(); }",
         R"json([{"kind":"SwitchStatement","discriminant":$c,"cases":[)json"
         R"json({"kind":"SwitchCase","test":#1,"caseValue":1},{"kind":"SwitchCase","test":#2,"caseValue":2},)json"
         R"json({"kind":"SwitchCase","test":#3,"caseValue":3},{"kind":"SwitchCase","test":{}}],)json"
         R"json("body":{"kind":"BlockStatement","body":[)json"
         R"json({"kind":"SwitchCase","test":#1,"caseValue":1,"consequent":[x()]},)json"
         R"json({"kind":"BreakStatement"},)json"
         R"json({"kind":"SwitchCase","test":#2,"caseValue":2,)json"
         R"json("consequent":[{"kind":"SwitchCase","test":#3,"caseValue":3,"consequent":[y()]}]},)json"
         R"json({"kind":"SwitchCase","test":{},"consequent":[z()]}]}}])json"},
        // A loop in a switch leaves the switch current for case and break.
        {"switch (c) { case 1: while (a) { case 2: break; } }",
         R"json([{"kind":"SwitchStatement","discriminant":$c,)json"
         R"json("cases":[{"kind":"SwitchCase","test":#1,"caseValue":1},)json"
         R"json({"kind":"SwitchCase","test":#2,"caseValue":2}],)json"
         R"json("body":{"kind":"BlockStatement","body":[{"kind":"SwitchCase","test":#1,"caseValue":1,)json"
         R"json("consequent":[{"kind":"WhileStatement","test":$a,"body":{"kind":"BlockStatement",)json"
         R"json("body":[{"kind":"SwitchCase","test":#2,"caseValue":2,)json"
         R"json("consequent":[{"kind":"BreakStatement"}]}]}}]}]}}])json"},
        // Each switch has its own default.
        {"switch (c) { default: switch (d) { default: break; } }",
         R"json([{"kind":"SwitchStatement","discriminant":$c,"cases":[{"kind":"SwitchCase","test":{}}],)json"
         R"json("body":{"kind":"BlockStatement","body":[{"kind":"SwitchCase","test":{},)json"
         R"json("consequent":[{"kind":"SwitchStatement","discriminant":$d,)json"
         R"json("cases":[{"kind":"SwitchCase","test":{}}],)json"
         R"json("body":{"kind":"BlockStatement","body":[{"kind":"SwitchCase","test":{},)json"
         R"json("consequent":[{"kind":"BreakStatement"}]}]}}]}]}}])json"},
        {"return;", R"json([{"kind":"ReturnStatement","argument":{}}])json"},
        {"goto done; done: return;",
         R"json([{"kind":"GotoStatement","label":$done},)json"
         R"json({"kind":"LabeledStatement","name":$done,"body":{"kind":"ReturnStatement","argument":{}}}])json"},
    };
    // A failed run() ends the whole test, since there would be no tree worth comparing; a wrong
    // tree or a stray diagnostic lets the remaining rows go on.
    for (const StatementCase& row : kCases) {
        AnsiCParse parse(inFunction(row.m_statements));
        ASSERT_TRUE(parse.run()) << row.m_statements;
        EXPECT_EQ(bodyStatements(parse), row.m_json) << row.m_statements;
        // Checked apart from the tree, because a report could accompany a tree that looks right.
        EXPECT_TRUE(parse.diagnostics().empty())
            << row.m_statements << ": " << ::testing::PrintToString(parse.diagnostics());
    }
}

TEST_F(AnsiCStatementTest, ReturnWithAValue)
{
    AnsiCParse parse("int f(void) { return a + 1; }");
    ASSERT_TRUE(parse.run());
    EXPECT_EQ(bodyStatements(parse),
              R"json([{"kind":"ReturnStatement","argument":{"kind":"BinaryExpression","operator":"+",)json"
              R"json("left":$a,"right":#1}}])json");
    EXPECT_TRUE(parse.diagnostics().empty());
}

TEST_F(AnsiCStatementTest, RefusedStatementsReportAtTheKeyword)
{
    // The text is an owned string because inFunction returns a temporary; a pointer into it would
    // dangle once the table is built.
    struct RefusedCase {
        std::string m_text;
        std::vector<std::string> m_messages;
    };
    // The first row is not wrapped, as it needs a statement outside any function. A switch is
    // enough for break but not for continue, and a second default is refused only within the same
    // switch.
    const RefusedCase kCases[] = {
        {"while (x) ;", {"'while' is only allowed in a function body"}},
        {inFunction("break;"), {"'break' requires an enclosing loop or switch"}},
        {inFunction("switch (c) { continue; }"), {"'continue' requires an enclosing loop"}},
        {inFunction("case 1: ;"), {"case and default labels require an enclosing switch"}},
        {inFunction("if a) x();"), {"invalid 'if' statement"}},
        {inFunction("for (i = 0; i < n; i++ x();"), {"invalid 'for' statement"}},
        {inFunction("do x(); while (c)"), {"invalid 'do' statement"}},
        {inFunction("goto 5;"), {"invalid 'goto' statement"}},
        {inFunction("switch (c) { default: ; default: ; }"), {"invalid 'default' statement"}},
        // A declaration is no statement: it cannot be a body or a label's.
        {inFunction("if (a) int x;"), {"invalid 'if' statement"}},
        {inFunction("while (a) struct s { int m; };"), {"invalid 'while' statement"}},
        {inFunction("for (int i = 0; i < n; i++) int j;"), {"invalid 'for' statement"}},
        {inFunction("switch (c) { case 1: int x; }"), {"invalid 'case' statement"}},
        {inFunction("l: int x;"), {"expected a statement after label"}},
    };
    for (const RefusedCase& row : kCases) {
        AnsiCParse parse(row.m_text);
        // A refused statement still leaves run() true, so success here does not mean an error-free
        // parse.
        ASSERT_TRUE(parse.run()) << row.m_text;
        // Comparing the whole list also proves that one mistake causes no follow-up reports.
        EXPECT_EQ(parse.diagnosticTexts(), row.m_messages) << row.m_text;
    }
}

// Bodies nested far past the bound (100,000 levels; 10,000 in the shorter
// run) end the parse with one diagnostic, not with a stack overflow.
TEST_F(AnsiCStatementTest, DeeplyNestedBodiesHitTheNestingBound)
{
    // The opening text is repeated before the innermost statement and the closing text after it.
    // Only do needs a closing part, since its condition follows its body.
    struct NestedCase {
        const char* m_open;
        const char* m_close;
    };
    const NestedCase kCases[] = {
        {"if (a) ", ""},
        {"while (a) ", ""},
        {"for (;;) ", ""},
        {"switch (a) ", ""},
        {"do ", " while (a);"},
        // Labels get distinct names: l0: l1: ...
        {"l", ""},
        {"case 1: ", ""},
    };
    const size_t kDepth = vek_test::wholeSetCount(100000, 10000);
    // The surrounding switch gives the case row its required enclosing switch; without it, that
    // row would draw a different diagnostic.
    for (const NestedCase& row : kCases) {
        // The label after the cut is never reached: no report for the goto.
        std::string text = "void f(void) { goto end; switch (c) { ";
        for (size_t level = 0; level < kDepth; ++level) {
            // Labels and case values get distinct names: l0: l1: ..., case 0: case 1: ...
            const std::string open = row.m_open;
            // At level 2 the two special rows add "l2: " and "case 2: ", the others their text
            // unchanged. C forbids repeating a label in a function or a case value in a switch, so
            // repeats could add reports to the single one expected. Holding the text as
            // std::string makes == compare contents, not addresses.
            text += open == "l"          ? "l" + std::to_string(level) + ": "
                    : open == "case 1: " ? "case " + std::to_string(level) + ": "
                                         : open;
        }
        text += "x();";
        for (size_t level = 0; level < kDepth; ++level) {
            text += row.m_close;
        }
        text += " } end: ; }";
        AnsiCParse parse(text);
        ASSERT_TRUE(parse.run()) << row.m_open;
        const std::vector<std::string> texts = parse.diagnosticTexts();
        // Must stop the test on failure, because texts[0] is read next.
        ASSERT_EQ(texts.size(), 1u) << row.m_open;
        EXPECT_NE(texts[0].find("nested deeper than 256 levels"), std::string::npos) << texts[0];
        // Even after the cut, the parse must leave something that can be dumped.
        EXPECT_FALSE(parse.dump().empty());
    }
}

// An else-if chain is read in a loop: any length, one node.
TEST_F(AnsiCStatementTest, LongElseIfChainIsOneNode)
{
    // Far more levels than the stack would hold if each arm recursed (30,000;
    // 10,000 in the shorter run).
    const size_t kLength = vek_test::wholeSetCount(30000, 10000);
    std::string text = "void f(void) { ";
    for (size_t index = 0; index < kLength; ++index) {
        // Each round ends in an open else, which the next if or the final y() completes.
        text += "if (a) x(); else ";
    }
    text += "y(); }";
    AnsiCParse parse(text);
    ASSERT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty());
    const vek::BlockStatementASTNode* body = functionBody(parse);
    // These three assertions guard the steps after them: the pointer before its use, the size
    // before front(), and the kind before the cast.
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->m_body.getSize(), 1u);
    ASSERT_EQ(body->m_body.front()->getKind(), vek::VEK_AST_NODE_KIND_IF_STATEMENT);
    // The final else counts as an entry too: with a length of 2, "if (a) x(); else if (a) x();
    // else y();" has three.
    EXPECT_EQ(static_cast<const vek::IfStatementASTNode*>(body->m_body.front())->m_tests.getSize(), kLength + 1);
}

}  // namespace test_ansi_c_statements
