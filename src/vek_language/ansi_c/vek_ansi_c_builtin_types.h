// The fixed data model of the C base types: size, alignment, integer rank
// and signedness of each code, integer promotion and the usual arithmetic
// conversions. Free functions without state, shared by the parser and the
// C script runtime.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_BUILTIN_TYPES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_BUILTIN_TYPES_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"

namespace vek {

class AnsiCResolvedType;

// Ranks of AnsiCBuiltinTypeLayout::m_rank: 0 no arithmetic type, 1 to 5 the
// integer ranks, then the three floating types.
constexpr uint32_t VEK_ANSI_C_RANK_NONE = 0;
constexpr uint32_t VEK_ANSI_C_RANK_CHAR = 1;
constexpr uint32_t VEK_ANSI_C_RANK_SHORT = 2;
constexpr uint32_t VEK_ANSI_C_RANK_INT = 3;
constexpr uint32_t VEK_ANSI_C_RANK_LONG = 4;
constexpr uint32_t VEK_ANSI_C_RANK_LONG_LONG = 5;
constexpr uint32_t VEK_ANSI_C_RANK_FLOAT = 6;
constexpr uint32_t VEK_ANSI_C_RANK_DOUBLE = 7;
constexpr uint32_t VEK_ANSI_C_RANK_LONG_DOUBLE = 8;

struct AnsiCBuiltinTypeLayout {
    // Bytes; 0 for a code without a layout (none, void, out of range).
    uint64_t m_size;
    // Bytes; 1 for a code without a layout.
    uint64_t m_alignment;
    uint32_t m_rank;
    uint8_t m_isUnsigned;
};

// The rows of vek_getAnsiCBuiltinTypeLayout, by code.
inline constexpr AnsiCBuiltinTypeLayout kAnsiCBuiltinTypeLayouts[VEK_ANSI_C_BUILTIN_TYPE_CODE_COUNT] = {
    {0, 1, VEK_ANSI_C_RANK_NONE, 0},         // none
    {0, 1, VEK_ANSI_C_RANK_NONE, 0},         // void
    {1, 1, VEK_ANSI_C_RANK_CHAR, 0},         // char
    {1, 1, VEK_ANSI_C_RANK_CHAR, 0},         // signed char
    {1, 1, VEK_ANSI_C_RANK_CHAR, 1},         // unsigned char
    {2, 2, VEK_ANSI_C_RANK_SHORT, 0},        // short
    {2, 2, VEK_ANSI_C_RANK_SHORT, 1},        // unsigned short
    {4, 4, VEK_ANSI_C_RANK_INT, 0},          // int
    {4, 4, VEK_ANSI_C_RANK_INT, 1},          // unsigned int
    {8, 8, VEK_ANSI_C_RANK_LONG, 0},         // long
    {8, 8, VEK_ANSI_C_RANK_LONG, 1},         // unsigned long
    {8, 8, VEK_ANSI_C_RANK_LONG_LONG, 0},    // long long
    {8, 8, VEK_ANSI_C_RANK_LONG_LONG, 1},    // unsigned long long
    {4, 4, VEK_ANSI_C_RANK_FLOAT, 0},        // float
    {8, 8, VEK_ANSI_C_RANK_DOUBLE, 0},       // double
    {16, 16, VEK_ANSI_C_RANK_LONG_DOUBLE, 0},  // long double
    {4, 4, VEK_ANSI_C_RANK_INT, 0},          // wchar_t
    {8, 8, VEK_ANSI_C_RANK_LONG, 1},         // size_t
    {8, 8, VEK_ANSI_C_RANK_LONG, 0},         // ptrdiff_t
};

// The row of the code; a code above the last one gives the row of code 0.
// Plain char is signed; long and long long are both 8 bytes.
inline AnsiCBuiltinTypeLayout vek_getAnsiCBuiltinTypeLayout(uint32_t p_code)
{
    return kAnsiCBuiltinTypeLayouts[p_code < VEK_ANSI_C_BUILTIN_TYPE_CODE_COUNT ? p_code
                                                                              : VEK_ANSI_C_BUILTIN_TYPE_NONE];
}

// Ranks 1 and 2 give int, rank 3 to 5 the int, long or long long of the
// code's signedness; any other code comes back unchanged.
uint32_t vek_promoteAnsiCIntegerType(uint32_t p_code);

// The common type of the usual arithmetic conversions of two codes, or 0
// when either has no arithmetic type.
//
// Other names met: vek_getAnsiCCommonType.
uint32_t vek_convertAnsiCArithmeticTypes(uint32_t p_left, uint32_t p_right);

// No derivations and an integer base type (rank 1 to 5).
bool_t vek_isAnsiCIntegerType(const AnsiCResolvedType& p_type);

// The base code is a signed 4-byte type of int rank (int, wchar_t); the
// derivations are not looked at.
bool_t vek_isAnsiCIntSizedSignedType(const AnsiCResolvedType& p_type);

}  // namespace vek

#endif
