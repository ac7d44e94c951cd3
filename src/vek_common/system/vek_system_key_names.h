// The fixed English names of the system key codes, both ways.
#ifndef VEK_COMMON_SYSTEM_VEK_SYSTEM_KEY_NAMES_H
#define VEK_COMMON_SYSTEM_VEK_SYSTEM_KEY_NAMES_H

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The static name of a code ("LButton", "Numpad7", "OemClear"); "Unknown"
// for a code without one (gaps and everything above 254). Codes 42 and 44
// are both "Print". Any thread; allocates nothing.
const char* vek_getSystemKeyName(uint32_t p_code);

// Inserts every name with its code, in ascending code order, so a shared
// name keeps the lower code ("Print" -> 42). Neither clears the map nor
// locks; a name already present keeps its value. "Unknown" is not a name.
void vek_buildSystemKeyNameMap(vek::HashMap<vek::String, vek::SystemKeyEnum>& p_map);

#endif
