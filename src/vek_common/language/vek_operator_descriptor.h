// One operator of a language: its written form, its tokens, its number of
// operands, its number within the dialect, its category and its binding
// strength.
#ifndef VEK_COMMON_LANGUAGE_VEK_OPERATOR_DESCRIPTOR_H
#define VEK_COMMON_LANGUAGE_VEK_OPERATOR_DESCRIPTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// A plain value record; copies own their texts.
class OperatorDescriptor {
public:
    // Values of m_kind: the number of operands less one.
    static constexpr uint32_t VEK_OPERATOR_UNARY = 0;
    static constexpr uint32_t VEK_OPERATOR_BINARY = 1;
    static constexpr uint32_t VEK_OPERATOR_TERNARY = 2;
    // The m_code of the sequence operator "a,b" and of the cast "(t)a".
    static constexpr uint32_t VEK_OPERATOR_CODE_SEQUENCE = 0;
    static constexpr uint32_t VEK_OPERATOR_CODE_CAST = 41;

    // Four empty texts, four zeros.
    OperatorDescriptor();
    OperatorDescriptor(const String& p_name, const String& p_symbol, uint32_t p_kind, uint32_t p_code,
                       uint32_t p_category, uint32_t p_precedence);
    OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol, uint32_t p_kind,
                       uint32_t p_code, uint32_t p_category, uint32_t p_precedence);
    OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol,
                       const String& p_thirdSymbol, uint32_t p_kind, uint32_t p_code, uint32_t p_category,
                       uint32_t p_precedence);
    OperatorDescriptor(const OperatorDescriptor& p_src);
    OperatorDescriptor& operator=(const OperatorDescriptor& p_src);
    ~OperatorDescriptor() {}

    void init_This();
    void release_This();
    void copy_This(const OperatorDescriptor& p_src);

    // "a+b", "-a", "(t)a": unique within a dialect.
    String m_name;
    // The first (or only) token.
    String m_symbol;
    // ":" of "a?b:c", ")" of "(t)a", "]" of "a[b]"; empty for one token.
    String m_secondSymbol;
    String m_thirdSymbol;
    uint32_t m_kind;
    uint32_t m_code;
    // 0 sequence, 1 assignment, 2 increment and decrement, 3 arithmetic and
    // bitwise, 4 logical, 5 comparison, 6 pointer, member and subscript,
    // 7 call, 8 conditional, 9 type operators.
    uint32_t m_category;
    // 0 (the comma, loosest) to 14 (postfix, tightest); compared unsigned.
    uint32_t m_precedence;
};

inline OperatorDescriptor::OperatorDescriptor() : m_name(), m_symbol(), m_secondSymbol(), m_thirdSymbol()
{
    init_This();
}

inline OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, uint32_t p_kind,
                                       uint32_t p_code, uint32_t p_category, uint32_t p_precedence)
    : OperatorDescriptor(p_name, p_symbol, String(), String(), p_kind, p_code, p_category, p_precedence)
{
}

inline OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol,
                                       uint32_t p_kind, uint32_t p_code, uint32_t p_category, uint32_t p_precedence)
    : OperatorDescriptor(p_name, p_symbol, p_secondSymbol, String(), p_kind, p_code, p_category, p_precedence)
{
}

inline OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol,
                                       const String& p_thirdSymbol, uint32_t p_kind, uint32_t p_code,
                                       uint32_t p_category, uint32_t p_precedence)
    : m_name(p_name),
      m_symbol(p_symbol),
      m_secondSymbol(p_secondSymbol),
      m_thirdSymbol(p_thirdSymbol),
      m_kind(p_kind),
      m_code(p_code),
      m_category(p_category),
      m_precedence(p_precedence)
{
}

inline OperatorDescriptor::OperatorDescriptor(const OperatorDescriptor& p_src) : OperatorDescriptor()
{
    copy_This(p_src);
}

inline OperatorDescriptor& OperatorDescriptor::operator=(const OperatorDescriptor& p_src)
{
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

inline void OperatorDescriptor::init_This()
{
    m_kind = 0;
    m_code = 0;
    m_category = 0;
    m_precedence = 0;
}

inline void OperatorDescriptor::release_This()
{
    m_name.clear();
    m_symbol.clear();
    m_secondSymbol.clear();
    m_thirdSymbol.clear();
    init_This();
}

inline void OperatorDescriptor::copy_This(const OperatorDescriptor& p_src)
{
    m_name = p_src.m_name;
    m_symbol = p_src.m_symbol;
    m_secondSymbol = p_src.m_secondSymbol;
    m_thirdSymbol = p_src.m_thirdSymbol;
    m_kind = p_src.m_kind;
    m_code = p_src.m_code;
    m_category = p_src.m_category;
    m_precedence = p_src.m_precedence;
}

}  // namespace vek

#endif
