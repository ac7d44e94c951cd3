// Shared pieces of the value types (vectors, matrices, colours, ...): element
// traits, element arithmetic that wraps like the element type, type names and
// member access by path.
#ifndef VEK_COMMON_MATH_VEK_VALUE_TYPE_H
#define VEK_COMMON_MATH_VEK_VALUE_TYPE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vek {

class VariableReference;

// The element types of the value-type templates, in family order.
template <typename T>
struct ValueElement;

template <>
struct ValueElement<uint32_t> {
    static constexpr uint32_t kIndex = 0;
    static constexpr const char* kWord = "uint32";
};
template <>
struct ValueElement<int32_t> {
    static constexpr uint32_t kIndex = 1;
    static constexpr const char* kWord = "int32";
};
template <>
struct ValueElement<uint64_t> {
    static constexpr uint32_t kIndex = 2;
    static constexpr const char* kWord = "uint64";
};
template <>
struct ValueElement<int64_t> {
    static constexpr uint32_t kIndex = 3;
    static constexpr const char* kWord = "int64";
};
template <>
struct ValueElement<float> {
    static constexpr uint32_t kIndex = 4;
    static constexpr const char* kWord = "float";
};
template <>
struct ValueElement<double> {
    static constexpr uint32_t kIndex = 5;
    static constexpr const char* kWord = "double";
};

// uint32_t, int32_t, uint64_t, int64_t, float, double.
template <typename T>
inline constexpr bool kIsSixElementType = std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
                                          std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t> ||
                                          std::is_same_v<T, float> || std::is_same_v<T, double>;

template <typename T>
inline constexpr bool kIsFloatingElementType = std::is_same_v<T, float> || std::is_same_v<T, double>;

template <typename T>
inline constexpr bool kIsUnsignedElementType = std::is_same_v<T, uint32_t> || std::is_same_v<T, uint64_t>;

// The framework's pi, and the float nearest to it.
constexpr double kValuePi = 3.14159265;
constexpr float kValuePiFloat = 3.1415927f;

}  // namespace vek

// Builds the VariableReference that member access by path hands out (the
// caller owns and deletes it). Defined together with VariableReference.
vek::VariableReference* vek_createMemberReference(vek::VariableTypeEnum p_type, void* p_address);

// "Vector2{float}" from "Vector2" and "float".
vek::String vek_buildValueTypeName(const char* p_className, const char* p_elementWord);

// Splits p_path at its first '.' and looks the head up in p_map. Gives the
// member index (VEK_NAME_INDEX_NOT_FOUND for no member), the text after the
// dot in p_rest, and for an array member "name[n]" the number n in p_arrayIndex.
uint32_t vek_findMemberIndexByPath(const vek::String& p_path, const vek::HashMap<vek::String, uint32_t>& p_map,
                                   vek::String& p_rest, uint32_t& p_arrayIndex);

// Element arithmetic: integers wrap modulo 2^width (signed ones too), the
// floating types follow IEEE 754.
template <typename T>
inline T vek_elementAdd(T p_a, T p_b)
{
    if constexpr (std::is_integral_v<T>) {
        typedef std::make_unsigned_t<T> U;
        return static_cast<T>(static_cast<U>(static_cast<U>(p_a) + static_cast<U>(p_b)));
    } else {
        return p_a + p_b;
    }
}

template <typename T>
inline T vek_elementSubtract(T p_a, T p_b)
{
    if constexpr (std::is_integral_v<T>) {
        typedef std::make_unsigned_t<T> U;
        return static_cast<T>(static_cast<U>(static_cast<U>(p_a) - static_cast<U>(p_b)));
    } else {
        return p_a - p_b;
    }
}

template <typename T>
inline T vek_elementMultiply(T p_a, T p_b)
{
    if constexpr (std::is_integral_v<T>) {
        typedef std::make_unsigned_t<T> U;
        return static_cast<T>(static_cast<U>(static_cast<U>(p_a) * static_cast<U>(p_b)));
    } else {
        return p_a * p_b;
    }
}

template <typename T>
inline T vek_elementNegate(T p_a)
{
    if constexpr (std::is_integral_v<T>) {
        typedef std::make_unsigned_t<T> U;
        return static_cast<T>(static_cast<U>(U(0) - static_cast<U>(p_a)));
    } else {
        return -p_a;
    }
}

// Integer division truncates toward zero; an integer division by 0 gives 0
// instead of trapping, and the most negative value divided by -1 wraps to itself.
template <typename T>
inline T vek_elementDivide(T p_a, T p_b)
{
    if constexpr (std::is_integral_v<T>) {
        if (p_b == 0) {
            return 0;
        }
        if constexpr (std::is_signed_v<T>) {
            if (p_b == -1) {
                return vek_elementNegate(p_a);
            }
        }
        return static_cast<T>(p_a / p_b);
    } else {
        return p_a / p_b;
    }
}

