// How the vbf reader turns a stored numeric value into the requested type:
// the requested type decides the result, the stored type code how the bytes
// are read.
//
// Stored code 16 (a base-128 number) is decoded with the signedness and the
// width of the requested type: the low bits of that width are kept before a
// signed form is undone (an unsigned 3 read as signed gives -1, an unsigned
// 300 read as UInt8 gives 44). The other codes are read in their own
// encoding and converted:
//   Boolean, and UInt8 from any code but its own: non-zero gives 1. UInt8
//   refuses a stored Boolean.
//   Other integers: a Boolean gives 0 or 1; an integer is sign- or
//   zero-extended by its own signedness and keeps the low bits of the
//   target; a Float or Double is truncated toward zero into an int32 (Int8,
//   Int16, UInt16, Int32) or an int64 (Int64, UInt32), a value outside that
//   range (NaN included) giving its minimum, and the target keeps the low
//   bits. UInt64 takes values of [0, 2^64) truncated, negative values above
//   -2^63 through int64 (two's complement), anything else as 2^63.
//   Float, Double: a Boolean gives 0 or 1, an integer its nearest value, a
//   Double is rounded to the nearest float, a Float widened exactly.
// Codes without a rule (0, 10, 13 to 15, 17 and above) convert to nothing.
#ifndef VEK_CORE_SERIALIZATION_VEK_VBF_VALUE_CONVERSION_H
#define VEK_CORE_SERIALIZATION_VEK_VBF_VALUE_CONVERSION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_base128.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstdint>
#include <cstring>

namespace vek {

// The types a reader asks for, named like the protocol's value types
// (Boolean and UInt8 share their C++ type).
#define VEK_VBF_VALUE_KIND(p_kind, p_type, p_code, p_word) p_kind,
enum class VbfValueKind : uint8_t { VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_VBF_VALUE_KIND) };
#undef VEK_VBF_VALUE_KIND

template <VbfValueKind K>
struct VbfValueTraits;

#define VEK_VBF_VALUE_TRAITS(p_kind, p_type, p_code, p_word) \
    template <>                                              \
    struct VbfValueTraits<VbfValueKind::p_kind> {            \
        using Type = p_type;                                 \
        static constexpr uint8_t kOwnCode = p_code;          \
        static constexpr const char* kWord = p_word;         \
    };

VEK_SERIALIZER_FIXED_WIDTH_TYPES(VEK_VBF_VALUE_TRAITS)

#undef VEK_VBF_VALUE_TRAITS

// A stored value read in its own encoding: a Boolean (0 or 1), an integer
// extended to 64 bits by its signedness, or a floating value (a Float is
// widened exactly).
struct VbfStoredValue {
    enum Kind : uint8_t { BOOLEAN, SIGNED, UNSIGNED, FLOATING };
    Kind m_kind = BOOLEAN;
    uint64_t m_bits = 0;
    double m_floating = 0.0;
};

}  // namespace vek

