// A configurable UTF-8 tokenizer: keywords, punctuators, whitespace,
// comment markers and literal forms are given by its user.
#ifndef VEK_COMMON_PARSING_VEK_I_LEXER_H
#define VEK_COMMON_PARSING_VEK_I_LEXER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

class LexerReserved;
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

    virtual const HashMap<String, unsigned char>& getKeywords() const = 0;
    // Splits at every blank and adds each piece with value 0, empty pieces
    // included (so an empty text adds the empty word, which no token matches).
    virtual void pushBackKeywords(const String& p_keywords) = 0;
    virtual void setKeywords(const HashMap<String, unsigned char>& p_keywords) = 0;
    virtual void clearKeywords() = 0;

    virtual const HashMap<String, unsigned char>& getPunctuators() const = 0;
    // Splits like pushBackKeywords.
    virtual void pushBackPunctuators(const String& p_punctuators) = 0;
    virtual void setPunctuators(const HashMap<String, unsigned char>& p_punctuators) = 0;
    virtual void clearPunctuators() = 0;

    virtual const HashMap<String, unsigned char>& getWhitespaces() const = 0;
    // Adds the text as one entry.
    virtual void pushBackWhitespace(const String& p_whitespace) = 0;
    virtual void setWhitespaces(const HashMap<String, unsigned char>& p_whitespaces) = 0;
    virtual void clearWhitespaces() = 0;

    // An empty marker means that kind of comment does not exist.
    virtual const String& getLineCommentBegin() const = 0;
    virtual void setLineCommentBegin(const String& p_marker) = 0;
    virtual const String& getBlockCommentBegin() const = 0;
    virtual void setBlockCommentBegin(const String& p_marker) = 0;
    virtual const String& getBlockCommentEnd() const = 0;
    virtual void setBlockCommentEnd(const String& p_marker) = 0;

    // No reference added.
    virtual Array<unsigned char>* getInputData() const = 0;
    // Holds a reference on the new input, releases the previous one and
    // starts reading from the first byte again. Null leaves no input.
    virtual void setInputData(Array<unsigned char>* p_input) = 0;

    virtual void pushBackLiteralTypeDescriptor(const LiteralTypeDescriptor& p_descriptor) = 0;
    virtual void clearLiteralTypeDescriptors() = 0;

    // Resets the token, then fills it with the next lexical unit: type,
    // literal fields, a view of its text into the input and the position of
    // its first character. False at the end of the input, and false with a
    // warning without input or on a byte that starts no (complete) UTF-8
    // character. Unclosed strings, literals and block comments come as
    // tokens of type VEK_TOKEN_UNTERMINATED.
    virtual bool_t readToken(Token& p_token) = 0;

    virtual LexerReserved* getLexerReserved() = 0;
};

}  // namespace vek

template <>
inline vek::ILexer* vek_createObject<vek::ILexer>()
{
    return vek_createCoreObjectFromSlot<vek::ILexer>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_LEXER, "Lexer");
}

#endif
