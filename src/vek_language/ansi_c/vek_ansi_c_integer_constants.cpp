/*
 * Evaluates C integer literals and binary operators ahead of run time, without any state between
 * calls. A literal's digits become a 64-bit value and its base, size and suffixes then select the
 * type. For a binary operator, shifts branch off first; other operators bring both operands to a
 * common type before comparison, bit logic, or signed or unsigned arithmetic. Known results are
 * rebuilt through one function that masks the value to the type's width, and the sign tests and
 * equality comparisons depend on that stored form. Operands without a known value pass through a
 * fold before any arithmetic.
 */
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"

#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"

namespace vek {

// Unity builds join sources: the helpers keep a namespace of their own.
namespace integer_constants {
namespace {

enum OperatorEnum : uint32_t {
    OPERATOR_UNKNOWN,
    OPERATOR_ADD,
    OPERATOR_SUBTRACT,
    OPERATOR_MULTIPLY,
    OPERATOR_DIVIDE,
    OPERATOR_REMAINDER,
    OPERATOR_SHIFT_LEFT,
    OPERATOR_SHIFT_RIGHT,
    OPERATOR_EQUAL,
    OPERATOR_NOT_EQUAL,
    OPERATOR_LESS,
    OPERATOR_LESS_EQUAL,
    OPERATOR_GREATER,
    OPERATOR_GREATER_EQUAL,
    OPERATOR_LOGICAL_AND,
    OPERATOR_LOGICAL_OR,
    OPERATOR_BITWISE_AND,
    OPERATOR_BITWISE_OR,
    OPERATOR_BITWISE_XOR,
};

struct OperatorSpelling {
    const char* m_text;
    OperatorEnum m_operator;
};

// Spellings are matched whole, so the order of entries does not matter: "<" does not catch "<<" or
// "<=".
constexpr OperatorSpelling kOperators[] = {
    {"+", OPERATOR_ADD},           {"-", OPERATOR_SUBTRACT},       {"*", OPERATOR_MULTIPLY},
    {"/", OPERATOR_DIVIDE},        {"%", OPERATOR_REMAINDER},      {"<<", OPERATOR_SHIFT_LEFT},
    {">>", OPERATOR_SHIFT_RIGHT},  {"==", OPERATOR_EQUAL},         {"!=", OPERATOR_NOT_EQUAL},
    {"<", OPERATOR_LESS},          {"<=", OPERATOR_LESS_EQUAL},    {">", OPERATOR_GREATER},
    {">=", OPERATOR_GREATER_EQUAL}, {"&&", OPERATOR_LOGICAL_AND},  {"||", OPERATOR_LOGICAL_OR},
    {"&", OPERATOR_BITWISE_AND},   {"|", OPERATOR_BITWISE_OR},     {"^", OPERATOR_BITWISE_XOR},
};

OperatorEnum findOperator(const String& p_text)
{
    for (const OperatorSpelling& spelling : kOperators) {
        if (p_text == spelling.m_text) {
            return spelling.m_operator;
        }
    }
    // The two public folds treat this result differently: the general one refuses it, while the
    // signed one lets it fall through to its division step as a remainder.
    return OPERATOR_UNKNOWN;
}

AnsiCIntegerConstant invalidConstant()
{
    return AnsiCIntegerConstant{VEK_ANSI_C_INTEGER_CONSTANT_INVALID, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
}

// The first operand without a known value (the left one first), or null
// when both have one: a fold passes it through.
const AnsiCIntegerConstant* unknownOperand(const AnsiCIntegerConstant& p_left, const AnsiCIntegerConstant& p_right)
{
    // The result points at the caller's own argument, so it is good only while that argument
    // lives; both folds copy it out at once.
    if (p_left.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return &p_left;
    }
    if (p_right.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return &p_right;
    }
    return nullptr;
}

uint64_t sizeOf(uint32_t p_type)
{
    return vek_getAnsiCBuiltinTypeLayout(p_type).m_size;
}

bool_t isUnsignedType(uint32_t p_type)
{
    return vek_getAnsiCBuiltinTypeLayout(p_type).m_isUnsigned != 0;
}

uint64_t maskOf(uint32_t p_type)
{
    const uint64_t size = sizeOf(p_type);
    // Eight-byte types are handled apart because shifting a 64-bit one by 64 is undefined in C++.
    // Four bytes give (1 << 32) - 1, that is 0xFFFFFFFF.
    return size >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * size)) - 1;
}

// Signedness is not looked at here: an unsigned type gets the same bound as a signed one of its
// size, so a caller has to test for unsigned itself. Four bytes give 0xFFFFFFFF >> 1, or
// 0x7FFFFFFF.
uint64_t largestPositiveOf(uint32_t p_type)
{
    return sizeOf(p_type) >= 8 ? static_cast<uint64_t>(INT64_MAX) : maskOf(p_type) >> 1;
}

// A value of 0 to 15, or 16 for a byte that is no digit.
uint32_t digitValue(char p_character)
{
    if (p_character >= '0' && p_character <= '9') {
        return static_cast<uint32_t>(p_character - '0');
    }
    if (p_character >= 'a' && p_character <= 'f') {
        return static_cast<uint32_t>(p_character - 'a' + 10);
    }
    if (p_character >= 'A' && p_character <= 'F') {
        return static_cast<uint32_t>(p_character - 'A' + 10);
    }
    // The suffix letters l and u end up here too, which is how the literal parser notices that the
    // digits have stopped.
    return 16;
}

bool_t isSuffixLetter(char p_character)
{
    return p_character == 'l' || p_character == 'L' || p_character == 'u' || p_character == 'U';
}

AnsiCIntegerConstant makeTruthValue(bool p_value)
{
    return vek_makeAnsiCIntConstant(p_value ? 1 : 0);
}

// The result has the promoted type of the left operand; the right one supplies only a count and
// its type does not widen the result.
AnsiCIntegerConstant foldShift(OperatorEnum p_operator, const AnsiCIntegerConstant& p_left,
                               const AnsiCIntegerConstant& p_right)
{
    const uint32_t type = vek_promoteAnsiCIntegerType(p_left.m_builtinType);
    const AnsiCIntegerConstant left = vek_convertAnsiCIntegerConstant(type, p_left);
    const uint64_t count = p_right.m_value;
    // Counts of 64 and more are never valid, even in a wider type.
    const uint64_t bitWidth = sizeOf(type) >= 8 ? 64 : 8 * sizeOf(type);
    // This has to come before every shift below, since a C++ shift by the full width or more is
    // undefined.
    if (vek_isAnsiCNegativeIntegerConstant(p_right.m_value, p_right.m_builtinType) || count >= bitWidth) {
        return invalidConstant();
    }
    if (p_operator == OPERATOR_SHIFT_RIGHT) {
        if (vek_isAnsiCNegativeIntegerConstant(left.m_value, type)) {
            // A negative value is widened to 64 bits with its sign first, so that sign bits move
            // in from the left. In a four-byte type -8 is stored as 0xFFFFFFF8; shifted by 1 it
            // becomes -4, stored as 0xFFFFFFFC, where shifting the stored pattern would give
            // 0x7FFFFFFC.
            return vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(vek_wrapAnsiCIntegerToType(left) >> count), type);
        }
        return vek_makeAnsiCIntegerConstant(left.m_value >> count, type);
    }
    // Overflow is found by shifting the limit down instead of the value up. In a four-byte signed
    // type 1 << 30 passes, as 0x7FFFFFFF >> 30 is 1, but 1 << 31 is refused, as 0x7FFFFFFF >> 31
    // is 0 and less than 1.
    if (!isUnsignedType(type) && (vek_isAnsiCNegativeIntegerConstant(left.m_value, type) ||
                                  (largestPositiveOf(type) >> count) < left.m_value)) {
        return invalidConstant();
    }
    // In an unsigned type the bits pushed past the width are dropped by the mask.
    return vek_makeAnsiCIntegerConstant(left.m_value << count, type);
}

// Works modulo 2^64 and leaves the mask to reduce the result to the type's width: 0 - 1 in a
// four-byte type becomes 0xFFFFFFFF. The caller has already dealt with the other operators, so
// what passes the switch is a division or a remainder.
AnsiCIntegerConstant foldUnsignedArithmetic(OperatorEnum p_operator, uint64_t p_left, uint64_t p_right, uint32_t p_type)
{
    switch (p_operator) {
    case OPERATOR_ADD:
        return vek_makeAnsiCIntegerConstant(p_left + p_right, p_type);
    case OPERATOR_SUBTRACT:
        return vek_makeAnsiCIntegerConstant(p_left - p_right, p_type);
    case OPERATOR_MULTIPLY:
        return vek_makeAnsiCIntegerConstant(p_left * p_right, p_type);
    default:
        break;
    }
    if (p_right == 0) {
        return invalidConstant();
    }
    return vek_makeAnsiCIntegerConstant(p_operator == OPERATOR_DIVIDE ? p_left / p_right : p_left % p_right, p_type);
}

}  // namespace
}  // namespace integer_constants