// Bytes of a stored value of a fixed width, 0 for the codes that are not.
inline uint32_t vek_getVbfStoredWidth(uint8_t p_code)
{
    switch (p_code) {
    case vek::VEK_RAW_TYPE_BOOL:
    case vek::VEK_RAW_TYPE_INT8:
    case vek::VEK_RAW_TYPE_UINT8:
        return 1;
    case vek::VEK_RAW_TYPE_INT16:
    case vek::VEK_RAW_TYPE_UINT16:
        return 2;
    case vek::VEK_RAW_TYPE_INT32:
    case vek::VEK_RAW_TYPE_UINT32:
    case vek::VEK_RAW_TYPE_FLOAT:
        return 4;
    case vek::VEK_RAW_TYPE_INT64:
    case vek::VEK_RAW_TYPE_UINT64:
    case vek::VEK_RAW_TYPE_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// Whether kind K converts from stored code p_code (its own code and code 16
// aside, which are read directly).
template <vek::VbfValueKind K>
constexpr bool_t vek_isVbfConvertibleCode(uint8_t p_code)
{
    if (p_code == vek::VEK_RAW_TYPE_BOOL && K == vek::VbfValueKind::UInt8) {
        return 0;
    }
    return vek_getVbfStoredWidth(p_code) != 0 ? 1 : 0;
}

// The stored value of a fixed-width code from its little-endian bytes.
vek::VbfStoredValue vek_decodeVbfStoredValue(uint8_t p_code, const uint8_t* p_bytes);

// Float and Double truncated toward zero into the intermediate integers.
int32_t vek_truncateVbfToInt32(double p_value);
int64_t vek_truncateVbfToInt64(double p_value);
uint64_t vek_truncateVbfToUInt64(double p_value);

// The value of kind K for a stored value (of a convertible code).
template <vek::VbfValueKind K>
typename vek::VbfValueTraits<K>::Type vek_convertVbfStoredValue(const vek::VbfStoredValue& p_stored)
{
    using T = typename vek::VbfValueTraits<K>::Type;
    const bool isFloating = p_stored.m_kind == vek::VbfStoredValue::FLOATING;
    if constexpr (K == vek::VbfValueKind::Boolean || K == vek::VbfValueKind::UInt8) {
        return static_cast<T>(isFloating ? (p_stored.m_floating != 0.0 ? 1 : 0) : (p_stored.m_bits != 0 ? 1 : 0));
    } else if constexpr (K == vek::VbfValueKind::Float || K == vek::VbfValueKind::Double) {
        switch (p_stored.m_kind) {
        case vek::VbfStoredValue::SIGNED:
            return static_cast<T>(static_cast<int64_t>(p_stored.m_bits));
        case vek::VbfStoredValue::FLOATING:
            return static_cast<T>(p_stored.m_floating);
        default:
            return static_cast<T>(p_stored.m_bits);
        }
    } else {
        if (!isFloating) {
            return static_cast<T>(p_stored.m_bits);
        }
        if constexpr (K == vek::VbfValueKind::Int64 || K == vek::VbfValueKind::UInt32) {
            return static_cast<T>(vek_truncateVbfToInt64(p_stored.m_floating));
        } else if constexpr (K == vek::VbfValueKind::UInt64) {
            return vek_truncateVbfToUInt64(p_stored.m_floating);
        } else {
            return static_cast<T>(vek_truncateVbfToInt32(p_stored.m_floating));
        }
    }
}

// The value of kind K for a stored base-128 number (code 16); a number with
// bits at or above 64 has already failed to read.
template <vek::VbfValueKind K>
typename vek::VbfValueTraits<K>::Type vek_decodeVbfBase128Value(uint64_t p_number)
{
    using T = typename vek::VbfValueTraits<K>::Type;
    if constexpr (K == vek::VbfValueKind::Boolean) {
        return static_cast<T>((p_number & 0xFFu) != 0 ? 1 : 0);
    } else if constexpr (K == vek::VbfValueKind::Int8) {
        return vek_unmapInt8FromBase128(static_cast<uint8_t>(p_number));
    } else if constexpr (K == vek::VbfValueKind::Int16) {
        return vek_unmapInt16FromBase128(static_cast<uint16_t>(p_number));
    } else if constexpr (K == vek::VbfValueKind::Int32) {
        return vek_unmapInt32FromBase128(static_cast<uint32_t>(p_number));
    } else if constexpr (K == vek::VbfValueKind::Int64) {
        return vek_unmapInt64FromBase128(p_number);
    } else if constexpr (K == vek::VbfValueKind::Float) {
        return static_cast<float>(vek_unmapInt32FromBase128(static_cast<uint32_t>(p_number)));
    } else if constexpr (K == vek::VbfValueKind::Double) {
        return static_cast<double>(vek_unmapInt64FromBase128(p_number));
    } else {
        return static_cast<T>(p_number);
    }
}

#endif
