// The line parser's result holders: the nodes of one parsed line, and the
// parts of a line split at commas.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_RESULT_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_RESULT_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(QueueReservedASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ListReservedASTNode)

namespace vek {

// Kind 1: the nodes of one parsed line.
class QueueReservedASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(QueueReservedASTNode)

    List<ASTNode*> m_list;
    // The sequence was closed by a grouper's closing text.
    bool_t m_isGrouper;
    String m_grouperOpen;
    String m_grouperClosed;
};

// Kind 2: the queues of the comma-separated parts of a line.
class ListReservedASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ListReservedASTNode)

    List<ASTNode*> m_list;
    bool_t m_isGrouper;
    String m_grouperOpen;
    String m_grouperClosed;
};

}  // namespace vek

#endif
