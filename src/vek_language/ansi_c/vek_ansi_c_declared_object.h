// What an identifier has been declared as: an object with its two type
// descriptions, and a declaration with linkage (or a typedef name) with the
// storage flags the redeclaration checks compare.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_DECLARED_OBJECT_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_DECLARED_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

namespace vek {

// A variable or parameter (never a function or a typedef name).
class AnsiCDeclaredObject {
public:
    AnsiCDeclaredObject() : m_semanticType(), m_resolvedType() {}
    AnsiCDeclaredObject(const AnsiCDeclaredObject& p_source)
        : m_semanticType(p_source.m_semanticType), m_resolvedType(p_source.m_resolvedType)
    {
    }
    AnsiCDeclaredObject& operator=(const AnsiCDeclaredObject& p_source);
    ~AnsiCDeclaredObject() {}

    // The type as the expression checks see it.
    AnsiCSemanticType m_semanticType;
    // The fully resolved type; in a scope table, that of the linkage
    // declaration after merging.
    AnsiCResolvedType m_resolvedType;
};

// A declaration of an identifier with linkage, or of a typedef name.
class AnsiCLinkageDeclaration {
public:
    // Empty parameter list, default types, every flag false.
    AnsiCLinkageDeclaration();
    AnsiCLinkageDeclaration(const AnsiCLinkageDeclaration& p_source);
    AnsiCLinkageDeclaration& operator=(const AnsiCLinkageDeclaration& p_source);
    ~AnsiCLinkageDeclaration();

    void init_This();
    void release_This();
    void copy_This(const AnsiCLinkageDeclaration& p_source);

    // Only for an old-style definition: the promoted parameter types.
    List<AnsiCResolvedType> m_parameterTypes;
    // For a function: the semantic type of its return type.
    AnsiCSemanticType m_semanticType;
    // The declared type, the composite one once merged.
    AnsiCResolvedType m_resolvedType;
    bool_t m_isFunction;
    bool_t m_isTypedef;
    bool_t m_isDefinition;
    // Takes the linkage of a visible earlier declaration.
    bool_t m_isExtern;
    bool_t m_hasInternalLinkage;
};

// The declared-object and linkage tables, compiled once in
// vek_ansi_c_declared_object.cpp.
#define VEK_ANSI_C_DECLARATION_HASH_MAP_INSTANCES(X) \
    X(String, AnsiCDeclaredObject) X(String, AnsiCLinkageDeclaration)

#define VEK_DECLARE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE(K, V)     \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMap<K, V>;
VEK_ANSI_C_DECLARATION_HASH_MAP_INSTANCES(VEK_DECLARE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE)
#undef VEK_DECLARE_ANSI_C_DECLARATION_HASH_MAP_INSTANCE

}  // namespace vek

#endif
