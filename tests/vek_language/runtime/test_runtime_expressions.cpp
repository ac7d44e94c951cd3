// The expression evaluator: literals and their types, operators and their
// order of evaluation, casts, member access, sizeof, conditions, the
// nesting bound, and the positions of diagnostics; on parsed expressions
// over hand-made file-scope objects, and in whole scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_script_unit.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_owned.h"

namespace test_runtime_expressions {

using namespace vek;
using namespace vek_test;

// A value in words: "none", "pointer", "function", "struct", or the type
// code and the number ("7:-1", "13:1.5").
std::string describe(const RuntimeValue& p_value)
{
    // The order of these checks decides the word: a value flagged as a pointer is "pointer" even
    // if it also has a signature or an aggregate. Numbers come last, after each other kind has
    // been ruled out.
    if (p_value.m_isPointer) {
        return "pointer";
    }
    if (p_value.m_declaredSignature != nullptr) {
        return "function";
    }
    if (p_value.m_aggregate != nullptr) {
        return "struct";
    }
    const uint32_t type = vek_getRuntimeNumberType(p_value);
    // Nothing that counts as a number is left, as after a cast to void.
    if (type == VEK_ANSI_C_BUILTIN_TYPE_NONE) {
        return "none";
    }
    std::ostringstream text;
    text << type << ':';
    // Relies on the codes of float, double and long double being consecutive; they appear as 13,
    // 14 and 15 in the expected texts.
    if (type >= VEK_ANSI_C_BUILTIN_TYPE_FLOAT && type <= VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE) {
        // The stream prints six significant digits by default, so 0.1f and 0.1 both end in "0.1".
        // Tests that care about exact precision have to compare the payload itself.
        text << static_cast<double>(vek_getRuntimeNumberPayload(p_value));
    } else {
        const AnsiCIntegerConstant integer = p_value.toInteger();
        // The payload is held as an unsigned number, so a negative value must be wrapped to its
        // type before printing. An int of -1 gives "7:-1", while the unsigned 4294967295 is
        // printed as it stands.
        text << (vek_isAnsiCNegativeIntegerConstant(integer.m_value, integer.m_builtinType)
                     ? std::to_string(vek_wrapAnsiCIntegerToType(integer))
                     : std::to_string(integer.m_value));
    }
    return text.str();
}

// The diagnostic without its "line:column: " prefix.
std::string withoutPosition(const std::string& p_text)
{
    const size_t colon = p_text.find(": ");
    // The prefix counts only if nothing but digits and colons stands before the first ": ". In
    // "5:7: Signed" that colon is at index 3 and the first other character, the space, at 4, so
    // the text is cut. A message with words before its colon is returned whole.
    if (colon == std::string::npos || p_text.find_first_not_of("0123456789:") != colon + 1) {
        return p_text;
    }
    return p_text.substr(colon + 2);
}

// Adds to the context fixture what these tests need: evaluating single nodes in the global scope
// and turning the outcome, value or diagnostic, into one comparable string.
class RuntimeExpressionsTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }

    // Evaluates one node afresh: the description of its value, or the
    // diagnostic (without position) when it failed.
    std::string evaluate(const ASTNode* p_node)
    {
        // Emptied first, since the check below takes any text in it as a failure of this
        // evaluation.
        m_run.m_error = String();
        RuntimeValue value;
        const bool_t done = context().evaluateExpression(p_node, context().m_globalScope, value);
        // Success and an empty message must go together. A failure without a text, or a text left
        // by a success, is reported here for each expression the tests evaluate.
        EXPECT_EQ(done != 0, m_run.error().empty()) << m_run.error();
        // The depth must be back at zero on failing paths too. This also means that a test which
        // sets the depth by hand can't use this helper meanwhile.
        EXPECT_EQ(context().m_evaluationDepth, 0u);
        return done ? describe(value) : withoutPosition(m_run.error());
    }

    // Each expression statement of probe in order against its outcome.
    void expectOutcomes(ScriptUnit& p_unit, const std::vector<std::string>& p_outcomes)
    {
        // The statements share one context, so each sees what the ones before it stored, and their
        // order in probe is part of the test. Only as many are checked as there are outcomes;
        // further statements in probe would go unnoticed.
        for (size_t index = 0; index < p_outcomes.size(); ++index) {
            SCOPED_TRACE(testing::Message() << "statement " << index);
            ASSERT_NE(p_unit.expression(index), nullptr);
            EXPECT_EQ(evaluate(p_unit.expression(index)), p_outcomes[index]);
        }
    }

    // Reads a file-scope variable without evaluating an expression, and so without spending steps.
    // Despite the name it describes a value of any type, and an unreadable object gives its
    // diagnostic.
    std::string intValue(ScriptUnit& p_unit, const char* p_name)
    {
        RuntimeValue value;
        m_run.m_error = String();
        if (!context().readObject(p_unit.variable(p_name), value, 0)) {
            return withoutPosition(m_run.error());
        }
        return describe(value);
    }
};

