/*
 * Evaluates integer constant expressions on the C syntax tree and decides whether an expression
 * may initialise static storage. Both walks enter through a public function, pick a helper by node
 * kind and come back through the public functions for the operands. An evaluation ends as known,
 * with a value and a type, or as unavailable or invalid. The parser's private part supplies names
 * and types and keeps the results of operator nodes; without it, identifiers and casts are
 * invalid. The static walk asks for integer values where they decide which operands count.
 */
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"

#include <cmath>
#include <cstdlib>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/ansi_c/vek_literal_character.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_constant_expressions {

// These numbers belong to two different fields: the character kinds are compared with
// m_characterLiteralType, the floating ones with m_floatLiteralType. The two constants equal to 1
// are therefore not interchangeable.
constexpr uint32_t kPlainCharacter = 1;
constexpr uint32_t kWideCharacter = 2;
constexpr uint32_t kFloatLiteral = 1;
constexpr uint32_t kLongDoubleLiteral = 3;
// A plain constant packs at most this many characters into an int.
constexpr uint32_t kMostPackedCharacters = 4;

// The value 0 and the type int are only fillers here; callers test the status before they use
// either.
AnsiCIntegerConstant withStatus(uint32_t p_status)
{
    return {p_status, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
}

AnsiCIntegerConstant invalid()
{
    return withStatus(VEK_ANSI_C_INTEGER_CONSTANT_INVALID);
}

// Used where the form is accepted but no value can be given, as for a plain constant of five
// characters. Keeping it apart from invalid matters: a static initialiser accepts a sizeof whose
// value is unavailable but refuses an invalid one.
AnsiCIntegerConstant unavailable()
{
    return withStatus(VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE);
}

bool_t isKnown(const AnsiCIntegerConstant& p_constant)
{
    return p_constant.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

// Looks at the node itself and not through operators, so a literal below a unary minus does not
// count.
bool_t isFloatingLiteral(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return 0;
    }
    const LiteralExpressionASTNode* literal = static_cast<const LiteralExpressionASTNode*>(p_node);
    return literal->m_literalKind == 1 && literal->m_floatLiteralType != 0;
}

// The bits of a type and whether it is unsigned; 0 bits for a code that is
// no integer type.
uint32_t integerBits(uint32_t p_type, bool_t& p_isUnsigned)
{
    // The limit of 8 bytes keeps shifts by bits - 1 inside 64 bits. Callers must test for 0 first,
    // as 0 - 1 would wrap to a huge shift count.
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_type);
    p_isUnsigned = layout.m_isUnsigned;
    if (layout.m_rank < VEK_ANSI_C_RANK_CHAR || layout.m_rank > VEK_ANSI_C_RANK_LONG_LONG || layout.m_size == 0 ||
        layout.m_size > 8) {
        return 0;
    }
    return static_cast<uint32_t>(layout.m_size * 8);
}

// The body of a character constant: the lexer gives the text between the
// quotes; a text still quoted (with or without the L) is unwrapped.
void characterBody(const String& p_text, const char*& p_begin, const char*& p_end)
{
    p_begin = p_text.getData();
    p_end = p_begin + p_text.getLength();
    // The least lengths make sure that the opening and closing quotes are two different
    // characters: a lone quote stays as the body, while L'' is unwrapped to an empty one.
    if (p_end - p_begin >= 3 && p_begin[0] == 'L' && p_begin[1] == '\'' && p_end[-1] == '\'') {
        p_begin += 2;
        --p_end;
    } else if (p_end - p_begin >= 2 && p_begin[0] == '\'' && p_end[-1] == '\'') {
        ++p_begin;
        --p_end;
    }
}

