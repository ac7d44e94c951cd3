#include "vek_system/display/vek_injected_key_names.h"

#include "vek_common/base/vek_atomic.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_system_key_names.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

namespace {

struct InjectedKeyNames {
    HashMap<String, SystemKeyEnum> m_keys;
    RWLock m_lock;
    Atomic<uint32_t> m_filled;
};

InjectedKeyNames& getInjectedKeyNames()
{
    static InjectedKeyNames s_names;
    return s_names;
}

}  // namespace

SystemKeyEnum vek_findInjectedKeyByName(const String& p_name)
{
    InjectedKeyNames& names = getInjectedKeyNames();
    if (names.m_filled.load() != 1) {
        names.m_lock.writeLock();
        if (names.m_filled.load() != 1) {
            vek_buildSystemKeyNameMap(names.m_keys);
            exchange(names.m_filled.m_value, 1u);
        }
        names.m_lock.unlock();
    }
    names.m_lock.readLock();
    const HashMap<String, SystemKeyEnum>::iterator it = names.m_keys.find(p_name);
    const SystemKeyEnum key = it != names.m_keys.end() ? it->m_second : VEK_SYSTEM_KEY_NONE;
    names.m_lock.unlock();
    return key;
}

}  // namespace vek
