// The operand checks the expression rule runs on each node it builds: one
// table of statements over shared declarations with the diagnostics each
// gives, the result type of the conditional, sizeof values on the nodes,
// and valid programs that must give none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_checks.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_expression_checks {

using namespace vek;
using namespace vek_test;

namespace {

// The fixture adds nothing of its own to the shared parser fixture and gives the tests their suite
// name. Each test builds its AnsiCParse objects as locals, one per source text, so declarations
// and diagnostics from one row cannot reach the next.
class AnsiCExpressionChecksTest : public AnsiCParserFixture {};

// What the statements of the rows use; none of it gives a diagnostic.
const char* const kDeclarations =
    "struct S { int a; int b; } s, s2, *sp;\n"
    "struct Incomplete *ip;\n"
    "struct K { const int k; } k1, k2;\n"
    "struct N { struct K inner; } n1, n2;\n"
    "struct P { const int *pk; } p1, p2;\n"
    "struct L { struct L *next; int v; } l1, l2;\n"
    "struct B { unsigned bf : 3; } bs;\n"
    "union U { int i; double d; } u1, u2;\n"
    "enum E { RED, GREEN } e;\n"
    "typedef int T;\n"
    "int i, j, *p, a[4], b[4], f2(int, int), g(), (*fp)(int), pf(const char *, ...);\n"
    "char *q, **qq; double d; void *v; const int c = 1; float fl;\n"
    "void nothing(void);\n";

// The source of a row: its statements in a function body after the
// declarations, at line 15 and after.
std::string program(const char* p_statements)
{
    return std::string(kDeclarations) + "void probe(void)\n{\n    register int r;\n" + p_statements + "\n}\n";
}

// Keeps only the code and the text of a parser diagnostic. Line and column are left out so that
// the rows of the big table need not state positions, which have their own test.
struct Diagnostic {
    uint32_t m_code;
    std::string m_text;

    // The comparison of two vectors uses this for each pair of elements, so a row matches only
    // when the number, the order, the codes and the texts of its diagnostics agree.
    bool operator==(const Diagnostic& p_other) const
    {
        return m_code == p_other.m_code && m_text == p_other.m_text;
    }
};

// GoogleTest finds this operator through the namespace of Diagnostic and uses it to print both
// lists when a row fails. The switch back to decimal matters because the hex flag stays set on the
// stream and would change the numbers printed after it. Code 0x000B appears as 0xb, without
// leading zeros.
std::ostream& operator<<(std::ostream& p_stream, const Diagnostic& p_row)
{
    return p_stream << "{0x" << std::hex << p_row.m_code << std::dec << ", \"" << p_row.m_text << "\"}";
}

// Copies the diagnostics in the order the parse returns them, which is the order the expected
// lists must use.
std::vector<Diagnostic> diagnosticsOf(const AnsiCParse& p_parse)
{
    std::vector<Diagnostic> rows;
    for (const AnsiCDiagnostic& row : p_parse.diagnostics()) {
        rows.push_back({row.m_code, row.m_text});
    }
    return rows;
}

// One or more statements with the complete list of diagnostics they give together. An empty list
// states that they must give none, so it is a check in its own right.
struct CheckRow {
    const char* m_statements;
    std::vector<Diagnostic> m_expected;
};

// Shared by the checks on operators, conditions, sizeof, casts, subscripts and member access, so
// only the text tells these apart.
const uint32_t kType = 0x000B;
// Used for calls: a callee that is not a function, a wrong number of arguments, or an argument of
// the wrong type.
const uint32_t kCall = 0x000C;
// The scalar test of conditions reports with its code in the text.
const char* const kScalar = "error 000B: condition requires a scalar expression";

// The statements of the body.
const List<ASTNode*>* bodyOf(const AnsiCParse& p_parse)
{
    // The function under test must be the last top-level item, as program() arranges. Any other
    // shape gives nullptr, which the tests catch with an assertion instead of casting a node to
    // the wrong type.
    const TranslationUnitASTNode* unit = p_parse.unit();
    if (unit == nullptr || unit->m_body.isEmpty()) {
        return nullptr;
    }
    const ASTNode* last = unit->m_body.back();
    if (last == nullptr || last->getKind() != VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
        return nullptr;
    }
    // The cast is valid only because the kind was compared just before. The body is then checked
    // for its own kind in the same way.
    const ASTNode* body = static_cast<const FunctionDefinitionASTNode*>(last)->m_body;
    if (body == nullptr || body->getKind() != VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        return nullptr;
    }
    // This points at the list inside the block node, so it is valid only while the parse that
    // holds the tree is alive.
    return &static_cast<const BlockStatementASTNode*>(body)->m_body;
}

// The expression of the body's last statement.
const ASTNode* lastExpression(const AnsiCParse& p_parse)
{
    // An empty body is ruled out before back() is called. If the statement of a row did not reach
    // the tree, the last entry would be the declaration of r, whose kind differs, and the result
    // would be nullptr.
    const List<ASTNode*>* body = bodyOf(p_parse);
    if (body == nullptr || body->isEmpty() || body->back() == nullptr ||
        body->back()->getKind() != VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) {
        return nullptr;
    }
    return static_cast<const ExpressionStatementASTNode*>(body->back())->m_expression;
}

}  // namespace

