// The outcome of classifying a number literal, and the built-in classifier
// of C number literals.
#ifndef VEK_CORE_PARSING_VEK_LITERAL_TYPE_CLASSIFICATION_H
#define VEK_CORE_PARSING_VEK_LITERAL_TYPE_CLASSIFICATION_H

#include "vek_common/base/vek_types.h"

namespace vek {

// A found flag, then the token type and the literal fields in the order of
// a Token's leading fields. Starts as not found, type 3, the rest 0.
struct LiteralClassification {
    LiteralClassification() { reset(); }

    void reset()
    {
        m_found = 0;
        m_type = 3;
        m_integerType = 0;
        m_floatingType = 0;
        m_characterType = 0;
        m_stringType = 0;
        m_base = 0;
        m_isUnsigned = 0;
        m_longCount = 0;
    }

    bool_t m_found;
    uint32_t m_type;
    // 1 int, 2 unsigned int, 3 long, 4 unsigned long, 5 long long, 6 unsigned long long.
    uint32_t m_integerType;
    // 1 float, 2 double, 3 long double.
    uint32_t m_floatingType;
    uint32_t m_characterType;
    uint32_t m_stringType;
    // 1 decimal, 2 hexadecimal, 3 octal, 4 binary.
    uint32_t m_base;
    uint8_t m_isUnsigned;
    uint8_t m_longCount;
};

}  // namespace vek

// Classifies p_length bytes of p_text by the C rules for number literals.
// Strict (p_partial 0): the result is 1 with p_result found when the whole
// text is one literal, else 0 with p_result in its initial state.
// Partial (p_partial 1): the text may also be the unfinished beginning of a
// literal ("1e", "1e+", "0x", "0b", "."); the result is 1 for such a text,
// p_result then staying not found.
bool_t vek_classifyNumberLiteral(const char* p_text, size_t p_length, bool_t p_partial,
                                 vek::LiteralClassification& p_result);

#endif
