// Breaks a text into lines: words between separators, measured one at a
// time, lines ended by line breaks, by the end of the text or, when wrapping
// at the right margin, by the first word that no longer fits.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_TEXT_LINE_BREAKER_H
#define VEK_GRAPHICS_CONTEXT_VEK_TEXT_LINE_BREAKER_H

#include "vek_common/base/vek_types.h"
#include "vek_graphics/context/vek_text_measurer.h"

#include <cstddef>
#include <cstdint>

namespace vek {

struct TextLineBreakRules {
    const char* text;
    size_t length;
    // Line feeds and carriage returns end lines.
    bool_t breakAtLineBreaks;
    // Spaces separate words (not under a password mask, where every
    // character is shown as the mask).
    bool_t spacesSeparate;
    // Tabs separate words and advance four spaces (code).
    bool_t tabsSeparate;
    // Wrap at the right margin.
    bool_t wrap;
    // Most lines a wrapped text may take, at least 1.
    uint32_t maxWrappedLines;
    float contentWidth;
    float spaceAdvance;

    bool_t isSeparator(char p_character) const
    {
        return (p_character == ' ' && spacesSeparate) || (p_character == '\t' && tabsSeparate);
    }
    bool_t isLineBreak(char p_character) const
    {
        return breakAtLineBreaks && (p_character == '\n' || p_character == '\r');
    }
    // The plain width of a separator: a space advance, four for a tab.
    float getSeparatorWidth(char p_character) const
    {
        return p_character == '\t' ? 4.0f * spaceAdvance : spaceAdvance;
    }
};

struct TextLine {
    // The line's bytes are [start, end); the next line starts at next.
    size_t start;
    size_t end;
    size_t next;
    // Words and separators between them.
    float width;
    uint32_t separatorCount;
    // A line feed or carriage return at end ends the line.
    bool_t endsAtLineBreak;
    bool_t last;
};

// The line starting at p_start, the p_lineIndex-th of the text.
TextLine breakTextLine(const TextLineBreakRules& p_rules, const TextMeasurer& p_measurer, size_t p_start,
                       uint32_t p_lineIndex);

// The widest line of the whole text.
float measureWidestTextLine(const TextLineBreakRules& p_rules, const TextMeasurer& p_measurer);

}  // namespace vek

#endif