// ---- literals ----

TEST_F(RuntimeExpressionsTest, LiteralsTakeTheFirstTypeOfTheirRow)
{
    // Pairs of equal size in decimal and hexadecimal show the rule: 2147483648 skips unsigned int
    // and becomes long (9), while 0x80000000 may take unsigned int (8). A suffix sets the first
    // type to try, so 4294967296U no longer fits 8 and becomes 10.
    ScriptUnit unit(R"C(void probe(void) {
        2147483647; 2147483648; 0x7fffffff; 0x80000000; 0x100000000; 0xFFFFFFFFFFFFFFFF;
        4294967295u; 4294967296U; 1L; 0xFFFFFFFFFFFFFFFFL; 1LL; 0x8000000000000000LL;
        1UL; 1ULL; 017; 9223372036854775807; 9223372036854775808;
    })C",
                    context());
    // The number before each colon is the type: 7 int, 8 unsigned int, 9 long, 10 unsigned long,
    // 11 and 12 the long long pair. Long has 64 bits here. The last literal exceeds the largest
    // long by one and is given the unsigned type.
    expectOutcomes(unit, {"7:2147483647", "9:2147483648", "7:2147483647", "8:2147483648", "9:4294967296",
                          "10:18446744073709551615", "8:4294967295", "10:4294967296", "9:1",
                          "10:18446744073709551615", "11:1", "12:9223372036854775808", "10:1", "12:1", "7:15",
                          "9:9223372036854775807", "10:9223372036854775808"});
}

TEST_F(RuntimeExpressionsTest, CharacterAndFloatingLiterals)
{
    // A character constant has type int, and plain char is signed, so '\xff' and '\377' both give
    // -1 while '\x7F' stays 127.
    ScriptUnit unit(R"C(void probe(void) {
        'A'; '\x41'; '\101'; '\xff'; '\0'; '\n'; '\t'; '\v'; '\a'; '\\'; '\''; '\"'; '\?'; '\377'; '\x7F';
        1.5f; 0.1f; 0.1; 1e10L; 2.5e-3; .5; 3.; 1E+2;
    })C",
                    context());
    // Built with the same conversion and stream format as describe uses, so the two texts agree
    // whatever digits the stream chooses.
    std::ostringstream tenthFloat;
    tenthFloat << "13:" << static_cast<double>(0.1f);
    expectOutcomes(unit, {"7:65", "7:65", "7:65", "7:-1", "7:0", "7:10", "7:9", "7:11", "7:7", "7:92", "7:39",
                          "7:34", "7:63", "7:-1", "7:127", "13:1.5", tenthFloat.str(), "14:0.1", "15:1e+10",
                          "14:0.0025", "14:0.5", "14:3", "14:100"});
    // A float literal keeps float precision in its double payload.
    RuntimeValue value;
    // Statement 16 is 0.1f, after fifteen character constants and 1.5f. The text can't show its
    // rounding, so the payload is compared: 0.1f widened to double differs from 0.1.
    ASSERT_TRUE(context().evaluateExpression(unit.expression(16), context().m_globalScope, value));
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_DOUBLE);
    EXPECT_EQ(value.m_doubleValue, static_cast<double>(0.1f));
    ASSERT_TRUE(context().evaluateExpression(unit.expression(18), context().m_globalScope, value));
    // A long double has a kind and a payload field of its own, while float and double share one.
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_LONG_DOUBLE);
    EXPECT_EQ(value.m_longDoubleValue, 1e10L);
}

