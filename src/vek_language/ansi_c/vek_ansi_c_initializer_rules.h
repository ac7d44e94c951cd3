// Whether an initializer fits the type of the object it initializes: a
// single value, a string literal for a character array, or a brace list
// for an array, struct, union or scalar with brace elision. The routines
// never report: the first refusal leaves its text in the context, for
// checkInitializer to report once.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INITIALIZER_RULES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INITIALIZER_RULES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_aggregate_chain.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

#include <cstdint>

namespace vek {

class AnsiCParserPrivatePart;
class ASTNode;

// One check: the parser's state and the text of the first refusal.
class AnsiCInitializerContext {
public:
    explicit AnsiCInitializerContext(AnsiCParserPrivatePart* p_part) : m_part(p_part), m_message() {}

    AnsiCParserPrivatePart* m_part;
    String m_message;
};

// The cursor over a brace list's elements that the nested calls share and
// advance.
typedef List<ASTNode*>::const_iterator AnsiCInitializerCursor;

// The whole initializer against the target (its summary names it in
// messages; its resolved type decides). p_count, when given, receives the
// elements an array target took: the literal's element count for a string,
// the array elements filled for a brace list.
//
// Other names: checkInitializerForType.
bool_t vek_checkAnsiCInitializerForType(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                        const AnsiCResolvedType& p_target, const ASTNode* p_initializer,
                                        const AnsiCAggregateChain* p_chain, uint64_t* p_count);

// An array, struct, union or scalar target takes its elements from the
// cursor; p_count as above for an array.
//
// Other names: checkAggregateElements.
bool_t vek_checkAnsiCAggregateElements(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                       const AnsiCResolvedType& p_target, AnsiCInitializerCursor& p_cursor,
                                       const AnsiCInitializerCursor& p_end, const AnsiCAggregateChain* p_chain,
                                       uint64_t* p_count);

// The element or elements that initialize one array element or member:
// its own brace list or value, or (elided braces) as many of the
// enclosing list's elements as it takes.
//
// Other names: checkElementInitializer.
bool_t vek_checkAnsiCElementInitializer(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                        const AnsiCResolvedType& p_target, AnsiCInitializerCursor& p_cursor,
                                        const AnsiCInitializerCursor& p_end, const AnsiCAggregateChain* p_chain);

}  // namespace vek

#endif
