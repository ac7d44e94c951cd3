// The line parser: one statement (or one operand a rule asks for) from the
// cursor, reduced by the syntax rules.
#include "vek_common/base/vek_log.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"

namespace vek {

namespace {

String tokenText(const Token& p_token)
{
    return String(p_token.m_text);
}

}  // namespace

size_t ProgramTextParser::skipStatement(IProgramTextParser* p_outer, size_t p_index, const String* p_terminator)
{
    const size_t count = p_outer->getTokens().getSize();
    for (size_t index = p_index; index < count; ++index) {
        const Token* token = p_outer->getToken(index);
        if (token == nullptr || token->m_type != VEK_TOKEN_PUNCTUATOR) {
            continue;
        }
        if (token->m_text == "}") {
            return index;
        }
        if (p_outer->isTerminator(tokenText(*token), p_terminator)) {
            return index + 1;
        }
    }
    return count;
}

bool_t ProgramTextParser::enterNesting(IProgramTextParser* p_outer, const Token& p_opening)
{
    if (m_nestingDepth < VEK_MAX_NESTING) {
        return 1;
    }
    endTooDeep(p_outer, &p_opening);
    return 0;
}

void ProgramTextParser::endTooDeep(IProgramTextParser* p_outer, const Token* p_token)
{
    if (p_token != nullptr) {
        String text;
        text.assignFormat("groups, blocks and operands nested deeper than %u levels at '%.*s'", VEK_MAX_NESTING,
                          static_cast<int>(p_token->m_text.getLength()), p_token->m_text.getData());
        addDiagnostic(p_outer, *p_token, text);
    }
    m_nestingExceeded = 1;
}

ASTNode* ProgramTextParser::parseLine(uint32_t p_precedence, ASTNode* p_parent, const String* p_closing,
                                      const String* p_terminator, Token*& p_lastToken,
                                      ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex)
{
    ParserNestingLevel level(m_nestingDepth);
    IProgramTextParser* outer = getOuterParser();
    QueueReservedASTNode* queue = new QueueReservedASTNode();
    ListReservedASTNode* list = nullptr;
    const GrouperDescriptor* closer = nullptr;
    p_lastToken = nullptr;
    if (!m_nestingExceeded && m_nestingDepth > VEK_MAX_NESTING) {
        // A rule asks for one operand too many: the diagnostic goes to the
        // token that made it ask, the one before the cursor.
        const size_t index = outer->getTokenIndex();
        const Token* token = index > 0 ? outer->getToken(index - 1) : nullptr;
        endTooDeep(outer, token != nullptr ? token : outer->getToken(index));
    }
    for (;;) {
        if (m_nestingExceeded) {
            // The parse has ended: every level unwinds at once.
            p_exitReason = VEK_PARSER_EXIT_REASON_SYNTAX_ERROR;
            p_nextIndex = outer->getTokens().getSize();
            break;
        }
        const size_t index = outer->getTokenIndex();
        Token* token = outer->getToken(index);
        if (token == nullptr) {
            p_lastToken = nullptr;
            p_exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
            p_nextIndex = index;
            break;
        }
        outer->setTokenIndex(index + 1);
        p_lastToken = token;
        const String text = tokenText(*token);
        if (token->m_type == VEK_TOKEN_PUNCTUATOR) {
            // A comma splits the line, or ends it below the precedence limit.
            const Array<OperatorDescriptor>* operators = outer->findOperators(text);
            int32_t comma = -1;
            if (operators != nullptr && !queue->m_list.isEmpty()) {
                const OperatorDescriptor* candidates = const_cast<Array<OperatorDescriptor>*>(operators)->getData();
                for (size_t at = 0; at < operators->getSize(); ++at) {
                    if (candidates[at].m_code == OperatorDescriptor::VEK_OPERATOR_CODE_SEQUENCE) {
                        comma = candidates[at].m_precedence < p_precedence ? 0 : 1;
                        break;
                    }
                }
            }
            if (comma == 0) {
                outer->setTokenIndex(index);
                p_exitReason = VEK_PARSER_EXIT_REASON_PRECEDENCE;
                p_nextIndex = index + 1;
                break;
            }
            if (comma == 1) {
                if (list == nullptr) {
                    list = new ListReservedASTNode();
                }
                list->m_list.pushBack(queue);
                queue = new QueueReservedASTNode();
                continue;
            }
            // A group at the start of the line.
            auto group = m_groupers.find(text);
            if (queue->m_list.isEmpty() && group != m_groupers.end()) {
                const GrouperDescriptor grouper = group->m_second;
                if (!enterNesting(outer, *token)) {
                    p_exitReason = VEK_PARSER_EXIT_REASON_SYNTAX_ERROR;
                    p_nextIndex = outer->getTokens().getSize();
                    break;
                }
                Token* subLast = nullptr;
                ParserExitReasonEnum subReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
                size_t subNext = 0;
                ASTNode* sub = outer->parseLine(0, nullptr, &grouper.m_closed, nullptr, subLast, subReason, subNext);
                VEK_ASSERT(sub != NULL);
                if (grouper.m_nodeKind == VEK_AST_NODE_KIND_ARRAY_EXPRESSION) {
                    ArrayExpressionASTNode* array = new ArrayExpressionASTNode();
                    array->m_line = token->m_position.m_line + 1;
                    array->m_column = token->m_position.m_column + 1;
                    if (sub->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
                        QueueReservedASTNode* subQueue = static_cast<QueueReservedASTNode*>(sub);
                        if (!subQueue->m_list.isEmpty()) {
                            ASTNode* first = subQueue->m_list.front();
                            VEK_ASSERT(first != NULL);
                            first->addRef();
                            array->m_elements.pushBack(first);
                        }
                    } else {
                        vek_appendListNodes(array->m_elements, static_cast<ListReservedASTNode*>(sub));
                    }
                    sub->release();
                    queue->m_list.pushBack(array);
                } else if (sub->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
                    QueueReservedASTNode* subQueue = static_cast<QueueReservedASTNode*>(sub);
                    // The parenthesised type of a cast stays one node.
                    if (subQueue->m_isGrouper && !subQueue->m_list.isEmpty() &&
                        subQueue->m_list.front() != nullptr &&
                        subQueue->m_list.front()->getKind() == VEK_AST_NODE_KIND_TYPE_NAME &&
                        vek_hasCastOperator(outer->findOperators(subQueue->m_grouperOpen))) {
                        queue->m_list.pushBack(sub);
                    } else {
                        for (auto it = subQueue->m_list.begin(); it != subQueue->m_list.end(); ++it) {
                            VEK_ASSERT(*it != NULL);
                            (*it)->addRef();
                            queue->m_list.pushBack(*it);
                        }
                        sub->release();
                    }
                } else {
                    SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
                    vek_appendListNodes(sequence->m_expressions, static_cast<ListReservedASTNode*>(sub));
                    sub->release();
                    queue->m_list.pushBack(sequence);
                }
                outer->setTokenIndex(subNext);
                continue;
            }
            if (p_closing != nullptr && *p_closing == text) {
                auto found = outer->getClosingGroupers().find(text);
                if (found != outer->getClosingGroupers().end()) {
                    closer = &found->m_second;
                }
                outer->setTokenIndex(index);
                p_exitReason = VEK_PARSER_EXIT_REASON_CLOSER;
                p_nextIndex = index + 1;
                break;
            }
        }
        // The rules, in order.
        bool_t matched = 0;
        bool_t ended = 0;
        for (auto rule = m_syntaxRules.begin(); rule != m_syntaxRules.end() && !matched && !ended; ++rule) {
            outer->setTokenIndex(index + 1);
            const ParserLogMessage* lastBefore = vek_lastLogMessage(outer->getLogMessages());
            ASTNode* currASTNode = nullptr;
            String* message = nullptr;
            const SyntaxRuleStateEnum state =
                (*rule)->evaluate(outer, queue, p_precedence, p_parent, p_closing, *token, currASTNode, message);
            if (state == VEK_SYNTAX_RULE_STATE_MATCHED || state == VEK_SYNTAX_RULE_STATE_COMPLETE) {
                delete message;
                VEK_ASSERT(currASTNode != NULL);
                if (currASTNode->m_line == 0) {
                    currASTNode->m_line = token->m_position.m_line + 1;
                    currASTNode->m_column = token->m_position.m_column + 1;
                }
                queue->m_list.pushBack(currASTNode);
                matched = 1;
                if (state == VEK_SYNTAX_RULE_STATE_COMPLETE) {
                    p_exitReason = VEK_PARSER_EXIT_REASON_LINE_COMPLETED;
                    p_nextIndex = outer->getTokenIndex();
                    ended = 1;
                }
            } else if (state == VEK_SYNTAX_RULE_STATE_LINE_END) {
                delete message;
                const size_t cursor = outer->getTokenIndex();
                p_nextIndex = cursor;
                outer->setTokenIndex(cursor - 1);
                p_exitReason = VEK_PARSER_EXIT_REASON_PRECEDENCE;
                ended = 1;
            } else if (state == VEK_SYNTAX_RULE_STATE_ERROR && m_nestingExceeded) {
                // The error of an operand cut off by the nesting bound.
                delete message;
                p_exitReason = VEK_PARSER_EXIT_REASON_SYNTAX_ERROR;
                p_nextIndex = outer->getTokens().getSize();
                ended = 1;
            } else if (state == VEK_SYNTAX_RULE_STATE_ERROR) {
                if (message != nullptr) {
                    addDiagnostic(outer, *token, *message);
                    delete message;
                } else if (vek_lastLogMessage(outer->getLogMessages()) == lastBefore) {
                    addDiagnostic(outer, *token, vek_formatAtToken("invalid syntax near '%.*s'", *token));
                }
                p_exitReason = VEK_PARSER_EXIT_REASON_SYNTAX_ERROR;
                p_nextIndex = skipStatement(outer, outer->getTokenIndex(), p_terminator);
                ended = 1;
            } else {
                delete message;
            }
        }
        if (ended) {
            break;
        }
        if (matched) {
            continue;
        }
        // No rule took the token.
        if (outer->isTerminator(text, p_terminator)) {
            outer->setTokenIndex(index);
            p_exitReason = VEK_PARSER_EXIT_REASON_SEPARATOR;
            p_nextIndex = index + 1;
            break;
        }
        addDiagnostic(outer, *token, vek_formatAtToken("unexpected token '%.*s'", *token));
        p_exitReason = VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN;
        p_nextIndex = skipStatement(outer, outer->getTokenIndex(), p_terminator);
        break;
    }
    ASTNode* result = queue;
    if (list != nullptr) {
        list->m_list.pushBack(queue);
        result = list;
    }
    if (closer != nullptr) {
        if (list != nullptr) {
            list->m_isGrouper = 1;
            list->m_grouperOpen = closer->m_open;
            list->m_grouperClosed = closer->m_closed;
        } else {
            queue->m_isGrouper = 1;
            queue->m_grouperOpen = closer->m_open;
            queue->m_grouperClosed = closer->m_closed;
        }
    }
    return result;
}

}  // namespace vek
