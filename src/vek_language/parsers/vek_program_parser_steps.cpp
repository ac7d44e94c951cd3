/*
 * Turns tokens and parser results into pieces that can be stored in a tree or a log: message texts
 * quoting a token, statements around bare expressions, and flattened node lists. The functions
 * keep no state between calls. What links them is reference counting: wrapping a node moves the
 * caller's reference into the statement, while copying a node into another list adds one.
 */
#include "vek_language/parsers/vek_program_parser_steps.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"

namespace vek {

String vek_formatAtToken(const char* p_format, const Token& p_token)
{
    String text;
    // The precision of "%.*s" must be an int, hence the cast. It also bounds the read, so the
    // token's text needs no terminating zero.
    text.assignFormat(p_format, static_cast<int>(p_token.m_text.getLength()), p_token.m_text.getData());
    return text;
}

bool_t vek_hasCastOperator(const Array<OperatorDescriptor>* p_operators)
{
    if (p_operators == nullptr) {
        return 0;
    }
    const OperatorDescriptor* operators = const_cast<Array<OperatorDescriptor>*>(p_operators)->getData();
    for (size_t index = 0; index < p_operators->getSize(); ++index) {
        // The code counts only together with the binary kind; a descriptor of another kind is
        // passed over whatever its code.
        if (operators[index].m_kind == OperatorDescriptor::VEK_OPERATOR_BINARY &&
            operators[index].m_code == OperatorDescriptor::VEK_OPERATOR_CODE_CAST) {
            return 1;
        }
    }
    return 0;
}

void vek_appendListNodes(List<ASTNode*>& p_target, ListReservedASTNode* p_list)
{
    for (auto it = p_list->m_list.begin(); it != p_list->m_list.end(); ++it) {
        VEK_ASSERT((*it) != NULL);
        QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(*it);
        for (auto it2 = queue->m_list.begin(); it2 != queue->m_list.end(); ++it2) {
            // The node now stands in two lists, so the target needs a reference of its own to
            // outlive p_list.
            VEK_ASSERT(*it2 != NULL);
            (*it2)->addRef();
            p_target.pushBack(*it2);
        }
    }
}

ASTNode* vek_asStatement(ASTNode* p_node, bool_t p_atNodePosition)
{
    if (!p_node->isExpression()) {
        return p_node;
    }
    ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
    statement->m_expression = p_node;
    // Without the flag the statement keeps the position its constructor gave it.
    if (p_atNodePosition) {
        statement->m_line = p_node->m_line;
        statement->m_column = p_node->m_column;
    }
    return statement;
}

ASTNode* vek_parseWholeLine(IProgramTextParser* p_parser, ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex)
{
    Token* lastToken = nullptr;
    // Both outputs get a defined value first, in case parseLine leaves them untouched.
    p_exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    p_nextIndex = 0;
    ASTNode* line = p_parser->parseLine(0, nullptr, nullptr, nullptr, lastToken, p_exitReason, p_nextIndex);
    VEK_ASSERT(line != NULL);
    return line;
}

ExpressionStatementASTNode* vek_makeSequenceStatement(ListReservedASTNode* p_list)
{
    SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
    // An empty list gives a sequence without expressions, not a null result.
    vek_appendListNodes(sequence->m_expressions, p_list);
    ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
    statement->m_expression = sequence;
    return statement;
}

}  // namespace vek
