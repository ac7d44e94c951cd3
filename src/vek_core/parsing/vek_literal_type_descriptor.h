// A literal form that a lexer's user registers: prefixes, suffixes,
// delimiters, a digit grammar and the literal fields the tokens get.
#ifndef VEK_CORE_PARSING_VEK_LITERAL_TYPE_DESCRIPTOR_H
#define VEK_CORE_PARSING_VEK_LITERAL_TYPE_DESCRIPTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_literal_type_classification.h"

namespace vek {

template <typename T>
class List;

// Plain record. A descriptor is delimited when both delimiter bytes are set
// (strings, characters), a number descriptor when neither is and its type
// is 3 or 4; any other descriptor takes part in nothing.
//
// The first eight fields have the order and widths of a Token's type and
// literal fields.
class LiteralTypeDescriptor {
public:
    LiteralTypeDescriptor()
        : m_type(0),
          m_integerType(0),
          m_floatingType(0),
          m_characterType(0),
          m_stringType(0),
          m_base(0),
          m_isUnsigned(0),
          m_longCount(0),
          m_prefix(),
          m_alternatePrefix(),
          m_suffix(),
          m_alternateSuffix(),
          m_openingDelimiter(0),
          m_closingDelimiter(0),
          m_isFloating(0)
    {
    }
    LiteralTypeDescriptor(const LiteralTypeDescriptor&) = default;
    LiteralTypeDescriptor& operator=(const LiteralTypeDescriptor&) = default;
    ~LiteralTypeDescriptor() {}

    bool_t isDelimited() const { return m_openingDelimiter != 0 && m_closingDelimiter != 0; }
    bool_t isNumberDescriptor() const
    {
        return m_openingDelimiter == 0 && m_closingDelimiter == 0 && (m_type == 3 || m_type == 4);
    }

    // For a delimited descriptor: the byte count of the prefix and opening
    // delimiter that the input at p_at reads (the prefix, then the alternate
    // prefix, each when set; the bare delimiter when neither is set), or 0.
    // Nothing at or past p_end is read.
    size_t matchOpening(const char* p_at, const char* p_end) const;

    // Whether the body (the text between prefix and suffix) fits the digit
    // set of an integer descriptor or the floating grammar. Beginnings of
    // literals pass: an exponent may still lack its digits; empty passes.
    bool_t checkBody(const char* p_body, size_t p_length) const;

    // Whether the text may be the beginning of one of this number
    // descriptor's literals (a prefix or suffix may be partly written).
    bool_t acceptsBeginning(const char* p_text, size_t p_length) const;

    // Whether the whole text is one of this number descriptor's literals;
    // fills p_result (found and the eight leading fields) when it is.
    bool_t classify(const char* p_text, size_t p_length, LiteralClassification& p_result) const;

    // 3 integer, 4 floating; for delimited literals 6 string, any other
    // value is reported as it is.
    uint32_t m_type;
    uint32_t m_integerType;
    uint32_t m_floatingType;
    uint32_t m_characterType;
    uint32_t m_stringType;
    uint32_t m_base;
    uint8_t m_isUnsigned;
    uint8_t m_longCount;
    String m_prefix;
    String m_alternatePrefix;
    String m_suffix;
    String m_alternateSuffix;
    uint8_t m_openingDelimiter;
    uint8_t m_closingDelimiter;
    // The body follows the floating grammar instead of a digit set.
    uint8_t m_isFloating;
};

}  // namespace vek

// Whether the number text read so far followed by the next character (the
// candidate) may still become a number: some number descriptor of the list
// accepts it as a beginning, or else the built-in classifier does in partial
// mode.
bool_t vek_acceptsNumberBeginning(const vek::List<vek::LiteralTypeDescriptor>& p_descriptors, const char* p_text,
                                  size_t p_length);

// Classifies a finished number: the first number descriptor of the list
// that takes the whole text, else the built-in classifier in strict mode.
// p_result stays not found, type 3 and the rest 0 when nothing takes it.
void vek_classifyNumber(const vek::List<vek::LiteralTypeDescriptor>& p_descriptors, const char* p_text,
                        size_t p_length, vek::LiteralClassification& p_result);

#endif
