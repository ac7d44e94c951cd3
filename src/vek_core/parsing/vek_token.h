// One lexical unit of a text, as a lexer delivers it.
#ifndef VEK_CORE_PARSING_VEK_TOKEN_H
#define VEK_CORE_PARSING_VEK_TOKEN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_position.h"
#include "vek_common/text/vek_wrapped_string.h"

namespace vek {

// Values of Token::m_type.
enum TokenTypeEnum : uint32_t {
    VEK_TOKEN_IDENTIFIER = 0,
    VEK_TOKEN_KEYWORD = 1,
    VEK_TOKEN_PUNCTUATOR = 2,
    VEK_TOKEN_INTEGER_LITERAL = 3,
    VEK_TOKEN_FLOAT_LITERAL = 4,
    VEK_TOKEN_CHARACTER_LITERAL = 5,
    VEK_TOKEN_STRING_LITERAL = 6,
    VEK_TOKEN_COMMENT = 7,
    // A string, delimited literal or block comment that was never closed.
    VEK_TOKEN_UNTERMINATED = 8,
};

// A plain value that owns nothing: both texts are views into the bytes the
// lexer read, valid while that input lives unchanged. Copies share those
// bytes.
//
// The type and the seven literal fields that follow it have the order and
// widths of the leading fields of a LiteralTypeDescriptor.
class Token {
public:
    Token() : m_extraText(), m_text(), m_position() { init_This(); }
    Token(uint32_t p_type, const WrappedString& p_extraText, const WrappedString& p_text,
          const TextPosition& p_position)
        : m_type(p_type),
          m_integerLiteralType(0),
          m_floatLiteralType(0),
          m_characterLiteralType(0),
          m_stringLiteralType(0),
          m_literalBase(0),
          m_literalUnsigned(0),
          m_literalLongCount(0),
          m_extraText(p_extraText),
          m_text(p_text),
          m_position(p_position)
    {
    }
    Token(const Token& p_source) : Token() { copy_This(p_source); }
    Token& operator=(const Token& p_source)
    {
        if (this != &p_source) {
            release_This();
            copy_This(p_source);
        }
        return *this;
    }
    ~Token() {}

    // Identifier type, literal fields 0, both texts empty (not null).
    void init_This()
    {
        m_type = VEK_TOKEN_IDENTIFIER;
        m_integerLiteralType = 0;
        m_floatLiteralType = 0;
        m_characterLiteralType = 0;
        m_stringLiteralType = 0;
        m_literalBase = 0;
        m_literalUnsigned = 0;
        m_literalLongCount = 0;
        m_extraText = WrappedString("", 0);
        m_text = WrappedString("", 0);
    }
    // Line, column and current position back to 0 (the text range stays),
    // then init_This.
    void release_This()
    {
        m_position.reset();
        init_This();
    }
    // Every field; the texts as views.
    void copy_This(const Token& p_source)
    {
        m_type = p_source.m_type;
        m_integerLiteralType = p_source.m_integerLiteralType;
        m_floatLiteralType = p_source.m_floatLiteralType;
        m_characterLiteralType = p_source.m_characterLiteralType;
        m_stringLiteralType = p_source.m_stringLiteralType;
        m_literalBase = p_source.m_literalBase;
        m_literalUnsigned = p_source.m_literalUnsigned;
        m_literalLongCount = p_source.m_literalLongCount;
        m_extraText = p_source.m_extraText;
        m_text = p_source.m_text;
        m_position = p_source.m_position;
    }

    static const String& getClassNameStatic()
    {
        static const String s_className("Token");
        return s_className;
    }
    const String& getClassName() const { return getClassNameStatic(); }

    uint32_t m_type;
    uint32_t m_integerLiteralType;
    uint32_t m_floatLiteralType;
    uint32_t m_characterLiteralType;
    // 1 a plain double-quoted literal, 2 a wide one; 0 for other tokens.
    uint32_t m_stringLiteralType;
    uint32_t m_literalBase;
    uint8_t m_literalUnsigned;
    uint8_t m_literalLongCount;
    // Set only by the full constructor; carried along with the rest.
    WrappedString m_extraText;
    WrappedString m_text;
    // Where the token starts.
    TextPosition m_position;
};

}  // namespace vek

#endif
