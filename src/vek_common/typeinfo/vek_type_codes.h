// Type codes and type names of the scalar, text and key types. The pointer
// argument only selects the overload and is never read; pass a typed null.
#ifndef VEK_COMMON_TYPEINFO_VEK_TYPE_CODES_H
#define VEK_COMMON_TYPEINFO_VEK_TYPE_CODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {
class String;
class WrappedString;
}  // namespace vek

// bool_t is uint8_t, so it reports VEK_VARIABLE_UINT8.
inline constexpr vek::VariableTypeEnum vek_getVariableType(const int8_t*) { return vek::VEK_VARIABLE_INT8; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const uint8_t*) { return vek::VEK_VARIABLE_UINT8; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(uint8_t* const*) { return vek::VEK_VARIABLE_UINT8_REFERENCE; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const int16_t*) { return vek::VEK_VARIABLE_INT16; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const uint16_t*) { return vek::VEK_VARIABLE_UINT16; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const int32_t*) { return vek::VEK_VARIABLE_INT32; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const uint32_t*) { return vek::VEK_VARIABLE_UINT32; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const int64_t*) { return vek::VEK_VARIABLE_INT64; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const uint64_t*) { return vek::VEK_VARIABLE_UINT64; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const float*) { return vek::VEK_VARIABLE_FLOAT; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const double*) { return vek::VEK_VARIABLE_DOUBLE; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::String*) { return vek::VEK_VARIABLE_STRING; }
inline constexpr vek::VariableTypeEnum vek_getVariableType(vek::String* const*)
{
    return vek::VEK_VARIABLE_STRING_REFERENCE;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::WrappedString*)
{
    return vek::VEK_VARIABLE_WRAPPED_STRING;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const GUID_t*) { return vek::VEK_VARIABLE_GUID; }

// The same String object on every call, built on first use.
const vek::String& vek_getVariableTypeName(const int8_t*);
const vek::String& vek_getVariableTypeName(const uint8_t*);
const vek::String& vek_getVariableTypeName(uint8_t* const*);
const vek::String& vek_getVariableTypeName(const int16_t*);
const vek::String& vek_getVariableTypeName(const uint16_t*);
const vek::String& vek_getVariableTypeName(const int32_t*);
const vek::String& vek_getVariableTypeName(const uint32_t*);
const vek::String& vek_getVariableTypeName(const int64_t*);
const vek::String& vek_getVariableTypeName(const uint64_t*);
const vek::String& vek_getVariableTypeName(const float*);
const vek::String& vek_getVariableTypeName(const double*);
const vek::String& vek_getVariableTypeName(const vek::String*);
const vek::String& vek_getVariableTypeName(vek::String* const*);
const vek::String& vek_getVariableTypeName(const vek::WrappedString*);
const vek::String& vek_getVariableTypeName(const GUID_t*);

#endif
