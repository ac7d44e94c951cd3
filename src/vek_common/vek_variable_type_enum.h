// Codes of the framework's variable types.
#ifndef VEK_COMMON_VEK_VARIABLE_TYPE_ENUM_H
#define VEK_COMMON_VEK_VARIABLE_TYPE_ENUM_H

#include "vek_common/vek_types.h"

namespace vek {

// A 32-bit field in memory, an 8-bit value when serialized. Only the codes
// of the scalar, text and key types are named so far.
enum VariableTypeEnum : uint32_t {
    VEK_VARIABLE_INT8 = 2,
    VEK_VARIABLE_UINT8 = 3,
    VEK_VARIABLE_INT16 = 4,
    VEK_VARIABLE_UINT16 = 5,
    VEK_VARIABLE_INT32 = 6,
    VEK_VARIABLE_UINT32 = 7,
    VEK_VARIABLE_INT64 = 8,
    VEK_VARIABLE_UINT64 = 9,
    VEK_VARIABLE_FLOAT = 10,
    VEK_VARIABLE_DOUBLE = 11,
    VEK_VARIABLE_STRING = 12,
    VEK_VARIABLE_GUID = 75,
    VEK_VARIABLE_STRING_REFERENCE = 77,
    VEK_VARIABLE_WRAPPED_STRING = 79,
    VEK_VARIABLE_UINT8_REFERENCE = 80,
};

}  // namespace vek

#endif