// Decodes the body character by character and keeps both the first character and the packed value,
// since the number of characters decides which of them is the result.
AnsiCIntegerConstant evaluateCharacter(const LiteralExpressionASTNode& p_literal)
{
    const char* cursor = nullptr;
    const char* end = nullptr;
    characterBody(p_literal.m_value, cursor, end);
    if (cursor >= end) {
        return invalid();
    }
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t packed = 0;
    while (cursor < end) {
        // The loop ends only because the decoder moves the cursor on, so each call has to consume
        // at least one byte.
        const uint32_t character = vek_decodeLiteralCharacter(cursor, end);
        if (count == 0) {
            first = character;
        }
        // Unsigned arithmetic: bits shifted out of 32 are dropped.
        packed = (packed << 8) | character;
        ++count;
    }
    // A wide constant has a value only with exactly one character; the packed value is not used
    // for it.
    if (p_literal.m_characterLiteralType == kWideCharacter) {
        return count == 1 ? vek_makeAnsiCIntegerConstant(first, VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T) : unavailable();
    }
    if (count == 1) {
        // The byte 0xFF becomes -1 as a signed char and stays -1 as an int, in line with plain
        // char being signed in the layout table. A character from 0x100 up skips this step and
        // keeps its decoded value.
        if (first < 0x100) {
            // The byte as a signed char, widened to int.
            const AnsiCIntegerConstant byte = vek_makeAnsiCIntegerConstant(first, VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR);
            return vek_convertAnsiCIntegerConstant(VEK_ANSI_C_BUILTIN_TYPE_INT, byte);
        }
        return vek_makeAnsiCIntConstant(first);
    }
    // 'ab' packs to 0x61 << 8 | 0x62 = 0x6162, which is 24930. A fifth character would have pushed
    // the first one out of the 32 bits, so no value is given.
    return count <= kMostPackedCharacters ? vek_makeAnsiCIntConstant(packed) : unavailable();
}

AnsiCIntegerConstant evaluateLiteral(const LiteralExpressionASTNode& p_literal)
{
    if (p_literal.m_literalKind != 1 || p_literal.m_floatLiteralType != 0) {
        return invalid();
    }
    // Character constants pass the test above together with integers, so they have to be sorted
    // out before the text is parsed as a number.
    if (p_literal.m_characterLiteralType == kPlainCharacter || p_literal.m_characterLiteralType == kWideCharacter) {
        return evaluateCharacter(p_literal);
    }
    uint64_t value = 0;
    const uint32_t type = vek_getAnsiCIntegerLiteralType(p_literal);
    if (type == VEK_ANSI_C_BUILTIN_TYPE_NONE || !vek_parseAnsiCIntegerLiteral(p_literal, value)) {
        return invalid();
    }
    return vek_makeAnsiCIntegerConstant(value, type);
}

// Enumerators are the only names with an integer constant value; any other identifier, a const
// variable included, is invalid.
AnsiCIntegerConstant evaluateIdentifier(AnsiCParserPrivatePart* p_part, const IdentifierExpressionASTNode& p_name)
{
    if (p_part == nullptr) {
        return invalid();
    }
    const AnsiCEnumerator* enumerator = p_part->lookupEnumerator(p_name.m_name);
    if (enumerator == nullptr) {
        return invalid();
    }
    // The name is a proper enumerator, only its value is not to be had, so the result is
    // unavailable and not invalid.
    if (!enumerator->m_isValid) {
        return unavailable();
    }
    // Keeps the low 32 bits: -1 becomes 0xFFFFFFFF, the pattern of the int -1.
    return vek_makeAnsiCIntConstant(static_cast<uint32_t>(static_cast<uint64_t>(enumerator->m_value)));
}

