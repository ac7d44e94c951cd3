/*
 * Gives the nodes for translation units, declarations, parameters, declarators and function
 * definitions their initial state, release, copying and JSON dump. Copies share single children
 * such as type names with their source, so one type name can hang under several nodes. Printing a
 * function declarator relies on that: it keeps a set of the type-name addresses already written,
 * and printParameter consults it to write a member list once and shorten the repeats. That set
 * lives for one call of the declarator's printJson.
 */
#include "vek_language/syntax/vek_ast_declaration_nodes.h"

#include "vek_common/containers/vek_hash_set.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

VEK_DEFINE_AST_NODE_MEMBERS(TranslationUnitASTNode, VEK_AST_NODE_KIND_TRANSLATION_UNIT)
VEK_DEFINE_AST_NODE_MEMBERS(VariableAndOrFunctionDeclarationASTNode,
                            VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION)
VEK_DEFINE_AST_NODE_MEMBERS(ParameterDeclarationASTNode, VEK_AST_NODE_KIND_PARAMETER_DECLARATION)
VEK_DEFINE_AST_NODE_MEMBERS(VariableDeclaratorASTNode, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR)
VEK_DEFINE_AST_NODE_MEMBERS(FunctionDeclaratorASTNode, VEK_AST_NODE_KIND_FUNCTION_DECLARATOR)
VEK_DEFINE_AST_NODE_MEMBERS(FunctionDefinitionASTNode, VEK_AST_NODE_KIND_FUNCTION_DEFINITION)

namespace vek {

// ---------------------------------------------------------------- TranslationUnitASTNode

void TranslationUnitASTNode::init_This()
{
    m_sourceType = "";
    m_errorState = 0;
}

void TranslationUnitASTNode::release_This()
{
    // Body and type names are separate lists, each with its own links, so both have to be
    // released. The string is cleared as well, so the node keeps no text.
    vek_releaseASTList(m_body, __PRETTY_FUNCTION__);
    vek_releaseASTList(m_typeNames, __PRETTY_FUNCTION__);
    m_sourceType.clear();
}

void TranslationUnitASTNode::copy_Backwards(const TranslationUnitASTNode& p_src)
{
    // The base part goes first, then both lists and the plain fields. A field added to this class
    // has to be added here, or copies would lose it.
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_body, p_src.m_body, __PRETTY_FUNCTION__);
    vek_copyASTList(m_typeNames, p_src.m_typeNames, __PRETTY_FUNCTION__);
    m_sourceType = p_src.m_sourceType;
    m_errorState = p_src.m_errorState;
}

void TranslationUnitASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "TranslationUnit");
    // m_typeNames is left out of the dump, though it is copied and released like the body.
    vek_printASTList(p_writer, "body", m_body, __PRETTY_FUNCTION__);
    vek_printASTString(p_writer, "sourceType", m_sourceType);
    // This flag is written even when it is 0, unlike the flags of a function declarator.
    vek_printASTFlag(p_writer, "errorState", m_errorState);
}

// ---------------------------------------------------------------- VariableAndOrFunctionDeclarationASTNode

void VariableAndOrFunctionDeclarationASTNode::init_This()
{
    // One type name serves all the declarators: int a, b; has one type name and two declarators.
    m_typeName = nullptr;
}

void VariableAndOrFunctionDeclarationASTNode::release_This()
{
    vek_releaseASTChild(m_typeName);
    vek_releaseASTList(m_declarators, __PRETTY_FUNCTION__);
}

void VariableAndOrFunctionDeclarationASTNode::copy_Backwards(const VariableAndOrFunctionDeclarationASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // The copy points at the same type-name node as its source, so comparing addresses treats the
    // two as one type.
    m_typeName = vek_shareASTChild(p_src.m_typeName);
    vek_copyASTList(m_declarators, p_src.m_declarators, __PRETTY_FUNCTION__);
}

void VariableAndOrFunctionDeclarationASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "VariableAndOrFunctionDeclaration");
    vek_printASTChild(p_writer, "typeName", m_typeName);
    vek_printASTList(p_writer, "declarators", m_declarators, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- ParameterDeclarationASTNode

void ParameterDeclarationASTNode::init_This()
{
    // Null stands for a part the parameter does not have, such as the name in int f(int).
    m_name = nullptr;
    m_typeName = nullptr;
    m_pointers = nullptr;
    m_staticArray = nullptr;
}

void ParameterDeclarationASTNode::release_This()
{
    vek_releaseASTChild(m_name);
    vek_releaseASTChild(m_typeName);
    vek_releaseASTChild(m_pointers);
    vek_releaseASTChild(m_staticArray);
}

void ParameterDeclarationASTNode::copy_Backwards(const ParameterDeclarationASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // These assignments do not release what the fields held before, so the target must own no
    // children on entry.
    m_name = vek_shareASTChild(p_src.m_name);
    m_typeName = vek_shareASTChild(p_src.m_typeName);
    m_pointers = vek_shareASTChild(p_src.m_pointers);
    m_staticArray = vek_shareASTChild(p_src.m_staticArray);
}

void ParameterDeclarationASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ParameterDeclaration");
    // printParameter writes the same keys in the same order for a repeated type name, so the two
    // must be changed together.
    vek_printASTChild(p_writer, "name", m_name);
    vek_printASTChild(p_writer, "typeName", m_typeName);
    vek_printASTChild(p_writer, "pointers", m_pointers);
    vek_printASTChild(p_writer, "staticArray", m_staticArray);
}

