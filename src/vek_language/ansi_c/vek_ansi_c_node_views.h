// Checked views of the syntax nodes the C checks read: declarations and
// their specifiers, variable declarators and the names they declare, each
// null where the node is missing or of another kind; and the walk over the
// member declarators of a struct or union.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_NODE_VIEWS_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_NODE_VIEWS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// p_node as a type name (declaration specifiers), else null.
inline TypeNameASTNode* vek_asAnsiCTypeName(ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_TYPE_NAME ? static_cast<TypeNameASTNode*>(p_node)
                                                                                 : nullptr;
}

inline const TypeNameASTNode* vek_asAnsiCTypeName(const ASTNode* p_node)
{
    return vek_asAnsiCTypeName(const_cast<ASTNode*>(p_node));
}

// p_node as a declaration (a top-level one or a struct member), else null.
inline VariableAndOrFunctionDeclarationASTNode* vek_asAnsiCDeclaration(ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION
               ? static_cast<VariableAndOrFunctionDeclarationASTNode*>(p_node)
               : nullptr;
}

inline const VariableAndOrFunctionDeclarationASTNode* vek_asAnsiCDeclaration(const ASTNode* p_node)
{
    return vek_asAnsiCDeclaration(const_cast<ASTNode*>(p_node));
}

// p_node as a variable declarator, else null.
inline VariableDeclaratorASTNode* vek_asAnsiCVariableDeclarator(ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR
               ? static_cast<VariableDeclaratorASTNode*>(p_node)
               : nullptr;
}

inline const VariableDeclaratorASTNode* vek_asAnsiCVariableDeclarator(const ASTNode* p_node)
{
    return vek_asAnsiCVariableDeclarator(const_cast<ASTNode*>(p_node));
}

// The name of the identifier node p_name (a declarator's m_name); null for
// none, another kind of node or an empty name.
inline const String* vek_ansiCDeclaredName(const ASTNode* p_name)
{
    if (p_name == nullptr || p_name->getStoredKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return nullptr;
    }
    const String& name = static_cast<const IdentifierExpressionASTNode*>(p_name)->m_name;
    return name.isEmpty() ? nullptr : &name;
}

// Calls p_visit(member, specifiers, declarator) for each declarator of each
// member declaration of the struct or union p_definition, in order: the
// member, its specifiers (null for none) and the declarator as a variable
// declarator (null for another kind). Members of another kind are passed
// over. Stops at the first call that answers 0 and answers 0 then, else 1.
template <typename Visit>
bool_t vek_visitAnsiCMemberDeclarators(const TypeNameASTNode* p_definition, Visit&& p_visit)
{
    const List<ASTNode*>& members = p_definition->m_structFields;
    for (auto it = members.begin(); it != members.end(); ++it) {
        VariableAndOrFunctionDeclarationASTNode* member = vek_asAnsiCDeclaration(*it);
        if (member == nullptr) {
            continue;
        }
        TypeNameASTNode* specifiers = vek_asAnsiCTypeName(member->m_typeName);
        for (auto at = member->m_declarators.begin(); at != member->m_declarators.end(); ++at) {
            if (!p_visit(*member, specifiers, vek_asAnsiCVariableDeclarator(*at))) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace vek

#endif
