// Small steps the program text parser and the language parsers built on it
// share: message texts at a token, the cast among a group's operators, and
// line results turned into statements.
#ifndef VEK_LANGUAGE_PARSERS_VEK_PROGRAM_PARSER_STEPS_H
#define VEK_LANGUAGE_PARSERS_VEK_PROGRAM_PARSER_STEPS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/language/vek_operator_descriptor.h"
#include "vek_common/language/vek_syntax_rule.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class ASTNode;
class ExpressionStatementASTNode;
class IProgramTextParser;
class ListReservedASTNode;
class ParserLogMessage;
class Token;

// The format with its one "%.*s" filled by the token's text.
String vek_formatAtToken(const char* p_format, const Token& p_token);

// The operators (null for none) include the binary cast.
bool_t vek_hasCastOperator(const Array<OperatorDescriptor>* p_operators);

// Appends every node of every queue of the list, each with a reference.
void vek_appendListNodes(List<ASTNode*>& p_target, ListReservedASTNode* p_list);

// An expression becomes an expression statement (at the expression's
// position when p_atNodePosition is set); any other node stays. Takes over
// the caller's reference.
ASTNode* vek_asStatement(ASTNode* p_node, bool_t p_atNodePosition);

// One line from the cursor at the lowest level, without a parent, a
// closing text or a terminator of its own; never null.
ASTNode* vek_parseWholeLine(IProgramTextParser* p_parser, ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex);

// The comma-separated parts of a line as an expression statement of one
// sequence expression (one reference for the caller).
ExpressionStatementASTNode* vek_makeSequenceStatement(ListReservedASTNode* p_list);

// The log's last message, null when it is empty. Messages are only
// appended while a line is parsed: another last message means new ones
// (the log keeps no count, and counting it walks it).
inline const ParserLogMessage* vek_lastLogMessage(const List<ParserLogMessage*>& p_messages)
{
    return p_messages.isEmpty() ? nullptr : p_messages.back();
}

}  // namespace vek

#endif
