#include "vek_common/math/vek_value_type.h"

vek::String vek_buildValueTypeName(const char* p_className, const char* p_elementWord)
{
    vek::String name(p_className);
    name.pushBackAsciiCharacter('{');
    name.pushBackUTF8String(p_elementWord);
    name.pushBackAsciiCharacter('}');
    return name;
}

uint32_t vek_findMemberIndexByPath(const vek::String& p_path, const vek::HashMap<vek::String, uint32_t>& p_map,
                                   vek::String& p_rest, uint32_t& p_arrayIndex)
{
    vek::String head;
    p_path.splitAtFirstDot(head, p_rest);
    return head.findNameIndex(p_arrayIndex, p_map);
}

const vek::String& vek_getElementArrayName()
{
    static const vek::String s_name("v");
    return s_name;
}

const vek::HashMap<vek::String, uint32_t>& vek_getElementArrayMemberMap()
{
    static const char* const s_names[2] = {"v", "v[i]"};
    static vek::HashMap<vek::String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
    return *s_map;
}