TEST_F(AnsiCExpressionChecksTest, StatementsGiveTheirDiagnostics)
{
    // Valid statements share a row, while a faulty one mostly has its own so that a failure names
    // it. Neighbouring rows mark the borders of a rule. For example, p == 0 passes as a comparison
    // with a null pointer constant but p == 1 does not, and k1 = k2 fails because struct K holds a
    // const member while p1 = p2 passes because struct P holds only a pointer to const. In "s ? p
    // : 1;" both the condition and the operand pair are wrong, and the condition must be reported
    // first.
    const std::vector<CheckRow> rows = {
        // Binary operators.
        {"p + 1; 1 + p; p - p; i = p - p; p - 1; sp + 1;", {}},
        {"p * 2;", {{kType, "invalid operands for '*'"}}},
        {"p / 2;", {{kType, "invalid operands for '/'"}}},
        {"p < q;", {{kType, "invalid operands for '<'"}}},
        {"p == 0; 0 == p; p != 0; v == p; p == v; p == (void *)0; p < p; a == p;", {}},
        {"v < p;", {{kType, "invalid operands for '<'"}}},
        {"p == q;", {{kType, "invalid operands for '=='"}}},
        {"p == 1;", {{kType, "invalid operands for '=='"}}},
        {"5 % 2.0;", {{kType, "invalid operands for '%'"}}},
        {"5 % 2; i << 2; i & j; i ^ e; i | 'c'; d * fl; i / d; d < i;", {}},
        {"d >> 1;", {{kType, "invalid operands for '>>'"}}},
        {"ip + 1;", {{kType, "invalid operands for '+'"}}},
        {"1 + ip;", {{kType, "invalid operands for '+'"}}},
        {"1 - p;", {{kType, "invalid operands for '-'"}}},
        {"p - q;", {{kType, "invalid operands for '-'"}}},
        {"v + 1;", {{kType, "invalid operands for '+'"}}},
        {"s + 1;", {{kType, "invalid operands for '+'"}}},
        {"p + p;", {{kType, "invalid operands for '+'"}}},
        // Assignments.
        {"c = 1;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"a = b;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"1 = i;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"f2 = 0;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"RED = 1;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"k1 = k2;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"n1 = n2;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"n1.inner.k = 2;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"i + 1 = 2;", {{kType, "operator '=' requires a modifiable lvalue"}}},
        {"c += 1;", {{kType, "operator '+=' requires a modifiable lvalue"}}},
        {"p1 = p2; l1 = l2; s = s2; u1 = u2; *p = 1; a[0] = 1; sp->a = 1; s.b = 2; i = j = 3; k1.k + 1;", {}},
        {"p = 0; v = p; p = v; q = 0; p = (void *)0; i = d; d = i; e = 1; i = 'c';", {}},
        {"i += 1; p += 1; p -= i; d *= 2; i %= 3; i <<= j; i |= e; d /= fl; d -= 1;", {}},
        {"p += 1.0;", {{kType, "invalid operands for '+='"}}},
        {"d %= 2;", {{kType, "invalid operands for '%='"}}},
        {"i &= 1.5;", {{kType, "invalid operands for '&='"}}},
        {"ip += 1;", {{kType, "invalid operands for '+='"}}},
        {"s += 1;", {{kType, "invalid operands for '+='"}}},
        {"p *= 2;", {{kType, "invalid operands for '*='"}}},
        {"i = s;", {{kType, "cannot assign 'struct S' to 'int'"}}},
        {"s = u1;", {{kType, "cannot assign 'union U' to 'struct S'"}}},
        {"p = q;", {{kType, "cannot assign 'char *' to 'int *'"}}},
        {"p = 1;", {{kType, "cannot assign 'int' to 'int *'"}}},
        // A dereferenced pointer keeps the text of the pointer.
        {"*qq = p;", {{kType, "cannot assign 'int *' to 'char * *'"}}},
        // Increment and decrement.
        {"p++; --p; sp++; i--; ++d; e++; a[1]++; (*p)++;", {}},
        {"ip++;", {{kType, "increment and decrement require an arithmetic operand or pointer to a complete object type"}}},
        {"--s;", {{kType, "increment and decrement require an arithmetic operand or pointer to a complete object type"}}},
        {"c++;", {{kType, "operator '++' requires a modifiable lvalue"}}},
        {"--a;", {{kType, "operator '--' requires a modifiable lvalue"}}},
        {"5++;", {{kType, "operator '++' requires a modifiable lvalue"}}},
        // Unary operators.
        {"&i; &\"abc\"; &f2; &s.a; &a; &*p; *p; *fp; -d; +i; ~i; ~e; !p; !d; !i;", {}},
        {"&5;", {{kType, "invalid operand for unary '&'"}}},
        {"&r;", {{kType, "invalid operand for unary '&'"}}},
        {"&bs.bf;", {{kType, "invalid operand for unary '&'"}}},
        {"*3;", {{kType, "invalid operand for unary '*'"}}},
        {"*s;", {{kType, "invalid operand for unary '*'"}}},
        {"~1.5;", {{kType, "invalid operand for unary '~'"}}},
        {"~p;", {{kType, "invalid operand for unary '~'"}}},
        {"-p;", {{kType, "invalid operand for unary '-'"}}},
        {"+s;", {{kType, "invalid operand for unary '+'"}}},
        {"!s;", {{kType, "invalid operand for unary '!'"}}},
        // sizeof.
        {"sizeof(int); sizeof i; sizeof a; sizeof(struct S); sizeof s.a; sizeof(char *); sizeof \"ab\";", {}},
        {"sizeof(struct Incomplete);", {{kType, "sizeof requires a complete object type other than a bit-field"}}},
        {"sizeof *ip;", {{kType, "sizeof requires a complete object type other than a bit-field"}}},
        {"sizeof bs.bf;", {{kType, "sizeof requires a complete object type other than a bit-field"}}},
        {"sizeof f2;", {{kType, "sizeof requires a complete object type other than a bit-field"}}},
        {"sizeof(void);", {{kType, "sizeof requires a complete object type other than a bit-field"}}},
        // The conditional operator.
        {"i ? 1 : 2.0; i ? p : 0; i ? 0 : p; i ? s : s2; i ? v : p; i ? p : a; i ? nothing() : nothing(); p ? i : d;",
         {}},
        {"i ? p : 1;", {{kType, "incompatible second and third operands of conditional expression"}}},
        {"i ? p : q;", {{kType, "incompatible second and third operands of conditional expression"}}},
        {"i ? s : u1;", {{kType, "incompatible second and third operands of conditional expression"}}},
        {"i ? s : 1;", {{kType, "incompatible second and third operands of conditional expression"}}},
        {"i ? nothing() : 1;", {{kType, "incompatible second and third operands of conditional expression"}}},
        {"s ? 1 : 2;", {{kType, kScalar}}},
        {"s ? p : 1;",
         {{kType, kScalar},
          {kType, "incompatible second and third operands of conditional expression"}}},
        // Logical operators: each operand.
        {"i && p; d || !i;", {}},
        {"s && i;", {{kType, kScalar}}},
        {"s || u1;", {{kType, kScalar}, {kType, kScalar}}},
        // Casts.
        {"(int)p; (void)s; (char *)i; (double)i; (int *)q; (long)d; (void)nothing(); (int *)0; (T)d;", {}},
        {"(float)p;", {{kType, "invalid cast between operand and destination types"}}},
        {"(struct S)i;", {{kType, "invalid cast between operand and destination types"}}},
        {"(struct S)s;", {{kType, "invalid cast between operand and destination types"}}},
        {"(int *)d;", {{kType, "invalid cast between operand and destination types"}}},
        {"(int)s;", {{kType, "invalid cast between operand and destination types"}}},
        {"(char *)s;", {{kType, "invalid cast between operand and destination types"}}},
        // Calls.
        {"f2(1, 2); fp(i); (*fp)(1); g(s, 1, 2); g(); pf(\"x\"); pf(\"x\", 1, 2.0, s); nothing(); f2(e, 'c');", {}},
        {"i(1);", {{kCall, "called expression requires a function or function pointer"}}},
        {"p(1);", {{kCall, "called expression requires a function or function pointer"}}},
        {"f2(1);", {{kCall, "too few arguments in call to 'f2'"}}},
        {"f2(1, 2, 3);", {{kCall, "too many arguments in call to 'f2'"}}},
        {"nothing(1);", {{kCall, "too many arguments in call to 'nothing'"}}},
        {"pf();", {{kCall, "too few arguments in call to 'pf'"}}},
        {"fp(1, 2);", {{kCall, "too many arguments in call to 'fp'"}}},
        {"(*fp)(1, 2);", {{kCall, "too many arguments in indirect call"}}},
        {"(*fp)();", {{kCall, "too few arguments in indirect call"}}},
        {"f2(s, s);", {{kCall, "argument 1 in call to 'f2' has type 'struct S', expected 'int'"}}},
        {"f2(1, p);", {{kCall, "argument 2 in call to 'f2' has type 'int *', expected 'int'"}}},
        // A parameter's text is its declaration's, and its summary adds one
        // " *" per pointer level to it.
        {"pf(i);", {{kCall, "argument 1 in call to 'pf' has type 'int', expected 'const char *'"}}},
        // Member access and subscripts.
        {"a[1]; 1[a]; p[i]; i[p]; s.a; sp->b; a[e]; a['c']; q[0]; n1.inner.k;", {}},
        {"a[1.0];", {{kType, "subscript requires a pointer to a complete object and an integer"}}},
        {"i[1];", {{kType, "subscript requires a pointer to a complete object and an integer"}}},
        {"ip[0];", {{kType, "subscript requires a pointer to a complete object and an integer"}}},
        {"v[0];", {{kType, "subscript requires a pointer to a complete object and an integer"}}},
        {"a[p];", {{kType, "subscript requires a pointer to a complete object and an integer"}}},
        {"s.nosuch;", {{kType, "member access requires a declared struct or union member"}}},
        {"sp->nosuch;", {{kType, "member access requires a declared struct or union member"}}},
        {"i.a;", {{kType, "member access requires a declared struct or union member"}}},
        {"s->a;", {{kType, "member access requires a declared struct or union member"}}},
        // Operands that cannot be typed keep every check silent.
        {"undeclared = 1; i = undeclared; undeclared + 1; p * undeclared; undeclared(1); undeclared.x; *undeclared;"
         " -undeclared; undeclared++; i ? undeclared : p; i ? 1 : undeclared; (int)undeclared; undeclared[1];"
         " f2(undeclared, 1); a[undeclared]; &undeclared; sizeof undeclared; undeclared && i;",
         {}},
    };
    // Every row gets a fresh parse of the full declarations, since a diagnostic left from an
    // earlier row would break the exact comparison.
    for (const CheckRow& row : rows) {
        AnsiCParse parse(program(row.m_statements));
        // A failed assertion ends the whole test, as no later row could run without a working
        // parser. The comparison below uses EXPECT, so one wrong row does not hide the others.
        ASSERT_TRUE(parse.initialize()) << row.m_statements;
        parse.parse();
        // The whole list is compared, so an unexpected extra diagnostic fails the row just as a
        // missing one does.
        EXPECT_EQ(diagnosticsOf(parse), row.m_expected) << row.m_statements;
    }
}

