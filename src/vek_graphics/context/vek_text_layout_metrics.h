// The quantities a text layout keeps for one command: ink height, line
// height, line top offset and space advance from the font's size metrics,
// the content rectangle inside the margins, the first baseline, and the
// line-number column of code text.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_TEXT_LAYOUT_METRICS_H
#define VEK_GRAPHICS_CONTEXT_VEK_TEXT_LAYOUT_METRICS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/system/vek_font_size_metrics.h"

#include <cstddef>
#include <cstdint>

namespace vek {

struct TextLayoutMetrics {
    float ascender;
    // The descender's magnitude.
    float descender;
    // Ink height: ascender + descender.
    float inkHeight;
    // (ascender + 2 descender) x 1.15, rounded up to a whole pixel.
    float lineHeight;
    // Ink height x 1.15: a line's band starts this far above its truncated baseline.
    float lineTopOffset;
    // Pen advance of one space; 0 under a password mask.
    float spaceAdvance;
    float maxAdvance;
};

TextLayoutMetrics makeTextLayoutMetrics(const FontSizeMetrics& p_font, float p_spaceAdvance);

// p_rect inside the page's four margins.
Rect<float> makeTextContentRect(const Rect<float>& p_rect, const TextPage& p_page);

// Lines of a code text: 1, plus one per line feed and per carriage return
// not followed by a line feed.
uint32_t countCodeTextLines(const char* p_text, size_t p_length);

// Characters of the line-number column: 4 below 100 lines, else the digits
// of the count plus 2.
uint32_t getLineNumberColumnCharacters(uint32_t p_lineCount);

}  // namespace vek

#endif