AnsiCIntegerConstant evaluateUnary(AnsiCParserPrivatePart* p_part, const UnaryExpressionASTNode& p_unary)
{
    const String& symbol = p_unary.m_operator;
    const bool_t isPlus = symbol == "+";
    const bool_t isMinus = symbol == "-";
    const bool_t isComplement = symbol == "~";
    const bool_t isNot = symbol == "!";
    // Every other operator ends here, among them "&", "*" and "++", and so does every postfix
    // form.
    if (p_unary.m_postfix || !(isPlus || isMinus || isComplement || isNot)) {
        return invalid();
    }
    const AnsiCIntegerConstant operand = vek_evaluateAnsiCIntegerConstant(p_part, p_unary.m_argument);
    // The operand's status is passed up, so unavailable does not turn into invalid on the way.
    if (!isKnown(operand)) {
        return operand;
    }
    // Handled before the promotion, because the result of "!" is an int whatever the operand's
    // type is.
    if (isNot) {
        return vek_makeAnsiCIntConstant(operand.m_value == 0 ? 1 : 0);
    }
    const uint32_t type = vek_promoteAnsiCIntegerType(operand.m_builtinType);
    const AnsiCIntegerConstant promoted = vek_convertAnsiCIntegerConstant(type, operand);
    if (isPlus) {
        return promoted;
    }
    if (isComplement) {
        // The complement is formed on all 64 bits, so the high bits are set for a narrower type as
        // well; the type passed along sets the width of the result.
        return vek_makeAnsiCIntegerConstant(~promoted.m_value, type);
    }
    bool_t isUnsigned = 0;
    const uint32_t bits = integerBits(type, isUnsigned);
    if (bits == 0) {
        return invalid();
    }
    // For a 32-bit type this is 1 << 31 = 0x80000000, the pattern of the smallest signed value.
    // Its negation has no place in the signed type, so it is refused, while unsigned types go on
    // and wrap around.
    const uint64_t smallest = static_cast<uint64_t>(1) << (bits - 1);
    if (!isUnsigned && promoted.m_value == smallest) {
        return invalid();
    }
    // Modular negation, then the type's width.
    return vek_makeAnsiCIntegerConstant(0 - promoted.m_value, type);
}

// The cast's target: an integer type without derivations, else false.
bool_t castTarget(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, uint32_t& p_type)
{
    // Asks for the type of the whole expression, so the same test serves a cast and a conditional.
    // p_type is written only on success.
    AnsiCResolvedType type;
    if (p_part == nullptr || !vek_ansiCExpressionType(p_part, p_expression, type) || !vek_isAnsiCIntegerType(type)) {
        return 0;
    }
    p_type = type.m_builtinType;
    return 1;
}

// A floating literal truncated toward zero into an integer type; invalid
// outside the type's range (no conversion of an out-of-range value runs).
AnsiCIntegerConstant truncateFloatingLiteral(const LiteralExpressionASTNode& p_literal, uint32_t p_type)
{
    bool_t isUnsigned = 0;
    const uint32_t bits = integerBits(p_type, isUnsigned);
    if (bits == 0) {
        return invalid();
    }
    const char* text = p_literal.m_value.getData();
    long double value = 0;
    // Each literal is read in the precision of its own type before it is widened: 16777217.0f is
    // rounded to 16777216 as a float, while 16777217.0 stays exact as a double. The null end
    // pointer lets a suffix behind the number go unnoticed.
    if (p_literal.m_floatLiteralType == kFloatLiteral) {
        value = std::strtof(text, nullptr);
    } else if (p_literal.m_floatLiteralType == kLongDoubleLiteral) {
        value = std::strtold(text, nullptr);
    } else {
        value = std::strtod(text, nullptr);
    }
    // Truncation comes before the range test, so 255.9 becomes 255 and fits unsigned char, whereas
    // 256.0 meets the excluded bound 2^8 and is invalid.
    const long double truncated = std::trunc(value);
    // Powers of two up to 2^64 are exact in long double.
    const long double low = isUnsigned ? 0.0L : -std::ldexp(1.0L, static_cast<int>(bits - 1));
    const long double high = std::ldexp(1.0L, static_cast<int>(isUnsigned ? bits : bits - 1));
    // A NaN fails both comparisons.
    if (!(truncated >= low && truncated < high)) {
        return invalid();
    }
    uint64_t pattern = 0;
    // Converting a negative floating value straight to an unsigned type is undefined in C++, hence
    // the way through int64_t.
    if (truncated < 0) {
        // -2^63 <= truncated < 0: exact in int64_t.
        pattern = static_cast<uint64_t>(static_cast<int64_t>(truncated));
    } else {
        pattern = static_cast<uint64_t>(truncated);
    }
    return vek_makeAnsiCIntegerConstant(pattern, p_type);
}

// A floating literal is accepted only as the direct operand of a cast; anywhere else in an integer
// constant expression it is invalid.
AnsiCIntegerConstant evaluateCast(AnsiCParserPrivatePart* p_part, const CStyleCastExpressionASTNode& p_cast)
{
    uint32_t type = VEK_ANSI_C_BUILTIN_TYPE_NONE;
    if (!castTarget(p_part, &p_cast, type)) {
        return invalid();
    }
    if (isFloatingLiteral(p_cast.m_argument)) {
        return truncateFloatingLiteral(*static_cast<const LiteralExpressionASTNode*>(p_cast.m_argument), type);
    }
    // The operand's status is not tested here, so the conversion also receives constants that are
    // not known and has to carry their status on.
    return vek_convertAnsiCIntegerConstant(type, vek_evaluateAnsiCIntegerConstant(p_part, p_cast.m_argument));
}

