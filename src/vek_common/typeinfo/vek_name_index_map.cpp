#include "vek_common/typeinfo/vek_name_index_map.h"

#include <cstring>

vek::HashMap<vek::String, uint32_t>* vek_createNameIndexMap(uint32_t p_count, const char* const p_names[])
{
    vek::HashMap<vek::String, uint32_t>* map = new vek::HashMap<vek::String, uint32_t>();
    if (p_names == nullptr) {
        if (p_count != 0) {
            VEK_LOG_WARN("Name table is NULL, %u names expected", p_count);
        }
        return map;
    }
    for (uint32_t i = 0; i < p_count; ++i) {
        if (p_names[i] == nullptr) {
            VEK_LOG_WARN("Name %u of the name table is NULL", i);
            continue;
        }
        map->insert(vek::String(p_names[i]), i);
    }
    return map;
}

void vek::String::splitAtFirstDot(String& p_name, String& p_rest) const
{
    const String& p_text = *this;
    if (&p_name == &p_text || &p_rest == &p_text) {
        vek::String text(p_text);
        text.splitAtFirstDot(p_name, p_rest);
        return;
    }
    const char* data = p_text.getData();
    size_t length = p_text.getLength();
    const char* dot = length != 0 ? static_cast<const char*>(std::memchr(data, '.', length)) : nullptr;
    if (dot == nullptr) {
        p_name = p_text;
        p_rest.clear();
        return;
    }
    size_t position = static_cast<size_t>(dot - data);
    p_name.assign(data, position);
    p_rest.assign(dot + 1, length - position - 1);
}

uint32_t vek::String::findNameIndex(uint32_t& p_arrayIndex, const HashMap<String, uint32_t>& p_map) const
{
    const String& p_text = *this;
    vek::HashMap<vek::String, uint32_t>::const_iterator found = p_map.find(p_text);
    if (found.m_entry != nullptr) {
        return found->m_second;
    }
    const char* data = p_text.getData();
    size_t length = p_text.getLength();
    if (length == 0) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    const char* opening = static_cast<const char*>(std::memchr(data, '[', length));
    if (opening == nullptr) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    size_t position = static_cast<size_t>(opening - data);
    if (std::memchr(opening + 1, ']', length - position - 1) == nullptr) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    vek::String key;
    key.assign(data, position);
    key.pushBackUTF8SubString("[i]", 3);
    found = p_map.find(key);
    if (found.m_entry == nullptr) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    // Only decimal digits up to the "]", and the number must fit 32 bits;
    // anything else ("[-1]", "[ 5]", "[]", "[4294967298]") names no member.
    const char* closing = static_cast<const char*>(std::memchr(opening + 1, ']', length - position - 1));
    if (closing == opening + 1) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    uint64_t number = 0;
    for (const char* digit = opening + 1; digit != closing; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return VEK_NAME_INDEX_NOT_FOUND;
        }
        number = number * 10 + static_cast<uint64_t>(*digit - '0');
        if (number > 0xFFFFFFFFu) {
            return VEK_NAME_INDEX_NOT_FOUND;
        }
    }
    p_arrayIndex = static_cast<uint32_t>(number);
    return found->m_second;
}