// Where a check reports: the operator's token, a call's "(", a member's
// "." or "->", a cast's first operand token; the statements stand on line
// 16 counted from 0.
TEST_F(AnsiCExpressionChecksTest, DiagnosticsStandAtTheCheckedToken)
{
    // Pairs one faulty statement with the column of its diagnostic, counted from 0.
    struct PositionRow {
        const char* m_statements;
        uint64_t m_column;
    };
    // In "i = p * 2;" the characters before the star take columns 0 to 5, so the star stands at 6.
    // In "i = (float)p;" the cast starts at 4, but the expected column is 11, that of the operand
    // p. In "i = sizeof(void);" it is 4, the sizeof keyword itself.
    const std::vector<PositionRow> rows = {
        {"i = p * 2;", 6},     {"c = 1;", 2},     {"i = (float)p;", 11}, {"j = f2(1);", 6}, {"i = s.nosuch;", 5},
        {"i = sizeof(void);", 4}, {"i = a[1.0];", 5}, {"j ? p : 1;", 2},     {"j = -p;", 4},    {"ip++;", 2},
    };
    for (const PositionRow& row : rows) {
        AnsiCParse parse(program(row.m_statements));
        ASSERT_TRUE(parse.initialize());
        parse.parse();
        const std::vector<AnsiCDiagnostic> found = parse.diagnostics();
        // This guards the access to found[0] and also shows that a fault is reported once: in "i =
        // p * 2;" the enclosing assignment must not add a diagnostic about the failed
        // multiplication.
        ASSERT_EQ(found.size(), 1u) << row.m_statements;
        EXPECT_EQ(found[0].m_line, 16u) << row.m_statements;
        EXPECT_EQ(found[0].m_column, row.m_column) << row.m_statements;
    }
}

