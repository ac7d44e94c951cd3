// The expression rule: operators by precedence climbing, casts, both sizeof
// forms, calls, subscripts, member access, the conditional operator, and the
// definition of a function without specifiers that starts like a call.
//
// An operator that needs a right operand parses it through parseOperand at
// a higher level; an operator below the level of the running fragment ends
// that fragment and is taken one level further out. Left-deep chains
// (a - b - c) therefore build without recursion, and every node the rule
// builds keeps its depth, so a tree deeper than the bound is refused as it
// grows.
#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/language/vek_operator_descriptor.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_checks.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_step.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {
namespace ansi_c_expression {

namespace {

// The code of the syntax errors the line parser reports.
constexpr int32_t kSyntaxErrorCode = 0x000A;

// Stores the depth of a new node over its deepest operand; false, with the
// node released and the message set, beyond the bound.
bool_t keepDepth(ASTNode* p_node, uint32_t p_deepestOperand, const Token& p_token, String*& p_message)
{
    ExpressionDepth* tracked = dynamic_cast<ExpressionDepth*>(p_node);
    VEK_ASSERT(tracked != NULL);
    tracked->m_expressionDepth = p_deepestOperand + 1;
    if (tracked->m_expressionDepth <= kMaxExpressionDepth) {
        return 1;
    }
    p_node->release();
    String* text = new String();
    text->assignFormat("expression nested deeper than %u levels at '%.*s'", kMaxExpressionDepth,
                       static_cast<int>(p_token.m_text.getLength()), p_token.m_text.getData());
    p_message = text;
    return 0;
}

}  // namespace

// Leaves and nodes built elsewhere count 0; a comma list in parentheses
// counts as one level over its deepest element (such lists nest only as
// deep as groups do).
uint32_t depthOf(const ASTNode* p_node)
{
    if (p_node == nullptr) {
        return 0;
    }
    const ExpressionDepth* tracked = dynamic_cast<const ExpressionDepth*>(p_node);
    if (tracked != nullptr) {
        return tracked->m_expressionDepth;
    }
    if (p_node->getKind() != VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION) {
        return 0;
    }
    uint32_t deepest = 0;
    const List<ASTNode*>& elements = static_cast<const SequenceExpressionASTNode*>(p_node)->m_expressions;
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        const uint32_t depth = depthOf(*it);
        deepest = depth > deepest ? depth : deepest;
    }
    return deepest + 1;
}

uint32_t deeper(uint32_t p_depth, const ASTNode* p_node)
{
    const uint32_t depth = depthOf(p_node);
    return depth > p_depth ? depth : p_depth;
}

uint32_t deepestOf(uint32_t p_depth, const List<ASTNode*>& p_nodes)
{
    for (auto it = p_nodes.begin(); it != p_nodes.end(); ++it) {
        p_depth = deeper(p_depth, *it);
    }
    return p_depth;
}

bool_t ExpressionStep::nestedFailed() const
{
    // The messages added since the rule began are the newest, at the end.
    const List<ParserLogMessage*>& messages = m_parser->getLogMessages();
    for (auto it = messages.end(); it != messages.begin();) {
        --it;
        if (*it == m_lastMessageBefore) {
            return 0;
        }
        if (*it != nullptr && (*it)->m_code == kSyntaxErrorCode) {
            return 1;
        }
    }
    return 0;
}

SyntaxRuleStateEnum ExpressionStep::fail(String* p_message)
{
    if (nestedFailed()) {
        delete p_message;
    } else {
        m_message = p_message;
    }
    return VEK_SYNTAX_RULE_STATE_ERROR;
}