// Only the chosen branch is evaluated, so 1 ? 2 : 1 / 0 does not fail on the division.
AnsiCIntegerConstant evaluateConditional(AnsiCParserPrivatePart* p_part,
                                         const ConditionalExpressionASTNode& p_conditional)
{
    const AnsiCIntegerConstant test = vek_evaluateAnsiCIntegerConstant(p_part, p_conditional.m_test);
    if (!isKnown(test)) {
        return test;
    }
    const ASTNode* chosen = test.m_value != 0 ? p_conditional.m_consequent : p_conditional.m_alternate;
    const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(p_part, chosen);
    uint32_t type = VEK_ANSI_C_BUILTIN_TYPE_NONE;
    // The branch not taken still has a say in the type: by the rules of C, 1 ? -1 : 0u is an
    // unsigned int, so the chosen value is converted to the type of the whole expression.
    if (!castTarget(p_part, &p_conditional, type)) {
        return invalid();
    }
    return vek_convertAnsiCIntegerConstant(type, value);
}

AnsiCIntegerConstant evaluateSizeof(AnsiCParserPrivatePart* p_part, const SizeofExpressionASTNode* p_sizeof)
{
    uint64_t size = 0;
    const uint32_t status = vek_evaluateAnsiCSizeof(p_part, p_sizeof, size);
    if (status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        // size_t is unsigned and of rank long in the layout table, so combining the result with an
        // int goes on in unsigned long.
        return vek_makeAnsiCIntegerConstant(size, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T);
    }
    return status == VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE ? unavailable() : invalid();
}

// Static initializers.

bool_t isFunctionOrArray(const AnsiCResolvedType& p_type)
{
    if (p_type.m_derivedTypes.isEmpty()) {
        return 0;
    }
    // The front entry is the outermost derivation. Functions and arrays are singled out because C
    // turns them into addresses when they are used as values, without reading an object.
    const uint32_t outermost = p_type.m_derivedTypes.front().m_kind;
    return outermost == VEK_ANSI_C_DERIVED_FUNCTION || outermost == VEK_ANSI_C_DERIVED_ARRAY;
}

bool_t hasArrayType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    AnsiCResolvedType type;
    return p_part != nullptr && vek_ansiCExpressionType(p_part, p_expression, type) && !type.m_derivedTypes.isEmpty() &&
           type.m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_ARRAY;
}

bool_t hasIntegerType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    AnsiCResolvedType type;
    return p_part != nullptr && vek_ansiCExpressionType(p_part, p_expression, type) && vek_isAnsiCIntegerType(type);
}

// Stricter than the test for sizeof: an index whose value is unavailable does not pass.
bool_t isKnownConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    return isKnown(vek_evaluateAnsiCIntegerConstant(p_part, p_expression));
}

// In address mode the question is whether the name stands for something with a fixed address, in
// value mode whether its value is constant. A name without a known type passes in address mode and
// fails in value mode, and so does any name without a parser part.
bool_t isStaticIdentifier(AnsiCParserPrivatePart* p_part, const IdentifierExpressionASTNode& p_name,
                          bool_t p_addressMode)
{
    if (p_part == nullptr) {
        return p_addressMode;
    }
    // Enumerators come first, as they have a value but no address; in address mode this lookup is
    // left out.
    if (!p_addressMode && p_part->lookupEnumerator(p_name.m_name) != nullptr) {
        return 1;
    }
    const AnsiCResolvedType* type = p_part->lookupResolvedType(p_name.m_name, 0);
    if (type == nullptr) {
        return p_addressMode;
    }
    // A function name passes in both modes, since f and &f both give its address.
    if (!type->m_derivedTypes.isEmpty() && type->m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
        return 1;
    }
    if (!type->m_hasStaticStorage) {
        return 0;
    }
    // With a static int x and a static int a[3], &x and a pass but x alone does not, as its value
    // would have to be read. A variable without static storage was already refused above in both
    // modes.
    return p_addressMode || (!type->m_derivedTypes.isEmpty() &&
                             type->m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_ARRAY);
}

