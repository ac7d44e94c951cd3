#include "vek_core/object/vek_method_info.h"

const vek::String& vek_getVariableTypeName(const vek::MethodInfo*)
{
    static const vek::String s_name("MethodInfo");
    return s_name;
}
