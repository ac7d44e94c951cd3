// Every syntax-tree node class.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_SYNTAX_TREE_H
#define VEK_LANGUAGE_SYNTAX_VEK_SYNTAX_TREE_H

#include "vek_language/syntax/vek_ast_control_nodes.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_node.h"
#include "vek_language/syntax/vek_ast_node_kind.h"
#include "vek_language/syntax/vek_ast_operator_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

#endif
