/*
 * Derives a layout's fixed quantities from the font metrics, page margins and code text, in
 * independent functions that keep no state.
 */
#include "vek_graphics/context/vek_text_layout_metrics.h"

#include <cmath>

namespace vek {

TextLayoutMetrics makeTextLayoutMetrics(const FontSizeMetrics& p_font, float p_spaceAdvance)
{
    TextLayoutMetrics metrics;
    metrics.ascender = p_font.m_ascender;
    metrics.descender = std::fabs(p_font.m_descender);
    metrics.inkHeight = metrics.ascender + metrics.descender;
    // Ascender 12 and descender 3 give 18 x 1.15 = 20.7, so 21; whole line heights keep the
    // baselines evenly spaced after truncation.
    metrics.lineHeight = std::ceil((metrics.ascender + 2.0f * metrics.descender) * 1.15f);
    metrics.lineTopOffset = metrics.inkHeight * 1.15f;
    metrics.spaceAdvance = p_spaceAdvance;
    metrics.maxAdvance = p_font.m_maxAdvance;
    return metrics;
}

Rect<float> makeTextContentRect(const Rect<float>& p_rect, const TextPage& p_page)
{
    const float left = static_cast<float>(p_page.marginLeft);
    const float right = static_cast<float>(p_page.marginRight);
    const float top = static_cast<float>(p_page.marginTop);
    const float bottom = static_cast<float>(p_page.marginBottom);
    return Rect<float>(p_rect.x + left, p_rect.y + top, p_rect.width - (left + right), p_rect.height - (top + bottom));
}

uint32_t countCodeTextLines(const char* p_text, size_t p_length)
{
    uint32_t count = 1;
    for (size_t i = 0; i < p_length; ++i) {
        // A "\r\n" pair counts once, at its line feed, so "a\r\nb" has 2 lines. The length test
        // comes first to avoid reading past the end.
        if (p_text[i] == '\n' || (p_text[i] == '\r' && (i + 1 >= p_length || p_text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

uint32_t getLineNumberColumnCharacters(uint32_t p_lineCount)
{
    if (p_lineCount < 100) {
        return 4;
    }
    uint32_t digits = 0;
    for (uint32_t rest = p_lineCount; rest != 0; rest /= 10) {
        ++digits;
    }
    // 250 lines have 3 digits and need 5 characters.
    return digits + 2;
}

}  // namespace vek
