// Registry-key interface. This operating system has no registry: every
// function logs that it is unsupported and returns false, leaving its
// out-parameters untouched.
#ifndef VEK_COMMON_OS_VEK_REGISTRY_KEY_H
#define VEK_COMMON_OS_VEK_REGISTRY_KEY_H

#include "vek_common/base/vek_types.h"

namespace vek {
class String;
}

// Scope of a key (user or machine wide); unused here.
enum RegistryKeyLevelEnum : int32_t {
    REGISTRY_KEY_LEVEL_USER = 0,
    REGISTRY_KEY_LEVEL_MACHINE = 1,
};

bool_t vek_createRegistryKey(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath, bool_t p_otherView);
bool_t vek_deleteRegistryKey(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath, bool_t p_otherView);
bool_t vek_getRegistryKeyValueUInt32(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, uint32_t& p_value, bool_t& p_exists,
                                     bool_t p_otherView);
bool_t vek_setRegistryKeyValueUInt32(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, uint32_t p_value, bool_t p_otherView);
bool_t vek_getRegistryKeyValueUInt64(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, uint64_t& p_value, bool_t& p_exists,
                                     bool_t p_otherView);
bool_t vek_setRegistryKeyValueUInt64(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, uint64_t p_value, bool_t p_otherView);
bool_t vek_getRegistryKeyValueString(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, vek::String& p_value, bool_t& p_exists,
                                     bool_t p_otherView);
bool_t vek_setRegistryKeyValueString(RegistryKeyLevelEnum p_level, const vek::String& p_keyPath,
                                     const vek::String& p_valueName, vek::String& p_value, bool_t p_otherView);
bool_t vek_deleteRegistryKeyValue(RegistryKeyLevelEnum p_level, vek::String& p_keyPath, vek::String& p_valueName,
                                  bool_t p_otherView);

#endif