// A node that fails a check stays in the tree with the diagnostic attached,
// and the statements after it parse as before.
TEST_F(AnsiCExpressionChecksTest, CheckedNodesStayInTheTree)
{
    // The two programs have the same shape and differ in one operand, so the tree of the sound one
    // serves as the expected tree of the faulty one.
    AnsiCParse faulty(program("i = s; j = 1;"));
    AnsiCParse sound(program("i = j; j = 1;"));
    ASSERT_TRUE(faulty.initialize());
    ASSERT_TRUE(sound.initialize());
    faulty.parse();
    sound.parse();
    const List<ASTNode*>* body = bodyOf(faulty);
    ASSERT_NE(body, nullptr);
    // The three entries are the declaration of r from program() and the two assignments.
    ASSERT_EQ(body->getSize(), 3u);
    auto it = body->begin();
    // Steps over the declaration of r to reach the first assignment.
    ++it;
    ASSERT_EQ((*it)->getKind(), VEK_AST_NODE_KIND_EXPRESSION_STATEMENT);
    const ASTNode* assignment = static_cast<const ExpressionStatementASTNode*>(*it)->m_expression;
    ASSERT_NE(assignment, nullptr);
    ASSERT_EQ(assignment->getKind(), VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION);
    // Asserted before the message is read, because the next check dereferences it.
    ASSERT_NE(assignment->m_parserLogMessage, nullptr);
    EXPECT_EQ(std::string(assignment->m_parserLogMessage->m_text.getData()), "cannot assign 'struct S' to 'int'");
    // The bodies differ only in the assigned name.
    const size_t last = faulty.unit()->m_body.getSize() - 1;
    // The index comes from the faulty unit but serves both parses, which works because their
    // top-level declarations are the same. The comparison also relies on the dump leaving out the
    // attached message, which only the faulty tree has.
    std::string faultyBody = faulty.dumpBody(last);
    // This must match the dumped JSON character for character, including key order and the absence
    // of spaces. The closing quote after s keeps longer names that begin with s from matching.
    const std::string name = "{\"kind\":\"IdentifierExpression\",\"name\":\"s\"}";
    const size_t at = faultyBody.find(name);
    // A failed search returns npos, and replace() with that position would throw, so the test
    // stops here first.
    ASSERT_NE(at, std::string::npos);
    faultyBody.replace(at, name.size(), "{\"kind\":\"IdentifierExpression\",\"name\":\"j\"}");
    // Equality covers the second assignment too, which shows that parsing went on normally after
    // the fault.
    EXPECT_EQ(faultyBody, sound.dumpBody(last));
}

