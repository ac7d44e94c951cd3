// The program text parsers: a text parser driven by syntax rules and by
// operator, grouper and builtin-type tables, which turns the tokens of a
// program text into a syntax tree.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_TEXT_PARSERS_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_TEXT_PARSERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/language/vek_grouper_descriptor.h"
#include "vek_common/language/vek_operator_descriptor.h"
#include "vek_common/language/vek_syntax_rule.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_common/text/vek_string.h"

// The operations of IProgramTextParser after those of ITextParser.
#define VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS(X)                                                                  \
    /* One line from the cursor: a queue of its nodes, or a list of queues                                      \
       when commas split it; owned by the caller. */                                                             \
    X(ASTNode*, parseLine,                                                                                       \
      (uint32_t p_precedence, ASTNode* p_parent, const String* p_closing, const String* p_terminator,            \
       Token*& p_lastToken, ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex),                            \
      (p_precedence, p_parent, p_closing, p_terminator, p_lastToken, p_exitReason, p_nextIndex), )               \
    /* Fills the body of a translation unit or block statement up to                                            \
       p_closing (null: the end of the tokens). */                                                               \
    X(bool_t, parseBlock, (ASTNode* p_block, const String* p_closing), (p_block, p_closing), )                   \
    /* The tree of the last successful parse or null; no reference added. */                                    \
    X(TranslationUnitASTNode*, getTranslationUnit, (), (), )                                                     \
    X(SyntaxRuleList&, getSyntaxRules, (), (), )                                                                 \
    /* The parser takes ownership of the rule. */                                                                \
    X(bool_t, addSyntaxRule, (SyntaxRule* p_rule), (p_rule), )                                                   \
    X(void, clearSyntaxRules, (), (), )                                                                          \
    /* By name. */                                                                                               \
    X(OperatorNameMap&, getOperators, (), (), )                                                                  \
    /* A name present already keeps its descriptor; the symbol's list grows                                     \
       all the same. */                                                                                          \
    X(bool_t, addOperator, (const OperatorDescriptor& p_operator), (p_operator), )                               \
    X(void, clearOperators, (), (), )                                                                            \
    /* Every operator written with the symbol, in the order added; null                                         \
       when none. */                                                                                             \
    X(const Array<OperatorDescriptor>*, findOperators, (const String& p_symbol), (p_symbol), const)              \
    X(GrouperMap&, getGroupers, (), (), )                                                                        \
    X(GrouperMap&, getClosingGroupers, (), (), )                                                                 \
    /* Under both texts (an existing entry stays); the result of the                                            \
       closing-text insertion. */                                                                                \
    X(bool_t, addGrouper, (const GrouperDescriptor& p_grouper), (p_grouper), )                                   \
    X(void, clearGroupers, (), (), )                                                                             \
    X(BuiltinTypeMap&, getBuiltinTypes, (), (), )                                                                \
    /* False when the name is present (the existing entry stays). */                                            \
    X(bool_t, addBuiltinType, (const BuiltinTypeSpecifier& p_type), (p_type), )                                  \
    X(void, clearBuiltinTypes, (), (), )                                                                         \
    X(ProgramTextParserReserved*, getProgramTextParserReserved, (), (), )

// The operations of IExecutableProgramTextParser after those of
// IProgramTextParser.
#define VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS(X) \
    X(ExecutableProgramTextParserReserved*, getExecutableProgramTextParserReserved, (), (), )

namespace vek {

class ASTNode;
class TranslationUnitASTNode;
class Token;

VEK_DECLARE_PRIVATE_PART(ProgramTextParserReserved, ProgramTextParser, CopyablePartSteps)
VEK_DECLARE_PRIVATE_PART(ExecutableProgramTextParserReserved, ExecutableProgramTextParser, CopyablePartSteps)

// A language's parser configures it: a lexer, the rules in the order they
// are asked, the operators, groupers and builtin types, the separators,
// then initialize; then parse, getTranslationUnit and the diagnostics.
class IProgramTextParser : public virtual ITextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_TEXT_PARSER_CLASS_GUID; }

    typedef List<SyntaxRule*> SyntaxRuleList;
    typedef HashMap<String, OperatorDescriptor> OperatorNameMap;
    typedef HashMultiMap<String, OperatorDescriptor> OperatorSymbolMap;
    typedef HashMap<String, GrouperDescriptor> GrouperMap;
    typedef HashMap<String, BuiltinTypeSpecifier> BuiltinTypeMap;

    VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// A program text parser whose result is an executable program.
class IExecutableProgramTextParser : public virtual IProgramTextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID; }

    VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramTextParser)
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutableProgramTextParser)

#endif
