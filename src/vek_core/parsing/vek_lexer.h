// The core module's lexer.
#ifndef VEK_CORE_PARSING_VEK_LEXER_H
#define VEK_CORE_PARSING_VEK_LEXER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_literal_type_number_scanner.h"
#include "vek_core/parsing/vek_token.h"

namespace vek {
class Lexer;
}  // namespace vek

// "Lexer", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::Lexer*);

namespace vek {

class Lexer;

class LexerCoreReserved final : public CopyableObjectPartReserved<Lexer, LexerReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Cuts its input into tokens, one per readToken, reading UTF-8 characters.
// At each token start, in this order: whitespace is skipped; a delimited
// literal descriptor whose prefix and opening delimiter stand there opens a
// string or character literal; a point followed by a digit, or a digit,
// opens a number; a punctuator character opens a punctuator run (longest
// punctuator wins; a run that equals a comment marker opens that comment);
// a double quote opens a plain string; anything else opens a word, which
// runs up to whitespace, a punctuator character or a double quote (digits
// and points continue it). A backslash makes the next character ordinary.
//
// The lexer holds a reference on its input; token texts point into it.
// Clearing keeps the whitespace table; copies do not take it.
class Lexer : public Object, public ILexer {
public:
    Lexer();
    ~Lexer() override;

    VEK_OBJECT_IDENTITY(Lexer)
    // init_Backwards: empty markers, no input, reading position forgotten.
    // release_Backwards empties the keyword and punctuator tables, the
    // markers and the descriptors and releases the input; the whitespace
    // table stays.
    VEK_OBJECT_CLEARING(Lexer)
    // copy_Backwards takes the source's tables (not its whitespace), markers
    // and descriptors, and shares its input, reading it from the start.
    VEK_OBJECT_COPYING(Lexer)

    // ILexer.
    const HashMap<String, unsigned char>& getKeywords() const override;
    void pushBackKeywords(const String& p_keywords) override;
    void setKeywords(const HashMap<String, unsigned char>& p_keywords) override;
    void clearKeywords() override;
    const HashMap<String, unsigned char>& getPunctuators() const override;
    void pushBackPunctuators(const String& p_punctuators) override;
    void setPunctuators(const HashMap<String, unsigned char>& p_punctuators) override;
    void clearPunctuators() override;
    const HashMap<String, unsigned char>& getWhitespaces() const override;
    void pushBackWhitespace(const String& p_whitespace) override;
    void setWhitespaces(const HashMap<String, unsigned char>& p_whitespaces) override;
    void clearWhitespaces() override;
    const String& getLineCommentBegin() const override;
    void setLineCommentBegin(const String& p_marker) override;
    const String& getBlockCommentBegin() const override;
    void setBlockCommentBegin(const String& p_marker) override;
    const String& getBlockCommentEnd() const override;
    void setBlockCommentEnd(const String& p_marker) override;
    Array<unsigned char>* getInputData() const override;
    void setInputData(Array<unsigned char>* p_input) override;
    void pushBackLiteralTypeDescriptor(const LiteralTypeDescriptor& p_descriptor) override;
    void clearLiteralTypeDescriptors() override;
    bool_t readToken(Token& p_token) override;
    LexerReserved* getLexerReserved() override;

protected:
    HashMap<String, unsigned char> m_keywords;
    HashMap<String, unsigned char> m_punctuators;
    // Every single character that occurs in some punctuator.
    HashMap<String, unsigned char> m_punctuatorCharacters;
    HashMap<String, unsigned char> m_whitespaces;
    String m_lineCommentBegin;
    String m_blockCommentBegin;
    String m_blockCommentEnd;
    List<LiteralTypeDescriptor> m_literalTypeDescriptors;
    Array<unsigned char>* m_inputData;
    // Next unread byte; null until the first read after new input.
    const char* m_current;
    const char* m_end;
    uint64_t m_line;
    // Characters since the last line end.
    uint64_t m_column;
    LexerReserved* m_lexerReserved;

private:
    // Adds every character of the punctuator to m_punctuatorCharacters.
    void addPunctuatorCharacters(const String& p_punctuator);
    // The longest punctuator (in bytes); a longer run is no punctuator.
    void updateLongestPunctuator();

    bool_t isWhitespace(const char* p_character, size_t p_length) const;
    bool_t isPunctuatorCharacter(const char* p_character, size_t p_length) const;
    bool_t isPunctuator(const char* p_text, size_t p_length) const;

    size_t m_longestPunctuator;
    NumberLiteralScanner m_numberScanner;
};

}  // namespace vek

#endif