// Literal nodes made by hand, for texts the parser would refuse before a
// run could meet them.
TEST_F(RuntimeExpressionsTest, UnrepresentableLiteralsAreRefused)
{
    // Apart from the outcome, a row holds what the parser would store in a literal node: the text
    // and the properties it derives from it. A row can therefore contradict itself, which source
    // text can't.
    struct Row {
        const char* m_value;
        uint32_t m_character;
        uint32_t m_floating;
        uint32_t m_base;
        uint8_t m_unsigned;
        uint8_t m_longs;
        uint32_t m_integerType;
        const char* m_outcome;
    };
    const char kCharacter[] = "Unsupported character literal in C script";
    const char kInteger[] = "Integer literal is not representable";
    // Octal 400 and hexadecimal 100 are both 256, one more than a byte holds. "\1011" fails
    // because an octal escape ends after three digits and leaves a second character, while a
    // hexadecimal one has no such end, so "\x0000041" is 65. The integers lie one past their
    // range, such as 18446744073709551616, which is 2 to the power 64. Among the floating texts
    // overflow is refused, but 1e-400 is accepted and becomes 0.
    const std::vector<Row> rows = {
        {"\\400", 1, 0, 0, 0, 0, 0, kCharacter},
        {"\\x100", 1, 0, 0, 0, 0, 0, kCharacter},
        {"ab", 1, 0, 0, 0, 0, 0, kCharacter},
        {"\\x", 1, 0, 0, 0, 0, 0, kCharacter},
        {"\\q", 1, 0, 0, 0, 0, 0, kCharacter},
        {"\\", 1, 0, 0, 0, 0, 0, kCharacter},
        {"", 1, 0, 0, 0, 0, 0, kCharacter},
        {"\\1011", 1, 0, 0, 0, 0, 0, kCharacter},
        {"A", 2, 0, 0, 0, 0, 0, kCharacter},
        {"\\x0000041", 1, 0, 0, 0, 0, 0, "7:65"},
        {"9223372036854775808LL", 0, 0, 1, 0, 2, 11, kInteger},
        {"18446744073709551616", 0, 0, 1, 0, 0, 10, kInteger},
        {"0x10000000000000000", 0, 0, 2, 0, 0, 10, kInteger},
        {"12", 0, 0, 1, 0, 0, 0, kInteger},
        {"1e400", 0, 2, 0, 0, 0, 0, "Invalid double literal"},
        {"1e39f", 0, 1, 0, 0, 0, 0, "Invalid float literal"},
        {"1e5000L", 0, 3, 0, 0, 0, 0, "Invalid long double literal"},
        {"e5", 0, 2, 0, 0, 0, 0, "Invalid double literal"},
        {"1.5x", 0, 2, 0, 0, 0, 0, "Invalid floating literal"},
        {"1e+", 0, 2, 0, 0, 0, 0, "Invalid floating literal"},
        {"1e-400", 0, 2, 0, 0, 0, 0, "14:0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_value);
        // Lives on the stack and is only lent to the evaluator, so a fresh node is built for each
        // row and nothing carries over.
        LiteralExpressionASTNode literal;
        literal.m_literalKind = 1;
        literal.m_value = String(row.m_value);
        literal.m_characterLiteralType = row.m_character;
        literal.m_floatLiteralType = row.m_floating;
        literal.m_numericLiteralBase = row.m_base;
        literal.m_numericLiteralUnsigned = row.m_unsigned;
        literal.m_numericLiteralLongCount = row.m_longs;
        literal.m_integerLiteralType = row.m_integerType;
        EXPECT_EQ(evaluate(&literal), row.m_outcome);
    }
}

// ---- operators ----

TEST_F(RuntimeExpressionsTest, AssignmentsIncrementsAndTheirResults)
{
    // Small types are promoted before unary operators: with uc at 1, -uc is the int -1 and ~uc is
    // -2, not 254. Stepping p one past a and back again is allowed, as it is only read once it
    // points at a again.
    ScriptUnit unit(R"C(int a; int b; unsigned char uc; int big; long l; double d; int *p;
    void probe(void) {
        a = b = 3; a += 4; a++; ++a; a--; --a; a <<= 2; a %= 5;
        uc = 1; -uc; ~0u; ~uc; +uc; -2147483647 - 1;
        d = 1.0; -d; +d; l = 5; -l;
        big = 2147483647; big++; big; -(-2147483647 - 1);
        p = &a; p++; p--; *p;
    })C",
                    context());
    // The first line follows a: 3, then 7; a++ yields the old 7 and leaves 8; ++a gives 9; a--
    // yields 9 and leaves 8; --a gives 7; shifted by 2 it is 28, and 28 % 5 is 3. The overflowing
    // big++ reports an error, and the next read shows that big was not changed.
    expectOutcomes(unit, {"7:3", "7:7", "7:7", "7:9", "7:9", "7:7", "7:28", "7:3",
                          "4:1", "7:-1", "8:4294967295", "7:-2", "7:1", "7:-2147483648",
                          "14:1", "14:-1", "14:1", "9:5", "9:-5",
                          "7:2147483647", "Signed int arithmetic overflow", "7:2147483647",
                          "Signed int arithmetic overflow",
                          "pointer", "pointer", "pointer", "7:3"});
    EXPECT_EQ(intValue(unit, "b"), "7:3");
}

