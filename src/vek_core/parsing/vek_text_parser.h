// The core module's text parser base.
#ifndef VEK_CORE_PARSING_VEK_TEXT_PARSER_H
#define VEK_CORE_PARSING_VEK_TEXT_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/parsing/vek_token.h"

namespace vek {
class TextParser;
}  // namespace vek

// "TextParser", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::TextParser*);

namespace vek {

class TextParser;

class TextParserCoreReserved final : public CopyableObjectPartReserved<TextParser, TextParserReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Base of the XML, JSON and configuration parsers. parse itself belongs to
// the subclass; the base one fails. Subclasses that work on tokens override
// initialize (to set up a lexer and terminators first) and deinitialize,
// and call these.
//
// Copies take the input, the lexer and the terminators only: a copy has no
// tokens and no log messages and must be initialized before use.
class TextParser : public Reader, public virtual ITextParser {
public:
    TextParser();
    ~TextParser() override;

    VEK_OBJECT_IDENTITY(TextParser)
    // init_Backwards: no lexer, not initialized, cursor 0. release_Backwards
    // releases the lexer and the log messages, deletes the tokens and
    // empties the terminators.
    VEK_OBJECT_CLEARING(TextParser)
    // copy_Backwards: the Reader part, a shared reference to the source's
    // lexer and the source's terminators in their order. The parser is
    // cleared already.
    VEK_OBJECT_COPYING(TextParser)

    // ITextParser.
    bool_t parse() override;
    ILexer* getLexer(bool_t p_addReference) const override;
    void setLexer(ILexer* p_lexer) override;
    bool_t onLexerChanged() override;
    const HashMap<String, uint8_t>& getTerminators() const override;
    bool_t isTerminator(const String& p_text, const String* p_extra) const override;
    void addTerminator(const String& p_text) override;
    void clearTerminators() override;
    const List<ParserLogMessage*>& getLogMessages() const override;
    void addLogMessage(ParserLogMessage* p_message) override;
    void clearLogMessages() override;
    const uint64_t& getTokenIndex() const override;
    uint64_t& getMutableTokenIndex() override;
    void setTokenIndex(uint64_t p_index) override;
    void skipToTerminator(const String* p_extra) override;
    const Array<Token*>& getTokens() const override;
    Token* getToken(uint64_t p_index) const override;
    Token* getCurrentToken() const override;
    bool_t initialize() override;
    bool_t isInitialized() const override;
    bool_t deinitialize() override;
    TextParserReserved* getTextParserReserved() override;

protected:
    ILexer* m_lexer;
    Array<Token*> m_tokens;
    HashMap<String, uint8_t> m_terminators;
    uint64_t m_tokenIndex;
    bool_t m_initialized;
    List<ParserLogMessage*> m_logMessages;
    TextParserReserved* m_textParserReserved;

private:
    void deleteTokens();
    void releaseLogMessages();
};

}  // namespace vek

#endif