// An arithmetic pair gives the usual arithmetic conversion of the two
// types; any other pair leaves 0.
TEST_F(AnsiCExpressionChecksTest, ConditionalResultType)
{
    // Holds a conditional statement and the builtin type code expected on its node.
    struct ResultRow {
        const char* m_statement;
        uint32_t m_type;
    };
    // Two char constants give int, since small types are promoted first, and an enum paired with
    // its enumerator gives int as well. An unsigned int with a long gives long, but with an int it
    // stays unsigned. The NONE rows are not all errors: "i ? p : 0;" is valid and gives no
    // diagnostic in the table above, yet its type is not an arithmetic one, so the field stays
    // NONE.
    const std::vector<ResultRow> rows = {
        {"i ? 1 : 2.0;", VEK_ANSI_C_BUILTIN_TYPE_DOUBLE},
        {"i ? 'a' : 'b';", VEK_ANSI_C_BUILTIN_TYPE_INT},
        {"i ? fl : 1;", VEK_ANSI_C_BUILTIN_TYPE_FLOAT},
        {"i ? 1u : 1L;", VEK_ANSI_C_BUILTIN_TYPE_LONG},
        {"i ? 1u : 1;", VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT},
        {"i ? e : RED;", VEK_ANSI_C_BUILTIN_TYPE_INT},
        {"i ? d : fl;", VEK_ANSI_C_BUILTIN_TYPE_DOUBLE},
        {"i ? p : 0;", VEK_ANSI_C_BUILTIN_TYPE_NONE},
        {"i ? s : s2;", VEK_ANSI_C_BUILTIN_TYPE_NONE},
        {"i ? nothing() : nothing();", VEK_ANSI_C_BUILTIN_TYPE_NONE},
        {"i ? undeclared : 1;", VEK_ANSI_C_BUILTIN_TYPE_NONE},
    };
    for (const ResultRow& row : rows) {
        AnsiCParse parse(program(row.m_statement));
        ASSERT_TRUE(parse.initialize());
        parse.parse();
        const ASTNode* node = lastExpression(parse);
        ASSERT_NE(node, nullptr) << row.m_statement;
        // The static_cast below is valid only for this kind of node.
        ASSERT_EQ(node->getKind(), VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION) << row.m_statement;
        EXPECT_EQ(static_cast<const ConditionalExpressionASTNode*>(node)->m_resultType, row.m_type) << row.m_statement;
    }
}

