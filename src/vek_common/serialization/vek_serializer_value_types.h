// X-macro lists of the value types of the serialization protocol.
//
// Each entry is X(name, type, code, word): the name part of the per-type
// operations (writeSingle<name>Variable, readMultiple<name>Variables, ...),
// the C++ type, the raw type code a member of the type is declared with, and
// the type's name in messages. Arguments given after X are passed on to
// every X after the four columns.
//
// Every type is listed once, in one of four groups; the other lists combine
// them:
//   VEK_SERIALIZER_INTEGER_TYPES      Int8 ... UInt64: their writers take a
//                                     hexadecimal flag
//   VEK_SERIALIZER_REAL_TYPES         Float, Double
//   VEK_SERIALIZER_BOOLEAN_TYPE       Boolean
//   VEK_SERIALIZER_STRING_TYPE        String
//   VEK_SERIALIZER_NUMBER_TYPES       the integers and the reals
//   VEK_SERIALIZER_FIXED_WIDTH_TYPES  Boolean and the numbers: one primitive
//                                     of a fixed size each
//   VEK_SERIALIZER_FLAGLESS_TYPES     Boolean, the reals and String: writers
//                                     without the hexadecimal flag
//   VEK_SERIALIZER_VALUE_TYPES        all of them, Boolean first and String
//                                     last
// Boolean and UInt8 share their C++ type (bool_t is unsigned char): code that
// tells them apart goes by the name or the code, never by the type.
#ifndef VEK_COMMON_SERIALIZATION_VEK_SERIALIZER_VALUE_TYPES_H
#define VEK_COMMON_SERIALIZATION_VEK_SERIALIZER_VALUE_TYPES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstdint>

#define VEK_SERIALIZER_INTEGER_TYPES(X, ...)                                           \
    X(Int8, int8_t, vek::VEK_RAW_TYPE_INT8, "int8" __VA_OPT__(, ) __VA_ARGS__)         \
    X(UInt8, uint8_t, vek::VEK_RAW_TYPE_UINT8, "uint8" __VA_OPT__(, ) __VA_ARGS__)     \
    X(Int16, int16_t, vek::VEK_RAW_TYPE_INT16, "int16" __VA_OPT__(, ) __VA_ARGS__)     \
    X(UInt16, uint16_t, vek::VEK_RAW_TYPE_UINT16, "uint16" __VA_OPT__(, ) __VA_ARGS__) \
    X(Int32, int32_t, vek::VEK_RAW_TYPE_INT32, "int32" __VA_OPT__(, ) __VA_ARGS__)     \
    X(UInt32, uint32_t, vek::VEK_RAW_TYPE_UINT32, "uint32" __VA_OPT__(, ) __VA_ARGS__) \
    X(Int64, int64_t, vek::VEK_RAW_TYPE_INT64, "int64" __VA_OPT__(, ) __VA_ARGS__)     \
    X(UInt64, uint64_t, vek::VEK_RAW_TYPE_UINT64, "uint64" __VA_OPT__(, ) __VA_ARGS__)

#define VEK_SERIALIZER_REAL_TYPES(X, ...)                                        \
    X(Float, float, vek::VEK_RAW_TYPE_FLOAT, "float" __VA_OPT__(, ) __VA_ARGS__) \
    X(Double, double, vek::VEK_RAW_TYPE_DOUBLE, "double" __VA_OPT__(, ) __VA_ARGS__)

#define VEK_SERIALIZER_BOOLEAN_TYPE(X, ...) \
    X(Boolean, bool_t, vek::VEK_RAW_TYPE_BOOL, "boolean" __VA_OPT__(, ) __VA_ARGS__)

#define VEK_SERIALIZER_STRING_TYPE(X, ...) \
    X(String, vek::String, vek::VEK_RAW_TYPE_STRING, "string" __VA_OPT__(, ) __VA_ARGS__)

#define VEK_SERIALIZER_NUMBER_TYPES(X, ...) \
    VEK_SERIALIZER_INTEGER_TYPES(X, __VA_ARGS__) VEK_SERIALIZER_REAL_TYPES(X, __VA_ARGS__)

#define VEK_SERIALIZER_FIXED_WIDTH_TYPES(X, ...) \
    VEK_SERIALIZER_BOOLEAN_TYPE(X, __VA_ARGS__) VEK_SERIALIZER_NUMBER_TYPES(X, __VA_ARGS__)

#define VEK_SERIALIZER_FLAGLESS_TYPES(X, ...)                                              \
    VEK_SERIALIZER_BOOLEAN_TYPE(X, __VA_ARGS__) VEK_SERIALIZER_REAL_TYPES(X, __VA_ARGS__) \
        VEK_SERIALIZER_STRING_TYPE(X, __VA_ARGS__)

#define VEK_SERIALIZER_VALUE_TYPES(X, ...) \
    VEK_SERIALIZER_FIXED_WIDTH_TYPES(X, __VA_ARGS__) VEK_SERIALIZER_STRING_TYPE(X, __VA_ARGS__)

#endif
