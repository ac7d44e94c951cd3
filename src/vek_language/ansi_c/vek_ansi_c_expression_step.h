// The expression rule's steps, shared by its two files: one run of the rule
// over the line so far, and the depth every node it builds keeps.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_STEP_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_STEP_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/language/vek_operator_descriptor.h"
#include "vek_common/language/vek_syntax_rule.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {
namespace ansi_c_expression {

// Operator levels an expression tree may have.
inline constexpr uint32_t kMaxExpressionDepth = 1024;

inline constexpr uint32_t kCodeSizeof = 38;
inline constexpr uint32_t kCodeMember = 44;
inline constexpr uint32_t kCodeCall = 47;
inline constexpr uint32_t kCodeSubscript = 48;
inline constexpr uint32_t kCodePostIncrement = 51;
inline constexpr uint32_t kCodePostDecrement = 52;

inline constexpr uint32_t kCategoryAssignment = 1;
inline constexpr uint32_t kCategoryIncrement = 2;
inline constexpr uint32_t kCategoryArithmetic = 3;
inline constexpr uint32_t kCategoryLogical = 4;
inline constexpr uint32_t kCategoryComparison = 5;
inline constexpr uint32_t kCategoryPointer = 6;
inline constexpr uint32_t kCategoryCall = 7;

// Operands of unary operators and casts; the alternate of "?:".
inline constexpr uint32_t kUnaryLevel = 13;
inline constexpr uint32_t kAlternateLevel = 2;

// The operator levels below a node the rule built, kept in the node.
class ExpressionDepth {
public:
    virtual ~ExpressionDepth() {}
    uint32_t m_expressionDepth = 0;
};

// A node class of the tree that also carries its depth; it prints, copies
// and releases as its base.
template <typename T>
class DepthNode final : public T, public ExpressionDepth {};

// The depth of an operand: leaves and nodes built elsewhere count 0.
uint32_t depthOf(const ASTNode* p_node);
// The larger of the depth and the node's.
uint32_t deeper(uint32_t p_depth, const ASTNode* p_node);
uint32_t deepestOf(uint32_t p_depth, const List<ASTNode*>& p_nodes);

// One run of the rule: the parser, its C state and the line so far.
class ExpressionStep {
public:
    ExpressionStep(IProgramTextParser* p_parser, QueueReservedASTNode* p_queue, uint32_t p_level,
                   const String* p_terminator, const Token& p_token, ASTNode*& p_node, String*& p_message)
        : m_parser(p_parser),
          m_part(vek_getAnsiCParserPrivatePart(p_parser)),
          m_queue(p_queue),
          m_level(p_level),
          m_terminator(p_terminator),
          m_token(p_token),
          m_node(p_node),
          m_message(p_message),
          m_lastMessageBefore(vek_lastLogMessage(p_parser->getLogMessages()))
    {
    }

    SyntaxRuleStateEnum run();

private:
    ASTNode* last() const { return m_queue->m_list.isEmpty() ? nullptr : m_queue->m_list.back(); }
    // The last node off the queue, with the queue's reference.
    ASTNode* takeLast()
    {
        ASTNode* node = m_queue->m_list.back();
        m_queue->m_list.popBack();
        return node;
    }
    // False, with the diagnostic given and the parse ended, when one more
    // level of operands would pass the nesting bound.
    bool_t mayNest() { return m_part == nullptr || m_part->m_object->enterNestingLevel(m_token); }
    // A nested line has reported a syntax error since the rule began.
    bool_t nestedFailed() const;
    // Answers 4 with the message unless a nested line has reported already.
    SyntaxRuleStateEnum fail(String* p_message);
    // Fails with the message, the token's text in place of "%.*s".
    SyntaxRuleStateEnum failAtToken(const char* p_format)
    {
        return fail(new String(vek_formatAtToken(p_format, m_token)));
    }
    // Keeps the node's depth, then runs its type checks at the token (the
    // rule's own when none is given).
    SyntaxRuleStateEnum built(ASTNode* p_node, uint32_t p_deepestOperand, const Token* p_checkToken = nullptr);

    ASTNode* parseFragment(uint32_t p_level, const String* p_closing, ParserExitReasonEnum& p_reason,
                           size_t& p_next);
    ASTNode* parseRightOperand(uint32_t p_level);

    bool_t isCastGroup(ASTNode* p_last) const;
    SyntaxRuleStateEnum cast();
    const OperatorDescriptor* choose(SyntaxRuleStateEnum& p_state) const;
    SyntaxRuleStateEnum binary(const OperatorDescriptor& p_operator);
    SyntaxRuleStateEnum member(const OperatorDescriptor& p_operator, ASTNode* p_bracket);
    SyntaxRuleStateEnum call(ASTNode* p_bracket);
    SyntaxRuleStateEnum conditional(const OperatorDescriptor& p_operator);
    SyntaxRuleStateEnum unary(const OperatorDescriptor& p_operator);
    SyntaxRuleStateEnum sizeofOperator();

    IProgramTextParser* m_parser;
    AnsiCParserPrivatePart* m_part;
    QueueReservedASTNode* m_queue;
    uint32_t m_level;
    const String* m_terminator;
    const Token& m_token;
    ASTNode*& m_node;
    String*& m_message;
    // The log's last message when the rule began (null: none).
    const ParserLogMessage* m_lastMessageBefore;
};

}  // namespace ansi_c_expression
}  // namespace vek

#endif