TEST_F(RuntimeExpressionsTest, FailedAssignmentsLeaveTheirTargetAndOrder)
{
    // The target is resolved and checked before the right side runs. Each failing statement would
    // set a to 5, 7 or 9 on its right, yet a reads 1 after each, because the const object, the
    // index 2 in an array of two and the null pointer are refused first.
    ScriptUnit unit(R"C(const int k = 1; int a; int arr[2]; int *p;
    void probe(void) {
        a = 1; *(int *)&k += (a = 5); a; arr[2] = (a = 7); a; p = 0; *p = (a = 9); a;
    })C",
                    context());
    expectOutcomes(unit, {"7:1", "Cannot write to const storage", "7:1", "Pointer or array subscript out of bounds",
                          "7:1", "pointer", "Null pointer has no object", "7:1"});
}

TEST_F(RuntimeExpressionsTest, ShortCircuitsAndConditionalsEvaluateOneArm)
{
    // Arms and operands that must not run assign a different number to b, so a later read tells
    // which one ran: only the 3 of "1 && (b = 3)" arrives. The conditional "1 ? -1 : u" picks -1
    // but converts it to the common type of both arms, which gives 4294967295. sizeof does not
    // evaluate a++, so a remains 0.
    ScriptUnit unit(R"C(int a; int b; int *p; double d; unsigned u;
    void probe(void) {
        a = 0; b = 0; a && (b = 1); b; 1 || (b = 2); b; 1 && (b = 3); 0 || 0.5;
        1 ? a : (b = 4); b; 0 ? (b = 5) : 7; b; !a; !d; p = 0; !p; p = &a; !p;
        u = 1; 1 ? -1 : u; (a, b, 42); sizeof(a++); a; sizeof(int);
    })C",
                    context());
    // No statement stores to d before !d reads it. It is marked as initialised by hand, or the
    // read would be refused instead of giving zero.
    context().m_globalScope.m_variables.find(String("d"))->m_second.m_cell.m_isInitialised = 1;
    expectOutcomes(unit, {"7:0", "7:0", "7:0", "7:0", "7:1", "7:0", "7:1", "7:1",
                          "7:0", "7:3", "7:7", "7:3", "7:1", "7:1", "pointer", "7:1", "pointer", "7:0",
                          "8:1", "8:4294967295", "7:42", "17:4", "7:0", "17:4"});
}

TEST_F(RuntimeExpressionsTest, CastsConvertThroughChecksOrRefuse)
{
    // Integers wrap, so 300 becomes 44 in a char (300 - 256), whereas a floating value is cut
    // towards zero and refused when the result doesn't fit: 1e10 for int, or -1.0 for unsigned. A
    // cast to void drops the value but still runs the assignment inside it. An int pointer can go
    // through void * and back, but not directly to char *.
    ScriptUnit unit(R"C(int a; double d; int *p; void *v;
    void probe(void) {
        (char)300; (unsigned char)-1; (double)3; (float)0.1; (long double)2; (int)2.9; (int)-2.9;
        (void)(a = 5); a; (int)1e10; d = 1e300; (int)d; (unsigned)-1.0;
        p = &a; v = (void *)p; (int *)v; (int *)0; (char *)p;
    })C",
                    context());
    std::ostringstream tenthFloat;
    tenthFloat << "13:" << static_cast<double>(0.1f);
    const char kNotRepresentable[] = "Numeric cast value is not representable in the target type";
    expectOutcomes(unit, {"2:44", "4:255", "14:3", tenthFloat.str(), "15:2", "7:2", "7:-2", "none", "7:5",
                          kNotRepresentable, "14:1e+300", kNotRepresentable, kNotRepresentable, "pointer", "pointer",
                          "pointer", "pointer", "Incompatible pointer types"});
}

