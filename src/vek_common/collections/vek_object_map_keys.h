// The key types of the keyed object maps and what each one is called.
#ifndef VEK_COMMON_COLLECTIONS_VEK_OBJECT_MAP_KEYS_H
#define VEK_COMMON_COLLECTIONS_VEK_OBJECT_MAP_KEYS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

class IObject;

// The twelve key types in the framework's order, one
// X(key type, key token, form in class names, type name, variable type)
// each. The form goes in braces after a class name ("HashMapOfObjects{uint8 *}");
// the type name tells the instances of one class apart ("uint8Ptr") and,
// between underscores, ends the factory name ("HashMapOfObjects_uint8Ptr_").
// Pointer keys are addresses: the maps neither copy nor reference what they
// point to.
#define VEK_OBJECT_MAP_KEY_TABLE(X)      \
    VEK_OBJECT_MAP_VALUE_KEY_ROWS(X)    \
    X(GUID_t, GUID, "guid", "guid", VEK_VARIABLE_GUID) \
    VEK_OBJECT_MAP_POINTER_KEY_ROWS(X)

// The eleven of the kinds that have no GUID_t instance.
#define VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(X) \
    VEK_OBJECT_MAP_VALUE_KEY_ROWS(X)            \
    VEK_OBJECT_MAP_POINTER_KEY_ROWS(X)

#define VEK_OBJECT_MAP_VALUE_KEY_ROWS(X)                                    \
    X(int, INT32, "int32", "int32", VEK_VARIABLE_INT32)                      \
    X(long, INT64, "int64", "int64", VEK_VARIABLE_INT64)                     \
    X(unsigned int, UINT32, "uint32", "uint32", VEK_VARIABLE_UINT32)         \
    X(unsigned long, UINT64, "uint64", "uint64", VEK_VARIABLE_UINT64)        \
    X(float, FLOAT, "float", "float", VEK_VARIABLE_FLOAT)                    \
    X(double, DOUBLE, "double", "double", VEK_VARIABLE_DOUBLE)               \
    X(::vek::String, STRING, "String", "String", VEK_VARIABLE_STRING)        \
    X(::vek::WrappedString, WRAPPED_STRING, "WrappedString", "WrappedString", VEK_VARIABLE_WRAPPED_STRING)

#define VEK_OBJECT_MAP_POINTER_KEY_ROWS(X)                                               \
    X(unsigned char*, UINT8_PTR, "uint8 *", "uint8Ptr", VEK_VARIABLE_UINT8_REFERENCE)     \
    X(::vek::String*, STRING_PTR, "String *", "StringPtr", VEK_VARIABLE_STRING_REFERENCE) \
    X(::vek::IObject*, OBJECT_PTR, "Object *", "ObjectPtr", VEK_VARIABLE_OBJECT_REFERENCE)

// What a key type is called: defined for the twelve key types only.
template <typename K>
struct ObjectMapKey;

#define VEK_DEFINE_OBJECT_MAP_KEY(p_key, p_token, p_form, p_typeName, p_variableType) \
    template <>                                                                        \
    struct ObjectMapKey<p_key> {                                                       \
        /* "{int32}": what follows the class template's name in a class name. */       \
        static constexpr const char* c_classNameSuffix = "{" p_form "}";               \
        static constexpr const char* c_typeName = p_typeName;                          \
        /* "_int32_": what follows the class template's name in a factory name. */     \
        static constexpr const char* c_factoryNameSuffix = "_" p_typeName "_";         \
        static constexpr VariableTypeEnum c_variableType = p_variableType;             \
        static constexpr size_t c_size = sizeof(p_key);                                \
        /* The type name as one String for the whole process. */                      \
        static const String& getTypeName()                                             \
        {                                                                              \
            static const String s_typeName(p_typeName);                                \
            return s_typeName;                                                         \
        }                                                                              \
    };
VEK_OBJECT_MAP_KEY_TABLE(VEK_DEFINE_OBJECT_MAP_KEY)
#undef VEK_DEFINE_OBJECT_MAP_KEY

}  // namespace vek

#endif
