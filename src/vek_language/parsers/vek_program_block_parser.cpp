// The block parser: the statements of a translation unit or of a block
// statement, line by line, with nested blocks.
#include "vek_common/base/vek_log.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"

namespace vek {

IProgramTextParser* ProgramTextParser::startBlock(ASTNode* p_block, List<ASTNode*>*& p_body)
{
    if (p_block == nullptr) {
        VEK_LOG_WARN("Unable to parse, AST node for this block is NULL");
        return nullptr;
    }
    if (p_block->getKind() == VEK_AST_NODE_KIND_TRANSLATION_UNIT) {
        p_body = &static_cast<TranslationUnitASTNode*>(p_block)->m_body;
    } else if (p_block->getKind() == VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        p_body = &static_cast<BlockStatementASTNode*>(p_block)->m_body;
    } else {
        VEK_LOG_WARN("Unable to parse, AST node for this block doesn't have a valid body");
        return nullptr;
    }
    IProgramTextParser* outer = getOuterParser();
    if (!outer->isInitialized()) {
        VEK_LOG_WARN("Parser is not initialized");
        return nullptr;
    }
    return outer;
}

BlockStatementASTNode* ProgramTextParser::parseInnerBlock(IProgramTextParser* p_outer, size_t p_index,
                                                          const String& p_closing)
{
    const String closing = p_closing;
    p_outer->setTokenIndex(p_index + 1);
    BlockStatementASTNode* block = new BlockStatementASTNode();
    if (!p_outer->parseBlock(block, &closing)) {
        block->release();
        return nullptr;
    }
    return block;
}

bool_t ProgramTextParser::parseBlock(ASTNode* p_block, const String* p_closing)
{
    List<ASTNode*>* body = nullptr;
    IProgramTextParser* outer = startBlock(p_block, body);
    if (outer == nullptr) {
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
                BlockStatementASTNode* block = parseInnerBlock(outer, index, group->m_second.m_closed);
                if (block == nullptr) {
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
        ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextIndex = 0;
        ASTNode* parsedNode = vek_parseWholeLine(outer, exitReason, nextIndex);
        if (parsedNode->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
            body->pushBack(vek_makeSequenceStatement(static_cast<ListReservedASTNode*>(parsedNode)));
        } else {
            VEK_ASSERT(parsedNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED);
            QueueReservedASTNode* line = static_cast<QueueReservedASTNode*>(parsedNode);
            if (line->m_list.isEmpty()) {
                body->pushBack(new EmptyStatementASTNode());
            }
            for (auto it = line->m_list.begin(); it != line->m_list.end(); ++it) {
                VEK_ASSERT(*it != NULL);
                (*it)->addRef();
                body->pushBack(vek_asStatement(*it, 0));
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
