#include "vek_language/syntax/vek_ast_operator_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

VEK_DEFINE_AST_NODE_MEMBERS(AssignmentExpressionASTNode, VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(UnaryExpressionASTNode, VEK_AST_NODE_KIND_UNARY_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(BinaryExpressionASTNode, VEK_AST_NODE_KIND_BINARY_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(ConditionalExpressionASTNode, VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(LogicalExpressionASTNode, VEK_AST_NODE_KIND_LOGICAL_EXPRESSION)

namespace vek {

// ---------------------------------------------------------------- AssignmentExpressionASTNode

void AssignmentExpressionASTNode::init_This()
{
    m_operator = "";
    m_left = nullptr;
    m_right = nullptr;
}

void AssignmentExpressionASTNode::release_This()
{
    m_operator.clear();
    vek_releaseASTChild(m_left);
    vek_releaseASTChild(m_right);
}

void AssignmentExpressionASTNode::copy_Backwards(const AssignmentExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_operator = p_src.m_operator;
    m_left = vek_shareASTChild(p_src.m_left);
    m_right = vek_shareASTChild(p_src.m_right);
}

void AssignmentExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "AssignmentExpression");
    vek_printASTString(p_writer, "operator", m_operator);
    vek_printASTChild(p_writer, "left", m_left);
    vek_printASTChild(p_writer, "right", m_right);
}

// ---------------------------------------------------------------- UnaryExpressionASTNode

void UnaryExpressionASTNode::init_This()
{
    m_operator = "";
    m_argument = nullptr;
    m_postfix = 0;
}

void UnaryExpressionASTNode::release_This()
{
    m_operator.clear();
    vek_releaseASTChild(m_argument);
}

void UnaryExpressionASTNode::copy_Backwards(const UnaryExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_operator = p_src.m_operator;
    m_argument = vek_shareASTChild(p_src.m_argument);
    m_postfix = p_src.m_postfix;
}

void UnaryExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "UnaryExpression");
    vek_printASTString(p_writer, "operator", m_operator);
    vek_printASTChild(p_writer, "argument", m_argument);
    if (m_postfix) {
        vek_printASTFlag(p_writer, "postfix", m_postfix);
    }
}

// ---------------------------------------------------------------- BinaryExpressionASTNode

void BinaryExpressionASTNode::init_This()
{
    m_operator = "";
    m_left = nullptr;
    m_right = nullptr;
}

void BinaryExpressionASTNode::release_This()
{
    m_operator.clear();
    vek_releaseASTChild(m_left);
    vek_releaseASTChild(m_right);
}

void BinaryExpressionASTNode::copy_Backwards(const BinaryExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_operator = p_src.m_operator;
    m_left = vek_shareASTChild(p_src.m_left);
    m_right = vek_shareASTChild(p_src.m_right);
}

void BinaryExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "BinaryExpression");
    vek_printASTString(p_writer, "operator", m_operator);
    vek_printASTChild(p_writer, "left", m_left);
    vek_printASTChild(p_writer, "right", m_right);
}

// ---------------------------------------------------------------- ConditionalExpressionASTNode

void ConditionalExpressionASTNode::init_This()
{
    m_test = nullptr;
    m_consequent = nullptr;
    m_alternate = nullptr;
    m_resultType = 0;
}

void ConditionalExpressionASTNode::release_This()
{
    vek_releaseASTChild(m_test);
    vek_releaseASTChild(m_consequent);
    vek_releaseASTChild(m_alternate);
}

void ConditionalExpressionASTNode::copy_Backwards(const ConditionalExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_test = vek_shareASTChild(p_src.m_test);
    m_consequent = vek_shareASTChild(p_src.m_consequent);
    m_alternate = vek_shareASTChild(p_src.m_alternate);
    m_resultType = p_src.m_resultType;
}

void ConditionalExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ConditionalExpression");
    vek_printASTChild(p_writer, "test", m_test);
    vek_printASTChild(p_writer, "consequent", m_consequent);
    vek_printASTChild(p_writer, "alternate", m_alternate);
}

// ---------------------------------------------------------------- LogicalExpressionASTNode

void LogicalExpressionASTNode::init_This()
{
    m_operator = "";
    m_left = nullptr;
    m_right = nullptr;
}

void LogicalExpressionASTNode::release_This()
{
    m_operator.clear();
    vek_releaseASTChild(m_left);
    vek_releaseASTChild(m_right);
}

void LogicalExpressionASTNode::copy_Backwards(const LogicalExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_operator = p_src.m_operator;
    m_left = vek_shareASTChild(p_src.m_left);
    m_right = vek_shareASTChild(p_src.m_right);
}

void LogicalExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "LogicalExpression");
    vek_printASTString(p_writer, "operator", m_operator);
    vek_printASTChild(p_writer, "left", m_left);
    vek_printASTChild(p_writer, "right", m_right);
}

}  // namespace vek
