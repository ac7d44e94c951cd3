// The generic program text parser and its executable form: tables and
// rules given by a language's parser, the parse driver, the line parser and
// the block parser.
#ifndef VEK_LANGUAGE_PARSERS_VEK_PROGRAM_TEXT_PARSER_H
#define VEK_LANGUAGE_PARSERS_VEK_PROGRAM_TEXT_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/parsing/vek_w_text_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/object/vek_class_macros.h"

namespace vek {

class ASTNode;
class BlockStatementASTNode;
class Token;
class TranslationUnitASTNode;

// Counts one running level of parseLine or parseBlock.
class ParserNestingLevel {
public:
    explicit ParserNestingLevel(uint32_t& p_depth) : m_depth(p_depth) { ++m_depth; }
    ~ParserNestingLevel() { --m_depth; }
    ParserNestingLevel(const ParserNestingLevel&) = delete;
    ParserNestingLevel& operator=(const ParserNestingLevel&) = delete;

private:
    uint32_t& m_depth;
};

// The input, lexer, tokens, cursor, separators and diagnostics live in the
// wrapped text parser. While parsing, the parser calls its operations on the
// outermost object, so a derived parser or a wrapper can replace them; the
// rule list, the groupers by opening text and the translation unit are read
// from this object.
//
// Groups, blocks and the operands that rules parse through parseLine nest at
// most VEK_MAX_NESTING deep together: deeper, the opening token (or the token
// whose rule asked for the operand) gets an error diagnostic and the parse
// ends there.
class ProgramTextParser : public WTextParser, public virtual IProgramTextParser {
public:
    static constexpr uint32_t VEK_MAX_NESTING = 256;

    ProgramTextParser();
    ~ProgramTextParser() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ProgramTextParser)

    // Needs a lexer and at least one rule; then tokenizes.
    bool_t initialize() override;
    // A new translation unit from the first token; syntax errors are
    // diagnostics and set its error state, they do not fail the parse.
    bool_t parse() override;
    // Tokens and diagnostics go; rules, tables and the tree stay.
    bool_t deinitialize() override;

    VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // The outermost object as a program text parser (this one without).
    IProgramTextParser* getOuterParser();
    // An error diagnostic (type 2, code 10) at the token, with its source line.
    void addDiagnostic(IProgramTextParser* p_outer, const Token& p_token, const String& p_text);
    // The index where a broken statement ends: a "}" (not skipped), past a
    // separator, or the token count.
    size_t skipStatement(IProgramTextParser* p_outer, size_t p_index, const String* p_terminator);
    // False, with the diagnostic and the parse ended, when one more level
    // would be too deep.
    bool_t enterNesting(IProgramTextParser* p_outer, const Token& p_opening);
    // Ends the parse for nesting too deep, with the diagnostic at the token
    // when there is one.
    void endTooDeep(IProgramTextParser* p_outer, const Token* p_token);
    // The outermost object, with the body of the translation unit or block
    // statement to parse into; null, with a warning, for no node, a node
    // without such a body or a parser not initialized.
    IProgramTextParser* startBlock(ASTNode* p_block, List<ASTNode*>*& p_body);
    // The block whose opening token stands at p_index, parsed up to its
    // closing text into a new block statement (one reference for the
    // caller); null when that parse fails.
    BlockStatementASTNode* parseInnerBlock(IProgramTextParser* p_outer, size_t p_index, const String& p_closing);

    SyntaxRuleList m_syntaxRules;
    OperatorNameMap m_operators;
    OperatorSymbolMap m_operatorSymbols;
    GrouperMap m_groupers;
    GrouperMap m_closingGroupers;
    BuiltinTypeMap m_builtinTypes;
    TranslationUnitASTNode* m_translationUnit;
    // Levels of parseLine and parseBlock running now; set when the bound
    // was passed, until the next parse.
    uint32_t m_nestingDepth;
    bool_t m_nestingExceeded;

private:
    void deleteSyntaxRules();

    ProgramTextParserReserved* m_reservedProgramTextParser;
};

// Marks a parser whose result is an executable program; the language
// parsers derive from it.
class ExecutableProgramTextParser : public ProgramTextParser, public virtual IExecutableProgramTextParser {
public:
    ExecutableProgramTextParser();
    ~ExecutableProgramTextParser() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ExecutableProgramTextParser)

    VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    ExecutableProgramTextParserReserved* m_reservedExecutableProgramTextParser;
};

}  // namespace vek

#endif
