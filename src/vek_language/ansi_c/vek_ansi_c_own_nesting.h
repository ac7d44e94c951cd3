// One level of the C parser's own recursion (declarators, parameter lists,
// struct, union and enum specifiers), counted against the parser's nesting
// bound while it lives.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_OWN_NESTING_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_OWN_NESTING_H

#include "vek_common/base/vek_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

namespace vek {

class AnsiCOwnNestingLevel {
public:
    // Without a private part (another parser) nothing is counted.
    AnsiCOwnNestingLevel(AnsiCParserPrivatePart* p_part, const Token& p_token)
        : m_parser(p_part != nullptr ? p_part->m_object : nullptr), m_entered(0)
    {
        if (m_parser != nullptr) {
            m_entered = m_parser->enterOwnNesting(p_token);
        }
    }
    ~AnsiCOwnNestingLevel()
    {
        if (m_entered) {
            m_parser->leaveOwnNesting();
        }
    }
    AnsiCOwnNestingLevel(const AnsiCOwnNestingLevel&) = delete;
    AnsiCOwnNestingLevel& operator=(const AnsiCOwnNestingLevel&) = delete;

    // False when the level was too deep: the diagnostic is given and the
    // parse has ended.
    bool_t isEntered() const { return m_parser == nullptr || m_entered; }

private:
    AnsiCParser* m_parser;
    bool_t m_entered;
};

}  // namespace vek

#endif