// The output is meaningful only on a true return: a refusal partway through leaves the value of
// the digits read so far.
bool_t vek_parseAnsiCIntegerLiteral(const LiteralExpressionASTNode& p_literal, uint64_t& p_value)
{
    using namespace integer_constants;
    if (p_literal.m_integerLiteralType == 0) {
        return false;
    }
    uint64_t radix = 10;
    size_t skip = 0;
    // The base field holds codes, not radixes: 2 is hexadecimal, 3 octal, 4 binary and anything
    // else decimal. Octal skips no prefix because its leading 0 is an ordinary digit that adds
    // nothing, which also lets a lone "0" parse.
    switch (p_literal.m_numericLiteralBase) {
    case 2:
        radix = 16;
        skip = 2;
        break;
    case 3:
        radix = 8;
        break;
    case 4:
        radix = 2;
        skip = 2;
        break;
    default:
        break;
    }
    p_value = 0;
    const char* text = p_literal.m_value.getData();
    const size_t length = p_literal.m_value.getLength();
    // Refuses a bare prefix and an empty text, so the loop below runs at least once and reaching
    // its end means a digit was read.
    if (skip >= length) {
        return false;
    }
    bool_t hasDigit = false;
    for (size_t index = skip; index < length; ++index) {
        const uint32_t digit = digitValue(text[index]);
        if (digit == 16) {
            return isSuffixLetter(text[index]) && hasDigit;
        }
        // The limit is tested before multiplying, since the product itself could wrap. For
        // 18446744073709551615 the value before the last digit is 1844674407370955161, equal to
        // (UINT64_MAX - 5) / 10, and passes; with a last digit of 6 the quotient is one lower and
        // the literal is refused.
        if (digit >= radix || p_value > (UINT64_MAX - digit) / radix) {
            return false;
        }
        p_value = p_value * radix + digit;
        hasDigit = true;
    }
    return true;
}

