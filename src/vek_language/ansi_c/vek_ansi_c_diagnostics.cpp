/*
 * Builds the parser's diagnostics, caps their number and ties them to syntax nodes. The reporting
 * methods create a message at a token, add a source excerpt while the log is not full, pass it to
 * the outer parser's addLogMessage and then attach it to the node, if there is one. The log must
 * come first, because attaching gives up the creator's reference. The limit rests on a cached
 * message count that is refreshed when the end of the log has changed.
 */
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/syntax/vek_ast_node.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace {

// Code 0x0008 of redeclarations.
constexpr uint32_t kAnsiCRedeclarationCode = 0x0008;
// Code 0x000A of syntax and label errors.
constexpr uint32_t kAnsiCSyntaxDiagnosticCode = 0x000A;

// Start and end are the same position, so the message marks one token; the caller owns the
// returned reference.
ParserLogMessage* createAnsiCDiagnostic(const Token& p_token, uint32_t p_code)
{
    return new ParserLogMessage(p_token.m_position, p_token.m_position, ParserLogMessage::VEK_PARSER_LOG_ERROR,
                                static_cast<int32_t>(p_code), 0);
}

// The node takes the creator's reference; its previous diagnostic goes
// (the log list keeps its own).
void attachAnsiCDiagnostic(ASTNode* p_node, ParserLogMessage* p_message)
{
    // With no node to keep the message, the creator's reference is dropped and the log's own keeps
    // it alive.
    if (p_node == nullptr) {
        p_message->release();
        return;
    }
    if (p_node->m_parserLogMessage != nullptr) {
        p_node->m_parserLogMessage->release();
    }
    p_node->m_parserLogMessage = p_message;
}

}  // namespace

uint64_t AnsiCParser::countLogMessages()
{
    const List<ParserLogMessage*>& messages = ExecutableProgramTextParser::getLogMessages();
    const ParserLogMessage* last = vek_lastLogMessage(messages);
    // The list is measured again only if its last message is not the one remembered, so messages
    // that did not come through addLogMessage are counted too.
    if (last != m_lastCountedMessage) {
        m_logMessageCount = messages.getSize();
        m_lastCountedMessage = last;
    }
    return m_logMessageCount;
}

void AnsiCParser::addLogMessage(ParserLogMessage* p_message)
{
    if (p_message == nullptr) {
        return;
    }
    const uint64_t count = countLogMessages();
    if (count > m_diagnosticLimit) {
        return;
    }
    ParserLogMessage* added = p_message;
    // With a limit of 100, the first 100 messages are logged as they are, the 101st is replaced by
    // this notice at its position, and from then on the count of 101 makes the test above drop the
    // rest.
    if (count == m_diagnosticLimit) {
        added = new ParserLogMessage(p_message->m_start, p_message->m_end, ParserLogMessage::VEK_PARSER_LOG_ERROR,
                                     static_cast<int32_t>(kAnsiCSyntaxDiagnosticCode), 0);
        added->m_text = String::format("more than %u diagnostics: the rest are dropped", m_diagnosticLimit);
        added->m_sourceText = p_message->m_sourceText;
    }
    ExecutableProgramTextParser::addLogMessage(added);
    // Updating the cache here spares the next call a recount.
    m_logMessageCount = count + 1;
    m_lastCountedMessage = added;
    // Only the notice was created here; p_message stays the caller's to release.
    if (added != p_message) {
        added->release();
    }
}

void AnsiCParser::appendSourceExcerpt(const Token& p_first, const Token& p_second, String& p_output)
{
    p_output += String::format("%5d | ", static_cast<int32_t>(p_first.m_position.m_line + 1));
    String line;
    p_first.m_position.getLineText(line);
    p_output += line;
    p_output += "\n      | ";
    String underline;
    p_first.m_position.buildCaretLine(p_second.m_position, String(p_second.m_text), underline);
    p_output += underline;
}

