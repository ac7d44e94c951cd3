#include "vek_common/typeinfo/vek_type_codes.h"

#include "vek_common/text/vek_string.h"

#define VEK_DEFINE_TYPE_NAME(p_parameter, p_name)               \
    const vek::String& vek_getVariableTypeName(p_parameter)     \
    {                                                           \
        static const vek::String s_name(p_name);                \
        return s_name;                                          \
    }

VEK_DEFINE_TYPE_NAME(const int8_t*, "int8")
VEK_DEFINE_TYPE_NAME(const uint8_t*, "uint8")
VEK_DEFINE_TYPE_NAME(uint8_t* const*, "uint8Ptr")
VEK_DEFINE_TYPE_NAME(const int16_t*, "int16")
VEK_DEFINE_TYPE_NAME(const uint16_t*, "uint16")
VEK_DEFINE_TYPE_NAME(const int32_t*, "int32")
VEK_DEFINE_TYPE_NAME(const uint32_t*, "uint32")
VEK_DEFINE_TYPE_NAME(const int64_t*, "int64")
VEK_DEFINE_TYPE_NAME(const uint64_t*, "uint64")
VEK_DEFINE_TYPE_NAME(const float*, "float")
VEK_DEFINE_TYPE_NAME(const double*, "double")
VEK_DEFINE_TYPE_NAME(const vek::String*, "String")
VEK_DEFINE_TYPE_NAME(vek::String* const*, "StringPtr")
VEK_DEFINE_TYPE_NAME(const vek::WrappedString*, "WrappedString")
VEK_DEFINE_TYPE_NAME(const GUID_t*, "guid")

#undef VEK_DEFINE_TYPE_NAME
