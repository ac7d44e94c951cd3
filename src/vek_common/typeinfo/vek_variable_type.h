// Variable type codes and categories: their text names (both ways), the
// display names that warnings print and the value size of each type code.
#ifndef VEK_COMMON_TYPEINFO_VEK_VARIABLE_TYPE_H
#define VEK_COMMON_TYPEINFO_VEK_VARIABLE_TYPE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {

class String;
class IObject;

// How a declared variable is meant to be used, whatever its exact type. A
// 32-bit field in memory, an 8-bit value when serialized.
enum VariableCategoryEnum : uint32_t {
    VEK_VARIABLE_CATEGORY_UNKNOWN = 0,
    VEK_VARIABLE_CATEGORY_BOOL = 1,
    VEK_VARIABLE_CATEGORY_SCALAR = 2,
    VEK_VARIABLE_CATEGORY_VECTOR = 3,
    VEK_VARIABLE_CATEGORY_MATRIX = 4,
    VEK_VARIABLE_CATEGORY_RECT = 5,
    VEK_VARIABLE_CATEGORY_BOX = 6,
    VEK_VARIABLE_CATEGORY_EXT_RECT = 7,
    VEK_VARIABLE_CATEGORY_EXT_BOX = 8,
    VEK_VARIABLE_CATEGORY_STRING = 9,
    VEK_VARIABLE_CATEGORY_COLOR = 10,
    VEK_VARIABLE_CATEGORY_OBJECT_GUID = 11,
    VEK_VARIABLE_CATEGORY_TEXTURE_GUID = 12,
    VEK_VARIABLE_CATEGORY_SUB_IMAGE_ID = 13,
};

}  // namespace vek

// Name <-> code converters for the serializers' 8-bit fields. With
// p_toValue 1 the exact text name (case-sensitive, no trimming) in p_name
// gives its code in p_value; with 0 the code in p_value gives its text name
// in p_name. False, with the output untouched, for a name or code without a
// pair: type codes 79, 80, 81 and above 82, categories above 13. Safe on any
// thread; the maps are filled once, on the first call.
bool_t vek_convertVariableTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertVariableCategoryEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

// The type's name in template notation ("Vector3<float>", "GUID_t");
// "Unknown" for codes without one. Constant text, never null.
const char* vek_getVariableTypeDisplayName(vek::VariableTypeEnum p_type);

// Bytes of a value of the type in its packed form (1 for BOOL, 12 for
// Vector3<float>, 129 for ExtBox<double>); 0 for types not held in a fixed
// number of bytes (String, the pointer types), for the unsigned and integer
// vectors without a display name, for NONE and for codes above 82.
uint64_t vek_getVariableTypeSize(vek::VariableTypeEnum p_type);

// An object pointer member is typed OBJECT_REFERENCE; the pointer argument
// only selects the overload.
inline constexpr vek::VariableTypeEnum vek_getVariableType(vek::IObject* const*)
{
    return vek::VEK_VARIABLE_OBJECT_REFERENCE;
}

#endif