// A known size is stored on the node; an unknown one leaves it unset.
TEST_F(AnsiCExpressionChecksTest, SizeofValuesOnNodes)
{
    // Keeps the flag apart from the value, so that an unknown size is told from a size by the flag
    // and not by the number 0.
    struct SizeRow {
        const char* m_statement;
        bool m_hasSize;
        uint64_t m_size;
    };
    // The sizes are those of the target that the checks assume, written as numbers and not taken
    // from the host compiler. The array a has four ints of 4 bytes, which makes 16; struct S has
    // two, which makes 8; union U takes the 8 bytes of its double; "ab" counts its terminating
    // null and gives 3; and int *[3] is three pointers of 8 bytes, 24 in all. Of the rows without
    // a size, only the undeclared name is also free of a diagnostic.
    const std::vector<SizeRow> rows = {
        {"sizeof(int);", true, 4},
        {"sizeof(char *);", true, 8},
        {"sizeof(char) ;", true, 1},
        {"sizeof a;", true, 16},
        {"sizeof(struct S);", true, 8},
        {"sizeof s;", true, 8},
        {"sizeof(union U);", true, 8},
        {"sizeof \"ab\";", true, 3},
        {"sizeof e;", true, 4},
        {"sizeof d;", true, 8},
        {"sizeof(long double);", true, 16},
        {"sizeof(T);", true, 4},
        {"sizeof(int *[3]);", true, 24},
        {"sizeof *sp;", true, 8},
        {"sizeof(struct Incomplete);", false, 0},
        {"sizeof bs.bf;", false, 0},
        {"sizeof undeclared;", false, 0},
    };
    for (const SizeRow& row : rows) {
        AnsiCParse parse(program(row.m_statement));
        ASSERT_TRUE(parse.initialize());
        parse.parse();
        const ASTNode* node = lastExpression(parse);
        ASSERT_NE(node, nullptr) << row.m_statement;
        ASSERT_EQ(node->getKind(), VEK_AST_NODE_KIND_SIZEOF_EXPRESSION) << row.m_statement;
        const SizeofExpressionASTNode* size = static_cast<const SizeofExpressionASTNode*>(node);
        EXPECT_EQ(static_cast<bool>(size->m_hasSize), row.m_hasSize) << row.m_statement;
        // For a row without a size this requires 0, so the node must not carry a leftover number
        // beside the unset flag.
        EXPECT_EQ(size->m_size, row.m_size) << row.m_statement;
    }
}

