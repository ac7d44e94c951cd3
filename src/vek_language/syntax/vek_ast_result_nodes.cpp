#include "vek_language/syntax/vek_ast_result_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

VEK_DEFINE_AST_NODE_MEMBERS(QueueReservedASTNode, VEK_AST_NODE_KIND_QUEUE_RESERVED)
VEK_DEFINE_AST_NODE_MEMBERS(ListReservedASTNode, VEK_AST_NODE_KIND_LIST_RESERVED)

void vek::QueueReservedASTNode::init_This()
{
    m_isGrouper = 0;
    m_grouperOpen = "";
    m_grouperClosed = "";
}

void vek::QueueReservedASTNode::release_This()
{
    vek_releaseASTList(m_list, __PRETTY_FUNCTION__);
    m_grouperOpen.clear();
    m_grouperClosed.clear();
}

void vek::QueueReservedASTNode::copy_Backwards(const QueueReservedASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_list, p_src.m_list, __PRETTY_FUNCTION__);
    m_isGrouper = p_src.m_isGrouper;
    m_grouperOpen = p_src.m_grouperOpen;
    m_grouperClosed = p_src.m_grouperClosed;
}

void vek::QueueReservedASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "QueueReserved");
    vek_printASTList(p_writer, "list", m_list, __PRETTY_FUNCTION__);
    vek_printASTFlag(p_writer, "isGrouper", m_isGrouper);
    vek_printASTString(p_writer, "grouperOpen", m_grouperOpen);
    vek_printASTString(p_writer, "grouperClosed", m_grouperClosed);
}

void vek::ListReservedASTNode::init_This()
{
    m_isGrouper = 0;
    m_grouperOpen = "";
    m_grouperClosed = "";
}

void vek::ListReservedASTNode::release_This()
{
    vek_releaseASTList(m_list, __PRETTY_FUNCTION__);
    m_grouperOpen.clear();
    m_grouperClosed.clear();
}

void vek::ListReservedASTNode::copy_Backwards(const ListReservedASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_list, p_src.m_list, __PRETTY_FUNCTION__);
    m_isGrouper = p_src.m_isGrouper;
    m_grouperOpen = p_src.m_grouperOpen;
    m_grouperClosed = p_src.m_grouperClosed;
}

void vek::ListReservedASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ListReserved");
    vek_printASTList(p_writer, "list", m_list, __PRETTY_FUNCTION__);
    vek_printASTFlag(p_writer, "isGrouper", m_isGrouper);
    vek_printASTString(p_writer, "grouperOpen", m_grouperOpen);
    vek_printASTString(p_writer, "grouperClosed", m_grouperClosed);
}
