// The syntax rules that a program text parser asks token by token, and the
// reasons why its line parser stops.
#ifndef VEK_COMMON_LANGUAGE_VEK_SYNTAX_RULE_H
#define VEK_COMMON_LANGUAGE_VEK_SYNTAX_RULE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ASTNode;
class IProgramTextParser;
class QueueReservedASTNode;
class String;
class Token;

// A rule's answer for one token.
enum SyntaxRuleStateEnum : uint32_t {
    // Not this rule; the next one is asked.
    VEK_SYNTAX_RULE_STATE_NOT_MATCHED = 0,
    // A node was built; the line goes on.
    VEK_SYNTAX_RULE_STATE_MATCHED = 1,
    // A node was built that completes the line.
    VEK_SYNTAX_RULE_STATE_COMPLETE = 2,
    // The line ends before this token, without a node.
    VEK_SYNTAX_RULE_STATE_LINE_END = 3,
    // The construct is wrong; the statement is abandoned.
    VEK_SYNTAX_RULE_STATE_ERROR = 4,
};

// Why a line stopped (see ProgramTextParser::parseLine).
enum ParserExitReasonEnum : uint32_t {
    VEK_PARSER_EXIT_REASON_SEPARATOR = 0,
    VEK_PARSER_EXIT_REASON_PRECEDENCE = 1,
    VEK_PARSER_EXIT_REASON_CLOSER = 2,
    VEK_PARSER_EXIT_REASON_END_OF_TOKENS = 3,
    VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN = 4,
    VEK_PARSER_EXIT_REASON_LINE_COMPLETED = 5,
    VEK_PARSER_EXIT_REASON_SYNTAX_ERROR = 6,
};

// Stateless: two rules of one class behave alike. The parser that holds a
// rule owns it and deletes it.
class SyntaxRule {
public:
    SyntaxRule() {}
    SyntaxRule(const SyntaxRule&) = delete;
    SyntaxRule& operator=(const SyntaxRule&) = delete;

    // A new rule of the same class (with new), owned by the caller.
    virtual SyntaxRule* clone() = 0;
    // Tries to recognise a construct at p_token; the parser's cursor stands
    // after it and the rule may move it. p_queue holds the line's nodes so
    // far. With MATCHED or COMPLETE the rule hands a node (count 0) back in
    // p_node; with ERROR it may hand a message (allocated with new) back in
    // p_message, which the parser records and deletes.
    virtual SyntaxRuleStateEnum evaluate(IProgramTextParser* p_parser, QueueReservedASTNode* p_queue,
                                         uint32_t p_precedence, ASTNode* p_parent, const String* p_closing,
                                         const Token& p_token, ASTNode*& p_node, String*& p_message) = 0;
    virtual ~SyntaxRule() {}
};

}  // namespace vek

#endif
