// Two-way look-up between the codes of an enumeration and their names.
#ifndef VEK_COMMON_TYPEINFO_VEK_ENUM_NAME_MAP_H
#define VEK_COMMON_TYPEINFO_VEK_ENUM_NAME_MAP_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"

#include <type_traits>

namespace vek {

// The names of the codes 0 to count - 1 of the enumeration E: p_names[code]
// is the exact name of code (case-sensitive, no trimming), or null for a code
// without one. A repeated name stands for its first code. The table is kept,
// not copied, so it must outlive the map (a constant array).
//
// The constructor builds the name index; look-ups only read, so one map may
// serve any number of threads. Declare it as a function-local static:
//
//     bool_t vek_convertFooEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
//     {
//         static const vek::EnumNameMap<vek::FooEnum> s_names(kFooNames, kFooCount);
//         return s_names.convert(p_name, p_value, p_toValue);
//     }
//
// and it is built once, on the first call, whichever thread makes it.
template <typename E>
class EnumNameMap {
    static_assert(std::is_enum_v<E>, "EnumNameMap maps the codes of an enumeration");

public:
    EnumNameMap(const char* const* p_names, uint32_t p_count) : m_names(p_names), m_count(p_count)
    {
        for (uint32_t code = 0; code < m_count; ++code) {
            if (m_names[code] != nullptr) {
                m_codes.insert(String(m_names[code]), code);
            }
        }
    }

    EnumNameMap(const EnumNameMap&) = delete;
    EnumNameMap& operator=(const EnumNameMap&) = delete;

    // The code named p_name; false, with p_code untouched, for a name no code has.
    bool_t findCode(const String& p_name, E& p_code) const
    {
        uint32_t code;
        if (!findCodeOf(p_name, code)) {
            return 0;
        }
        p_code = static_cast<E>(code);
        return 1;
    }

    // The name of p_code; false, with p_name untouched, for a code without one.
    bool_t findName(E p_code, String& p_name) const { return findNameOf(static_cast<uint32_t>(p_code), p_name); }

    // The serializers' converter form for 8-bit fields: with p_toValue 1 the
    // name in p_name gives its code in p_value, with 0 the code in p_value
    // gives its name in p_name. False, with the output untouched, for a name
    // or code without a pair (and for codes above 255, which have no 8-bit form).
    bool_t convert(String& p_name, uint8_t& p_value, bool_t p_toValue) const
    {
        if (!p_toValue) {
            return findNameOf(p_value, p_name);
        }
        uint32_t code;
        if (!findCodeOf(p_name, code) || code > 0xFFu) {
            return 0;
        }
        p_value = static_cast<uint8_t>(code);
        return 1;
    }

private:
    bool_t findCodeOf(const String& p_name, uint32_t& p_code) const
    {
        HashMap<String, uint32_t>::const_iterator found = m_codes.find(p_name);
        if (found.m_entry == nullptr) {
            return 0;
        }
        p_code = found->m_second;
        return 1;
    }

    bool_t findNameOf(uint32_t p_code, String& p_name) const
    {
        if (p_code >= m_count || m_names[p_code] == nullptr) {
            return 0;
        }
        p_name = m_names[p_code];
        return 1;
    }

    const char* const* m_names;
    uint32_t m_count;
    HashMap<String, uint32_t> m_codes;
};

}  // namespace vek

#endif