void AnsiCParser::reportDiagnostic(const Token& p_token, ASTNode* p_node, uint32_t p_code, const String& p_message)
{
    ParserLogMessage* message = createAnsiCDiagnostic(p_token, p_code);
    message->m_text = p_message;
    // Past the limit a diagnostic only marks its node.
    if (!isLogFull()) {
        appendSourceExcerpt(p_token, p_token, message->m_sourceText);
    }
    // The message is logged even when the excerpt was skipped, since addLogMessage decides what to
    // drop; the node gets it in either case.
    getOuterAnsiCParser()->addLogMessage(message);
    attachAnsiCDiagnostic(p_node, message);
}

void AnsiCParser::reportTypeNameDiagnostic(TypeNameASTNode* p_typeName, const Token& p_token, uint32_t p_code,
                                           const String& p_message)
{
    reportDiagnostic(p_token, p_typeName, p_code, p_message);
}

void AnsiCParser::reportTokenDiagnostic(const Token& p_token, const String& p_message)
{
    reportDiagnostic(p_token, nullptr, kAnsiCSyntaxDiagnosticCode, p_message);
}

void AnsiCParser::reportInvalidBytes()
{
    const ILexer* lexer = getOuterAnsiCParser()->getLexer(0);
    // Without a lexer or its text the size is 0, so each invalid byte takes the branch that has
    // only a line and column.
    Array<unsigned char>* text = lexer != nullptr ? lexer->getInputData() : nullptr;
    const char* begin = text != nullptr ? reinterpret_cast<const char*>(text->getData()) : nullptr;
    const size_t size = text != nullptr ? text->getSize() : 0;
    const AnsiCInvalidByte* bytes = m_invalidBytes.getData();
    for (size_t index = 0; index < m_invalidBytes.getSize(); ++index) {
        const AnsiCInvalidByte& invalid = bytes[index];
        Token token;
        // The lexer's text holds the blank that stands for the byte.
        if (invalid.m_offset < size) {
            token.m_text = WrappedString(begin + invalid.m_offset, 1);
            token.m_position = TextPosition(invalid.m_line, invalid.m_column, begin, begin + size,
                                            begin + invalid.m_offset);
        } else {
            token.m_position = TextPosition(invalid.m_line, invalid.m_column, nullptr, nullptr, nullptr);
        }
        // The value comes from the record, since the text now has a blank there; a byte of 255 is
        // shown as 0xFF.
        reportTokenError(token,
                         String::format("invalid UTF-8 byte 0x%02X", static_cast<unsigned int>(invalid.m_value)));
    }
}

void AnsiCParser::reportRedeclaration(const Token& p_token, const String& p_name, ASTNode* p_node,
                                      const char* p_message)
{
    ParserLogMessage* message = createAnsiCDiagnostic(p_token, kAnsiCRedeclarationCode);
    // The name is printed by its length and a null message as empty text, giving "error 0008: ",
    // the message and the quoted name.
    message->m_text = String::format("error %04X: %s '%.*s'", static_cast<unsigned int>(message->m_code),
                                     p_message != nullptr ? p_message : "", static_cast<int>(p_name.getLength()),
                                     p_name.getData());
    if (!isLogFull()) {
        appendSourceExcerpt(p_token, p_token, message->m_sourceText);
    }
    getOuterAnsiCParser()->addLogMessage(message);
    attachAnsiCDiagnostic(p_node, message);
}

// Puts the code in front of the text, so 0x000E gives "error 000E: ", whereas reportDiagnostic
// stores the text unchanged. The result is always false, so a check can report and fail in one
// return statement.
bool_t AnsiCParser::reportCodedDiagnostic(const Token& p_token, ASTNode* p_node, uint32_t p_code,
                                          const String& p_message)
{
    ParserLogMessage* message = createAnsiCDiagnostic(p_token, p_code);
    message->m_text =
        String::format("error %04X: %s", static_cast<unsigned int>(message->m_code), p_message.getData());
    if (!isLogFull()) {
        appendSourceExcerpt(p_token, p_token, message->m_sourceText);
    }
    getOuterAnsiCParser()->addLogMessage(message);
    attachAnsiCDiagnostic(p_node, message);
    return 0;
}

}  // namespace vek
