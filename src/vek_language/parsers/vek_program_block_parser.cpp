// The block parser: the statements of a translation unit or of a block
// statement, line by line, with nested blocks.
#include "vek_common/base/vek_log.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"

namespace vek {

namespace {

// An expression becomes an expression statement; any other node stays.
ASTNode* toStatement(ASTNode* p_node)
{
    p_node->addRef();
    if (!p_node->isExpression()) {
        return p_node;
    }
    ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
    statement->m_expression = p_node;
    return statement;
}

}  // namespace

bool_t ProgramTextParser::parseBlock(ASTNode* p_block, const String* p_closing)
{
    if (p_block == nullptr) {
        VEK_LOG_WARN("Unable to parse, AST node for this block is NULL");
        return 0;
    }
    List<ASTNode*>* body = nullptr;
    if (p_block->getKind() == VEK_AST_NODE_KIND_TRANSLATION_UNIT) {
        body = &static_cast<TranslationUnitASTNode*>(p_block)->m_body;
    } else if (p_block->getKind() == VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        body = &static_cast<BlockStatementASTNode*>(p_block)->m_body;
    } else {
        VEK_LOG_WARN("Unable to parse, AST node for this block doesn't have a valid body");
        return 0;
    }
    IProgramTextParser* outer = getOuterParser();
    if (!outer->isInitialized()) {
        VEK_LOG_WARN("Parser is not initialized");
        return 0;
    }
    ParserNestingLevel level(m_nestingDepth);
    for (;;) {
        if (m_nestingExceeded) {
            return 1;
        }
        const size_t index = outer->getTokenIndex();
        if (index >= outer->getTokens().getSize()) {
            return 1;
        }
        const Token* token = outer->getToken(index);
        if (token != nullptr && token->m_type == VEK_TOKEN_PUNCTUATOR) {
            const String text(token->m_text);
            auto group = m_groupers.find(text);
            if (group != m_groupers.end() && group->m_second.m_isBlock) {
                if (!enterNesting(outer, *token)) {
                    return 1;
                }
                const String closing = group->m_second.m_closed;
                outer->setTokenIndex(index + 1);
                BlockStatementASTNode* block = new BlockStatementASTNode();
                if (!outer->parseBlock(block, &closing)) {
                    block->release();
                    return 0;
                }
                body->pushBack(block);
                continue;
            }
            if (p_closing != nullptr && *p_closing == text) {
                outer->setTokenIndex(index + 1);
                return 1;
            }
        }
        Token* lastToken = nullptr;
        ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextIndex = 0;
        ASTNode* parsedNode = outer->parseLine(0, nullptr, nullptr, nullptr, lastToken, exitReason, nextIndex);
        VEK_ASSERT(parsedNode != NULL);
        if (parsedNode->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
            SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
            ListReservedASTNode* parts = static_cast<ListReservedASTNode*>(parsedNode);
            for (auto it = parts->m_list.begin(); it != parts->m_list.end(); ++it) {
                ASTNode* node = *it;
                VEK_ASSERT(node != NULL);
                QueueReservedASTNode* part = static_cast<QueueReservedASTNode*>(node);
                for (auto it2 = part->m_list.begin(); it2 != part->m_list.end(); ++it2) {
                    VEK_ASSERT(*it2 != NULL);
                    (*it2)->addRef();
                    sequence->m_expressions.pushBack(*it2);
                }
            }
            ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
            statement->m_expression = sequence;
            body->pushBack(statement);
        } else {
            VEK_ASSERT(parsedNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED);
            QueueReservedASTNode* line = static_cast<QueueReservedASTNode*>(parsedNode);
            if (line->m_list.isEmpty()) {
                body->pushBack(new EmptyStatementASTNode());
            }
            for (auto it = line->m_list.begin(); it != line->m_list.end(); ++it) {
                VEK_ASSERT(*it != NULL);
                body->pushBack(toStatement(*it));
            }
        }
        parsedNode->release();
        if (exitReason == VEK_PARSER_EXIT_REASON_END_OF_TOKENS) {
            return 1;
        }
        outer->setTokenIndex(nextIndex);
    }
}

}  // namespace vek
