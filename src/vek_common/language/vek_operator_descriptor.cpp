/*
 * Builds, copies and resets operator records. The shorter constructors delegate to the one with
 * three symbols and pass empty texts for the tokens an operator lacks. Copying goes through the
 * step methods instead: release_This empties the texts and zeroes the numbers, then copy_This
 * assigns all eight fields. A new field therefore has to be added to the full constructor, to
 * copy_This and to the reset steps.
 */
#include "vek_common/language/vek_operator_descriptor.h"

namespace vek {

OperatorDescriptor::OperatorDescriptor() : m_name(), m_symbol(), m_secondSymbol(), m_thirdSymbol()
{
    // The initialiser list covers only the texts; the four numbers have no default values and
    // would be indeterminate without this call.
    init_This();
}

OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, uint32_t p_kind,
                                       uint32_t p_code, uint32_t p_category, uint32_t p_precedence)
    : OperatorDescriptor(p_name, p_symbol, String(), String(), p_kind, p_code, p_category, p_precedence)
{
}

OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol,
                                       uint32_t p_kind, uint32_t p_code, uint32_t p_category, uint32_t p_precedence)
    : OperatorDescriptor(p_name, p_symbol, p_secondSymbol, String(), p_kind, p_code, p_category, p_precedence)
{
}

OperatorDescriptor::OperatorDescriptor(const String& p_name, const String& p_symbol, const String& p_secondSymbol,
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

// Delegates first, so the numbers are zeroed before copy_This assigns over them.
OperatorDescriptor::OperatorDescriptor(const OperatorDescriptor& p_src) : OperatorDescriptor()
{
    copy_This(p_src);
}

OperatorDescriptor& OperatorDescriptor::operator=(const OperatorDescriptor& p_src)
{
    // Self-assignment has to skip the body, because release_This would clear the texts before
    // copy_This reads them from the same object.
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

void OperatorDescriptor::init_This()
{
    m_kind = 0;
    m_code = 0;
    m_category = 0;
    m_precedence = 0;
}

void OperatorDescriptor::release_This()
{
    m_name.clear();
    m_symbol.clear();
    m_secondSymbol.clear();
    m_thirdSymbol.clear();
    init_This();
}

void OperatorDescriptor::copy_This(const OperatorDescriptor& p_src)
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
