/*
 * Finds one line at a time by adding up words and separators until a line break, the end of the
 * text or the wrap width stops it. Callers walk the text by passing each line's next as the
 * following start, with a rising index, until last is set.
 */
#include "vek_graphics/context/vek_text_line_breaker.h"

namespace vek {

TextLine breakTextLine(const TextLineBreakRules& p_rules, const TextMeasurer& p_measurer, size_t p_start,
                       uint32_t p_lineIndex)
{
    const char* text = p_rules.text;
    TextLine line = {p_start, p_start, p_start, 0.0f, 0, 0, 0};
    // With at most 3 lines, a wrap on index 2 ends the text. Line breaks do not consult this
    // limit.
    const bool_t lastIfWrapped = p_rules.maxWrappedLines <= p_lineIndex + 1;
    bool_t wordOnLine = 0;
    float separatorWidth = 0.0f;
    size_t position = p_start;
    for (;;) {
        size_t wordEnd = position;
        while (wordEnd < p_rules.length && !p_rules.isSeparator(text[wordEnd]) &&
               !p_rules.isLineBreak(text[wordEnd])) {
            ++wordEnd;
        }
        if (wordEnd > position) {
            const bool_t first = !wordOnLine;
            TextExtents extents;
            size_t fitEnd = position;
            // The first word is measured against the room left, so it can be cut inside; later
            // words are measured whole, with a limit of 0, and move down if too wide. Hence a
            // limit of 0 or less must not reach measure() here.
            if (p_rules.wrap && first) {
                const float limit = p_rules.contentWidth - line.width;
                if (limit > 0.0f) {
                    fitEnd = p_measurer.measure(text + position, wordEnd - position, limit, extents) - text;
                }
            } else {
                fitEnd = p_measurer.measure(text + position, wordEnd - position, 0.0f, extents) - text;
            }
            if (fitEnd == position) {
                // Nothing of the word fits: the text ends before it.
                line.end = position;
                line.next = position;
                line.last = 1;
                return line;
            }
            const bool_t cut = fitEnd < wordEnd;
            // With a width of 100, words of 60 and a space of 5, the second word would reach 125,
            // so the line goes back to 60 and the word starts the next one.
            if (p_rules.wrap && (cut || line.width + extents.m_width > p_rules.contentWidth)) {
                if (!first) {
                    // The word starts the next line; the separator before it leaves this one.
                    line.width -= separatorWidth;
                    --line.separatorCount;
                    line.end = position - 1;
                    line.next = position;
                    line.last = lastIfWrapped;
                    return line;
                }
                if (cut) {
                    line.width += extents.m_advanceX;
                    line.end = fitEnd;
                    line.next = fitEnd;
                    line.last = lastIfWrapped || fitEnd >= p_rules.length;
                    return line;
                }
            }
            line.width += extents.m_advanceX;
            wordOnLine = 1;
        }
        if (wordEnd >= p_rules.length) {
            line.end = p_rules.length;
            line.next = p_rules.length;
            line.last = 1;
            return line;
        }
        const char character = text[wordEnd];
        if (p_rules.isLineBreak(character)) {
            line.end = wordEnd;
            line.next = wordEnd + 1;
            // Skips both bytes of "\r\n", which would otherwise yield an extra empty line.
            if (character == '\r' && line.next < p_rules.length && text[line.next] == '\n') {
                ++line.next;
            }
            line.endsAtLineBreak = 1;
            return line;
        }
        separatorWidth = p_rules.getSeparatorWidth(character);
        line.width += separatorWidth;
        ++line.separatorCount;
        position = wordEnd + 1;
    }
}

float measureWidestTextLine(const TextLineBreakRules& p_rules, const TextMeasurer& p_measurer)
{
    float widest = 0.0f;
    size_t start = 0;
    for (uint32_t index = 0;; ++index) {
        const TextLine line = breakTextLine(p_rules, p_measurer, start, index);
        if (line.width > widest) {
            widest = line.width;
        }
        // Ends on the same condition as the layout loop, so both see the same lines.
        if (line.last || line.next <= start) {
            return widest;
        }
        start = line.next;
    }
}

}  // namespace vek
