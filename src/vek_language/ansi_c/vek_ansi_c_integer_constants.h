// Integer constants of C: the value and type of an integer literal, and the
// conversion and folding of typed constants under the C operators, with
// signed overflow, division by zero and bad shift counts detected. Free
// functions without state, shared by the parser and the C script runtime.
//
// The mask of a type of size s is all ones for s of 8 or more, else
// 2^(8s) - 1; its largest positive value is the largest signed 64-bit value
// for s of 8 or more, else the mask shifted right by one. A value is
// negative in a type when the type is signed and the value, read unsigned,
// is above that largest positive value. The constant operations are meant
// for integer type codes (ranks 1 to 5).
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INTEGER_CONSTANTS_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INTEGER_CONSTANTS_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"

namespace vek {

class LiteralExpressionASTNode;

// The value is valid.
constexpr uint32_t VEK_ANSI_C_INTEGER_CONSTANT_KNOWN = 0;
// No value, and nothing to report: the cause was reported before or needs
// no report.
constexpr uint32_t VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE = 1;
// Not an integer constant expression, or a fault of the arithmetic (signed
// overflow, division or remainder by zero, a shift count out of range):
// the caller reports it.
constexpr uint32_t VEK_ANSI_C_INTEGER_CONSTANT_INVALID = 2;

// A typed integer value, copied freely. The invalid constant made here has
// status 2, value 0 and type int.
//
// Other names met: AnsiCIntegerValue.
struct AnsiCIntegerConstant {
    uint32_t m_status;
    // The bit pattern in the type's width, zero-extended to 64 bits.
    uint64_t m_value;
    // An AnsiCBuiltinTypeEnum.
    uint32_t m_builtinType;
};

// The value of an integer literal node's digits, read from its value text
// in the radix of its base after the "0x" or "0b" prefix, up to an "l",
// "L", "u" or "U" suffix (which needs a digit before it). False for a node
// that is no integer literal, a prefix without digits, a digit not below
// the radix, any other character, or a value above 2^64 - 1 (found at the
// digit that passes it). One pass over the text.
//
// Other names met: parseIntegerValue.
bool_t vek_parseAnsiCIntegerLiteral(const LiteralExpressionASTNode& p_literal, uint64_t& p_value);

// The type code of an integer literal from its value, base and suffixes;
// 0 when the digits give no value or no type holds it (a decimal literal
// with two "l" and no "u" above the long long range).
uint32_t vek_getAnsiCIntegerLiteralType(const LiteralExpressionASTNode& p_literal);

// A known constant of the type, the value masked to its width.
AnsiCIntegerConstant vek_makeAnsiCIntegerConstant(uint64_t p_value, uint32_t p_type);
// A known int constant (truth values).
AnsiCIntegerConstant vek_makeAnsiCIntConstant(uint32_t p_value);

// The value read as a signed 64-bit number: the two's-complement reading of
// the stored bits in a signed type, the stored value in an unsigned one.
int64_t vek_wrapAnsiCIntegerToType(const AnsiCIntegerConstant& p_constant);

bool_t vek_isAnsiCNegativeIntegerConstant(uint64_t p_value, uint32_t p_type);

// The constant in the target type: sign-extended from its own type when
// negative there, then masked. A constant not known comes back unchanged.
AnsiCIntegerConstant vek_convertAnsiCIntegerConstant(uint32_t p_target, const AnsiCIntegerConstant& p_constant);

// "+", "-", "*", and for any other text a division ("/" the quotient,
// anything else the remainder, both truncated toward zero) of two constants
// already converted to the signed type of the left one; the invalid
// constant when the exact result leaves that type, for a zero divisor and
// for the smallest value divided by -1. A constant not known comes back as
// it is (the left one first).
//
// Other names met: vek_applyAnsiCSignedArithmetic.
AnsiCIntegerConstant vek_foldAnsiCSignedArithmetic(const String& p_operator, const AnsiCIntegerConstant& p_left,
                                                   const AnsiCIntegerConstant& p_right);

// Any binary integer operator of C by its spelling: "+", "-", "*", "/",
// "%", "<<", ">>", "==", "!=", "<", "<=", ">", ">=", "&&", "||", "&", "|",
// "^". Shifts work in the promoted type of the left operand and refuse a
// negative count or one not below its width, and a signed "<<" that
// overflows; every other operator works in the common type of the usual
// arithmetic conversions, comparisons and "&&", "||" giving int 1 or 0.
// Unsigned arithmetic wraps; a zero divisor, signed overflow and an unknown
// operator give the invalid constant. A constant not known comes back as it
// is (the left one first).
//
// Other names met: vek_applyAnsiCIntegerOperator.
AnsiCIntegerConstant vek_foldAnsiCIntegerBinaryOperator(const String& p_operator, const AnsiCIntegerConstant& p_left,
                                                        const AnsiCIntegerConstant& p_right);

}  // namespace vek

#endif
