// The C expression rule: precedence and associativity, prefix and postfix
// operators, casts and groups, both sizeof forms, calls, subscripts, member
// access, the conditional operator, its syntax errors, a definition that
// starts like a call, and the nesting and depth bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_expressions {

using namespace vek;
using namespace vek_test;

namespace {

// Each test wraps C text in a function, hands it to a new AnsiCParse, calls run(), and then reads
// the tree or the diagnostics. Small string builders compose the expected JSON from the leaves
// upwards, each taking its children as finished dumps, so the nesting of the calls mirrors the
// nesting of the tree. Comparison is by exact text, so key order and the presence of optional keys
// matter as much as the values. Syntax errors are checked by code, position and message, and the
// depth tests also check that one oversized expression gives one report.
class AnsiCExpressionTest : public AnsiCParserFixture {};

// The expression of the first statement of the first function's body.
const ASTNode* firstExpression(const AnsiCParse& p_parse)
{
    // Each step down the tree is checked for null, emptiness and node kind before the cast that
    // relies on it. A tree of another shape therefore gives nullptr instead of a cast to the wrong
    // node type.
    const TranslationUnitASTNode* unit = p_parse.unit();
    if (unit == nullptr || unit->m_body.isEmpty() ||
        unit->m_body.front()->getKind() != VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
        return nullptr;
    }
    const ASTNode* body = static_cast<const FunctionDefinitionASTNode*>(unit->m_body.front())->m_body;
    // A definition's body pointer is tested before its kind is read, and only a block has the
    // statement list used below.
    if (body == nullptr || body->getKind() != VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        return nullptr;
    }
    const List<ASTNode*>& statements = static_cast<const BlockStatementASTNode*>(body)->m_body;
    // Emptiness has to be tested first, because front() needs at least one statement.
    if (statements.isEmpty() || statements.front()->getKind() != VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) {
        return nullptr;
    }
    return static_cast<const ExpressionStatementASTNode*>(statements.front())->m_expression;
}

// The wrapper supplies the semicolon, so rows leave it out; for an unfinished row such as "a = "
// that semicolon is what follows the operator. The text put before the expression fixes the
// columns the error and depth tests expect, so changing it shifts them all.
std::string inFunction(const std::string& p_expression)
{
    return "int f() { " + p_expression + "; }";
}

// The expected dumps, written the way the tree reads.
std::string id(const std::string& p_name)
{
    // The name is inserted without escaping, which is enough for plain identifiers: id("a") gives
    // {"kind":"IdentifierExpression","name":"a"}.
    return R"({"kind":"IdentifierExpression","name":")" + p_name + R"("})";
}

// Value and raw spelling get the same text, so this fits only plain decimals such as 1, without
// suffix or prefix.
std::string decimal(const std::string& p_value)
{
    return R"({"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,"floatLiteralType":0,)"
           R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,)"
           R"("numericLiteralLongCount":0,"value":")" +
           p_value + R"(","raw":")" + p_value + R"("})";
}

