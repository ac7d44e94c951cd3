// Syntax-tree nodes of the branching and looping statements.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_CONTROL_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_CONTROL_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(IfTestASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(SwitchCaseASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(IfStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ForStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(WhileStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(DoWhileStatementASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(SwitchStatementASTNode)

namespace vek {

// Kind 13: one arm of an if statement.
class IfTestASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(IfTestASTNode)

    // Absent in the final else arm.
    ASTNode* m_test;
    ASTNode* m_consequent;
};

// Kind 14: one case or default label.
class SwitchCaseASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(SwitchCaseASTNode)

    // Absent for default.
    ASTNode* m_test;
    List<ASTNode*> m_consequent;
    // 64-bit pattern of the evaluated case value, valid when the flag is set.
    uint64_t m_caseValue;
    bool_t m_hasCaseValue;
};

// Kind 17: if, else if and else arms.
class IfStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(IfStatementASTNode)

    // The arms in source order; an else arm has no test.
    List<ASTNode*> m_tests;
};

// Kind 18; each of the three clauses may be absent.
class ForStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ForStatementASTNode)

    ASTNode* m_init;
    ASTNode* m_test;
    ASTNode* m_update;
    ASTNode* m_body;
};

// Kind 19: a while loop.
class WhileStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(WhileStatementASTNode)

    ASTNode* m_test;
    ASTNode* m_body;
};

// Kind 20: a do-while loop, body first.
class DoWhileStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(DoWhileStatementASTNode)

    ASTNode* m_body;
    ASTNode* m_test;
};

// Kind 21: a switch with its labels and body.
class SwitchStatementASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(SwitchStatementASTNode)

    ASTNode* m_discriminant;
    // The labels of this switch, also held as statements in the body.
    List<ASTNode*> m_cases;
    ASTNode* m_body;
};

}  // namespace vek

#endif
