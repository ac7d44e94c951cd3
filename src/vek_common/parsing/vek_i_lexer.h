// A configurable UTF-8 tokenizer: keywords, punctuators, whitespace,
// comment markers and literal forms are given by its user.
#ifndef VEK_COMMON_PARSING_VEK_I_LEXER_H
#define VEK_COMMON_PARSING_VEK_I_LEXER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of ILexer, in order (vek_operation_lists.h).
#define VEK_I_LEXER_OPERATIONS(X)                                                                         \
    X(const TextTable&, getKeywords, (), (), const)                                                       \
    /* Splits at every blank and adds each piece with value 0, empty pieces                               \
       included (so an empty text adds the empty word, which no token matches). */                        \
    X(void, pushBackKeywords, (const String& p_keywords), (p_keywords), )                                 \
    X(void, setKeywords, (const HashMap<String, unsigned char>& p_keywords), (p_keywords), )              \
    X(void, clearKeywords, (), (), )                                                                      \
    X(const TextTable&, getPunctuators, (), (), const)                                                    \
    /* Splits like pushBackKeywords. */                                                                   \
    X(void, pushBackPunctuators, (const String& p_punctuators), (p_punctuators), )                        \
    X(void, setPunctuators, (const HashMap<String, unsigned char>& p_punctuators), (p_punctuators), )     \
    X(void, clearPunctuators, (), (), )                                                                   \
    X(const TextTable&, getWhitespaces, (), (), const)                                                    \
    /* Adds the text as one entry. */                                                                     \
    X(void, pushBackWhitespace, (const String& p_whitespace), (p_whitespace), )                           \
    X(void, setWhitespaces, (const HashMap<String, unsigned char>& p_whitespaces), (p_whitespaces), )     \
    X(void, clearWhitespaces, (), (), )                                                                   \
    /* An empty marker means that kind of comment does not exist. */                                      \
    X(const String&, getLineCommentBegin, (), (), const)                                                  \
    X(void, setLineCommentBegin, (const String& p_marker), (p_marker), )                                  \
    X(const String&, getBlockCommentBegin, (), (), const)                                                 \
    X(void, setBlockCommentBegin, (const String& p_marker), (p_marker), )                                 \
    X(const String&, getBlockCommentEnd, (), (), const)                                                   \
    X(void, setBlockCommentEnd, (const String& p_marker), (p_marker), )                                   \
    /* No reference added. */                                                                             \
    X(Array<unsigned char>*, getInputData, (), (), const)                                                 \
    /* Holds a reference on the new input, releases the previous one and                                  \
       starts reading from the first byte again. Null leaves no input. */                                 \
    X(void, setInputData, (Array<unsigned char>* p_input), (p_input), )                                   \
    X(void, pushBackLiteralTypeDescriptor, (const LiteralTypeDescriptor& p_descriptor), (p_descriptor), ) \
    X(void, clearLiteralTypeDescriptors, (), (), )                                                        \
    /* Resets the token, then fills it with the next lexical unit: type,                                  \
       literal fields, a view of its text into the input and the position of                              \
       its first character. False at the end of the input, and false with a                               \
       warning without input or on a byte that starts no (complete) UTF-8                                 \
       character. Unclosed strings, literals and block comments come as                                   \
       tokens of type VEK_TOKEN_UNTERMINATED. */                                                          \
    X(bool_t, readToken, (Token& p_token), (p_token), )                                                   \
    X(LexerReserved*, getLexerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(LexerReserved, Lexer, CopyablePartSteps)

class LiteralTypeDescriptor;
class Token;
template <typename T>
class Array;

// Other names met for the same operations:
//   addSeparator                        pushBackWhitespace
//   setLineCommentStart                 setLineCommentBegin
//   setBlockCommentStart                setBlockCommentBegin
//   getData / setData                   getInputData / setInputData
//
// The map values are stored for the caller; the lexer only tests keys.
// Whitespace entries are single UTF-8 characters (a longer entry never
// matches); punctuators may be several characters long.
class ILexer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LEXER_CLASS_GUID; }

    typedef HashMap<String, unsigned char> TextTable;

    VEK_I_LEXER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ILexer* vek_createObject<vek::ILexer>()
{
    return vek_createCoreObjectFromSlot<vek::ILexer>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_LEXER, "Lexer");
}

#endif