// Binary, logical and assignment nodes share one layout and differ only in their kind. Both
// operands must already be complete dumps, since they are pasted in without quotes.
std::string operands(const char* p_kind, const std::string& p_operator, const std::string& p_left,
                     const std::string& p_right)
{
    return std::string(R"({"kind":")") + p_kind + R"(","operator":")" + p_operator + R"(","left":)" + p_left +
           R"(,"right":)" + p_right + "}";
}

std::string binary(const std::string& p_operator, const std::string& p_left, const std::string& p_right)
{
    return operands("BinaryExpression", p_operator, p_left, p_right);
}

// && and || have a node kind of their own, so a row that used binary() for them would not match.
std::string logical(const std::string& p_operator, const std::string& p_left, const std::string& p_right)
{
    return operands("LogicalExpression", p_operator, p_left, p_right);
}

std::string assign(const std::string& p_operator, const std::string& p_left, const std::string& p_right)
{
    return operands("AssignmentExpression", p_operator, p_left, p_right);
}

// A prefix operator has no "postfix" key at all, rather than one set to false. That key is the
// only difference between the dumps of ++x and x++.
std::string unary(const std::string& p_operator, const std::string& p_argument, bool p_postfix = false)
{
    // The flag is printed when set.
    return R"({"kind":"UnaryExpression","operator":")" + p_operator + R"(","argument":)" + p_argument +
           (p_postfix ? R"(,"postfix":"true"})" : "}");
}

std::string conditional(const std::string& p_test, const std::string& p_consequent, const std::string& p_alternate)
{
    return R"({"kind":"ConditionalExpression","test":)" + p_test + R"(,"consequent":)" + p_consequent +
           R"(,"alternate":)" + p_alternate + "}";
}

// The two flags tell the three forms apart: a[b] is computed, a->b has pointer access, and a.b has
// neither. The property is a node dump in each case, so b in a.b is written with id() too.
std::string member(const std::string& p_object, const std::string& p_property, bool p_computed,
                   bool p_pointerAccess)
{
    return std::string(R"({"kind":"MemberExpression","computed":")") + (p_computed ? "true" : "false") +
           R"(","pointerAccess":")" + (p_pointerAccess ? "true" : "false") + R"(","object":)" + p_object +
           R"(,"property":)" + p_property + "}";
}

// The comma goes before each argument but the first, so an empty list gives "arguments":[].
std::string call(const std::string& p_callee, const std::vector<std::string>& p_arguments)
{
    std::string text = R"({"kind":"CallExpression","callee":)" + p_callee + R"(,"arguments":[)";
    for (size_t index = 0; index < p_arguments.size(); ++index) {
        text += (index > 0 ? "," : "") + p_arguments[index];
    }
    return text + "]}";
}

// One pointer level is written three times for a typed node: as the declarator's pointers, as its
// derived declarator, and as the pointers of the cast or sizeof itself.
const char* const kPointer = R"({"kind":"Pointers","raw":"*"})";

// A plain type name ("int", "char"), with one pointer level when asked.
std::string typeName(const std::string& p_specifier, bool p_pointer)
{
    const std::string declarator =
        p_pointer ? std::string(R"({"kind":"VariableDeclarator","name":{},"pointers":)") + kPointer +
                        R"(,"staticArray":{},"init":{},"bitWidth":{},"derivedDeclarators":[)" + kPointer + "]}"
                  : std::string("{}");
    return R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false",)"
           R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
           R"("isUnsigned":"false","typeSpecifier":")" +
           p_specifier + R"(","structTagName":"","structFields":[],"raw":")" + p_specifier +
           R"(","abstractDeclarator":)" + declarator + "}";
}