// The const walk over declared types: the first pointer level decides,
// arrays pass it on, members held by value count at any depth, pointer
// members do not, and a definition already on the chain ends the walk.
TEST_F(AnsiCExpressionChecksTest, ConstQualificationOfTypes)
{
    // The order of these declarations is the index used by the rows below: 0 to 5 are ci, ca, cp,
    // pc, fn and plain, and 6 to 9 are k1, p1, n1 and m1. A declaration inserted in the middle
    // shifts those indexes, as well as the fixed positions 6 and 8 in the specifiers.
    AnsiCParse parse(
        "const int ci; const int ca[2]; int *const cp; const int *pc; int (*fn)(void); int plain;\n"
        "struct K { int a; const int k; } k1;\n"
        "struct P { const int *pk; } p1;\n"
        "struct N { int a; struct K2 { const int k; } inner; } n1;\n"
        "struct M { struct M2 { int x; } inner; } m1;\n");
    ASSERT_TRUE(parse.run());
    // These are plain pointers into the tree of parse, which must stay alive until the last row is
    // checked. Both vectors grow together, so one index names the same declaration in each.
    std::vector<const TypeNameASTNode*> specifiers;
    std::vector<AnsiCResolvedType> types;
    for (auto it = parse.unit()->m_body.begin(); it != parse.unit()->m_body.end(); ++it) {
        ASSERT_EQ((*it)->getKind(), VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION);
        const VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<const VariableAndOrFunctionDeclarationASTNode*>(*it);
        const TypeNameASTNode* specifier = static_cast<const TypeNameASTNode*>(declaration->m_typeName);
        // Only the first declarator is read, which is why each object above has a declaration of
        // its own.
        const VariableDeclaratorASTNode* declarator =
            static_cast<const VariableDeclaratorASTNode*>(declaration->m_declarators.front());
        AnsiCResolvedType type;
        // Combines the specifier with the pointer, array and function parts of the declarator and
        // writes the result into type. For cp this is what joins int with the const pointer around
        // it.
        vek_resolveAnsiCDeclaratorType(nullptr, specifier, &declarator->m_derivedDeclarators, type);
        specifiers.push_back(specifier);
        types.push_back(type);
    }
    // Protects the fixed indexes used below, the highest of which is 9.
    ASSERT_EQ(types.size(), 10u);
    // The inner definition of struct N: its second member's specifier.
    const VariableAndOrFunctionDeclarationASTNode* innerMember =
        static_cast<const VariableAndOrFunctionDeclarationASTNode*>(specifiers[8]->m_structFields.back());
    // This is the specifier that defines struct K2, the type of the member named inner.
    const TypeNameASTNode* inner = static_cast<const TypeNameASTNode*>(innerMember->m_typeName);
    // A chain with a single link that names the definition of struct K, as if the walk had already
    // entered it. The walk over k1 must then stop at once and answer false, although K has a const
    // member.
    const AnsiCAggregateChain onK = {specifiers[6], nullptr};
    // Does the same one level down: the walk enters struct N normally and stops at K2. As the only
    // const member of n1 lies in there, the answer changes from true to false.
    const AnsiCAggregateChain onInner = {inner, nullptr};
    // Names a declaration by index, with the chain to start from and the expected answer. A null
    // chain stands for a walk from the outside.
    struct ConstRow {
        size_t m_type;
        const AnsiCAggregateChain* m_chain;
        bool m_isConst;
    };
    // Rows 2 and 3 show the pointer rule: cp is itself const, while pc may be changed and only
    // what it points to is const. Row 7 shows the same for a member, since p1 holds a pointer to
    // const by value. Indexes 6 and 8 appear twice, without and with a chain, so the two answers
    // differ only because of the chain.
    const std::vector<ConstRow> rows = {
        {0, nullptr, true},  {1, nullptr, true},  {2, nullptr, true},   {3, nullptr, false},    {4, nullptr, false},
        {5, nullptr, false}, {6, nullptr, true},  {6, &onK, false},     {7, nullptr, false},    {8, nullptr, true},
        {8, &onInner, false}, {9, nullptr, false},
    };
    // The message adds whether a chain was given, because the index alone does not identify a row
    // for 6 and 8.
    for (const ConstRow& row : rows) {
        EXPECT_EQ(static_cast<bool>(vek_hasAnsiCConstQualification(nullptr, types[row.m_type], row.m_chain)),
                  row.m_isConst)
            << "declaration " << row.m_type << (row.m_chain != nullptr ? " with a chain" : "");
    }
}