// "&" switches its operand to address mode and "*" switches back to value mode, so &*p comes down
// to asking whether p is a constant value.
bool_t isStaticUnary(AnsiCParserPrivatePart* p_part, const UnaryExpressionASTNode& p_unary, bool_t p_addressMode)
{
    const String& symbol = p_unary.m_operator;
    if (p_unary.m_postfix) {
        return 0;
    }
    if (symbol == "&") {
        // Refused in address mode, as the result of "&" is a value and has no address of its own.
        return !p_addressMode && vek_isAnsiCStaticInitializerConstant(p_part, p_unary.m_argument, 1);
    }
    if (symbol == "*") {
        if (p_addressMode) {
            return vek_isAnsiCStaticInitializerConstant(p_part, p_unary.m_argument, 0);
        }
        AnsiCResolvedType type;
        // As a value, *p is constant only when it is a function or an array. For a static int
        // a[2][3], *a is the first row, and its address is fixed.
        return p_part != nullptr && vek_ansiCExpressionType(p_part, &p_unary, type) && isFunctionOrArray(type) &&
               vek_isAnsiCStaticInitializerConstant(p_part, p_unary.m_argument, 0);
    }
    if (symbol == "+" || symbol == "-" || symbol == "!" || symbol == "~") {
        // The operand may be any static constant, so -1.5 passes here although the integer
        // evaluation calls it invalid.
        return !p_addressMode && vek_isAnsiCStaticInitializerConstant(p_part, p_unary.m_argument, 0);
    }
    return 0;
}

// The left side always has to be constant. When its value decides the result, the right side is
// not looked at, so 0 && f() passes.
bool_t isStaticLogical(AnsiCParserPrivatePart* p_part, const LogicalExpressionASTNode& p_logical)
{
    if (!vek_isAnsiCStaticInitializerConstant(p_part, p_logical.m_left, 0)) {
        return 0;
    }
    const AnsiCIntegerConstant left = vek_evaluateAnsiCIntegerConstant(p_part, p_logical.m_left);
    // A constant left side without a known integer value, such as an address, decides nothing, so
    // the right side is then checked too.
    if (isKnown(left)) {
        if (p_logical.m_operator == "&&" && left.m_value == 0) {
            return 1;
        }
        if (p_logical.m_operator == "||" && left.m_value != 0) {
            return 1;
        }
    }
    return vek_isAnsiCStaticInitializerConstant(p_part, p_logical.m_right, 0);
}

bool_t isStaticConditional(AnsiCParserPrivatePart* p_part, const ConditionalExpressionASTNode& p_conditional)
{
    if (!vek_isAnsiCStaticInitializerConstant(p_part, p_conditional.m_test, 0)) {
        return 0;
    }
    const AnsiCIntegerConstant test = vek_evaluateAnsiCIntegerConstant(p_part, p_conditional.m_test);
    if (isKnown(test)) {
        // With a known test only the chosen branch has to be constant; otherwise both must be, as
        // either could be taken.
        return vek_isAnsiCStaticInitializerConstant(
            p_part, test.m_value != 0 ? p_conditional.m_consequent : p_conditional.m_alternate, 0);
    }
    return vek_isAnsiCStaticInitializerConstant(p_part, p_conditional.m_consequent, 0) &&
           vek_isAnsiCStaticInitializerConstant(p_part, p_conditional.m_alternate, 0);
}

bool_t isStaticMember(AnsiCParserPrivatePart* p_part, const MemberExpressionASTNode& p_member, bool_t p_addressMode)
{
    // As a value, a member or element passes only when it is itself an array and so stands for its
    // address.
    if (!p_addressMode && !hasArrayType(p_part, &p_member)) {
        return 0;
    }
    if (!p_member.m_computed) {
        // For s.x the object s has to have a fixed address; for p->x the pointer p has to be a
        // constant value, because the access starts from what p holds.
        return vek_isAnsiCStaticInitializerConstant(p_part, p_member.m_object, p_member.m_pointerAccess ? 0 : 1);
    }
    // i[a] as well as a[i].
    if (hasIntegerType(p_part, p_member.m_object)) {
        // The operands have changed places here: the property is the array or pointer, and the
        // object is the index.
        return vek_isAnsiCStaticInitializerConstant(p_part, p_member.m_property, 0) &&
               isKnownConstant(p_part, p_member.m_object);
    }
    // The array or pointer is judged as a value, which an array with static storage passes, and
    // the index must be known: &a[2] is accepted, &a[i] with a variable i is not.
    return vek_isAnsiCStaticInitializerConstant(p_part, p_member.m_object, 0) &&
           isKnownConstant(p_part, p_member.m_property);
}