// Casts and sizeof of a type share this layout. Without a pointer, both the abstract declarator
// and the node's own pointers are the empty object.
std::string typed(const char* p_kind, const std::string& p_specifier, bool p_pointer, const std::string& p_argument)
{
    return std::string(R"({"kind":")") + p_kind + R"(","typeName":)" + typeName(p_specifier, p_pointer) +
           R"(,"pointers":)" + (p_pointer ? kPointer : "{}") + R"(,"argument":)" + p_argument + "}";
}

std::string cast(const std::string& p_specifier, bool p_pointer, const std::string& p_argument)
{
    return typed("CStyleCastExpression", p_specifier, p_pointer, p_argument);
}

// A type name's size is known and stored on the node.
std::string sizeofType(const std::string& p_specifier, bool p_pointer, const char* p_size)
{
    // The size key belongs after the argument, so it is inserted just before the closing brace of
    // the finished dump. The argument stays {} because the operand is a type.
    std::string dump = typed("SizeofExpression", p_specifier, p_pointer, "{}");
    return dump.insert(dump.size() - 1, std::string(R"(,"size":)") + p_size);
}

// With an expression operand the type name and pointers are empty and no size key is written. This
// is also the form for sizeof (x), where x is not a type name.
std::string sizeofExpression(const std::string& p_argument)
{
    return R"({"kind":"SizeofExpression","typeName":{},"pointers":{},"argument":)" + p_argument + "}";
}

// The dump is a std::string because the builders compute it at run time, while the expression
// points at a literal.
struct TreeCase {
    const char* m_expression;
    std::string m_dump;
};

TEST_F(AnsiCExpressionTest, ExpressionsBuildTheirTrees)
{
    const std::string a = id("a"), b = id("b"), c = id("c"), d = id("d"), e = id("e"), x = id("x");
    // Parentheses leave no node of their own, so (a + b) * c differs from a + b * c only in how
    // the nodes nest. In a || b ? c = d : e the test takes the whole ||, and the middle operand
    // may hold an assignment or, in the last row, a comma list. sizeof (int) * a is a product of a
    // size and a, not the size of a cast applied to *a.
    const TreeCase cases[] = {
        // Precedence and associativity.
        {"a - b - c", binary("-", binary("-", a, b), c)},
        {"a - b + c", binary("+", binary("-", a, b), c)},
        {"a + b * c", binary("+", a, binary("*", b, c))},
        {"a * b + c", binary("+", binary("*", a, b), c)},
        {"a / b % c", binary("%", binary("/", a, b), c)},
        {"a << b + c", binary("<<", a, binary("+", b, c))},
        {"a < b == c > d", binary("==", binary("<", a, b), binary(">", c, d))},
        {"a & b ^ c | d", binary("|", binary("^", binary("&", a, b), c), d)},
        {"a | b && c", logical("&&", binary("|", a, b), c)},
        {"a || b && c", logical("||", a, logical("&&", b, c))},
        {"a = b = c", assign("=", a, assign("=", b, c))},
        {"a = b += c", assign("=", a, assign("+=", b, c))},
        {"a <<= b || c", assign("<<=", a, logical("||", b, c))},
        {"a ? b : c ? d : e", conditional(a, b, conditional(c, d, e))},
        {"a ? b ? c : d : e", conditional(a, conditional(b, c, d), e)},
        {"a = b ? c : d", assign("=", a, conditional(b, c, d))},
        {"a || b ? c = d : e", conditional(logical("||", a, b), assign("=", c, d), e)},
        // Prefix and postfix.
        {"-x", unary("-", x)},
        {"a - -x", binary("-", a, unary("-", x))},
        {"x++", unary("++", x, true)},
        {"++x", unary("++", x)},
        {"-x++", unary("-", unary("++", x, true))},
        {"x-- - --x", binary("-", unary("--", x, true), unary("--", x))},
        {"-+!~*&x", unary("-", unary("+", unary("!", unary("~", unary("*", unary("&", x))))))},
        {"*a * b", binary("*", unary("*", a), b)},
        {"a & &b", binary("&", a, unary("&", b))},
        // Casts and groups.
        {"(int) a + b", binary("+", cast("int", false, a), b)},
        {"(char *) a", cast("char", true, a)},
        {"(int) (char *) -a", cast("int", false, cast("char", true, unary("-", a)))},
        {"(int) a[b]", cast("int", false, member(a, b, true, false))},
        {"(a) + b", binary("+", a, b)},
        {"(a + b) * c", binary("*", binary("+", a, b), c)},
        {"-(a - b)", unary("-", binary("-", a, b))},
        // Both sizeof forms.
        {"sizeof (int)", sizeofType("int", false, "4")},
        {"sizeof (int *)", sizeofType("int", true, "8")},
        {"sizeof (x)", sizeofExpression(x)},
        {"sizeof x + 1", binary("+", sizeofExpression(x), decimal("1"))},
        {"sizeof x++", sizeofExpression(unary("++", x, true))},
        {"sizeof (int) * a", binary("*", sizeofType("int", false, "4"), a)},
        {"sizeof -x", sizeofExpression(unary("-", x))},
        // Calls, subscripts and members.
        {"f()", call(id("f"), {})},
        {"f(a, b = c, d ? a : b)", call(id("f"), {a, assign("=", b, c), conditional(d, a, b)})},
        {"g(a)(b)", call(call(id("g"), {a}), {b})},
        {"(a, b)(c)", call(R"({"kind":"SequenceExpression","expressions":[)" + a + "," + b + "]}", {c})},
        {"a[b][c]", member(member(a, b, true, false), c, true, false)},
        {"a[b + 1]", member(a, binary("+", b, decimal("1")), true, false)},
        {"a.b->c", member(member(a, b, false, false), c, false, true)},
        {"-a.b++", unary("-", unary("++", member(a, b, false, false), true))},
        {"*p->x", unary("*", member(id("p"), x, false, true))},
        {"a.b(c)[d]", member(call(member(a, b, false, false), {c}), d, true, false)},
        {"f((int) a, sizeof (char))", call(id("f"), {cast("int", false, a), sizeofType("char", false, "1")})},
        {"(int) f(a)", cast("int", false, call(id("f"), {a}))},
        {"a ? b, c : d",
         conditional(a, R"({"kind":"SequenceExpression","expressions":[)" + b + "," + c + "]}", d)},
    };
    for (const TreeCase& row : cases) {
        // A new parse for each row keeps diagnostics and tree from carrying over to the next.
        AnsiCParse parse(inFunction(row.m_expression));
        ASSERT_TRUE(parse.run()) << row.m_expression;
        EXPECT_EQ(dumpJson(firstExpression(parse)), row.m_dump) << row.m_expression;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(parse.diagnostics().empty()) << row.m_expression << ": " << parse.diagnostics().front();
    }
}

// The column is the one in the wrapped text, not in the expression as written in the row.
struct ErrorCase {
    const char* m_expression;
    uint64_t m_column;
    const char* m_text;
};

// In each row the report points at the operator or bracket left incomplete, not at the token where
// parsing stopped. In "a ? b :" the question mark is at 10 + 2 = 12, and that column is expected
// even though the colon was already read.
TEST_F(AnsiCExpressionTest, MalformedExpressionsReportAtTheOperator)
{
    // Columns from 0 within "int f() { ", which is 10 characters long.
    const ErrorCase cases[] = {
        {"sizeof", 10, "incomplete expression with 'sizeof'"},
        {"a + sizeof", 14, "incomplete expression with 'sizeof'"},
        {"a[]", 11, "expected an expression in subscript"},
        {"f(1", 11, "expected ')'"},
        {"a[1", 11, "expected ']'"},
        {"a ? b", 12, "incomplete expression with '?'"},
        {"a ? b :", 12, "incomplete expression with '?'"},
        {"a <<", 12, "expected an operand after '<<'"},
        {"a = ", 12, "expected an operand after '='"},
        {"-", 10, "incomplete expression with '-'"},
        {"a . 5", 12, "unexpected token '.'"},
    };
    for (const ErrorCase& row : cases) {
        AnsiCParse parse(inFunction(row.m_expression));
        // run() is expected to succeed on malformed text as well; syntax errors show up only in
        // the diagnostics.
        ASSERT_TRUE(parse.run()) << row.m_expression;
        const std::vector<AnsiCDiagnostic> rows = parse.diagnostics();
        // Exactly one row means that recovery adds no follow-up report for the same mistake. The
        // check is an ASSERT because the lines below index rows[0].
        ASSERT_EQ(rows.size(), 1u) << row.m_expression;
        EXPECT_EQ(rows[0].m_code, 0x000Au) << row.m_expression;
        // Lines count from 0, as columns do.
        EXPECT_EQ(rows[0].m_line, 0u) << row.m_expression;
        EXPECT_EQ(rows[0].m_column, row.m_column) << row.m_expression;
        EXPECT_EQ(rows[0].m_text, row.m_text) << row.m_expression;
    }
}

TEST_F(AnsiCExpressionTest, CallShapedLineDefinesAFunctionAndTheLineEnds)
{
    // The declaration after the closing brace shows that the body ends the definition without a
    // semicolon.
    AnsiCParse parse("main() { f(x); return 0; } int g;");
    ASSERT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty()) << parse.diagnostics().front();
    // Two entries are expected: the definition of main and the declaration of g. Had the line been
    // taken as a call, the dump below would not start with a FunctionDefinition.
    ASSERT_EQ(parse.unit()->m_body.getSize(), 2u);
    const std::string definition = parse.dumpBody(0);
    // rfind with position 0 can match only at the start, so this is a prefix test. The empty
    // typeName records that main was written without a return type.
    EXPECT_EQ(definition.rfind(R"({"kind":"FunctionDefinition","typeName":{},"declarator":{"kind":"FunctionDeclarator",)"
                               R"("name":)" + id("main"),
                               0),
              0u)
        << definition;
    // Inside the body the same shape stays a call.
    EXPECT_NE(definition.find(R"({"kind":"ExpressionStatement","expression":)" + call(id("f"), {id("x")})),
              std::string::npos)
        << definition;
    EXPECT_EQ(parse.dumpBody(1).rfind(R"({"kind":"VariableAndOrFunctionDeclaration")", 0), 0u) << parse.dumpBody(1);
}