// A double result back to the element type: float rounds to nearest, signed
// integers truncate toward zero, unsigned ones truncate through int64_t below
// 2^63 (so -1.0 becomes all ones) and as uint64_t from 2^63 up. NaN gives 0
// and values beyond the integer range saturate.
template <typename T>
inline T vek_convertDoubleToElement(double p_value)
{
    if constexpr (std::is_same_v<T, double>) {
        return p_value;
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(p_value);
    } else if constexpr (std::is_signed_v<T>) {
        if (p_value != p_value) {
            return 0;
        }
        if (p_value <= static_cast<double>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (p_value >= static_cast<double>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(p_value);
    } else {
        if (p_value != p_value) {
            return 0;
        }
        if (p_value < 9223372036854775808.0) {
            if (p_value <= -9223372036854775808.0) {
                return static_cast<T>(static_cast<uint64_t>(INT64_MIN));
            }
            return static_cast<T>(static_cast<uint64_t>(static_cast<int64_t>(p_value)));
        }
        if (p_value >= 18446744073709551616.0) {
            return static_cast<T>(UINT64_MAX);
        }
        return static_cast<T>(static_cast<uint64_t>(p_value));
    }
}

// Square root in the element type's precision; integers go through double.
template <typename T>
inline T vek_elementSquareRoot(T p_value)
{
    if constexpr (std::is_same_v<T, float>) {
        return std::sqrt(p_value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::sqrt(p_value);
    } else {
        return vek_convertDoubleToElement<T>(std::sqrt(static_cast<double>(p_value)));
    }
}

// Cosine and sine of an angle in degrees: radians = angle * pi / 180 (the
// multiplication first), sine and cosine in double, converted to T.
template <typename T>
inline void vek_getCosineAndSineOfDegrees(T p_angle, T& p_cosine, T& p_sine)
{
    double radians = static_cast<double>(p_angle) * vek::kValuePi / 180.0;
    p_sine = vek_convertDoubleToElement<T>(std::sin(radians));
    p_cosine = vek_convertDoubleToElement<T>(std::cos(radians));
}

// Member access by path over plain members that all have the element type T:
// the head must name member k (k < p_count) and nothing may follow it.
template <typename T>
inline bool_t vek_findPlainMemberByPath(const vek::String& p_path, const vek::HashMap<vek::String, uint32_t>& p_map,
                                        T* const* p_members, uint32_t p_count, vek::VariableTypeEnum& p_type,
                                        void*& p_address)
{
    vek::String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, p_map, rest, arrayIndex);
    if (index >= p_count || !rest.isEmpty()) {
        return 0;
    }
    p_type = vek_getVariableType(static_cast<const T*>(nullptr));
    p_address = p_members[index];
    return 1;
}

// Value types stored as one element array "v" (the matrices): "v" names the
// first element and "v[n]" element n < p_count, with nothing after it but an
// optional '.'.
const vek::String& vek_getElementArrayName();
const vek::HashMap<vek::String, uint32_t>& vek_getElementArrayMemberMap();

template <typename T>
inline bool_t vek_findElementArrayMemberByPath(const vek::String& p_path, T* p_elements, uint32_t p_count,
                                               vek::VariableTypeEnum& p_type, void*& p_address)
{
    vek::String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, vek_getElementArrayMemberMap(), rest, arrayIndex);
    if (!rest.isEmpty()) {
        return 0;
    }
    if (index == 0) {
        p_address = &p_elements[0];
    } else if (index == 1 && arrayIndex < p_count) {
        p_address = &p_elements[arrayIndex];
    } else {
        return 0;
    }
    p_type = vek_getVariableType(static_cast<const T*>(nullptr));
    return 1;
}

// Reads the element array "v" of p_count float or double values.
template <typename T>
inline bool_t vek_readElementArray(vek::IDeserializer* p_deserializer, T* p_elements, uint32_t p_count)
{
    bool_t exists = 0;
    if constexpr (std::is_same_v<T, float>) {
        return p_deserializer->readMultipleFloatVariables(vek_getElementArrayName(), exists, p_count, p_elements,
                                                          nullptr);
    } else {
        return p_deserializer->readMultipleDoubleVariables(vek_getElementArrayName(), exists, p_count, p_elements,
                                                           nullptr);
    }
}

// Declares or writes the element array "v" (p_perLine values per line in the
// text encodings); it belongs to the element pass, so the attribute pass
// writes nothing.
template <typename T>
inline bool_t vek_writeElementArray(vek::ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                    bool_t& p_flag, const T* p_elements, uint32_t p_count, uint32_t p_perLine)
{
    const vek::String& name = vek_getElementArrayName();
    if (p_headerPass) {
        if constexpr (std::is_same_v<T, float>) {
            return p_serializer->writeHeaderMultipleFloatVariables(name, p_count, p_elements, p_flag);
        } else {
            return p_serializer->writeHeaderMultipleDoubleVariables(name, p_count, p_elements, p_flag);
        }
    }
    if (p_attributesPass) {
        return 1;
    }
    if constexpr (std::is_same_v<T, float>) {
        return p_serializer->writeMultipleFloatVariables(name, p_count, p_elements, p_perLine);
    } else {
        return p_serializer->writeMultipleDoubleVariables(name, p_count, p_elements, p_perLine);
    }
}

// Serialization of plain members, one overload per kind: reading (the exists
// flag is not consulted: a member the data lacks keeps its value), the
// header declaration, and the value with the as-attribute choice (integers
// never hexadecimal, no converter).
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, int8_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleInt8Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, int16_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleInt16Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint16_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleUInt16Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint32_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleUInt32Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, int32_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleInt32Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint64_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleUInt64Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, int64_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleInt64Variable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, float& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleFloatVariable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, double& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleDoubleVariable(p_name, exists, p_value, nullptr);
}
// bool_t members are read as booleans (bool_t is uint8_t, so an unsigned
// byte has no overload of its own here).
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(p_name, exists, p_value, nullptr);
}
inline bool_t vek_readValueMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, vek::String& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleStringVariable(p_name, exists, p_value, nullptr);
}

inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const int8_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleInt8Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const int16_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleInt16Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const uint16_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleUInt16Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const uint32_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleUInt32Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const int32_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleInt32Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const uint64_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleUInt64Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const int64_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleInt64Variable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const float& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleFloatVariable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const double& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleDoubleVariable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const bool_t& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleBooleanVariable(p_name, p_value, p_flag);
}
inline bool_t vek_writeValueMemberHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                         const vek::String& p_value, bool_t& p_flag)
{
    return p_serializer->writeHeaderSingleStringVariable(p_name, p_value, p_flag);
}

inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const int8_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleInt8Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const int16_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleInt16Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const uint16_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleUInt16Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const uint32_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleUInt32Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const int32_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleInt32Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const uint64_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleUInt64Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const int64_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleInt64Variable(p_name, p_value, 0, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const float& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleFloatVariable(p_name, p_value, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const double& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleDoubleVariable(p_name, p_value, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name, const bool_t& p_value,
                                   bool_t p_asAttribute)
{
    return p_serializer->writeSingleBooleanVariable(p_name, p_value, p_asAttribute, nullptr);
}
inline bool_t vek_writeValueMember(vek::ISerializer* p_serializer, const vek::String& p_name,
                                   const vek::String& p_value, bool_t p_asAttribute)
{
    return p_serializer->writeSingleStringVariable(p_name, p_value, p_asAttribute, nullptr);
}

// Reads p_count plain members in member order; false at the first failing reader.
template <typename T>
inline bool_t vek_readPlainMembers(vek::IDeserializer* p_deserializer, const vek::String* p_names, T* const* p_members,
                                   uint32_t p_count)
{
    for (uint32_t k = 0; k < p_count; ++k) {
        if (!vek_readValueMember(p_deserializer, p_names[k], *p_members[k])) {
            return 0;
        }
    }
    return 1;
}

// One write pass over p_count plain attribute members: their declarations in
// a header pass; otherwise their values when the pass is the attribute pass
// or the encoding is binary. False at the first failing call.
template <typename T>
inline bool_t vek_writePlainAttributeMembers(vek::ISerializer* p_serializer, const vek::String* p_names,
                                             const T* const* p_members, uint32_t p_count, bool_t p_attributesPass,
                                             bool_t p_headerPass, bool_t& p_flag)
{
    for (uint32_t k = 0; k < p_count; ++k) {
        if (p_headerPass) {
            if (!vek_writeValueMemberHeader(p_serializer, p_names[k], *p_members[k], p_flag)) {
                return 0;
            }
        } else if (p_attributesPass || p_serializer->isBinaryFormat()) {
            if (!vek_writeValueMember(p_serializer, p_names[k], *p_members[k], 1)) {
                return 0;
            }
        }
    }
    return 1;
}

// The write passes of a value: one pass (not the attribute pass) for a binary
// encoding; for a text encoding the attribute pass, then the element pass.
template <typename X>
inline bool_t vek_writeValuePasses(const X& p_value, vek::ISerializer* p_serializer, bool_t p_headerPass,
                                   bool_t& p_flag)
{
    if (p_serializer->isBinaryFormat()) {
        return p_value.writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
    }
    if (!p_value.writeSerialized_This(p_serializer, 1, p_headerPass, p_flag)) {
        return 0;
    }
    return p_value.writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
}

#endif