// Tries the types from the suffixes downward, with limits written for a 32-bit int and a 64-bit
// long instead of taken from the layout table. Each test relies on the earlier ones having
// returned.
uint32_t vek_getAnsiCIntegerLiteralType(const LiteralExpressionASTNode& p_literal)
{
    uint64_t value = 0;
    if (!vek_parseAnsiCIntegerLiteral(p_literal, value)) {
        return VEK_ANSI_C_BUILTIN_TYPE_NONE;
    }
    const bool_t isDecimal = p_literal.m_numericLiteralBase != 2 && p_literal.m_numericLiteralBase != 3 &&
                             p_literal.m_numericLiteralBase != 4;
    const uint64_t signedLimit = uint64_t{1} << 63;
    if (p_literal.m_numericLiteralLongCount >= 2) {
        if (p_literal.m_numericLiteralUnsigned != 0) {
            return VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
        }
        if (value < signedLimit) {
            return VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
        }
        return isDecimal ? VEK_ANSI_C_BUILTIN_TYPE_NONE : VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
    }
    if (p_literal.m_numericLiteralUnsigned != 0) {
        return p_literal.m_numericLiteralLongCount == 0 && value <= 0xFFFFFFFFu ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT
                                                                               : VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG;
    }
    // No "u" and fewer than two "l" remain here, and a value of 2^63 or more becomes unsigned long
    // in any base.
    if (value >= signedLimit) {
        return VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG;
    }
    if (p_literal.m_numericLiteralLongCount == 1 || value > 0xFFFFFFFFu) {
        return VEK_ANSI_C_BUILTIN_TYPE_LONG;
    }
    if (value <= 0x7FFFFFFFu) {
        return VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    // Only 0x80000000 to 0xFFFFFFFF without a suffix gets this far. Decimal 2147483648 becomes
    // long, while the same value written 0x80000000 becomes unsigned int.
    return isDecimal ? VEK_ANSI_C_BUILTIN_TYPE_LONG : VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT;
}

AnsiCIntegerConstant vek_makeAnsiCIntegerConstant(uint64_t p_value, uint32_t p_type)
{
    using namespace integer_constants;
    return AnsiCIntegerConstant{VEK_ANSI_C_INTEGER_CONSTANT_KNOWN, p_value & maskOf(p_type), p_type};
}

AnsiCIntegerConstant vek_makeAnsiCIntConstant(uint32_t p_value)
{
    return vek_makeAnsiCIntegerConstant(p_value, VEK_ANSI_C_BUILTIN_TYPE_INT);
}

// In a four-byte signed type 0xFFFFFFFE minus 2^32 reads as -2. An eight-byte unsigned value above
// INT64_MAX also comes out negative, so ordering must not rely on this result for unsigned types.
int64_t vek_wrapAnsiCIntegerToType(const AnsiCIntegerConstant& p_constant)
{
    using namespace integer_constants;
    if (!vek_isAnsiCNegativeIntegerConstant(p_constant.m_value, p_constant.m_builtinType) ||
        sizeOf(p_constant.m_builtinType) >= 8) {
        return static_cast<int64_t>(p_constant.m_value);
    }
    // The modular difference is the two's-complement reading.
    return static_cast<int64_t>(p_constant.m_value - (maskOf(p_constant.m_builtinType) + 1));
}

// Expects a value already masked to the type: stray bits above the width would make a positive
// number count as negative.
bool_t vek_isAnsiCNegativeIntegerConstant(uint64_t p_value, uint32_t p_type)
{
    using namespace integer_constants;
    return !isUnsignedType(p_type) && p_value > largestPositiveOf(p_type);
}

AnsiCIntegerConstant vek_convertAnsiCIntegerConstant(uint32_t p_target, const AnsiCIntegerConstant& p_constant)
{
    if (p_constant.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return p_constant;
    }
    // Going through the signed reading is what extends the sign when widening: 0xFF in a one-byte
    // signed type is -1 and becomes 0xFFFFFFFF in a four-byte target, not 255. Narrowing keeps the
    // low bits.
    return vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(vek_wrapAnsiCIntegerToType(p_constant)), p_target);
}

