/*
 * Works out the types that C arithmetic gives to base type codes. Everything rests on the layout
 * table: a code is turned into rank, size and signedness, and the answer is turned back into a
 * code. The conversion of two operands promotes both first and then compares their ranks. The
 * functions keep no state, so a changed table row changes the results of all of them.
 */
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"

#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"

namespace vek {

// Unity builds join sources: the helpers keep a namespace of their own.
namespace builtin_types {
namespace {


// Relies on the integer ranks being consecutive, with "none" below them and the floating ranks
// above.
bool_t isIntegerRank(uint32_t p_rank)
{
    return p_rank >= VEK_ANSI_C_RANK_CHAR && p_rank <= VEK_ANSI_C_RANK_LONG_LONG;
}

// The unsigned (or signed) type of an integer rank of int or above.
uint32_t typeOfRank(uint32_t p_rank, bool_t p_isUnsigned)
{
    // Any rank but long and long long ends in the default, so a smaller rank would come out as
    // int.
    switch (p_rank) {
    case VEK_ANSI_C_RANK_LONG:
        return p_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG : VEK_ANSI_C_BUILTIN_TYPE_LONG;
    case VEK_ANSI_C_RANK_LONG_LONG:
        return p_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG : VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
    default:
        return p_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT : VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
}

}  // namespace
}  // namespace builtin_types

uint32_t vek_promoteAnsiCIntegerType(uint32_t p_code)
{
    using namespace builtin_types;
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_code);
    if (!isIntegerRank(layout.m_rank)) {
        return p_code;
    }
    if (layout.m_rank < VEK_ANSI_C_RANK_INT) {
        // A small unsigned type as wide as int would not fit; none is.
        return layout.m_isUnsigned != 0 && layout.m_size >= 4 ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT
                                                               : VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    // Codes that share a rank become the plain type: size_t gives unsigned long, wchar_t gives
    // int.
    return typeOfRank(layout.m_rank, layout.m_isUnsigned != 0);
}

uint32_t vek_convertAnsiCArithmeticTypes(uint32_t p_left, uint32_t p_right)
{
    using namespace builtin_types;
    const uint32_t left = vek_promoteAnsiCIntegerType(p_left);
    const uint32_t right = vek_promoteAnsiCIntegerType(p_right);
    const AnsiCBuiltinTypeLayout leftLayout = vek_getAnsiCBuiltinTypeLayout(left);
    const AnsiCBuiltinTypeLayout rightLayout = vek_getAnsiCBuiltinTypeLayout(right);
    if (leftLayout.m_rank == VEK_ANSI_C_RANK_NONE || rightLayout.m_rank == VEK_ANSI_C_RANK_NONE) {
        return VEK_ANSI_C_BUILTIN_TYPE_NONE;
    }
    // With mixed signedness, int and unsigned int have equal rank and give unsigned int. Unsigned
    // int and long give long, as 4 bytes fit into 8. Unsigned long and long long are both 8 bytes,
    // so they give unsigned long long.
    if (isIntegerRank(leftLayout.m_rank) && isIntegerRank(rightLayout.m_rank) &&
        leftLayout.m_isUnsigned != rightLayout.m_isUnsigned) {
        const AnsiCBuiltinTypeLayout& unsignedLayout = leftLayout.m_isUnsigned != 0 ? leftLayout : rightLayout;
        const AnsiCBuiltinTypeLayout& signedLayout = leftLayout.m_isUnsigned != 0 ? rightLayout : leftLayout;
        if (unsignedLayout.m_rank >= signedLayout.m_rank) {
            return typeOfRank(unsignedLayout.m_rank, true);
        }
        // The signed type holds every value of the unsigned one only when it is wider.
        return typeOfRank(signedLayout.m_rank, unsignedLayout.m_size >= signedLayout.m_size);
    }
    // Floating ranks lie above the integer ones, so unsigned long long with float gives float.
    return rightLayout.m_rank > leftLayout.m_rank ? right : left;
}

bool_t vek_isAnsiCIntegerType(const AnsiCResolvedType& p_type)
{
    using namespace builtin_types;
    // A pointer to int has int as its base code but also a derivation, so it does not count.
    return p_type.m_derivedTypes.isEmpty() && isIntegerRank(vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType).m_rank);
}

bool_t vek_isAnsiCIntSizedSignedType(const AnsiCResolvedType& p_type)
{
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType);
    return layout.m_rank == VEK_ANSI_C_RANK_INT && layout.m_size == 4 && layout.m_isUnsigned == 0;
}

}  // namespace vek
