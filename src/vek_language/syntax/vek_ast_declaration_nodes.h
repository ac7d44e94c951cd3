// Syntax-tree nodes of a translation unit and of C declarations.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_DECLARATION_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_DECLARATION_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(TranslationUnitASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(VariableAndOrFunctionDeclarationASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ParameterDeclarationASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(VariableDeclaratorASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(FunctionDeclaratorASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(FunctionDefinitionASTNode)

namespace vek {

// Kind 3: the root of one parsed program text.
class TranslationUnitASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(TranslationUnitASTNode)

    // Top-level items in source order.
    List<ASTNode*> m_body;
    String m_sourceType;
    // Parsing reported an error.
    bool_t m_errorState;
    // Not printed: type names held by the unit.
    List<TypeNameASTNode*> m_typeNames;
};

// Kind 8: one declaration, struct member declaration or prototype parameter.
class VariableAndOrFunctionDeclarationASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(VariableAndOrFunctionDeclarationASTNode)

    ASTNode* m_typeName;
    // One declarator per declared name, in source order.
    List<ASTNode*> m_declarators;
};

// Kind 9: an old-style parameter; every member is shared with the
// declaration that declares it.
class ParameterDeclarationASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ParameterDeclarationASTNode)

    ASTNode* m_name;
    ASTNode* m_typeName;
    ASTNode* m_pointers;
    ASTNode* m_staticArray;
};

// Kind 10: the declarator of an object.
class VariableDeclaratorASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(VariableDeclaratorASTNode)

    // Null for an abstract declarator.
    ASTNode* m_name;
    ASTNode* m_pointers;
    // Summary of the array suffixes directly after the name.
    ASTNode* m_staticArray;
    ASTNode* m_init;
    ASTNode* m_bitWidth;
    // Not printed: the evaluated bit-field width, valid when the flag is set.
    int32_t m_bitWidthValue;
    bool_t m_hasBitWidthValue;
    // Array suffixes, function suffixes, and last the pointer prefix.
    List<ASTNode*> m_derivedDeclarators;
};

// Kind 11: a function suffix, or the declarator of a function.
class FunctionDeclaratorASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(FunctionDeclaratorASTNode)

    ASTNode* m_name;
    // Pointer part of the returned type.
    ASTNode* m_pointers;
    List<ASTNode*> m_parameters;
    bool_t m_hasPrototype;
    bool_t m_isVariadic;
    List<ASTNode*> m_derivedDeclarators;
};

// Kind 12: a function with its body.
class FunctionDefinitionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(FunctionDefinitionASTNode)

    ASTNode* m_typeName;
    ASTNode* m_declarator;
    ASTNode* m_body;
};

}  // namespace vek

#endif