// Everyday C that every check must accept.
TEST_F(AnsiCExpressionChecksTest, ValidProgramGivesNoDiagnostic)
{
    // Several lines look like faults from the table but are valid. The parameter values is
    // declared as an array but adjusted to a pointer, so values++ is allowed where --a on a real
    // array is not. The initializer of row turns the two-dimensional table into a pointer to its
    // first row of four ints. The comparison op == twice converts the function name to a pointer,
    // and i[numbers] is an ordinary subscript with its operands swapped.
    AnsiCParse parse(
        "int printf(const char *format, ...);\n"
        "typedef struct Node { struct Node *next; int value; const char *name; } Node;\n"
        "enum Color { RED, GREEN = 4, BLUE };\n"
        "static int table[3][4];\n"
        "struct Pair { int a, b; };\n"
        "struct Pair makePair(int a, int b) { struct Pair p; p.a = a; p.b = b; return p; }\n"
        "int twice(int x) { return x * 2; }\n"
        "int sum(int values[], int count)\n"
        "{\n"
        "    int total = 0;\n"
        "    while (count-- > 0) {\n"
        "        total += *values++;\n"
        "    }\n"
        "    return total;\n"
        "}\n"
        "unsigned length(const char *s) { const char *start = s; while (*s) s++; return s - start; }\n"
        "int main(void)\n"
        "{\n"
        "    Node first, second, *walk;\n"
        "    int (*op)(int) = twice;\n"
        "    int (*row)[4] = table;\n"
        "    int numbers[5], i, *cursor = &numbers[0];\n"
        "    enum Color color = RED;\n"
        "    struct Pair pair;\n"
        "    char buffer[16], *out = buffer;\n"
        "    unsigned char byte = 255;\n"
        "    void *any = &first;\n"
        "    double ratio = 1.5;\n"
        "    first.next = &second; second.next = 0; first.name = \"first\"; second.name = (char *)0;\n"
        "    for (walk = &first; walk != 0 && walk->name; walk = walk->next) walk->value = 1;\n"
        "    for (i = 0; i < (int)(sizeof numbers / sizeof numbers[0]); i++) numbers[i] = i[numbers] + i;\n"
        "    table[1][2] = row[1][2] + op(3) + (*op)(4);\n"
        "    pair = makePair(1, 2);\n"
        "    color++;\n"
        "    byte <<= 1; byte |= 1; ratio *= 2; ratio = ratio > 1 ? ratio : 1;\n"
        "    *out++ = 'a'; *out = '\\0';\n"
        "    cursor = cursor + 1; cursor -= 1; i = cursor - numbers; i = &numbers[4] - cursor;\n"
        "    out = i ? buffer : \"none\";\n"
        "    any = op == twice ? any : (void *)0;\n"
        "    walk = (Node *)any;\n"
        "    i = !any + ~i + -i + (color == GREEN) + (op != 0) + (walk < &second);\n"
        "    printf(\"%d %s %u\\n\", sum(numbers, 5), first.name, length(buffer));\n"
        "    (void)printf(\"%f\", ratio);\n"
        "    return pair.a + pair.b + numbers[0] > 0 && buffer[0] || 0;\n"
        "}\n");
    ASSERT_TRUE(parse.run());
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // code and text of each unwanted diagnostic.
    EXPECT_EQ(diagnosticsOf(parse), std::vector<Diagnostic>{});
}

}  // namespace test_ansi_c_expression_checks