AnsiCIntegerConstant vek_foldAnsiCSignedArithmetic(const String& p_operator, const AnsiCIntegerConstant& p_left,
                                                   const AnsiCIntegerConstant& p_right)
{
    using namespace integer_constants;
    if (const AnsiCIntegerConstant* unknown = unknownOperand(p_left, p_right)) {
        return *unknown;
    }
    const uint32_t type = p_left.m_builtinType;
    const int64_t largest = static_cast<int64_t>(largestPositiveOf(type));
    // The complement equals -largest - 1, so 127 gives -128.
    const int64_t smallest = sizeOf(type) >= 8 ? INT64_MIN : ~largest;
    const int64_t left = vek_wrapAnsiCIntegerToType(p_left);
    const int64_t right = vek_wrapAnsiCIntegerToType(p_right);
    // Every bound below is computed without overflow; the result is then
    // within the type, so the unsigned arithmetic gives its exact bits.
    const uint64_t leftBits = static_cast<uint64_t>(left);
    const uint64_t rightBits = static_cast<uint64_t>(right);
    const OperatorEnum operation = findOperator(p_operator);
    if (operation == OPERATOR_ADD) {
        // Each bound is moved toward zero by the right operand, so the test cannot overflow even
        // in 64 bits. With four bytes, 2147483647 + 1 fails because left exceeds 2147483646.
        if ((right < 0 && left < smallest - right) || (right > 0 && left > largest - right)) {
            return invalidConstant();
        }
        return vek_makeAnsiCIntegerConstant(leftBits + rightBits, type);
    }
    if (operation == OPERATOR_SUBTRACT) {
        // The same test with the signs swapped: 0 - (-2147483648) fails because 0 is above
        // 2147483647 - 2147483648, which is -1.
        if ((right < 0 && left > largest + right) || (right > 0 && left < smallest + right)) {
            return invalidConstant();
        }
        return vek_makeAnsiCIntegerConstant(leftBits - rightBits, type);
    }
    if (operation == OPERATOR_MULTIPLY) {
        // A left value of 0 skips both branches and stays valid. The limits are divided according
        // to the signs, and the smallest value is divided only by positive numbers, so these
        // divisions cannot overflow. With four bytes, 65536 * 32768 fails as 2147483647 / 32768 is
        // 65535, but -65536 * 32768 gives exactly the smallest value and passes.
        bool_t valid = true;
        if (left > 0) {
            valid = right > 0 ? largest / right >= left : right >= smallest / left;
        } else if (left < 0) {
            valid = right > 0 ? left >= smallest / right : right >= largest / left;
        }
        if (!valid) {
            return invalidConstant();
        }
        return vek_makeAnsiCIntegerConstant(leftBits * rightBits, type);
    }
    // The 64-bit smallest value is refused as well, so that a left value
    // outside its type cannot overflow the division.
    if (right == 0 || (right == -1 && (left == smallest || left == INT64_MIN))) {
        return invalidConstant();
    }
    return vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(operation == OPERATOR_DIVIDE ? left / right : left % right),
                                        type);
}

