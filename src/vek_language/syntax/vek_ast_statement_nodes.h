// Syntax-tree nodes of the plain statements: blocks, expression and empty
// statements, labels and jumps.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_STATEMENT_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_STATEMENT_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(BlockStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ExpressionStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(LabeledStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(GotoStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(BreakStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ContinueStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ReturnStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(EmptyStatementASTNode)

namespace vek {

// Kind 15: a compound statement.
class BlockStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(BlockStatementASTNode)

    // Declarations and statements in source order.
    List<ASTNode*> m_body;
};

// Kind 16: an expression evaluated for its effects.
class ExpressionStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ExpressionStatementASTNode)

    ASTNode* m_expression;
};

// Kind 22: a label and the statement after its colon.
class LabeledStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(LabeledStatementASTNode)

    // An identifier naming the label.
    ASTNode* m_name;
    ASTNode* m_body;
};

// Kind 23: a jump to a label.
class GotoStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(GotoStatementASTNode)

    // An identifier naming the target label.
    ASTNode* m_label;
};

// Kind 24: "break;".
class BreakStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(BreakStatementASTNode)
};

// Kind 25: "continue;".
class ContinueStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ContinueStatementASTNode)
};

// Kind 26: "return", with or without a value.
class ReturnStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ReturnStatementASTNode)

    // Absent for "return;".
    ASTNode* m_argument;
};

// Kind 44, the highest code, though a statement.
class EmptyStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(EmptyStatementASTNode)
};

}  // namespace vek

#endif
