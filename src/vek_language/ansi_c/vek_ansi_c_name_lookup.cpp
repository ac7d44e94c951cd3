// What a name denotes where the parser stands: the scope tables walked from
// the innermost scope outward, one scope's tables at a time, the first table
// of a scope that holds the name deciding.
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace {

// The tables of one scope after another, innermost first; the stacks are
// stepped together and the walk ends when any of them runs out.
class AnsiCScopeWalk {
public:
    explicit AnsiCScopeWalk(AnsiCParserPrivatePart& p_part)
        : m_part(p_part),
          m_identifiers(p_part.m_identifierScopes.end()),
          m_typedefNames(p_part.m_typedefNameScopes.end()),
          m_objects(p_part.m_declaredObjectScopes.end()),
          m_enumerators(p_part.m_enumeratorScopes.end()),
          m_typedefs(p_part.m_typedefScopes.end()),
          m_linkage(p_part.m_linkageScopes.end())
    {
    }

    // Moves to the next scope outward; false past the file scope.
    bool_t next()
    {
        if (m_identifiers == m_part.m_identifierScopes.begin() ||
            m_typedefNames == m_part.m_typedefNameScopes.begin() ||
            m_objects == m_part.m_declaredObjectScopes.begin() ||
            m_enumerators == m_part.m_enumeratorScopes.begin() || m_typedefs == m_part.m_typedefScopes.begin() ||
            m_linkage == m_part.m_linkageScopes.begin()) {
            return 0;
        }
        --m_identifiers;
        --m_typedefNames;
        --m_objects;
        --m_enumerators;
        --m_typedefs;
        --m_linkage;
        return 1;
    }

    bool_t isIdentifier(const String& p_name) const { return (*m_identifiers)->contains(p_name); }
    bool_t isTypedefName(const String& p_name) const { return (*m_typedefNames)->contains(p_name); }
    AnsiCDeclaredObject* findObject(const String& p_name) const { return findIn(**m_objects, p_name); }
    AnsiCEnumerator* findEnumerator(const String& p_name) const { return findIn(**m_enumerators, p_name); }
    AnsiCSemanticType* findTypedef(const String& p_name) const { return findIn(**m_typedefs, p_name); }
    AnsiCLinkageDeclaration* findLinkage(const String& p_name) const { return findIn(**m_linkage, p_name); }

private:
    template <class Value>
    static Value* findIn(HashMap<String, Value>& p_table, const String& p_name)
    {
        auto found = p_table.find(p_name);
        return found != p_table.end() ? &found->m_second : nullptr;
    }

    AnsiCParserPrivatePart& m_part;
    List<HashSet<String>*>::iterator m_identifiers;
    List<HashSet<String>*>::iterator m_typedefNames;
    List<HashMap<String, AnsiCDeclaredObject>*>::iterator m_objects;
    List<HashMap<String, AnsiCEnumerator>*>::iterator m_enumerators;
    List<HashMap<String, AnsiCSemanticType>*>::iterator m_typedefs;
    List<HashMap<String, AnsiCLinkageDeclaration>*>::iterator m_linkage;
};

}  // namespace

bool_t AnsiCParserPrivatePart::isTypedefName(const String& p_name)
{
    if (findPendingDeclaration(p_name) != nullptr) {
        return 0;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        if (scope.isIdentifier(p_name)) {
            return 0;
        }
        if (scope.isTypedefName(p_name)) {
            return 1;
        }
    }
    return 0;
}

// A function is an identifier without a declared object: not found here.
bool_t AnsiCParserPrivatePart::lookupIdentifierType(const String& p_name, AnsiCSemanticType& p_type)
{
    if (AnsiCDeclaredObject* pending = findPendingDeclaration(p_name)) {
        p_type = pending->m_semanticType;
        return 1;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        if (AnsiCDeclaredObject* object = scope.findObject(p_name)) {
            p_type = object->m_semanticType;
            return 1;
        }
        if (scope.findEnumerator(p_name) != nullptr) {
            p_type = vek_makeAnsiCEnumeratorSemanticType();
            return 1;
        }
        if (scope.isIdentifier(p_name) || scope.isTypedefName(p_name)) {
            return 0;
        }
    }
    return 0;
}