// A null diagnostic means that only the start of the nesting message is checked. A bare quoted
// operator completes that message, and a longer text is the whole message.
struct BoundCase {
    const char* m_name;
    std::string m_text;
    const char* m_diagnostic;
};

// Each construct, 100,000 deep (10,000 in the shorter run; the other chains
// 5,000: they build as the left-deep chain does), ends with one diagnostic;
// the tree built so far dumps and is released.
TEST_F(AnsiCExpressionTest, DeepExpressionsAreRefusedOnce)
{
    const size_t count = wholeSetCount(100000, 10000);
    // 5,000 is well past the 1,024 levels allowed, so each of these chains must hit the bound.
    const size_t chain = 5000;
    const char* const nested = "groups, blocks and operands nested deeper than 256 levels at ";
    // Two bounds are at work: constructs that nest to the right or inward meet the 256-level one,
    // while chains that grow on the left meet the 1,024-level one. The minus signs are spaced so
    // that they are not read as "--". In the mixed chain the products are only operands of the
    // sums, a * a + a * a + a, so the left side deepens by one per '+' and the refusal names '+'.
    const BoundCase cases[] = {
        {"prefix minus", inFunction("x = " + repeated("- ", count) + "x"), "'-'"},
        {"casts", inFunction("x = " + repeated("(int) ", count) + "x"), nullptr},
        {"alternates", inFunction("x = " + repeated("a ? b : ", count) + "c"), nullptr},
        {"consequents", inFunction("x = " + repeated("a ? ", count) + "b" + repeated(" : c", count)), nullptr},
        {"assignments", inFunction(repeated("a = ", count) + "b"), "'='"},
        {"left-deep chain", inFunction("x = a" + repeated(" - a", count)),
         "expression nested deeper than 1024 levels at '-'"},
        {"mixed left-deep chain", inFunction("x = a" + repeated(" * a + a", chain)),
         "expression nested deeper than 1024 levels at '+'"},
        {"subscripts", inFunction("a" + repeated("[0]", chain)), "expression nested deeper than 1024 levels at '['"},
        {"calls", inFunction("g" + repeated("()", chain)), "expression nested deeper than 1024 levels at '('"},
        {"members", inFunction("a" + repeated(".b", chain)), "expression nested deeper than 1024 levels at '.'"},
        {"postfix", inFunction("a" + repeated("++", chain)), "expression nested deeper than 1024 levels at '++'"},
    };
    for (const BoundCase& row : cases) {
        // The declaration after the function must not add a syntax report of its own, since
        // exactly one is accepted below.
        AnsiCParse parse(row.m_text + " int g;");
        // Each "++" of the postfix chain has its operand check.
        parse.parser()->setDiagnosticLimit(2 * chain);
        // The limit set above, 2 * 5,000 = 10,000, leaves room for one operand report per "++" and
        // for the bound's own message among them.
        ASSERT_TRUE(parse.run()) << row.m_name;
        // The operand checks (code 0x000B) are not the bound's: a++ is no
        // lvalue for the next "++".
        std::vector<std::string> texts;
        for (const AnsiCDiagnostic& found : parse.diagnostics()) {
            if (found.m_code != 0x000B) {
                texts.push_back(found.m_text);
            }
        }
        ASSERT_EQ(texts.size(), 1u) << row.m_name << ": " << texts.front();
        if (row.m_diagnostic == nullptr) {
            // These rows fix the message but not the token it names.
            EXPECT_EQ(texts[0].rfind(nested, 0), 0u) << row.m_name << ": " << texts[0];
        } else if (texts[0].rfind("groups", 0) == 0) {
            // The branch follows the text actually reported, yet a row that meets the wrong bound
            // still fails, because its expected text then does not fit.
            EXPECT_EQ(texts[0], nested + std::string(row.m_diagnostic)) << row.m_name;
        } else {
            EXPECT_EQ(texts[0], row.m_diagnostic) << row.m_name;
        }
        EXPECT_NE(parse.dump(), "null") << row.m_name;
    }
}

