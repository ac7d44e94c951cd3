// The ANSI C parser: the program text parser configured for C, with its
// include expansion, its numbered diagnostics and its private part.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PARSER_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/parsers/vek_program_text_parser.h"

namespace vek {

class AnsiCParserPrivatePart;
class ASTNode;
class ParserLogMessage;
class Token;
class TypeNameASTNode;

// A byte of the include-expanded text that belongs to no well-formed UTF-8
// character: the lexer reads a blank in its place, and every parse reports
// it at its line (from 0) and column (characters since the line's start).
struct AnsiCInvalidByte {
    uint64_t m_offset;
    uint64_t m_line;
    uint64_t m_column;
    uint8_t m_value;
};

// Every call the parser makes on its own inherited operations goes through
// the outermost interface object, so a wrapper sees it.
class AnsiCParser : public ExecutableProgramTextParser, public virtual IAnsiCParser {
public:
    AnsiCParser();
    ~AnsiCParser() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(AnsiCParser)

    // Expands the includes, configures a C lexer and the C tables, then
    // tokenizes (vek_ansi_c_initialize.cpp).
    bool_t initialize() override;
    // One scope per block; the translation unit's end checks run before its
    // scope closes (vek_ansi_c_block_parser.cpp).
    bool_t parseBlock(ASTNode* p_block, const String* p_closing) override;

    VEK_I_ANSI_C_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Adds the diagnostic while fewer than the limit are recorded; at the
    // limit, a last one at its place that says the rest are dropped; past
    // it, nothing (vek_ansi_c_diagnostics.cpp).
    void addLogMessage(ParserLogMessage* p_message) override;

    // The outermost object as an ANSI C parser (this one without a wrapper).
    IAnsiCParser* getOuterAnsiCParser();
    AnsiCParserPrivatePart* getPrivatePart() { return m_reservedAnsiCParser; }

    // Checks, without counting, that one more level of parseLine or
    // parseBlock fits: false when the parse has ended, or with the
    // diagnostic at the token when it would be too deep.
    bool_t enterNestingLevel(const Token& p_token)
    {
        return !m_nestingExceeded && enterNesting(getOuterParser(), p_token);
    }
    // Reports each invalid byte of the text the lexer reads as the line
    // parser reports a token no rule takes, first in a parse.
    void reportInvalidBytes();
    // A syntax error as the line parser reports it (code 0x000A, the
    // token's source line as excerpt).
    void reportTokenError(const Token& p_token, const String& p_text)
    {
        addDiagnostic(getOuterParser(), p_token, p_text);
    }

    // Diagnostics at a token, with the token's numbered source excerpt
    // (vek_ansi_c_diagnostics.cpp). Each is an error (level 2, value 0),
    // added to the log-message list, then attached to the node or dropped.
    void reportDiagnostic(const Token& p_token, ASTNode* p_node, uint32_t p_code, const String& p_message);
    void reportTypeNameDiagnostic(TypeNameASTNode* p_typeName, const Token& p_token, uint32_t p_code,
                                  const String& p_message);
    // Code 0x000A, attached to nothing.
    void reportTokenDiagnostic(const Token& p_token, const String& p_message);
    // Code 0x0008: "error 0008: <message> '<name>'".
    void reportRedeclaration(const Token& p_token, const String& p_name, ASTNode* p_node, const char* p_message);
    // "error %04X: <message>"; always false.
    bool_t reportCodedDiagnostic(const Token& p_token, ASTNode* p_node, uint32_t p_code, const String& p_message);
    // "%5d | " + the line of p_first + "\n      | " + the underline up to
    // p_second.
    void appendSourceExcerpt(const Token& p_first, const Token& p_second, String& p_output);

    // The C parser's own recursion counts against the landed nesting bound:
    // false (the diagnostic at the token, the parse ended; silent once it
    // has ended) when one more level would be too deep. Each true is matched
    // by one leaveOwnNesting.
    bool_t enterOwnNesting(const Token& p_token)
    {
        if (m_nestingExceeded || !enterNesting(getOuterParser(), p_token)) {
            return 0;
        }
        ++m_nestingDepth;
        return 1;
    }
    void leaveOwnNesting() { --m_nestingDepth; }
    bool_t isNestingExceeded() const { return m_nestingExceeded; }
    // Set when a declarator was refused with a diagnostic of its own, so
    // that the statement is abandoned without a second one.
    void setDeclaratorRefused(bool_t p_refused) { m_declaratorRefused = p_refused; }
    bool_t isDeclaratorRefused() const { return m_declaratorRefused; }

private:
    // The diagnostics recorded, counted as they are added (the list does not
    // keep its size); counted again when its last one is not the one noted.
    uint64_t countLogMessages();
    // Past the limit nothing more is recorded.
    bool_t isLogFull() { return countLogMessages() > m_diagnosticLimit; }

    bool_t m_declaratorRefused = 0;
    uint32_t m_diagnosticLimit = VEK_ANSI_C_DEFAULT_DIAGNOSTIC_LIMIT;
    uint32_t m_includeLimit = VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT;
    uint64_t m_logMessageCount = 0;
    const ParserLogMessage* m_lastCountedMessage = nullptr;
    AnsiCParserPrivatePart* m_reservedAnsiCParser;
    IncludeResolverFunction* m_includeResolver;
    void* m_includeResolverData;
    Array<AnsiCSourceSpan> m_sourceSpans;
    // Found as the includes are expanded, in the order of the text, up to
    // one past the diagnostic limit; kept with the lexer that reads the
    // text, which a copy shares.
    Array<AnsiCInvalidByte> m_invalidBytes;
};

// The private part of an ANSI C parser, or null for any other object.
AnsiCParserReserved* vek_getAnsiCParserReserved(IObject* p_object);
// Called as a private part goes: no kept answer of the lookup above
// survives it.
void vek_forgetAnsiCParserParts();
// The same as the parser's own part, with its state.
AnsiCParserPrivatePart* vek_getAnsiCParserPrivatePart(IObject* p_object);

}  // namespace vek

#endif