// Syntax nodes made by hand, for operands of the wrong sort that the
// parser refuses before a run could meet them. Children are owned by their
// parents; the holder releases the roots.
class HandMadeNodes {
public:
    // Releasing a root gives up its whole tree. Only roots may be registered: a child listed here
    // as well would be released a second time.
    ~HandMadeNodes()
    {
        for (ASTNode* root : m_roots) {
            root->release();
        }
    }

    // Takes over the caller's reference and returns the same node, so registering can be written
    // inside the call that uses it.
    ASTNode* root(ASTNode* p_node)
    {
        m_roots.push_back(p_node);
        return p_node;
    }

    static IdentifierExpressionASTNode* identifier(const char* p_name)
    {
        IdentifierExpressionASTNode* node = new IdentifierExpressionASTNode();
        node->m_name = String(p_name);
        return node;
    }

    static LiteralExpressionASTNode* number(const char* p_text)
    {
        LiteralExpressionASTNode* node = new LiteralExpressionASTNode();
        node->m_literalKind = 1;
        node->m_value = String(p_text);
        // A dot in the text makes it a double; without one it is a decimal int. No suffix or
        // exponent is looked at, so texts such as "2" and "1.0" are what this helper is for.
        if (std::string(p_text).find('.') != std::string::npos) {
            node->m_floatLiteralType = 2;
        } else {
            node->m_numericLiteralBase = 1;
            node->m_integerLiteralType = VEK_ANSI_C_BUILTIN_TYPE_INT;
        }
        return node;
    }

    // The new node takes over the reference to p_argument, so the caller must neither release it
    // nor use it in a second tree.
    static UnaryExpressionASTNode* unary(const char* p_operator, ASTNode* p_argument)
    {
        UnaryExpressionASTNode* node = new UnaryExpressionASTNode();
        node->m_operator = String(p_operator);
        node->m_argument = p_argument;
        return node;
    }

    // The result type is given by the caller, since nothing computes it for a hand-made node. This
    // lets a test claim int for arms that can't be converted to it.
    static ConditionalExpressionASTNode* conditional(ASTNode* p_test, ASTNode* p_consequent, ASTNode* p_alternate,
                                                     uint32_t p_resultType)
    {
        ConditionalExpressionASTNode* node = new ConditionalExpressionASTNode();
        node->m_test = p_test;
        node->m_consequent = p_consequent;
        node->m_alternate = p_alternate;
        node->m_resultType = p_resultType;
        return node;
    }

    // Accepts any node as the type name, so that a test can pass one that names no type.
    static CStyleCastExpressionASTNode* cast(ASTNode* p_typeName, ASTNode* p_argument)
    {
        CStyleCastExpressionASTNode* node = new CStyleCastExpressionASTNode();
        node->m_typeName = p_typeName;
        node->m_argument = p_argument;
        return node;
    }

private:
    std::vector<ASTNode*> m_roots;
};

