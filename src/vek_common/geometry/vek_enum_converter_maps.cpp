/*
 * Loads an enumeration's name ranges into two lookups, then answers conversions in either
 * direction, each under the read lock of the lookup it uses.
 */
#include "vek_common/geometry/vek_enum_converter_maps.h"

namespace vek {

// Value-initialising m_codeNames sets every slot to null, which both the test below and convert
// rely on.
EnumConverterMaps::EnumConverterMaps(const EnumNameTable& p_table) : m_codeNames()
{
    m_nameLock.writeLock();
    m_codeLock.writeLock();
    for (uint32_t index = 0; index < p_table.m_rangeCount; ++index) {
        const EnumNameRange& range = p_table.m_ranges[index];
        // Codes above 255 are dropped: a range of 10 names starting at 250 stores offsets 0 to 5.
        for (uint32_t offset = 0; offset < range.m_count && range.m_firstCode + offset <= 0xFFu; ++offset) {
            const unsigned char code = static_cast<unsigned char>(range.m_firstCode + offset);
            const String name(range.m_names[offset]);
            m_nameMap.insert(name, code);
            // The first name for a code wins; later aliases still convert to the code, but it
            // converts back to the first.
            if (m_codeNames[code] == nullptr) {
                m_codeNames[code] = new String(name);
            }
        }
    }
    m_codeLock.unlock();
    m_nameLock.unlock();
}

bool_t EnumConverterMaps::convert(String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    if (p_toValue) {
        m_nameLock.readLock();
        const HashMap<String, unsigned char>::const_iterator found = m_nameMap.find(p_name);
        const bool_t known = found.m_entry != nullptr ? 1 : 0;
        if (known) {
            p_value = found->m_second;
        }
        m_nameLock.unlock();
        return known;
    }
    m_codeLock.readLock();
    const String* name = m_codeNames[p_value];
    // Copied before the unlock; an unnamed code leaves p_name alone.
    if (name != nullptr) {
        p_name = *name;
    }
    m_codeLock.unlock();
    return name != nullptr ? 1 : 0;
}

EnumConverterMaps::~EnumConverterMaps()
{
    for (const String* name : m_codeNames) {
        delete name;
    }
}

}  // namespace vek
