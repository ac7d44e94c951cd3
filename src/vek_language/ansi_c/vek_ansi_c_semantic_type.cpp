/*
 * Implements copying and resetting of the compact type summary, builds the summary shared by
 * enumeration constants, and instantiates the hash maps for the typedef, enumerator and
 * tentative-object tables.
 */
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

namespace vek {

AnsiCSemanticType::AnsiCSemanticType() : m_text()
{
    init_This();
}

AnsiCSemanticType::AnsiCSemanticType(const AnsiCSemanticType& p_source) : AnsiCSemanticType()
{
    copy_This(p_source);
}

AnsiCSemanticType& AnsiCSemanticType::operator=(const AnsiCSemanticType& p_source)
{
    // Without this test, self-assignment would clear the text before copying it. No temporary is
    // needed, since a summary holds no other summary.
    if (this != &p_source) {
        release_This();
        copy_This(p_source);
    }
    return *this;
}

void AnsiCSemanticType::init_This()
{
    m_kind = VEK_ANSI_C_TYPE_CLASS_OTHER;
    m_baseKind = VEK_ANSI_C_TYPE_CLASS_OTHER;
    m_pointerDepth = 0;
    m_isChar = false;
    m_isConst = false;
    m_aggregate = nullptr;
}

void AnsiCSemanticType::release_This()
{
    m_text.clear();
    init_This();
}

void AnsiCSemanticType::copy_This(const AnsiCSemanticType& p_source)
{
    m_kind = p_source.m_kind;
    m_baseKind = p_source.m_baseKind;
    m_pointerDepth = p_source.m_pointerDepth;
    m_isChar = p_source.m_isChar;
    m_isConst = p_source.m_isConst;
    m_aggregate = p_source.m_aggregate;
    m_text = p_source.m_text;
}

// The fields not set here keep their defaults: no pointers, not const, no aggregate.
AnsiCSemanticType vek_makeAnsiCEnumeratorSemanticType()
{
    AnsiCSemanticType type;
    type.m_kind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
    type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
    type.m_text = "int";
    return type;
}

#define VEK_DEFINE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE(K, V) \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    template class HashMap<K, V>;
// The header expands the same list into the extern declarations, so a pair added there gets its
// definition here too.
VEK_ANSI_C_SEMANTIC_HASH_MAP_INSTANCES(VEK_DEFINE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE)
#undef VEK_DEFINE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE

}  // namespace vek