TEST_F(RuntimeExpressionsTest, OperandsOfTheWrongSortAreRefused)
{
    ScriptUnit unit(R"C(struct S { int x; }; struct S s; int a; int *p; double d;
    void probe(void) { a = 1; p = &a; s.x = 1; -(-2147483647 - 1); })C",
                    context());
    // Gives a, p and s their values first. Otherwise reading them below could fail for lack of a
    // value and hide the diagnostic about the wrong sort of operand.
    expectOutcomes(unit, {"7:1", "pointer", "7:1", "Signed int arithmetic overflow"});

    typedef HandMadeNodes N;
    HandMadeNodes nodes;
    TypeNameASTNode* structType = new TypeNameASTNode();
    structType->m_isStruct = 1;
    structType->m_tagId = 1;
    AssignmentExpressionASTNode* badAssignment = new AssignmentExpressionASTNode();
    // The plain "+" is no assignment operator, although both operands would be fine for one.
    badAssignment->m_operator = String("+");
    badAssignment->m_left = N::identifier("a");
    badAssignment->m_right = N::number("2");
    MemberExpressionASTNode* valueMember = new MemberExpressionASTNode();
    // The object is a number, so there is no struct or union to look for a member in.
    valueMember->m_object = N::number("1");
    valueMember->m_property = N::identifier("x");
    // Each tree is owned by nobody until the loop registers it. The last row is a valid one: a
    // double negation of 2.5 shows that hand-made nodes evaluate normally when their operands fit.
    const std::vector<std::pair<ASTNode*, std::string>> rows = {
        {N::unary("~", N::number("1.0")), "Operator '~' requires an int operand"},
        {N::unary("-", N::identifier("p")), "Unary operator requires a numeric operand"},
        {N::unary("~", N::identifier("s")), "Unary operator requires a numeric operand"},
        {N::unary("*", N::identifier("a")), "Indirection requires a pointer"},
        {N::unary("&", N::unary("*", N::identifier("a"))), "Indirection requires a pointer"},
        {N::conditional(N::identifier("s"), N::number("1"), N::number("2"), 0), "Condition requires a numeric value"},
        {N::conditional(N::number("1"), N::identifier("p"), N::number("0"), VEK_ANSI_C_BUILTIN_TYPE_INT),
         "Invalid conditional arithmetic conversion"},
        {N::cast(structType, N::number("1")), "Unsupported cast to struct or union"},
        {N::cast(N::number("1"), N::number("1")), "Unsupported cast type in C script"},
        {badAssignment, "Invalid assignment operator"},
        {valueMember, "Member access requires a struct or union value"},
        {N::unary("-", N::unary("-", N::number("2.5"))), "14:2.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.second);
        // The node is handed to the holder before it is evaluated, so it is released at the end of
        // the test whatever the outcome.
        EXPECT_EQ(evaluate(nodes.root(row.first)), row.second);
    }
    // The refused assignment had 2 on its right, so a value of 1 shows that nothing was stored.
    EXPECT_EQ(intValue(unit, "a"), "7:1");
}

TEST_F(RuntimeExpressionsTest, NodesOutsideExpressionsAreRefused)
{
    // The message names the node's class, which makes it clear which syntax reached the evaluator.
    ArrayExpressionASTNode list;
    EXPECT_EQ(evaluate(&list), "Unsupported expression 'ArrayExpressionASTNode' in C script");
    EXPECT_EQ(evaluate(nullptr), "Missing expression");
    UnaryExpressionASTNode unary;
    // The node gets no argument, yet the diagnostic is about the operator, so the operator is what
    // decides here.
    unary.m_operator = String("@");
    EXPECT_EQ(evaluate(&unary), "Unsupported unary operator '@' in C script");
    SizeofExpressionASTNode size;
    EXPECT_EQ(evaluate(&size), "sizeof value is unavailable");
}

// ---- positions, steps and the nesting bound ----

TEST_F(RuntimeExpressionsTest, DiagnosticsCarryTheInnermostPositionedNode)
{
    ScriptUnit unit("int a;\nvoid probe(void) {\n    a = 2147483647;\n    1 +\n      ++a;\n}\n", context());
    ASSERT_EQ(evaluate(unit.expression(0)), "7:2147483647");
    // Taken after the assignment has run, so that only the steps of the second statement are
    // counted.
    const uint64_t before = context().m_stepsLeft;
    RuntimeValue value;
    m_run.m_error = String();
    EXPECT_FALSE(context().evaluateExpression(unit.expression(1), context().m_globalScope, value));
    EXPECT_EQ(m_run.error(), "5:7: Signed int arithmetic overflow");
    // A failing evaluation must also clear the current node, or a later message could pick up a
    // position from this expression.
    EXPECT_EQ(context().m_currentNode, nullptr);
    // The binary node, its left operand and the increment.
    EXPECT_EQ(before - context().m_stepsLeft, 3u);
}

