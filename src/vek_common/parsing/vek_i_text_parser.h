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
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of ITextParser, in order (vek_operation_lists.h).
#define VEK_I_TEXT_PARSER_OPERATIONS(X)                                                              \
    /* The text parser base only fails. */                                                           \
    X(bool_t, parse, (), (), )                                                                       \
    /* With p_addReference 1 (and a lexer set) the caller receives a                                 \
       reference of its own. */                                                                      \
    X(ILexer*, getLexer, (bool_t p_addReference), (p_addReference), const)                           \
    /* Holds a reference on the new lexer, lets go of the old one and tells                          \
       the top-level interface (onLexerChanged); tokens made before stay. */                         \
    X(void, setLexer, (ILexer* p_lexer), (p_lexer), )                                                \
    X(bool_t, onLexerChanged, (), (), )                                                              \
    /* A set: every value is 0. */                                                                   \
    X(const TerminatorSet&, getTerminators, (), (), const)                                           \
    /* Whether p_text equals *p_extra (when given) or is a terminator. */                            \
    X(bool_t, isTerminator, (const String& p_text, const String* p_extra), (p_text, p_extra), const) \
    X(void, addTerminator, (const String& p_text), (p_text), )                                       \
    X(void, clearTerminators, (), (), )                                                              \
    /* In the order added; the list holds one reference on each message. */                          \
    X(const List<ParserLogMessage*>&, getLogMessages, (), (), const)                                 \
    /* Adds a reference (the caller keeps and releases its own); null is ignored. */                 \
    X(void, addLogMessage, (ParserLogMessage* p_message), (p_message), )                             \
    X(void, clearLogMessages, (), (), )                                                              \
    /* The cursor: index of the current token, 0 to the token count. */                              \
    X(const uint64_t&, getTokenIndex, (), (), const)                                                 \
    X(uint64_t&, getMutableTokenIndex, (), (), )                                                     \
    /* Capped at the token count. */                                                                 \
    X(void, setTokenIndex, (uint64_t p_index), (p_index), )                                          \
    /* Moves the cursor just past the next punctuator token that is a                                \
       terminator (or equals *p_extra), or to the token count. */                                    \
    X(void, skipToTerminator, (const String* p_extra), (p_extra), )                                  \
    /* The kept tokens, owned by the parser, in input order. */                                      \
    X(const Array<Token*>&, getTokens, (), (), const)                                                \
    /* Null when not initialized or past the last token. */                                          \
    X(Token*, getToken, (uint64_t p_index), (p_index), const)                                        \
    X(Token*, getCurrentToken, (), (), const)                                                        \
    /* Reads every token of the lexer (when one is set) into the token array;                        \
       refused with a warning when initialized already. */                                           \
    X(bool_t, initialize, (), (), )                                                                  \
    X(bool_t, isInitialized, (), (), const)                                                          \
    /* Drops the tokens and log messages; refused with a warning when not                            \
       initialized. The lexer, the terminators and the cursor stay. */                               \
    X(bool_t, deinitialize, (), (), )                                                                \
    X(TextParserReserved*, getTextParserReserved, (), (), )

namespace vek {

class ILexer;
class ParserLogMessage;

VEK_DECLARE_PRIVATE_PART(TextParserReserved, TextParser, CopyablePartSteps)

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

    typedef HashMap<String, uint8_t> TerminatorSet;

    VEK_I_TEXT_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ITextParser* vek_createObject<vek::ITextParser>()
{
    return vek_createCoreObjectFromSlot<vek::ITextParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TEXT_PARSER, "TextParser");
}

#endif
