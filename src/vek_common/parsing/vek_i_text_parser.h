// Common part of the framework's text parsers: the input bytes (as a
// reader), an optional lexer whose tokens are kept with a cursor, terminator
// strings and the diagnostics a parse collects.
#ifndef VEK_COMMON_PARSING_VEK_I_TEXT_PARSER_H
#define VEK_COMMON_PARSING_VEK_I_TEXT_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"

namespace vek {

class ILexer;
class ParserLogMessage;
class TextParserReserved;
class Token;
template <typename T>
class List;

// The input is the reader's array (getData / setData, also met as getInput
// / setInput).
//
// A token-based parser runs: setData; a lexer configured and given the same
// input; setLexer; terminators added; initialize (tokenizes, comments
// dropped, cursor at 0); parse (walks the tokens, adds diagnostics);
// getLogMessages; deinitialize before another run. Parsers that read the
// input bytes directly use only setData and parse.
//
// A parse failed when a log message of type 2 (error) is in the list.
class ITextParser : public virtual IReader {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXT_PARSER_CLASS_GUID; }

    // The text parser base only fails.
    virtual bool_t parse() = 0;

    // With p_addReference 1 (and a lexer set) the caller receives a
    // reference of its own.
    virtual ILexer* getLexer(bool_t p_addReference) const = 0;
    // Holds a reference on the new lexer, lets go of the old one and tells
    // the top-level interface (onLexerChanged); tokens made before stay.
    virtual void setLexer(ILexer* p_lexer) = 0;
    virtual bool_t onLexerChanged() = 0;

    // A set: every value is 0.
    virtual const HashMap<String, uint8_t>& getTerminators() const = 0;
    // Whether p_text equals *p_extra (when given) or is a terminator.
    virtual bool_t isTerminator(const String& p_text, const String* p_extra) const = 0;
    virtual void addTerminator(const String& p_text) = 0;
    virtual void clearTerminators() = 0;

    // In the order added; the list holds one reference on each message.
    virtual const List<ParserLogMessage*>& getLogMessages() const = 0;
    // Adds a reference (the caller keeps and releases its own); null is ignored.
    virtual void addLogMessage(ParserLogMessage* p_message) = 0;
    virtual void clearLogMessages() = 0;

    // The cursor: index of the current token, 0 to the token count.
    virtual const uint64_t& getTokenIndex() const = 0;
    virtual uint64_t& getMutableTokenIndex() = 0;
    // Capped at the token count.
    virtual void setTokenIndex(uint64_t p_index) = 0;
    // Moves the cursor just past the next punctuator token that is a
    // terminator (or equals *p_extra), or to the token count.
    virtual void skipToTerminator(const String* p_extra) = 0;

    // The kept tokens, owned by the parser, in input order.
    virtual const Array<Token*>& getTokens() const = 0;
    // Null when not initialized or past the last token.
    virtual Token* getToken(uint64_t p_index) const = 0;
    virtual Token* getCurrentToken() const = 0;

    // Reads every token of the lexer (when one is set) into the token array;
    // refused with a warning when initialized already.
    virtual bool_t initialize() = 0;
    virtual bool_t isInitialized() const = 0;
    // Drops the tokens and log messages; refused with a warning when not
    // initialized. The lexer, the terminators and the cursor stay.
    virtual bool_t deinitialize() = 0;

    virtual TextParserReserved* getTextParserReserved() = 0;
};

}  // namespace vek

template <>
inline vek::ITextParser* vek_createObject<vek::ITextParser>()
{
    return vek_createCoreObjectFromSlot<vek::ITextParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TEXT_PARSER, "TextParser");
}

#endif
