#include "vek_core/config/vek_config_pair.h"

const vek::String& vek_getVariableTypeName(const vek::ConfigPair*)
{
    static const vek::String s_name("ConfigPair");
    return s_name;
}