AnsiCEnumerator* AnsiCParserPrivatePart::lookupEnumerator(const String& p_name)
{
    if (findPendingDeclaration(p_name) != nullptr) {
        return nullptr;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        if (AnsiCEnumerator* enumerator = scope.findEnumerator(p_name)) {
            return enumerator;
        }
        if (scope.isIdentifier(p_name) || scope.isTypedefName(p_name)) {
            return nullptr;
        }
    }
    return nullptr;
}

// Every enumeration constant has type int, whatever its value.
bool_t AnsiCParserPrivatePart::lookupEnumeratorType(const String& p_name, AnsiCSemanticType& p_type)
{
    if (lookupEnumerator(p_name) == nullptr) {
        return 0;
    }
    p_type = vek_makeAnsiCEnumeratorSemanticType();
    return 1;
}

bool_t AnsiCParserPrivatePart::lookupTypedefType(const String& p_name, AnsiCSemanticType& p_type)
{
    if (findPendingDeclaration(p_name) != nullptr) {
        return 0;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        if (scope.findObject(p_name) != nullptr) {
            return 0;
        }
        if (AnsiCSemanticType* type = scope.findTypedef(p_name)) {
            p_type = *type;
            return 1;
        }
    }
    return 0;
}

// A linkage record of an object or a typedef does not stop the walk.
AnsiCLinkageDeclaration* AnsiCParserPrivatePart::lookupFunctionDeclaration(const String& p_name)
{
    if (findPendingDeclaration(p_name) != nullptr) {
        return nullptr;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        AnsiCLinkageDeclaration* declaration = scope.findLinkage(p_name);
        if (declaration != nullptr && declaration->m_isFunction && !declaration->m_isTypedef) {
            return declaration;
        }
        if (scope.isIdentifier(p_name) || scope.isTypedefName(p_name)) {
            return nullptr;
        }
    }
    return nullptr;
}

bool_t AnsiCParserPrivatePart::lookupFunctionReturnType(const String& p_name, AnsiCSemanticType& p_type)
{
    AnsiCLinkageDeclaration* declaration = lookupFunctionDeclaration(p_name);
    if (declaration == nullptr) {
        return 0;
    }
    p_type = declaration->m_semanticType;
    return 1;
}

// An enumeration constant is an identifier without a declared object or
// linkage record, so it gives null in object mode.
AnsiCResolvedType* AnsiCParserPrivatePart::lookupResolvedType(const String& p_name, bool_t p_typedefMode)
{
    if (AnsiCDeclaredObject* pending = findPendingDeclaration(p_name)) {
        return p_typedefMode ? nullptr : &pending->m_resolvedType;
    }
    AnsiCScopeWalk scope(*this);
    while (scope.next()) {
        if (scope.isTypedefName(p_name)) {
            if (!p_typedefMode) {
                return nullptr;
            }
            AnsiCLinkageDeclaration* declaration = scope.findLinkage(p_name);
            return declaration != nullptr ? &declaration->m_resolvedType : nullptr;
        }
        if (scope.isIdentifier(p_name)) {
            if (p_typedefMode) {
                return nullptr;
            }
            if (AnsiCDeclaredObject* object = scope.findObject(p_name)) {
                return &object->m_resolvedType;
            }
            AnsiCLinkageDeclaration* declaration = scope.findLinkage(p_name);
            return declaration != nullptr && declaration->m_isFunction ? &declaration->m_resolvedType : nullptr;
        }
    }
    return nullptr;
}

// Found only for a struct or union specifier whose tag has a recorded node
// of the same keyword: a union tag used with "struct" or an enum tag gives
// false. A tag never defined gives its first declaration, without members.
bool_t AnsiCParserPrivatePart::resolveTagDefinition(TypeNameASTNode* p_specifier, TypeNameASTNode*& p_definition)
{
    p_definition = p_specifier;
    if (p_specifier == nullptr || (!p_specifier->m_isStruct && !p_specifier->m_isUnion)) {
        return 0;
    }
    uint64_t tagId = p_specifier->m_tagId;
    if (tagId == 0) {
        tagId = lookupTagId(p_specifier->m_structTagName);
    }
    auto found = m_tagDefinitions.find(static_cast<unsigned long>(tagId));
    if (found == m_tagDefinitions.end()) {
        return 0;
    }
    TypeNameASTNode* definition = found->m_second;
    if (definition == nullptr || !definition->m_isStruct != !p_specifier->m_isStruct ||
        !definition->m_isUnion != !p_specifier->m_isUnion) {
        return 0;
    }
    p_definition = definition;
    return 1;
}

}  // namespace vek
