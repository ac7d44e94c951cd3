// gcc as the judge of our expression trees: seeded random expressions over
// unsigned values with every operator are parsed, reprinted fully
// parenthesised from our tree, and one C program prints each expression's
// value beside its reprint's. 10,000 expressions; the shorter run takes the
// first 2,500 of the same sequence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_test_ansi_c_programs.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_precedence_oracle {

using namespace vek;
using namespace vek_test;

namespace {

// C's binding levels, loosest first.
enum Level {
    // The order of these values matters, not just their names: a higher number binds tighter, and
    // the generator compares levels and adds 1 to reach the next tighter one. A new level has to
    // be inserted at its place in C's grammar.
    COMMA = 1,
    ASSIGNMENT,
    CONDITIONAL,
    LOGICAL_OR,
    LOGICAL_AND,
    BIT_OR,
    BIT_XOR,
    BIT_AND,
    EQUALITY,
    RELATIONAL,
    SHIFT,
    ADDITIVE,
    MULTIPLICATIVE,
    CAST,
    UNARY,
    POSTFIX
};

// What keeps the value defined: unsigned arithmetic, or a small int (the
// 0 or 1 of a comparison, a narrow unsigned cast) that never meets another
// small int in arithmetic.
enum Type { SMALL_INT, UNSIGNED, UNSIGNED_LONG };

// A generated expression without outer parentheses, the level of its topmost operator and the type
// of its value. The level decides whether a surrounding operator must add parentheses, and the
// type whether a cast is needed to keep the arithmetic defined.
struct Piece {
    std::string m_text;
    int m_level;
    Type m_type;
};

// When an expression has used them all up, leaves fall back to a literal and assignments to a
// leaf, so generation never fails for want of a variable.
constexpr int kVariables = 24;
// Operator levels of an expression tree at most.
constexpr int kDepth = 4;
// Expressions per function of the program.
constexpr size_t kPerFunction = 200;

// Expressions written with the fewest parentheses C needs (and a few more
// at random); each variable appears at most once in an expression, so side
// effects never meet.
class ExpressionGenerator {
public:
    // The seed must not be 0, because xorshift maps 0 to 0 and would then yield nothing else.
    explicit ExpressionGenerator(uint32_t p_seed) : m_state(p_seed) {}

