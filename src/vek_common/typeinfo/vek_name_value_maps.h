// The two maps behind a name converter: name to value and value to name,
// each read under its own reader-writer lock.
#ifndef VEK_COMMON_TYPEINFO_VEK_NAME_VALUE_MAPS_H
#define VEK_COMMON_TYPEINFO_VEK_NAME_VALUE_MAPS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

// One row of a name table.
struct NameValueEntry {
    uint32_t m_value;
    const char* m_name;
};

// Filled by the constructor, under both write locks, then only read. A
// converter keeps one as a function-local static that is never destroyed:
//
//     static vek::NameValueMaps<V>& s_maps = *new vek::NameValueMaps<V>(names, count);
template <typename V>
class NameValueMaps {
public:
    NameValueMaps(const NameValueEntry* p_names, uint32_t p_count)
    {
        m_nameLock.writeLock();
        m_valueLock.writeLock();
        for (uint32_t index = 0; index < p_count; ++index) {
            const String name(p_names[index].m_name);
            const V value = static_cast<V>(p_names[index].m_value);
            m_nameMap.insert(name, value);
            m_valueMap.insert(value, name);
        }
        m_valueLock.unlock();
        m_nameLock.unlock();
    }

    NameValueMaps(const NameValueMaps&) = delete;
    NameValueMaps& operator=(const NameValueMaps&) = delete;

    bool_t convert(String& p_name, V& p_value, bool_t p_toValue)
    {
        bool_t known = 0;
        if (p_toValue) {
            m_nameLock.readLock();
            const typename HashMap<String, V>::const_iterator found = m_nameMap.find(p_name);
            if (found.m_entry != nullptr) {
                p_value = found->m_second;
                known = 1;
            }
            m_nameLock.unlock();
            return known;
        }
        m_valueLock.readLock();
        const typename HashMap<V, String>::const_iterator found = m_valueMap.find(p_value);
        if (found.m_entry != nullptr) {
            p_name = found->m_second;
            known = 1;
        }
        m_valueLock.unlock();
        return known;
    }

private:
    HashMap<String, V> m_nameMap;
    HashMap<V, String> m_valueMap;
    RWLock m_nameLock;
    RWLock m_valueLock;
};

}  // namespace vek

#endif
