#include "vek_language/syntax/vek_ast_statement_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

VEK_DEFINE_AST_NODE_MEMBERS(BlockStatementASTNode, VEK_AST_NODE_KIND_BLOCK_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(ExpressionStatementASTNode, VEK_AST_NODE_KIND_EXPRESSION_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(LabeledStatementASTNode, VEK_AST_NODE_KIND_LABELED_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(GotoStatementASTNode, VEK_AST_NODE_KIND_GOTO_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(BreakStatementASTNode, VEK_AST_NODE_KIND_BREAK_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(ContinueStatementASTNode, VEK_AST_NODE_KIND_CONTINUE_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(ReturnStatementASTNode, VEK_AST_NODE_KIND_RETURN_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(EmptyStatementASTNode, VEK_AST_NODE_KIND_EMPTY_STATEMENT)

namespace vek {

// ---------------------------------------------------------------- BlockStatementASTNode

void BlockStatementASTNode::init_This()
{
}

void BlockStatementASTNode::release_This()
{
    vek_releaseASTList(m_body, __PRETTY_FUNCTION__);
}

void BlockStatementASTNode::copy_Backwards(const BlockStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_body, p_src.m_body, __PRETTY_FUNCTION__);
}

void BlockStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "BlockStatement");
    vek_printASTList(p_writer, "body", m_body, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- ExpressionStatementASTNode

void ExpressionStatementASTNode::init_This()
{
    m_expression = nullptr;
}

void ExpressionStatementASTNode::release_This()
{
    vek_releaseASTChild(m_expression);
}

void ExpressionStatementASTNode::copy_Backwards(const ExpressionStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_expression = vek_shareASTChild(p_src.m_expression);
}

void ExpressionStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ExpressionStatement");
    vek_printASTChild(p_writer, "expression", m_expression);
}

// ---------------------------------------------------------------- LabeledStatementASTNode

void LabeledStatementASTNode::init_This()
{
    m_name = nullptr;
    m_body = nullptr;
}

void LabeledStatementASTNode::release_This()
{
    vek_releaseASTChild(m_name);
    vek_releaseASTChild(m_body);
}

void LabeledStatementASTNode::copy_Backwards(const LabeledStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_name = vek_shareASTChild(p_src.m_name);
    m_body = vek_shareASTChild(p_src.m_body);
}

void LabeledStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "LabeledStatement");
    vek_printASTChild(p_writer, "name", m_name);
    vek_printASTChild(p_writer, "body", m_body);
}

// ---------------------------------------------------------------- GotoStatementASTNode

void GotoStatementASTNode::init_This()
{
    m_label = nullptr;
}

void GotoStatementASTNode::release_This()
{
    vek_releaseASTChild(m_label);
}

void GotoStatementASTNode::copy_Backwards(const GotoStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_label = vek_shareASTChild(p_src.m_label);
}

void GotoStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "GotoStatement");
    vek_printASTChild(p_writer, "label", m_label);
}

// ---------------------------------------------------------------- BreakStatementASTNode

void BreakStatementASTNode::init_This()
{
}

void BreakStatementASTNode::release_This()
{
}

void BreakStatementASTNode::copy_Backwards(const BreakStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
}

void BreakStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "BreakStatement");
}

// ---------------------------------------------------------------- ContinueStatementASTNode

void ContinueStatementASTNode::init_This()
{
}

void ContinueStatementASTNode::release_This()
{
}

void ContinueStatementASTNode::copy_Backwards(const ContinueStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
}

void ContinueStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ContinueStatement");
}

// ---------------------------------------------------------------- ReturnStatementASTNode

void ReturnStatementASTNode::init_This()
{
    m_argument = nullptr;
}

void ReturnStatementASTNode::release_This()
{
    vek_releaseASTChild(m_argument);
}

void ReturnStatementASTNode::copy_Backwards(const ReturnStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_argument = vek_shareASTChild(p_src.m_argument);
}

void ReturnStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ReturnStatement");
    vek_printASTChild(p_writer, "argument", m_argument);
}

// ---------------------------------------------------------------- EmptyStatementASTNode

void EmptyStatementASTNode::init_This()
{
}

void EmptyStatementASTNode::release_This()
{
}

void EmptyStatementASTNode::copy_Backwards(const EmptyStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
}

void EmptyStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "EmptyStatement");
}

}  // namespace vek