    // The next expression; p_hasEffects tells whether it assigns.
    std::string next(bool& p_hasEffects)
    {
        // Variable numbers restart with each expression while the random state runs on. That is
        // why a variable appears at most once per expression, and why a shorter run sees the
        // beginning of the longer one's sequence.
        m_nextVariable = 0;
        m_hasEffects = false;
        std::string text = generate(kDepth).m_text;
        p_hasEffects = m_hasEffects;
        return text;
    }

private:
    uint32_t random()
    {
        // xorshift32: the same sequence on every platform.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to p_count - 1; p_count must not be 0.
    uint32_t below(uint32_t p_count) { return random() % p_count; }

    // The piece as an operand that must bind at least as tightly as p_level.
    std::string operand(const Piece& p_piece, int p_level)
    {
        // A looser piece needs the parentheses: "v0 + v1" has level 12 and is wrapped as an
        // operand of *, which asks for 13. Otherwise one operand in 16 on average gets superfluous
        // ones, so that the parser meets those too.
        if (p_piece.m_level < p_level || below(16) == 0) {
            return "(" + p_piece.m_text + ")";
        }
        return p_piece.m_text;
    }
    Piece toUnsigned(const Piece& p_piece)
    {
        if (p_piece.m_type != SMALL_INT) {
            return p_piece;
        }
        // A comparison becomes "(unsigned) (v0 < v1)": it binds looser than a cast, so operand
        // adds the inner parentheses.
        return {"(unsigned) " + operand(p_piece, CAST), CAST, UNSIGNED};
    }
    // C's usual arithmetic conversions, reduced to the three types used here: unsigned long wins,
    // then unsigned, and two small ints stay int.
    static Type common(Type p_left, Type p_right)
    {
        if (p_left == UNSIGNED_LONG || p_right == UNSIGNED_LONG) {
            return UNSIGNED_LONG;
        }
        return p_left == SMALL_INT && p_right == SMALL_INT ? SMALL_INT : UNSIGNED;
    }
    // A small nonzero unsigned literal below p_limit.
    Piece count(uint32_t p_limit) { return {std::to_string(1 + below(p_limit - 1)) + "u", POSTFIX, UNSIGNED}; }
    // Hands out v0, v1 and so on in order; once they run out it returns false and leaves the name
    // alone.
    bool takeVariable(std::string& p_name)
    {
        if (m_nextVariable == kVariables) {
            return false;
        }
        p_name = "v" + std::to_string(m_nextVariable++);
        return true;
    }
    // A variable as an lvalue: its name, or the object behind its address.
    bool lvalue(Piece& p_piece)
    {
        std::string name;
        if (!takeVariable(name)) {
            return false;
        }
        // Set only once a variable was really obtained, since without one the callers produce a
        // plain leaf.
        m_hasEffects = true;
        // The address form has level UNARY, so a postfix operator has to wrap it, as in "(* & v0)
        // ++", while a bare name needs nothing.
        p_piece = below(4) == 0 ? Piece{"* & " + name, UNARY, UNSIGNED} : Piece{name, POSTFIX, UNSIGNED};
        return true;
    }

    Piece leaf()
    {
        static const char* const s_literals[] = {"0u",  "1u",        "2u",          "3u",         "7u",
                                                 "10u", "255u",      "65535u",      "65536u",     "123456789u",
                                                 "7UL", "2147483648u", "4294967295u", "18446744073709551615UL"};
        static const char* const s_members[] = {"s.a", "s.b", "ps->a", "ps->b"};
        switch (below(8)) {
            case 0:
            case 1:
            case 2: {
                const char* literal = s_literals[below(sizeof(s_literals) / sizeof(s_literals[0]))];
                const std::string text = literal;
                // The last character tells the type: the UL literals end in L, the others in u.
                // None is a plain int, which could overflow.
                return {text, POSTFIX, text.back() == 'L' ? UNSIGNED_LONG : UNSIGNED};
            }
            case 3:
                // The members are never assigned in an expression, so unlike the variables they
                // may appear in it more than once.
                return {s_members[below(4)], POSTFIX, UNSIGNED};
            case 4:
                return {below(2) == 0 ? "sizeof(unsigned long)" : "sizeof (unsigned char)", UNARY, UNSIGNED_LONG};
            default: {
                std::string name;
                if (takeVariable(name)) {
                    return {name, POSTFIX, UNSIGNED};
                }
                return {"5u", POSTFIX, UNSIGNED};
            }
        }
    }

    Piece generate(int p_depth)
    {
        // Ends the recursion at depth 0, and earlier in one case of five, so that trees of
        // different shapes and sizes arise.
        if (p_depth == 0 || below(5) == 0) {
            return leaf();
        }
        const int depth = p_depth - 1;
        // Cases that share a body are drawn more often: binary and unary operators have two
        // numbers of the 17 each, and 16 falls to the comma operator in the default.
        switch (below(17)) {
            case 0:
            case 1: {
                static const char* const s_operators[] = {"+", "-", "*", "&", "|", "^"};
                static const int s_levels[] = {ADDITIVE, ADDITIVE, MULTIPLICATIVE, BIT_AND, BIT_OR, BIT_XOR};
                const uint32_t which = below(6);
                Piece left = generate(depth);
                Piece right = generate(depth);
                // Two narrow values would be multiplied as int: 65535 * 65535 is 4294836225,
                // beyond a 32-bit int and so undefined. Casting one of them is enough, because the
                // other is then converted to unsigned too.
                if (left.m_type == SMALL_INT && right.m_type == SMALL_INT) {
                    left = toUnsigned(left);
                }
                const int level = s_levels[which];
                // These operators group from the left, so the right operand must bind one level
                // tighter. "v0 - v1 - v2" needs no parentheses for the left grouping, but a
                // subtraction on the right is written "v0 - (v1 - v2)".
                return {operand(left, level) + " " + s_operators[which] + " " + operand(right, level + 1), level,
                        common(left.m_type, right.m_type)};
            }
            case 2: {
                Piece left = generate(depth);
                const char* op = below(2) == 0 ? " / " : " % ";
                // The divisor is a literal from 1 to 9, so it is never zero, and its being
                // unsigned makes the division unsigned whatever the left side is.
                return {operand(left, MULTIPLICATIVE) + op + count(10).m_text, MULTIPLICATIVE,
                        common(left.m_type, UNSIGNED)};
            }
            case 3: {
                // The left side alone decides the type of a shift, so a small int must be cast
                // first: shifting it left as an int could overflow. The count stays within 1 to
                // 31, below the width of a 32-bit unsigned.
                Piece left = toUnsigned(generate(depth));
                const char* op = below(2) == 0 ? " << " : " >> ";
                return {operand(left, SHIFT) + op + count(32).m_text, SHIFT, left.m_type};
            }
            case 4: {
                static const char* const s_operators[] = {"<", "<=", ">", ">=", "==", "!="};
                const uint32_t which = below(6);
                const int level = which < 4 ? RELATIONAL : EQUALITY;
                Piece left = generate(depth);
                Piece right = generate(depth);
                // The result is an int of 0 or 1 even for unsigned long operands. Two small ints
                // may meet here without a cast, since comparing them cannot overflow.
                return {operand(left, level) + " " + s_operators[which] + " " + operand(right, level + 1), level,
                        SMALL_INT};
            }
            case 5: {
                const bool isAnd = below(2) == 0;
                const int level = isAnd ? LOGICAL_AND : LOGICAL_OR;
                Piece left = generate(depth);
                Piece right = generate(depth);
                return {operand(left, level) + (isAnd ? " && " : " || ") + operand(right, level + 1), level,
                        SMALL_INT};
            }
            case 6:
            case 7: {
                // The space after each operator keeps nested ones apart: "- - v0" would otherwise
                // become "--v0", a decrement.
                static const char* const s_operators[] = {"- ", "~ ", "+ ", "! "};
                const uint32_t which = below(4);
                Piece argument = generate(depth);
                // The operand of a unary operator may be a cast, so "- (unsigned) v0" stands
                // without parentheses.
                return {s_operators[which] + operand(argument, CAST), UNARY,
                        which == 3 ? SMALL_INT : argument.m_type};
            }
            case 8: {
                static const char* const s_types[] = {"(unsigned)", "(unsigned long)", "(unsigned char)",
                                                      "(unsigned short)", "(unsigned int)"};
                // Runs parallel to s_types. The casts to char and short count as small ints
                // because C promotes their values to int before arithmetic.
                static const Type s_results[] = {UNSIGNED, UNSIGNED_LONG, SMALL_INT, SMALL_INT, UNSIGNED};
                const uint32_t which = below(5);
                Piece argument = generate(depth);
                return {std::string(s_types[which]) + " " + operand(argument, CAST), CAST, s_results[which]};
            }
            case 9: {
                Piece argument = generate(depth);
                // A cast is not allowed bare after sizeof: "sizeof (unsigned) v0" would be read as
                // the size of the type followed by a stray v0. Asking for UNARY wraps it.
                return {"sizeof " + operand(argument, UNARY), UNARY, UNSIGNED_LONG};
            }
            case 10: {
                Piece test = generate(depth);
                Piece consequent = generate(depth);
                Piece alternate = generate(depth);
                // The three operands have different limits: the test must bind tighter than ?:,
                // the middle may be anything, even a comma expression, and the last may be another
                // conditional, which then groups to the right.
                return {operand(test, LOGICAL_OR) + " ? " + operand(consequent, COMMA) + " : " +
                            operand(alternate, CONDITIONAL),
                        CONDITIONAL, common(consequent.m_type, alternate.m_type)};
            }
            case 11: {
                Piece target;
                if (!lvalue(target)) {
                    return leaf();
                }
                static const char* const s_operators[] = {"=",  "+=", "-=", "*=", "&=", "|=",
                                                          "^=", "/=", "%=", "<<=", ">>="};
                const uint32_t which = below(11);
                // Shift assignments take a count from 1 to 31 and the dividing ones a divisor from
                // 1 to 9; the other operators take a whole expression.
                Piece value = which >= 9 ? count(32) : which >= 7 ? count(10) : generate(depth);
                // Assignment groups to the right, so the value may itself be an assignment without
                // parentheses. The target needs none either: both forms lvalue gives bind tightly
                // enough.
                return {target.m_text + " " + s_operators[which] + " " + operand(value, ASSIGNMENT), ASSIGNMENT,
                        UNSIGNED};
            }
            case 12: {
                Piece target;
                if (!lvalue(target)) {
                    return leaf();
                }
                const char* op = below(2) == 0 ? "++" : "--";
                if (below(2) == 0) {
                    // Prefix operators accept both forms of the target as they are. The postfix
                    // form below goes through operand because "* & v0 ++" would apply ++ to v0
                    // before taking the address.
                    return {std::string(op) + " " + target.m_text, UNARY, UNSIGNED};
                }
                return {operand(target, POSTFIX) + " " + op, POSTFIX, UNSIGNED};
            }
            case 13: {
                Piece argument = generate(depth);
                // A comma expression gets parentheses here; without them its comma would separate
                // two arguments.
                return {"g(" + operand(argument, ASSIGNMENT) + ")", POSTFIX, UNSIGNED};
            }
            case 14: {
                Piece first = generate(depth);
                Piece second = generate(depth);
                return {"h(" + operand(first, ASSIGNMENT) + ", " + operand(second, ASSIGNMENT) + ")", POSTFIX,
                        UNSIGNED};
            }
            case 15: {
                Piece index = generate(depth);
                // The mask keeps the index within 0 to 7, the eight elements of t in the generated
                // program.
                return {"t[" + operand(index, BIT_AND) + " & 7u]", POSTFIX, UNSIGNED};
            }
            default: {
                Piece left = generate(depth);
                Piece right = generate(depth);
                // Value and type of a comma expression are those of its right operand.
                return {operand(left, COMMA) + ", " + operand(right, ASSIGNMENT), COMMA, right.m_type};
            }
        }
    }

    uint32_t m_state;
    int m_nextVariable = 0;
    bool m_hasEffects = false;
};

// The expression of our tree with every operation in parentheses; false
// for a node that is no expression of the generated forms.
bool reprint(const ASTNode* p_node, std::string& p_out)
{
    // A missing operand makes the reprint fail here, and the false is passed up to the test, which
    // then shows the tree.
    if (p_node == nullptr) {
        return false;
    }
    auto text = [](const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); };
    auto typeText = [&](const ASTNode* p_typeName, const ASTNode* p_pointers, std::string& p_result) {
        if (p_typeName == nullptr || p_typeName->getKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
            return false;
        }
        // Uses the type as it stands in the source, so the reprint keeps exactly the cast or
        // sizeof type that was read.
        p_result = text(static_cast<const TypeNameASTNode*>(p_typeName)->m_raw);
        if (p_pointers != nullptr) {
            p_result += " " + text(static_cast<const PointersASTNode*>(p_pointers)->m_raw);
        }
        return true;
    };
    // Operands are reprinted into these empty strings first, because reprint appends to its
    // output.
    std::string a, b, c;
    switch (p_node->getKind()) {
        case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
            p_out += text(static_cast<const IdentifierExpressionASTNode*>(p_node)->m_name);
            return true;
        case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
            p_out += text(static_cast<const LiteralExpressionASTNode*>(p_node)->m_raw);
            return true;
        case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
            const BinaryExpressionASTNode* n = static_cast<const BinaryExpressionASTNode*>(p_node);
            if (!reprint(n->m_left, a) || !reprint(n->m_right, b)) {
                return false;
            }
            // The grouping now comes from the tree alone. With v1 = 1, v2 = 2 and v3 = 5, "v1 + v2
            // * v3" reprints as (v1 + (v2 * v3)), which is 11; a tree with the wrong precedence
            // would give ((v1 + v2) * v3), which is 15.
            p_out += "(" + a + " " + text(n->m_operator) + " " + b + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION: {
            const LogicalExpressionASTNode* n = static_cast<const LogicalExpressionASTNode*>(p_node);
            if (!reprint(n->m_left, a) || !reprint(n->m_right, b)) {
                return false;
            }
            p_out += "(" + a + " " + text(n->m_operator) + " " + b + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION: {
            const AssignmentExpressionASTNode* n = static_cast<const AssignmentExpressionASTNode*>(p_node);
            if (!reprint(n->m_left, a) || !reprint(n->m_right, b)) {
                return false;
            }
            // A target that is itself an operation comes back in parentheses, as in ((* (& v0)) =
            // v1). C still accepts that as an lvalue.
            p_out += "(" + a + " " + text(n->m_operator) + " " + b + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_UNARY_EXPRESSION: {
            const UnaryExpressionASTNode* n = static_cast<const UnaryExpressionASTNode*>(p_node);
            if (!reprint(n->m_argument, a)) {
                return false;
            }
            const std::string op = text(n->m_operator);
            // The postfix flag decides the side, which matters for the value: (v0 ++) yields the
            // old one and (++ v0) the new one.
            p_out += n->m_postfix ? "(" + a + " " + op + ")" : "(" + op + " " + a + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION: {
            const ConditionalExpressionASTNode* n = static_cast<const ConditionalExpressionASTNode*>(p_node);
            if (!reprint(n->m_test, a) || !reprint(n->m_consequent, b) || !reprint(n->m_alternate, c)) {
                return false;
            }
            p_out += "(" + a + " ? " + b + " : " + c + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION: {
            const CStyleCastExpressionASTNode* n = static_cast<const CStyleCastExpressionASTNode*>(p_node);
            if (!typeText(n->m_typeName, n->m_pointers, a) || !reprint(n->m_argument, b)) {
                return false;
            }
            p_out += "((" + a + ") " + b + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION: {
            const SizeofExpressionASTNode* n = static_cast<const SizeofExpressionASTNode*>(p_node);
            // A type name present means the sizeof(type) form; otherwise the argument is an
            // expression. Reading one as the other changes what is measured.
            if (n->m_typeName != nullptr) {
                if (!typeText(n->m_typeName, n->m_pointers, a)) {
                    return false;
                }
                p_out += "(sizeof(" + a + "))";
                return true;
            }
            if (!reprint(n->m_argument, a)) {
                return false;
            }
            p_out += "(sizeof " + a + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_CALL_EXPRESSION: {
            const CallExpressionASTNode* n = static_cast<const CallExpressionASTNode*>(p_node);
            if (!reprint(n->m_callee, a)) {
                return false;
            }
            for (auto it = n->m_arguments.begin(); it != n->m_arguments.end(); ++it) {
                std::string argument;
                if (!reprint(*it, argument)) {
                    return false;
                }
                // An argument that is a comma expression arrives in its own parentheses, so the
                // commas added here separate arguments and nothing else.
                b += (b.empty() ? "" : ", ") + argument;
            }
            p_out += "(" + a + "(" + b + "))";
            return true;
        }
        case VEK_AST_NODE_KIND_MEMBER_EXPRESSION: {
            const MemberExpressionASTNode* n = static_cast<const MemberExpressionASTNode*>(p_node);
            if (!reprint(n->m_object, a) || !reprint(n->m_property, b)) {
                return false;
            }
            // Computed access covers t[...]. For the other two forms the property is an identifier
            // and prints bare, as C requires after . and ->.
            p_out += n->m_computed ? "(" + a + "[" + b + "])" : "(" + a + (n->m_pointerAccess ? "->" : ".") + b + ")";
            return true;
        }
        case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION: {
            const SequenceExpressionASTNode* n = static_cast<const SequenceExpressionASTNode*>(p_node);
            for (auto it = n->m_expressions.begin(); it != n->m_expressions.end(); ++it) {
                std::string item;
                if (!reprint(*it, item)) {
                    return false;
                }
                a += (a.empty() ? "" : ", ") + item;
            }
            p_out += "(" + a + ")";
            // A sequence without items is no expression, so it counts as a failure.
            return !a.empty();
        }
        default:
            return false;
    }
}

// The program: each expression and then its reprint evaluated from the same
// values (set again before each when the expression assigns), both printed
// on one line.
std::string cProgram(const std::vector<std::string>& p_expressions, const std::vector<std::string>& p_reprints,
                     const std::vector<bool>& p_hasEffects)
{
    std::string program =
        "#include <stdio.h>\n"
        "struct S { unsigned a, b; };\n"
        "static const unsigned t[8] = {3u, 1u, 4u, 1u, 5u, 9u, 2u, 4294967295u};\n"
        "static unsigned g(unsigned x) { return x * 3u + 1u; }\n"
        "static unsigned h(unsigned x, unsigned y) { return x ^ (y << 1); }\n"
        "static struct S s;\n"
        "static struct S *ps = &s;\n"
        "static unsigned ";
    for (int index = 0; index < kVariables; ++index) {
        program += (index == 0 ? "v" : ", v") + std::to_string(index);
    }
    program += ";\nstatic void r(void)\n{\n    s.a = 7u;\n    s.b = 4294967295u;\n";
    // Small values mixed with the limits of int and unsigned, so that wrong grouping is likely to
    // show in wrapped results. They repeat every eight variables: v8 is 0u again, like v0.
    static const char* const s_values[] = {"0u", "1u", "2u", "5u", "100u", "65535u", "2147483647u", "4294967295u"};
    for (int index = 0; index < kVariables; ++index) {
        program += "    v" + std::to_string(index) + " = " + s_values[index % 8] + ";\n";
    }
    program += "}\n";
    const size_t count = p_expressions.size();
    // Rounds up so that a last, partly filled function is kept: 2,500 expressions need (2500 +
    // 199) / 200 = 13 functions, the last with 100.
    const size_t functions = (count + kPerFunction - 1) / kPerFunction;
    for (size_t function = 0; function < functions; ++function) {
        program += "static void e" + std::to_string(function) + "(unsigned long *p)\n{\n";
        for (size_t index = function * kPerFunction; index < count && index < (function + 1) * kPerFunction;
             ++index) {
            // Without effects no reset is needed: whatever values earlier expressions left, the
            // expression and its reprint both see the same ones.
            const char* reset = p_hasEffects[index] ? "r(); " : "";
            // The parentheses around the expression matter for the comma operator: "*p++ = v0, v1"
            // would store v0 instead of v1. The reprint brings its own. Each expression fills two
            // neighbouring slots through p.
            program += std::string("    ") + reset + "*p++ = (" + p_expressions[index] + "); " + reset + "*p++ = " +
                       p_reprints[index] + ";\n";
        }
        program += "}\n";
    }
    // Two results per expression. The call of r() gives the variables their values before the
    // first function runs, since that one may begin with expressions that do not reset them.
    program += "static unsigned long o[" + std::to_string(2 * count) +
               "];\nint main(void)\n{\n    unsigned long i;\n    r();\n";
    for (size_t function = 0; function < functions; ++function) {
        // Each function starts where its first expression's results belong: function 3 begins with
        // expression 600 and so at o + 1200.
        program += "    e" + std::to_string(function) + "(o + " + std::to_string(2 * kPerFunction * function) + ");\n";
    }
    program += "    for (i = 0; i < " + std::to_string(count) +
               "u; ++i) {\n        printf(\"%lu %lu\\n\", o[2 * i], o[2 * i + 1]);\n    }\n    return 0;\n}\n";
    return program;
}

class AnsiCPrecedenceOracleTest : public AnsiCParserFixture {};

}  // namespace

TEST_F(AnsiCPrecedenceOracleTest, ReprintsEvaluateLikeTheirExpressionsUnderGcc)
{
    const size_t kExpressions = wholeSetCount(10000, 2500);
    const std::string compiler = findProgram({"gcc-12", "gcc"});
    // Without a compiler there is no judge, so the test is skipped rather than failed.
    if (compiler.empty()) {
        GTEST_SKIP() << "no gcc-12 or gcc on the search path: the precedence oracle cannot run";
    }

    ExpressionGenerator generator(20250115u);
    std::vector<std::string> expressions;
    std::vector<bool> hasEffects;
    std::string text = "void f(void)\n{\n";
    for (size_t index = 0; index < kExpressions; ++index) {
        bool effects = false;
        expressions.push_back(generator.next(effects));
        hasEffects.push_back(effects);
        // One statement per line after two lines of heading, so expression n stands at line n + 2
        // counted from 0, which helps to place a diagnostic.
        text += expressions.back() + ";\n";
    }
    text += "}\n";

    AnsiCParse parse(text);
    ASSERT_TRUE(parse.run());
    const std::vector<AnsiCDiagnostic> diagnostics = parse.diagnostics();
    // The text declares none of the variables, functions or objects it uses, so this relies on the
    // parser taking undeclared names without a diagnostic.
    ASSERT_TRUE(diagnostics.empty()) << "first: line " << diagnostics.front().m_line << ": "
                                     << diagnostics.front().m_text;
    const TranslationUnitASTNode* unit = parse.unit();
    ASSERT_EQ(unit->m_body.getSize(), 1u);
    ASSERT_EQ(unit->m_body.front()->getKind(), VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
    const ASTNode* body = static_cast<const FunctionDefinitionASTNode*>(unit->m_body.front())->m_body;
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getKind(), VEK_AST_NODE_KIND_BLOCK_STATEMENT);
    const List<ASTNode*>& statements = static_cast<const BlockStatementASTNode*>(body)->m_body;
    // The statements are matched to the expressions by position alone, so one lost or split
    // statement would shift all that follow.
    ASSERT_EQ(statements.getSize(), kExpressions);

    std::vector<std::string> reprints;
    for (auto it = statements.begin(); it != statements.end(); ++it) {
        const size_t index = reprints.size();
        ASSERT_EQ((*it)->getKind(), VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) << expressions[index];
        std::string reprinted;
        ASSERT_TRUE(reprint(static_cast<const ExpressionStatementASTNode*>(*it)->m_expression, reprinted))
            << expressions[index] << "\n" << dumpJson(*it);
        // Names and literals are reprinted bare and are wrapped here; operations already begin
        // with their own parenthesis.
        reprints.push_back(reprinted.front() == '(' ? reprinted : "(" + reprinted + ")");
    }

    TemporaryDirectory folder("vek_ansi_c_oracle");
    ASSERT_TRUE(folder.made());
    {
        // The inner block closes the stream, so the whole program is on disk before the compiler
        // reads it.
        std::ofstream source(folder.file("oracle.c"));
        source << cProgram(expressions, reprints, hasEffects);
    }
    const auto start = std::chrono::steady_clock::now();
    // Warnings are switched off because the random expressions would raise many. Error output goes
    // to a file, whose beginning is shown if the build fails.
    const int built = runCommand("'" + compiler + "' -std=c89 -O0 -w -o '" + folder.file("oracle") + "' '" +
                                 folder.file("oracle.c") + "' 2> '" + folder.file("errors.txt") + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(built, 0) << compiler << " refused the program:\n"
                        << readWholeFile(folder.file("errors.txt")).substr(0, 4000);
    // The build time is recorded for information and is not checked against a limit.
    RecordProperty("oracle_build_seconds", std::to_string(seconds));
    // A misread expression may divide by zero in its reprint.
    ASSERT_EQ(runCommand("'" + folder.file("oracle") + "' > '" + folder.file("values.txt") + "'"), 0)
        << "the oracle program failed: a reprint may divide by zero";

    std::ifstream values(folder.file("values.txt"));
    size_t index = 0;
    size_t mismatches = 0;
    for (std::string original, reprinted; values >> original >> reprinted; ++index) {
        // The count goes up for each differing pair, but only the first ten are reported in full,
        // so that one parser error does not flood the log.
        if (original != reprinted && ++mismatches <= 10) {
            ADD_FAILURE() << "expression " << index << ": " << expressions[index] << " = " << original
                          << "\nreprint: " << reprints[index] << " = " << reprinted;
        }
    }
    // Guards against output that ends early: missing lines would otherwise pass as having no
    // mismatches.
    EXPECT_EQ(index, kExpressions);
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace test_ansi_c_precedence_oracle
