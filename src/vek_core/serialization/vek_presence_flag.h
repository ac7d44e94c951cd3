// Name of the Boolean that binary encodings write in front of an optional
// value: "exist_" followed by the value's name.
#ifndef VEK_CORE_SERIALIZATION_VEK_PRESENCE_FLAG_H
#define VEK_CORE_SERIALIZATION_VEK_PRESENCE_FLAG_H

#include "vek_common/text/vek_string.h"

inline vek::String vek_getPresenceFlagName(const vek::String& p_name)
{
    vek::String name("exist_");
    name += p_name;
    return name;
}

#endif
