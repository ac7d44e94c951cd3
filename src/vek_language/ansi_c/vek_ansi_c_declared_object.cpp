/*
 * Copies, resets and destroys the records kept for declared identifiers, and compiles the hash
 * maps that store them by name. The linkage record's constructors, assignment and destructor all
 * go through init_This, release_This and copy_This, so a new field has to be added there.
 */
#include "vek_language/ansi_c/vek_ansi_c_declared_object.h"

namespace vek {

AnsiCDeclaredObject& AnsiCDeclaredObject::operator=(const AnsiCDeclaredObject& p_source)
{
    if (this != &p_source) {
        m_semanticType = p_source.m_semanticType;
        m_resolvedType = p_source.m_resolvedType;
    }
    return *this;
}

AnsiCLinkageDeclaration::AnsiCLinkageDeclaration() : m_parameterTypes(), m_semanticType(), m_resolvedType()
{
    init_This();
}

// The default constructor runs first, so copy_This assigns to members that are already
// initialized.
AnsiCLinkageDeclaration::AnsiCLinkageDeclaration(const AnsiCLinkageDeclaration& p_source)
    : AnsiCLinkageDeclaration()
{
    copy_This(p_source);
}

AnsiCLinkageDeclaration& AnsiCLinkageDeclaration::operator=(const AnsiCLinkageDeclaration& p_source)
{
    // Without this test a self-assignment would empty the source before copying it.
    if (this != &p_source) {
        release_This();
        copy_This(p_source);
    }
    return *this;
}

// The resolved type (derivations, then text), the semantic type's text,
// then the parameter types.
AnsiCLinkageDeclaration::~AnsiCLinkageDeclaration()
{
    release_This();
}

void AnsiCLinkageDeclaration::init_This()
{
    m_isFunction = false;
    m_isTypedef = false;
    m_isDefinition = false;
    m_isExtern = false;
    m_hasInternalLinkage = false;
}

void AnsiCLinkageDeclaration::release_This()
{
    m_resolvedType.release_This();
    m_semanticType.release_This();
    m_parameterTypes.clear();
    // Resetting the flags leaves a released record equal to a new one, ready for reuse.
    init_This();
}

void AnsiCLinkageDeclaration::copy_This(const AnsiCLinkageDeclaration& p_source)
{
    m_parameterTypes.copy(p_source.m_parameterTypes);
    m_semanticType = p_source.m_semanticType;
    m_resolvedType = p_source.m_resolvedType;
    m_isFunction = p_source.m_isFunction;
    m_isTypedef = p_source.m_isTypedef;
    m_isDefinition = p_source.m_isDefinition;
    m_isExtern = p_source.m_isExtern;
    m_hasInternalLinkage = p_source.m_hasInternalLinkage;
}

#define VEK_DEFINE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE(K, V) \
    template class HashMapBase<K, V, Hash<K>, EqualTo<K>>;    \
    template class HashMap<K, V>;
// These definitions match the extern template declarations in the header.
VEK_ANSI_C_DECLARATION_HASH_MAP_INSTANCES(VEK_DEFINE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE)
#undef VEK_DEFINE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE

}  // namespace vek