// ---------------------------------------------------------------- VariableDeclaratorASTNode

void VariableDeclaratorASTNode::init_This()
{
    m_name = nullptr;
    m_pointers = nullptr;
    m_staticArray = nullptr;
    m_init = nullptr;
    m_bitWidth = nullptr;
    // The flag tells an evaluated width of 0, as in int : 0, from a width that has no value yet.
    m_bitWidthValue = 0;
    m_hasBitWidthValue = 0;
}

void VariableDeclaratorASTNode::release_This()
{
    vek_releaseASTChild(m_name);
    vek_releaseASTChild(m_pointers);
    vek_releaseASTChild(m_staticArray);
    vek_releaseASTChild(m_init);
    vek_releaseASTChild(m_bitWidth);
    vek_releaseASTList(m_derivedDeclarators, __PRETTY_FUNCTION__);
}

void VariableDeclaratorASTNode::copy_Backwards(const VariableDeclaratorASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_name = vek_shareASTChild(p_src.m_name);
    m_pointers = vek_shareASTChild(p_src.m_pointers);
    m_staticArray = vek_shareASTChild(p_src.m_staticArray);
    m_init = vek_shareASTChild(p_src.m_init);
    m_bitWidth = vek_shareASTChild(p_src.m_bitWidth);
    // The evaluated width and its flag travel together, while the width expression itself is
    // shared above.
    m_bitWidthValue = p_src.m_bitWidthValue;
    m_hasBitWidthValue = p_src.m_hasBitWidthValue;
    vek_copyASTList(m_derivedDeclarators, p_src.m_derivedDeclarators, __PRETTY_FUNCTION__);
}

void VariableDeclaratorASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "VariableDeclarator");
    vek_printASTChild(p_writer, "name", m_name);
    vek_printASTChild(p_writer, "pointers", m_pointers);
    vek_printASTChild(p_writer, "staticArray", m_staticArray);
    vek_printASTChild(p_writer, "init", m_init);
    // Only the width expression is written; the evaluated number and its flag do not appear in the
    // dump.
    vek_printASTChild(p_writer, "bitWidth", m_bitWidth);
    // The key is left out for an empty list, so most plain declarators do not carry it.
    if (!m_derivedDeclarators.isEmpty()) {
        vek_printASTList(p_writer, "derivedDeclarators", m_derivedDeclarators, __PRETTY_FUNCTION__);
    }
}

// ---------------------------------------------------------------- FunctionDeclaratorASTNode

void FunctionDeclaratorASTNode::init_This()
{
    m_name = nullptr;
    m_pointers = nullptr;
    // Both flags start at 0 and are printed only when set, so a missing key in the dump means 0.
    m_hasPrototype = 0;
    m_isVariadic = 0;
}

void FunctionDeclaratorASTNode::release_This()
{
    vek_releaseASTChild(m_name);
    vek_releaseASTChild(m_pointers);
    // Parameters and derived declarators are separate lists, and each needs its own release.
    vek_releaseASTList(m_parameters, __PRETTY_FUNCTION__);
    vek_releaseASTList(m_derivedDeclarators, __PRETTY_FUNCTION__);
}

void FunctionDeclaratorASTNode::copy_Backwards(const FunctionDeclaratorASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_name = vek_shareASTChild(p_src.m_name);
    m_pointers = vek_shareASTChild(p_src.m_pointers);
    vek_copyASTList(m_parameters, p_src.m_parameters, __PRETTY_FUNCTION__);
    m_hasPrototype = p_src.m_hasPrototype;
    m_isVariadic = p_src.m_isVariadic;
    vek_copyASTList(m_derivedDeclarators, p_src.m_derivedDeclarators, __PRETTY_FUNCTION__);
}

