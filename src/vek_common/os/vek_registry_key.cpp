#include "vek_common/os/vek_registry_key.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"

#define VEK_REGISTRY_UNSUPPORTED()                                               \
    do {                                                                         \
        VEK_LOG_WARN("Registry keys are not supported by current OS");           \
        return 0;                                                                \
    } while (0)

bool_t vek_createRegistryKey(RegistryKeyLevelEnum, const vek::String&, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_deleteRegistryKey(RegistryKeyLevelEnum, const vek::String&, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_getRegistryKeyValueUInt32(RegistryKeyLevelEnum, const vek::String&, const vek::String&, uint32_t&, bool_t&,
                                     bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_setRegistryKeyValueUInt32(RegistryKeyLevelEnum, const vek::String&, const vek::String&, uint32_t, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_getRegistryKeyValueUInt64(RegistryKeyLevelEnum, const vek::String&, const vek::String&, uint64_t&, bool_t&,
                                     bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_setRegistryKeyValueUInt64(RegistryKeyLevelEnum, const vek::String&, const vek::String&, uint64_t, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_getRegistryKeyValueString(RegistryKeyLevelEnum, const vek::String&, const vek::String&, vek::String&,
                                     bool_t&, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_setRegistryKeyValueString(RegistryKeyLevelEnum, const vek::String&, const vek::String&, vek::String&,
                                     bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}

bool_t vek_deleteRegistryKeyValue(RegistryKeyLevelEnum, vek::String&, vek::String&, bool_t)
{
    VEK_REGISTRY_UNSUPPORTED();
}