AnsiCIntegerConstant vek_foldAnsiCIntegerBinaryOperator(const String& p_operator, const AnsiCIntegerConstant& p_left,
                                                        const AnsiCIntegerConstant& p_right)
{
    using namespace integer_constants;
    // Comes before the operator is looked at, so "&&" and "||" do not short-circuit here: 0 && x
    // returns x itself when x is not known.
    if (const AnsiCIntegerConstant* unknown = unknownOperand(p_left, p_right)) {
        return *unknown;
    }
    const OperatorEnum operation = findOperator(p_operator);
    if (operation == OPERATOR_UNKNOWN) {
        return invalidConstant();
    }
    // Shifts must leave before the common type is formed, or a long count would turn an int left
    // operand into a long.
    if (operation == OPERATOR_SHIFT_LEFT || operation == OPERATOR_SHIFT_RIGHT) {
        return foldShift(operation, p_left, p_right);
    }
    const uint32_t type = vek_convertAnsiCArithmeticTypes(p_left.m_builtinType, p_right.m_builtinType);
    const AnsiCIntegerConstant left = vek_convertAnsiCIntegerConstant(type, p_left);
    const AnsiCIntegerConstant right = vek_convertAnsiCIntegerConstant(type, p_right);
    const bool_t isUnsigned = isUnsignedType(type);
    switch (operation) {
    case OPERATOR_EQUAL:
        // Comparing stored patterns is enough once both sides share a type: int -1 equals unsigned
        // 0xFFFFFFFF, as both are held as 0xFFFFFFFF.
        return makeTruthValue(left.m_value == right.m_value);
    case OPERATOR_NOT_EQUAL:
        return makeTruthValue(left.m_value != right.m_value);
    case OPERATOR_LESS:
    case OPERATOR_LESS_EQUAL:
    case OPERATOR_GREATER:
    case OPERATOR_GREATER_EQUAL: {
        // -1 orders after 0 as unsigned, before it as signed.
        const int64_t leftSigned = vek_wrapAnsiCIntegerToType(left);
        const int64_t rightSigned = vek_wrapAnsiCIntegerToType(right);
        const bool less = isUnsigned ? left.m_value < right.m_value : leftSigned < rightSigned;
        const bool greater = isUnsigned ? left.m_value > right.m_value : leftSigned > rightSigned;
        if (operation == OPERATOR_LESS) {
            return makeTruthValue(less);
        }
        if (operation == OPERATOR_LESS_EQUAL) {
            return makeTruthValue(!greater);
        }
        if (operation == OPERATOR_GREATER) {
            return makeTruthValue(greater);
        }
        return makeTruthValue(!less);
    }
    case OPERATOR_LOGICAL_AND:
        return makeTruthValue(left.m_value != 0 && right.m_value != 0);
    case OPERATOR_LOGICAL_OR:
        return makeTruthValue(left.m_value != 0 || right.m_value != 0);
    case OPERATOR_BITWISE_AND:
        return vek_makeAnsiCIntegerConstant(left.m_value & right.m_value, type);
    case OPERATOR_BITWISE_OR:
        return vek_makeAnsiCIntegerConstant(left.m_value | right.m_value, type);
    case OPERATOR_BITWISE_XOR:
        return vek_makeAnsiCIntegerConstant(left.m_value ^ right.m_value, type);
    default:
        break;
    }
    // Addition, subtraction, multiplication, division and remainder are left. For 2147483647 + 1
    // the signed path gives the invalid constant, the unsigned one 0x80000000.
    if (!isUnsigned) {
        return vek_foldAnsiCSignedArithmetic(p_operator, left, right);
    }
    return foldUnsignedArithmetic(operation, left.m_value, right.m_value, type);
}

}  // namespace vek