namespace {

// A null type name gives 0, and the kind is tested before the cast. A bare struct S without a
// member list also gives 0, so such a name needs no tracking.
bool_t hasMemberDeclarations(const ASTNode* p_typeName)
{
    return p_typeName != nullptr && p_typeName->getKind() == VEK_AST_NODE_KIND_TYPE_NAME &&
           !static_cast<const TypeNameASTNode*>(p_typeName)->m_structFields.isEmpty();
}

// Old-style parameters declared together hold their declaration's one type
// name: a structure, union or enumeration is written in full with the first
// of them, the others name it without its member declarations (written each
// time, they would make the dump grow with the square of the text).
void printParameter(IJsonWriter* p_writer, const ASTNode* p_node, void* p_printedTypeNames)
{
    // The cast is unchecked: the context must be the HashSet that
    // FunctionDeclaratorASTNode::printJson passes in.
    HashSet<const void*>* printed = static_cast<HashSet<const void*>*>(p_printedTypeNames);
    if (p_node->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        const VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<const VariableAndOrFunctionDeclarationASTNode*>(p_node);
        // pushBack is taken to return true when the address is new. In struct S { int x; } *a, *b;
        // the first parameter adds the type name and prints x, and the second finds the same
        // address and goes on to the short form. Names without members never enter the set. The
        // match is by address, so two equal structures written separately are both printed in
        // full.
        if (!hasMemberDeclarations(declaration->m_typeName) || printed->pushBack(declaration->m_typeName)) {
            declaration->printJson(p_writer);
            return;
        }
        vek_printASTString(p_writer, "kind", "VariableAndOrFunctionDeclaration");
        // The keys follow the declaration's own printJson, with only the type name shortened, so a
        // key added there is needed here too.
        vek_printASTChildWith(p_writer, "typeName", declaration->m_typeName, &vek_printTypeNameWithoutFields);
        vek_printASTList(p_writer, "declarators", declaration->m_declarators, __PRETTY_FUNCTION__);
        return;
    }
    if (p_node->getKind() != VEK_AST_NODE_KIND_PARAMETER_DECLARATION) {
        p_node->printJson(p_writer);
        return;
    }
    const ParameterDeclarationASTNode* parameter = static_cast<const ParameterDeclarationASTNode*>(p_node);
    // Both branches use the same set, so a type name first printed by a declaration is shortened
    // when a parameter holds it later.
    if (!hasMemberDeclarations(parameter->m_typeName) || printed->pushBack(parameter->m_typeName)) {
        parameter->printJson(p_writer);
        return;
    }
    vek_printASTString(p_writer, "kind", "ParameterDeclaration");
    vek_printASTChild(p_writer, "name", parameter->m_name);
    vek_printASTChildWith(p_writer, "typeName", parameter->m_typeName, &vek_printTypeNameWithoutFields);
    vek_printASTChild(p_writer, "pointers", parameter->m_pointers);
    vek_printASTChild(p_writer, "staticArray", parameter->m_staticArray);
}

}  // namespace

void FunctionDeclaratorASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "FunctionDeclarator");
    vek_printASTChild(p_writer, "name", m_name);
    vek_printASTChild(p_writer, "pointers", m_pointers);
    if (m_hasPrototype) {
        vek_printASTFlag(p_writer, "hasPrototype", m_hasPrototype);
    }
    if (m_isVariadic) {
        vek_printASTFlag(p_writer, "isVariadic", m_isVariadic);
    }
    // The set is local, so each call starts afresh and a nested function declarator writes its
    // type names in full again. It has to outlive the list call below, which hands its address to
    // printParameter.
    HashSet<const void*> printedTypeNames;
    vek_printASTListWith(p_writer, "parameters", m_parameters, __PRETTY_FUNCTION__, &printParameter,
                         &printedTypeNames);
    if (!m_derivedDeclarators.isEmpty()) {
        vek_printASTList(p_writer, "derivedDeclarators", m_derivedDeclarators, __PRETTY_FUNCTION__);
    }
}

// ---------------------------------------------------------------- FunctionDefinitionASTNode

void FunctionDefinitionASTNode::init_This()
{
    m_typeName = nullptr;
    // The parameters hang under the declarator, so a definition reaches them only through this
    // link.
    m_declarator = nullptr;
    m_body = nullptr;
}

void FunctionDefinitionASTNode::release_This()
{
    vek_releaseASTChild(m_typeName);
    vek_releaseASTChild(m_declarator);
    vek_releaseASTChild(m_body);
}

void FunctionDefinitionASTNode::copy_Backwards(const FunctionDefinitionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // All three parts are shared, so the copy and its source have the same body node, and a change
    // inside it shows in both.
    m_typeName = vek_shareASTChild(p_src.m_typeName);
    m_declarator = vek_shareASTChild(p_src.m_declarator);
    m_body = vek_shareASTChild(p_src.m_body);
}

void FunctionDefinitionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "FunctionDefinition");
    // The type name is printed outside the declarator's set, so members written here do not
    // shorten a parameter that holds the same type name.
    vek_printASTChild(p_writer, "typeName", m_typeName);
    vek_printASTChild(p_writer, "declarator", m_declarator);
    vek_printASTChild(p_writer, "body", m_body);
}

}  // namespace vek