// Nested lists are checked through the same recursion. An empty list passes, a null element makes
// the list fail, and a list has no address to take.
bool_t isStaticList(AnsiCParserPrivatePart* p_part, const ArrayExpressionASTNode& p_list, bool_t p_addressMode)
{
    if (p_addressMode) {
        return 0;
    }
    for (auto it = p_list.m_elements.begin(); it != p_list.m_elements.end(); ++it) {
        if (!vek_isAnsiCStaticInitializerConstant(p_part, *it, 0)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace c_constant_expressions

namespace c_constant_expressions {

// The value of one node from those of its operands.
AnsiCIntegerConstant evaluateNode(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    namespace c = c_constant_expressions;
    switch (p_expression->getKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return c::evaluateIdentifier(p_part, *static_cast<const IdentifierExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        return c::evaluateLiteral(*static_cast<const LiteralExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return c::evaluateUnary(p_part, *static_cast<const UnaryExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
        const BinaryExpressionASTNode* binary = static_cast<const BinaryExpressionASTNode*>(p_expression);
        return vek_evaluateAnsiCBinaryConstant(p_part, binary->m_operator, binary->m_left, binary->m_right);
    }
    // Logical nodes go the same way as binary ones, since the shared function recognises "&&" and
    // "||" by the operator text.
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION: {
        const LogicalExpressionASTNode* logical = static_cast<const LogicalExpressionASTNode*>(p_expression);
        return vek_evaluateAnsiCBinaryConstant(p_part, logical->m_operator, logical->m_left, logical->m_right);
    }
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        return c::evaluateConditional(p_part, *static_cast<const ConditionalExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        return c::evaluateCast(p_part, *static_cast<const CStyleCastExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        return c::evaluateSizeof(p_part, static_cast<const SizeofExpressionASTNode*>(p_expression));
    // Kinds without a case, such as member accesses, cannot be part of an integer constant
    // expression here.
    default:
        return c::invalid();
    }
}

}  // namespace c_constant_expressions

// As for the types (vek_ansi_c_expression_types.cpp): an operator node is
// evaluated once per line, its value then kept, so that the static
// initializer test of a chain of "&&" does not evaluate it at every level.
AnsiCIntegerConstant vek_evaluateAnsiCIntegerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    namespace c = c_constant_expressions;
    if (p_expression == nullptr) {
        return c::invalid();
    }
    const ASTNodeKindEnum kind = p_expression->getKind();
    // Identifiers and literals are evaluated anew each time and get no record; without a parser
    // part there is no place to keep one.
    if (p_part == nullptr || kind == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION ||
        kind == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return c::evaluateNode(p_part, p_expression);
    }
    const AnsiCExpressionTypes* kept = p_part->findExpressionTypes(p_expression);
    // A record can exist without a constant in it, so finding one is not enough and the flag has
    // to be tested.
    if (kept != nullptr && kept->m_hasConstant) {
        return kept->m_constant;
    }
    // Counts real evaluations only: kept results have returned above, and leaves never get here.
    ++p_part->m_operatorNodeEvaluations;
    const AnsiCIntegerConstant value = c::evaluateNode(p_part, p_expression);
    // The record is asked for after the evaluation, which may itself have kept records for
    // operands. Invalid and unavailable results are kept as well; without a record the value is
    // simply worked out again next time.
    AnsiCExpressionTypes* record = p_part->keepExpressionTypes(p_expression);
    if (record != nullptr) {
        record->m_hasConstant = 1;
        record->m_constant = value;
    }
    return value;
}

AnsiCIntegerConstant vek_evaluateAnsiCBinaryConstant(AnsiCParserPrivatePart* p_part, const String& p_operator,
                                                     const ASTNode* p_left, const ASTNode* p_right)
{
    namespace c = c_constant_expressions;
    const AnsiCIntegerConstant left = vek_evaluateAnsiCIntegerConstant(p_part, p_left);
    if (!c::isKnown(left)) {
        // The right side is evaluated although the result can no longer be known, because invalid
        // on either side outweighs unavailable.
        const AnsiCIntegerConstant right = vek_evaluateAnsiCIntegerConstant(p_part, p_right);
        return left.m_status == VEK_ANSI_C_INTEGER_CONSTANT_INVALID ||
                       right.m_status == VEK_ANSI_C_INTEGER_CONSTANT_INVALID
                   ? c::invalid()
                   : c::unavailable();
    }
    // Decided before the right side is evaluated, so 0 && 1 / 0 gives 0 and 1 || 1 / 0 gives 1,
    // both of type int.
    if (p_operator == "&&" && left.m_value == 0) {
        return vek_makeAnsiCIntConstant(0);
    }
    if (p_operator == "||" && left.m_value != 0) {
        return vek_makeAnsiCIntConstant(1);
    }
    const AnsiCIntegerConstant right = vek_evaluateAnsiCIntegerConstant(p_part, p_right);
    if (!c::isKnown(right)) {
        return c::withStatus(right.m_status);
    }
    const AnsiCIntegerConstant folded = vek_foldAnsiCIntegerBinaryOperator(p_operator, left, right);
    // A failed fold keeps only its status; value and type go back to the fillers 0 and int.
    return c::isKnown(folded) ? folded : c::withStatus(folded.m_status);
}

// With p_addressMode 0 the question is whether the value is constant, with 1 whether the
// expression names something at a fixed address. Callers start with the mode they need, and the
// operators switch it on the way down. The answers of this walk are not kept, but the integer
// values it asks for on operator nodes are, given a parser part.
bool_t vek_isAnsiCStaticInitializerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                            bool_t p_addressMode)
{
    namespace c = c_constant_expressions;
    if (p_expression == nullptr) {
        return 0;
    }
    switch (p_expression->getKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return c::isStaticIdentifier(p_part, *static_cast<const IdentifierExpressionASTNode*>(p_expression),
                                     p_addressMode);
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        // As values all literals pass, floating ones included; in address mode only those of kind
        // 2 do.
        return !p_addressMode || static_cast<const LiteralExpressionASTNode*>(p_expression)->m_literalKind == 2;
    case VEK_AST_NODE_KIND_ARRAY_EXPRESSION:
        return c::isStaticList(p_part, *static_cast<const ArrayExpressionASTNode*>(p_expression), p_addressMode);
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return c::isStaticUnary(p_part, *static_cast<const UnaryExpressionASTNode*>(p_expression), p_addressMode);
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
        const BinaryExpressionASTNode* binary = static_cast<const BinaryExpressionASTNode*>(p_expression);
        // The operator is not looked at: &x + 1 passes because both of its sides do.
        return !p_addressMode && vek_isAnsiCStaticInitializerConstant(p_part, binary->m_left, 0) &&
               vek_isAnsiCStaticInitializerConstant(p_part, binary->m_right, 0);
    }
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        return !p_addressMode &&
               c::isStaticLogical(p_part, *static_cast<const LogicalExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        return !p_addressMode &&
               c::isStaticConditional(p_part, *static_cast<const ConditionalExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        // The target type plays no part here, so a cast is as constant as its operand.
        return !p_addressMode &&
               vek_isAnsiCStaticInitializerConstant(
                   p_part, static_cast<const CStyleCastExpressionASTNode*>(p_expression)->m_argument, 0);
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        return c::isStaticMember(p_part, *static_cast<const MemberExpressionASTNode*>(p_expression), p_addressMode);
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        // An unavailable size is accepted, since the expression is constant even when its value
        // cannot be given; only an invalid one is refused.
        return !p_addressMode && vek_evaluateAnsiCIntegerConstant(p_part, p_expression).m_status !=
                                     VEK_ANSI_C_INTEGER_CONSTANT_INVALID;
    default:
        return 0;
    }
}

}  // namespace vek