TEST_F(RuntimeExpressionsTest, NestedEvaluationsAreBounded)
{
    ScriptUnit unit("void probe(void) { 1 + 2; }", context());
    // The sum needs two levels, one for itself and one for an operand. Started at 2046 it reaches
    // 2048 and passes; started at 2047 the operand would be level 2049 and is refused.
    context().m_evaluationDepth = 2046;
    m_run.m_error = String();
    RuntimeValue value;
    EXPECT_TRUE(context().evaluateExpression(unit.expression(0), context().m_globalScope, value)) << m_run.error();
    EXPECT_EQ(context().m_evaluationDepth, 2046u);
    context().m_evaluationDepth = 2047;
    EXPECT_FALSE(context().evaluateExpression(unit.expression(0), context().m_globalScope, value));
    EXPECT_EQ(withoutPosition(m_run.error()), "Runtime expression nesting limit exceeded");
    // The refused evaluation gives back the levels it took, and returns to the depth it was
    // started with, not to zero.
    EXPECT_EQ(context().m_evaluationDepth, 2047u);
    context().m_evaluationDepth = 0;
}

TEST_F(RuntimeExpressionsTest, AnExhaustedBudgetStopsAtTheNextNode)
{
    ScriptUnit unit("int a; void probe(void) { a = 1 + 2; }", context());
    // Two steps are fewer than the assignment with its sum needs, so the budget runs out before
    // the right side has a value.
    context().m_stepsLeft = 2;
    EXPECT_EQ(evaluate(unit.expression(0)), "Runtime AST execution limit exceeded");
    context().m_stepsLeft = 100;
    // The read proves that the stopped assignment stored nothing: a is still without a value. The
    // budget was raised first so that it can't be the cause of a failure here.
    EXPECT_EQ(intValue(unit, "a"), "Read of an uninitialized int");
}

// ---- whole scripts ----

struct ScriptOutcome {
    // The return value means something only when this is set; otherwise it keeps its 0 and m_error
    // holds the reason.
    bool m_succeeded = false;
    int32_t m_returnValue = 0;
    std::string m_error;
};

// Takes a source text the whole way through parser and executor. Parser diagnostics fail the test
// at once, so an error in the outcome comes from the run.
ScriptOutcome runScript(const std::string& p_source)
{
    ScriptOutcome outcome;
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty()) << (parse.diagnostics().empty() ? "" : parse.diagnostics()[0].m_text);
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    // The expectations above don't stop the function, so a failed parse or creation can still get
    // here and must not be dereferenced.
    if (executor.get() == nullptr || parse.unit() == nullptr) {
        outcome.m_error = "no executor or no unit";
        return outcome;
    }
    executor->setTranslationUnit(parse.unit());
    outcome.m_succeeded = executor->execute() != 0;
    if (outcome.m_succeeded) {
        executor->getReturnValue(&outcome.m_returnValue);
    }
    const String* message = executor->getErrorMessage();
    // Positions are removed, so the expected texts don't depend on the layout of the script
    // sources.
    outcome.m_error = withoutPosition(std::string(message->getData(), message->getLength()));
    return outcome;
}

// Adds nothing to the fixture; it groups the whole-script tests under a name of their own.
class RuntimeExpressionScriptsTest : public RuntimeContextFixture {};