TEST_F(AnsiCExpressionTest, DepthBoundCountsOperatorLevels)
{
    // 1,024 levels parse; the 1,025th is refused, and only that statement.
    AnsiCParse within(inFunction("a" + repeated(" - a", 1024)));
    // A level is an operator, not an operand: 1,024 repeats of " - a" hold 1,025 operands but only
    // 1,024 levels, exactly the limit.
    ASSERT_TRUE(within.run());
    EXPECT_TRUE(within.diagnostics().empty()) << within.diagnostics().front();

    // One more repeat crosses the limit. Before the refused operator come the 11 characters up to
    // the first a, 1,024 whole repeats of four characters and one space, so its column is 11 +
    // 4,096 + 1 = 4108.
    AnsiCParse beyond("int f() { a" + repeated(" - a", 1025) + "; g(); }");
    ASSERT_TRUE(beyond.run());
    const std::vector<AnsiCDiagnostic> rows = beyond.diagnostics();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_code, 0x000Au);
    EXPECT_EQ(rows[0].m_text, "expression nested deeper than 1024 levels at '-'");
    // The operator of the 1,025th level: "int f() { a" then " - a" each.
    EXPECT_EQ(rows[0].m_column, 11u + 4u * 1024u + 1u);
    // Finding the call to g in the dump shows that parsing resumed at the next statement of the
    // same body.
    EXPECT_NE(beyond.dump().find(call(id("g"), {})), std::string::npos);

    // A group's contents keep their depth: the operator over them is one more.
    AnsiCParse grouped(inFunction("-(a" + repeated(" - a", 1024) + ")"));
    // The group alone is within the limit, as the first parse showed; only the minus in front of
    // it makes level 1,025.
    ASSERT_TRUE(grouped.run());
    const std::vector<AnsiCDiagnostic> groupedRows = grouped.diagnostics();
    ASSERT_EQ(groupedRows.size(), 1u);
    EXPECT_EQ(groupedRows[0].m_text, "expression nested deeper than 1024 levels at '-'");
    // Both operators are spelled '-', so the message cannot tell them apart. Column 10 is the
    // prefix minus, the first character after the wrapper's opening text.
    EXPECT_EQ(groupedRows[0].m_column, 10u);
}

}  // namespace

}  // namespace test_ansi_c_expressions
