// A place in a source text, as the lexer and the parsers report it.
#ifndef VEK_COMMON_TEXT_VEK_TEXT_POSITION_H
#define VEK_COMMON_TEXT_VEK_TEXT_POSITION_H

#include "vek_common/base/vek_types.h"

namespace vek {

class String;

// Plain record. The text runs from m_begin to m_end (one past its last
// byte); m_current points into it, or is null for a position without text.
class TextPosition {
public:
    // A line is shown at most this many bytes on either side of the
    // position: a diagnostic on a long line costs no more than that.
    static constexpr size_t VEK_TEXT_LINE_REACH = 1024;

    TextPosition() : m_line(0), m_column(0), m_begin(nullptr), m_end(nullptr), m_current(nullptr) {}
    TextPosition(uint64_t p_line, uint64_t p_column, const char* p_begin, const char* p_end, const char* p_current)
        : m_line(p_line), m_column(p_column), m_begin(p_begin), m_end(p_end), m_current(p_current)
    {
    }

    // Back to line 0, column 0 and no current position; the text stays.
    void reset()
    {
        m_line = 0;
        m_column = 0;
        m_current = nullptr;
    }

    // The bytes of the line holding the current position, without its line
    // feeds, at most VEK_TEXT_LINE_REACH on either side of it. Empty when the
    // position has no text or lies outside its text.
    void getLineText(String& p_output) const;

    // From the start of this position's line (as getLineText shows it): one
    // blank per byte up to p_target's current position, "^", then one "~"
    // per byte of p_token after its first. Empty unless p_target lies after
    // this position and within this position's text.
    void buildCaretLine(const TextPosition& p_target, const String& p_token, String& p_output) const;

    uint64_t m_line;
    uint64_t m_column;
    const char* m_begin;
    const char* m_end;
    const char* m_current;

private:
    // True when m_current lies in [m_begin, m_end]; false without text.
    bool_t hasValidCurrent() const;
    const char* findLineStart() const;
};

static_assert(sizeof(TextPosition) == 40, "TextPosition is five 8-byte fields");

}  // namespace vek

#endif