TEST_F(RuntimeExpressionScriptsTest, ScriptsComputeThroughTheEvaluator)
{
    struct Row {
        const char* m_source;
        int32_t m_returnValue;
        const char* m_error;
    };
    // The results encode several facts in one number. 59 is 5 * 10 + 9, from two members of
    // returned structs. 11 is r = 0 + 1 in the tens and one single call of bump in the ones, so
    // neither short circuit called it. 462 is 4 * 100 through q, 6 * 10 from t because 4 > 9 is
    // false, and 3 - 1 from the array. The last script adds two calls returning 1 and an equality
    // that holds, while !g adds 0.
    const std::vector<Row> rows = {
        // A member of a struct value that lives in no object.
        {"struct P { int x; int y[2]; struct Q { int z; } q; };\n"
         "struct P make(void) { struct P p; p.x = 5; p.y[0] = 1; p.y[1] = 2; p.q.z = 9; return p; }\n"
         "int main(void) { return make().x * 10 + make().q.z; }\n",
         59, ""},
        {"struct P { int x; int y[2]; };\n"
         "struct P make(void) { struct P p; p.x = 5; p.y[0] = 1; p.y[1] = 2; return p; }\n"
         "int main(void) { return make().y[0]; }\n",
         0, "Runtime array members require an addressable aggregate"},
        {"union U { int i; double d; };\n"
         "union U make(void) { union U u; u.i = 3; return u; }\n"
         "int main(void) { return make().d > 0.0; }\n",
         0, "Read of an inactive union member"},
        // The right side of a short circuit is never called.
        {"int calls;\nint bump(void) { calls = calls + 1; return 1; }\n"
         "int main(void) { int r = (0 && bump()) + (1 || bump()); (void)bump(); return r * 10 + calls; }\n",
         11, ""},
        {"int main(void) { int *p; { int x = 1; p = &x; } if (p) return 1; return 0; }\n", 0,
         "Pointer refers to storage whose lifetime has ended"},
        // A right side that frees the target's block is caught before the store.
        {"#include <stdlib.h>\n"
         "int main(void) { int *p = malloc(sizeof(int)); *p = (free(p), 5); return 0; }\n",
         0, "Pointer refers to storage whose lifetime has ended"},
        // Conditionals of pointers and of struct values keep their operands.
        {"struct P { int x; };\n"
         "int main(void) { int a = 4; int *p = &a; int *q = a ? p : 0; struct P s = {5}, t = {6};\n"
         "  struct P u = a > 9 ? s : t; int arr[3] = {1, 2, 3}; int *e = arr; e += 2; *e -= 1;\n"
         "  return *q * 100 + u.x * 10 + arr[2]; }\n",
         462, ""},
        {"int f(void) { return 1; }\n"
         "int main(void) { int (*g)(void) = &f; int (*h)(void) = *f; return g() + h() + (g == h) + !g; }\n",
         3, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        const ScriptOutcome outcome = runScript(row.m_source);
        EXPECT_EQ(outcome.m_error, row.m_error);
        // The expected text is empty exactly for the scripts that must succeed, so the value
        // column is ignored in the other rows.
        EXPECT_EQ(outcome.m_succeeded, row.m_error[0] == 0);
        if (outcome.m_succeeded) {
            EXPECT_EQ(outcome.m_returnValue, row.m_returnValue);
        }
    }
}

// Deep nesting across calls ends with the diagnostic, not the native stack;
// just below the bound it runs through.
TEST_F(RuntimeExpressionScriptsTest, DeepNestingAcrossCallsIsBounded)
{
    struct Row {
        const char* m_operator;
        int m_calls;
        const char* m_error;
    };
    // Each call of f adds 30 operators plus its own conditional and call. 100 calls make at least
    // 3000 levels and exceed the bound of 2048, while 60 calls have 1800 operator levels and leave
    // room for the rest. Unary and binary operators are both tried on either side of the bound.
    const std::vector<Row> rows = {
        {"-", 100, "Runtime expression nesting limit exceeded"},
        {"1 +", 100, "Runtime expression nesting limit exceeded"},
        {"1 +", 60, ""},
        {"!", 60, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_operator << " " << row.m_calls);
        std::string nested = "f(n - 1)";
        // Wraps the recursive call from the inside out: two rounds with "-" give "-(-(f(n - 1)))".
        // The brackets keep the operators apart, so two minus signs never join into a decrement.
        for (int i = 0; i < 30; ++i) {
            nested = std::string(row.m_operator) + "(" + nested + ")";
        }
        // The recursion ends at n == 0, so m_calls sets how many times the nested expression is
        // entered. Comparing with 0 makes main return 0 or 1 whatever f computes; the test looks
        // only at the error and at success.
        const std::string source = "int f(int n) { return n == 0 ? 0 : " + nested + "; }\nint main(void) { return f(" +
                                   std::to_string(row.m_calls) + ") != 0; }\n";
        const ScriptOutcome outcome = runScript(source);
        EXPECT_EQ(outcome.m_error, row.m_error);
        EXPECT_EQ(outcome.m_succeeded, row.m_error[0] == 0);
    }
}

}  // namespace test_runtime_expressions