SyntaxRuleStateEnum ExpressionStep::built(ASTNode* p_node, uint32_t p_deepestOperand, const Token* p_checkToken)
{
    if (!keepDepth(p_node, p_deepestOperand, m_token, m_message)) {
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    if (m_part != nullptr) {
        // The checks only report: the node and the answer stay as built.
        vek_checkAnsiCExpressionNode(m_part->m_object, p_checkToken != nullptr ? *p_checkToken : m_token, p_node);
    }
    m_node = p_node;
    return VEK_SYNTAX_RULE_STATE_MATCHED;
}

ASTNode* ExpressionStep::parseFragment(uint32_t p_level, const String* p_closing, ParserExitReasonEnum& p_reason,
                                       size_t& p_next)
{
    Token* lastToken = nullptr;
    ASTNode* astNode = m_parser->parseLine(p_level, nullptr, p_closing, nullptr, lastToken, p_reason, p_next);
    VEK_ASSERT(astNode != NULL);
    return astNode;
}

// parseOperand checks the nesting bound at the operator token.
ASTNode* ExpressionStep::parseRightOperand(uint32_t p_level)
{
    return parseOperand(m_parser, p_level, m_terminator);
}

SyntaxRuleStateEnum ExpressionStep::run()
{
    if (isCastGroup(last())) {
        return cast();
    }
    if (m_token.m_type != VEK_TOKEN_KEYWORD && m_token.m_type != VEK_TOKEN_PUNCTUATOR) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    SyntaxRuleStateEnum state = VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    const OperatorDescriptor* chosen = choose(state);
    if (chosen == nullptr) {
        return state;
    }
    // Copied: a nested parse may not change the table, but the entry is
    // read after it.
    const OperatorDescriptor descriptor(*chosen);
    if (descriptor.m_kind == OperatorDescriptor::VEK_OPERATOR_TERNARY) {
        return conditional(descriptor);
    }
    if (descriptor.m_kind == OperatorDescriptor::VEK_OPERATOR_BINARY) {
        return binary(descriptor);
    }
    return unary(descriptor);
}

const OperatorDescriptor* ExpressionStep::choose(SyntaxRuleStateEnum& p_state) const
{
    p_state = VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    const Array<OperatorDescriptor>* operators = m_parser->findOperators(String(m_token.m_text));
    if (operators == nullptr) {
        return nullptr;
    }
    const ASTNode* previous = last();
    const bool_t afterExpression = previous != nullptr && previous->isExpression();
    const OperatorDescriptor* candidates = const_cast<Array<OperatorDescriptor>*>(operators)->getData();
    for (size_t index = 0; index < operators->getSize(); ++index) {
        const OperatorDescriptor& candidate = candidates[index];
        if (candidate.m_kind != OperatorDescriptor::VEK_OPERATOR_UNARY) {
            if (candidate.m_code == OperatorDescriptor::VEK_OPERATOR_CODE_CAST ||
                candidate.m_code == OperatorDescriptor::VEK_OPERATOR_CODE_SEQUENCE || !afterExpression) {
                continue;
            }
            if (candidate.m_code == kCodeMember) {
                const Token* name = m_parser->getToken(m_parser->getTokenIndex());
                if (name == nullptr || name->m_type != VEK_TOKEN_IDENTIFIER) {
                    continue;
                }
            }
        } else if (candidate.m_code == kCodePostIncrement || candidate.m_code == kCodePostDecrement) {
            if (!afterExpression) {
                continue;
            }
        } else if (previous != nullptr) {
            continue;
        }
        if (candidate.m_precedence < m_level) {
            // An outer level takes the token.
            p_state = VEK_SYNTAX_RULE_STATE_LINE_END;
            return nullptr;
        }
        return &candidate;
    }
    return nullptr;
}

SyntaxRuleStateEnum ExpressionStep::binary(const OperatorDescriptor& p_operator)
{
    ASTNode* bracket = nullptr;
    if (p_operator.m_code == kCodeCall || p_operator.m_code == kCodeSubscript) {
        if (!mayNest()) {
            return VEK_SYNTAX_RULE_STATE_ERROR;
        }
        ParserExitReasonEnum reason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t next = 0;
        bracket = parseFragment(0, &p_operator.m_secondSymbol, reason, next);
        if (reason != VEK_PARSER_EXIT_REASON_CLOSER) {
            bracket->release();
            String* text = new String();
            text->assignFormat("expected '%s'", p_operator.m_secondSymbol.getData());
            return fail(text);
        }
        m_parser->setTokenIndex(next);
    }
    const uint32_t category = p_operator.m_category;
    if (category == kCategoryAssignment || category == kCategoryArithmetic || category == kCategoryLogical ||
        category == kCategoryComparison) {
        ASTNode* right =
            parseRightOperand(category == kCategoryAssignment ? p_operator.m_precedence : p_operator.m_precedence + 1);
        if (right == nullptr) {
            return failAtToken("expected an operand after '%.*s'");
        }
        ASTNode* left = takeLast();
        const uint32_t deepest = deeper(depthOf(left), right);
        const String symbol(m_token.m_text);
        if (category == kCategoryAssignment) {
            AssignmentExpressionASTNode* node = new DepthNode<AssignmentExpressionASTNode>();
            node->m_left = left;
            node->m_right = right;
            node->m_operator = symbol;
            return built(node, deepest);
        }
        if (category == kCategoryLogical) {
            LogicalExpressionASTNode* node = new DepthNode<LogicalExpressionASTNode>();
            node->m_left = left;
            node->m_right = right;
            node->m_operator = symbol;
            return built(node, deepest);
        }
        BinaryExpressionASTNode* node = new DepthNode<BinaryExpressionASTNode>();
        node->m_left = left;
        node->m_right = right;
        node->m_operator = symbol;
        return built(node, deepest);
    }
    if (category == kCategoryPointer) {
        return member(p_operator, bracket);
    }
    if (category == kCategoryCall) {
        return call(bracket);
    }
    if (bracket != nullptr) {
        bracket->release();
    }
    return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
}

// "test ? consequent : alternate", the test taken off the queue.
SyntaxRuleStateEnum ExpressionStep::conditional(const OperatorDescriptor& p_operator)
{
    if (!mayNest()) {
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    ParserExitReasonEnum reason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t next = 0;
    ASTNode* middle = parseFragment(0, &p_operator.m_secondSymbol, reason, next);
    ASTNode* consequent = nullptr;
    ASTNode* alternate = nullptr;
    if (reason == VEK_PARSER_EXIT_REASON_CLOSER) {
        consequent = singleExpression(middle);
        m_parser->setTokenIndex(next);
        alternate = parseRightOperand(kAlternateLevel);
    } else {
        middle->release();
    }
    if (consequent == nullptr || alternate == nullptr) {
        vek_releaseASTChild(consequent);
        vek_releaseASTChild(alternate);
        return failAtToken("incomplete expression with '%.*s'");
    }
    ConditionalExpressionASTNode* node = new DepthNode<ConditionalExpressionASTNode>();
    node->m_test = takeLast();
    node->m_consequent = consequent;
    node->m_alternate = alternate;
    return built(node, deeper(deeper(depthOf(node->m_test), consequent), alternate));
}

SyntaxRuleStateEnum ExpressionStep::unary(const OperatorDescriptor& p_operator)
{
    if (p_operator.m_code == kCodeSizeof) {
        return sizeofOperator();
    }
    const bool_t postfix = p_operator.m_code == kCodePostIncrement || p_operator.m_code == kCodePostDecrement;
    ASTNode* argument = postfix ? takeLast() : parseRightOperand(kUnaryLevel);
    if (argument == nullptr) {
        return failAtToken("incomplete expression with '%.*s'");
    }
    UnaryExpressionASTNode* node = new DepthNode<UnaryExpressionASTNode>();
    node->m_operator = p_operator.m_symbol;
    node->m_argument = argument;
    node->m_postfix = postfix;
    return built(node, depthOf(argument));
}

}  // namespace ansi_c_expression

SyntaxRuleStateEnum OperatorAnsiCSyntaxRule::evaluate(IProgramTextParser* p_parser,
                                                      QueueReservedASTNode* p_astNodesQueue,
                                                      uint32_t p_precedenceLevel, ASTNode* p_leftASTNode,
                                                      const String* p_terminator, const Token& p_token,
                                                      ASTNode*& p_astNode, String*& p_message)
{
    VEK_ASSERT(p_astNodesQueue != NULL);
    if (p_leftASTNode != nullptr) {
        // Stands first in the line for this call only.
        p_astNodesQueue->m_list.pushFront(vek_shareASTChild(p_leftASTNode));
    }
    ansi_c_expression::ExpressionStep step(p_parser, p_astNodesQueue, p_precedenceLevel, p_terminator, p_token, p_astNode, p_message);
    const SyntaxRuleStateEnum state = step.run();
    if (p_leftASTNode != nullptr && !p_astNodesQueue->m_list.isEmpty() &&
        p_astNodesQueue->m_list.front() == p_leftASTNode) {
        p_astNodesQueue->m_list.popFront();
        p_leftASTNode->release();
    }
    return state;
}

}  // namespace vek
