// Checked conversion of a number to a builtin type. Integers wrap as C
// conversions do; a floating value becomes an integer only when its
// truncation lies in the target's range (NaN never does), checked before
// the machine conversion runs.
#include <cmath>
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_floating.h"
#include "vek_language/runtime/vek_runtime_storage.h"

namespace vek {

namespace runtime_conversions_detail {

bool_t isIntegerRank(uint32_t p_rank)
{
    return p_rank >= VEK_ANSI_C_RANK_CHAR && p_rank <= VEK_ANSI_C_RANK_LONG_LONG;
}

// The truncated value as the bits of an integer type, when it lies in the
// type's range; false otherwise and for a NaN.
bool_t truncateToInteger(long double p_value, uint32_t p_type, uint64_t& p_bits)
{
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_type);
    const int width = layout.m_size >= 8 ? 64 : static_cast<int>(8 * layout.m_size);
    const long double truncated = std::trunc(p_value);
    // Powers of two are exact in long double; the comparisons are false
    // for a NaN.
    if (layout.m_isUnsigned) {
        if (!(truncated >= 0.0L && truncated < std::ldexp(1.0L, width))) {
            return 0;
        }
        p_bits = static_cast<uint64_t>(truncated);
        return 1;
    }
    const long double limit = std::ldexp(1.0L, width - 1);
    if (!(truncated >= -limit && truncated < limit)) {
        return 0;
    }
    p_bits = static_cast<uint64_t>(static_cast<int64_t>(truncated));
    return 1;
}

}  // namespace runtime_conversions_detail

// The builtin code of a number: its own code, or its kind's; 0 for a value
// that is no number.
uint32_t vek_getRuntimeNumberType(const RuntimeValue& p_value)
{
    if (p_value.m_isPointer || p_value.m_declaredSignature != nullptr || p_value.m_aggregate != nullptr) {
        return VEK_ANSI_C_BUILTIN_TYPE_NONE;
    }
    uint32_t kindType = VEK_ANSI_C_BUILTIN_TYPE_NONE;
    switch (p_value.m_kind) {
    case RUNTIME_C_VALUE_INT:
        kindType = VEK_ANSI_C_BUILTIN_TYPE_INT;
        break;
    case RUNTIME_C_VALUE_LONG:
        kindType = VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
        break;
    case RUNTIME_C_VALUE_UNSIGNED_LONG:
        kindType = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
        break;
    case RUNTIME_C_VALUE_DOUBLE:
        kindType = VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
        break;
    case RUNTIME_C_VALUE_LONG_DOUBLE:
        kindType = VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE;
        break;
    default:
        return VEK_ANSI_C_BUILTIN_TYPE_NONE;
    }
    return p_value.m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_NONE ? p_value.m_builtinType : kindType;
}

// A number's payload, read by its kind (exact for every integer payload).
long double vek_getRuntimeNumberPayload(const RuntimeValue& p_value)
{
    switch (p_value.m_kind) {
    case RUNTIME_C_VALUE_INT:
        return static_cast<long double>(p_value.m_intValue);
    case RUNTIME_C_VALUE_LONG:
        return static_cast<long double>(p_value.m_longValue);
    case RUNTIME_C_VALUE_UNSIGNED_LONG:
        return static_cast<long double>(p_value.m_unsignedLongValue);
    case RUNTIME_C_VALUE_DOUBLE:
        return static_cast<long double>(p_value.m_doubleValue);
    case RUNTIME_C_VALUE_LONG_DOUBLE:
        return p_value.m_longDoubleValue;
    default:
        return 0.0L;
    }
}

bool_t RuntimeValue::convertTo(uint32_t p_type, RuntimeValue& p_out) const
{
    using namespace runtime_conversions_detail;
    const uint32_t sourceType = vek_getRuntimeNumberType(*this);
    const uint32_t sourceRank = vek_getAnsiCBuiltinTypeLayout(sourceType).m_rank;
    if (sourceRank == VEK_ANSI_C_RANK_NONE) {
        return 0;
    }
    const uint32_t targetRank = vek_getAnsiCBuiltinTypeLayout(p_type).m_rank;
    RuntimeValue converted;
    if (targetRank >= VEK_ANSI_C_RANK_FLOAT && targetRank <= VEK_ANSI_C_RANK_LONG_DOUBLE) {
        const long double payload = vek_getRuntimeNumberPayload(*this);
        if (p_type == VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE) {
            converted.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
            converted.m_longDoubleValue = payload;
        } else if (p_type == VEK_ANSI_C_BUILTIN_TYPE_FLOAT) {
            converted.m_kind = RUNTIME_C_VALUE_DOUBLE;
            converted.m_doubleValue = static_cast<double>(vek_narrowRuntimeFloating<float>(payload));
        } else {
            converted.m_kind = RUNTIME_C_VALUE_DOUBLE;
            converted.m_doubleValue = vek_narrowRuntimeFloating<double>(payload);
        }
        converted.m_builtinType = p_type;
        p_out = converted;
        return 1;
    }
    if (!isIntegerRank(targetRank)) {
        return 0;
    }
    if (isIntegerRank(sourceRank)) {
        const AnsiCIntegerConstant integer = toInteger();
        if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
            return 0;
        }
        p_out = fromInteger(vek_convertAnsiCIntegerConstant(p_type, integer));
        return 1;
    }
    uint64_t bits = 0;
    if (!truncateToInteger(vek_getRuntimeNumberPayload(*this), p_type, bits)) {
        return 0;
    }
    p_out = fromInteger(vek_makeAnsiCIntegerConstant(bits, p_type));
    return 1;
}

}  // namespace vek
