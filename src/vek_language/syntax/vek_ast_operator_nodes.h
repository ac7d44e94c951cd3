// Syntax-tree nodes of the operator expressions: assignments, unary,
// binary, logical and conditional operators.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_OPERATOR_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_OPERATOR_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(AssignmentExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(UnaryExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(BinaryExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ConditionalExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(LogicalExpressionASTNode)

namespace vek {

// Kind 29: "=" and the compound assignments.
class AssignmentExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(AssignmentExpressionASTNode)

    // The symbol as written.
    String m_operator;
    ASTNode* m_left;
    ASTNode* m_right;
};

// Kind 34: a prefix or postfix operator.
class UnaryExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(UnaryExpressionASTNode)

    String m_operator;
    ASTNode* m_argument;
    // "a++" and "a--".
    bool_t m_postfix;
};

// Kind 35: arithmetic, bitwise, shift and comparison operators.
class BinaryExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(BinaryExpressionASTNode)

    // The symbol as written.
    String m_operator;
    ASTNode* m_left;
    ASTNode* m_right;
};

// Kind 36: "a ? b : c".
class ConditionalExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ConditionalExpressionASTNode)

    ASTNode* m_test;
    ASTNode* m_consequent;
    ASTNode* m_alternate;
    // Not printed: the front end's result type code, 0 until set.
    uint32_t m_resultType;
};

// Kind 42: "||" and "&&".
class LogicalExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(LogicalExpressionASTNode)

    // The symbol as written.
    String m_operator;
    ASTNode* m_left;
    ASTNode* m_right;
};

}  // namespace vek

#endif
