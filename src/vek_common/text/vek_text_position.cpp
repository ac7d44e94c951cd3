/*
 * Cuts the line around the current pointer out of a text and builds a marker line that points at a
 * later place in it. getLineText and buildCaretLine check the pointers with hasValidCurrent first,
 * because findLineStart uses them unchecked. Line ends are searched for at most
 * VEK_TEXT_LINE_REACH bytes each way, which limits the work on very long lines.
 */
#include "vek_common/text/vek_text_position.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"

#include <cstring>

namespace vek {

namespace {

// Pointers are compared as addresses: a position may be handed pointers of
// unrelated buffers.
inline uintptr_t toAddress(const char* p_pointer)
{
    return reinterpret_cast<uintptr_t>(p_pointer);
}

}  // namespace

// A null current pointer simply means no position and is not logged. A current pointer equal to
// m_end is valid.
bool_t TextPosition::hasValidCurrent() const
{
    if (m_current == nullptr) {
        return 0;
    }
    if (m_begin == nullptr || m_end == nullptr || toAddress(m_begin) > toAddress(m_end) ||
        toAddress(m_current) < toAddress(m_begin) || toAddress(m_current) > toAddress(m_end)) {
        VEK_LOG_WARN("Text position lies outside its text");
        return 0;
    }
    return 1;
}

// Searches only the bytes before m_current, so a position on a line feed belongs to the line which
// that line feed ends.
const char* TextPosition::findLineStart() const
{
    size_t before = static_cast<size_t>(m_current - m_begin);
    if (before > VEK_TEXT_LINE_REACH) {
        before = VEK_TEXT_LINE_REACH;
    }
    const char* from = m_current - before;
    const void* lineFeed = before != 0 ? memrchr(from, '\n', before) : nullptr;
    return lineFeed != nullptr ? static_cast<const char*>(lineFeed) + 1 : from;
}

void TextPosition::getLineText(String& p_output) const
{
    if (!hasValidCurrent()) {
        p_output.clear();
        return;
    }
    const char* start = findLineStart();
    size_t after = static_cast<size_t>(m_end - m_current);
    if (after > VEK_TEXT_LINE_REACH) {
        after = VEK_TEXT_LINE_REACH;
    }
    const void* lineFeed = after != 0 ? std::memchr(m_current, '\n', after) : nullptr;
    const char* stop = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : m_current + after;
    // assign copes with output text that lies inside this position's text.
    p_output.assign(start, static_cast<size_t>(stop - start));
}

// A target 4 bytes after the line start with a 3-byte token gives four blanks, '^' and "~~".
void TextPosition::buildCaretLine(const TextPosition& p_target, const String& p_token, String& p_output) const
{
    if (!hasValidCurrent() || p_target.m_current == nullptr ||
        toAddress(p_target.m_current) <= toAddress(m_current) || toAddress(p_target.m_current) > toAddress(m_end)) {
        p_output.clear();
        return;
    }
    // Measured before p_output changes: the token or the text may be its own.
    size_t blanks = static_cast<size_t>(p_target.m_current - findLineStart());
    // The caret covers the token's first byte; an empty token still gets the caret.
    size_t tildes = p_token.getLength() > 1 ? p_token.getLength() - 1 : 0;
    size_t length = blanks + 1 + tildes;
    p_output.clear();
    p_output.resize(length + 1);
    char* data = p_output.getData();
    std::memset(data, ' ', blanks);
    data[blanks] = '^';
    std::memset(data + blanks + 1, '~', tildes);
    data[length] = 0;
}

}  // namespace vek
