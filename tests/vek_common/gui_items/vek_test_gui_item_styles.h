// Comparisons of GUI item styles for the style set tests.
#ifndef VEK_TEST_GUI_ITEM_STYLES_H
#define VEK_TEST_GUI_ITEM_STYLES_H

#include <cstdint>

#include "vek_common/gui/vek_gui_item_style.h"

namespace vek_test {

// The mask bits (kGuiItemStyleField*) of the fields in which two styles
// differ; focusVisible, which has no bit, as 0x800.
inline uint32_t differingStyleFields(const vek::GuiItemStyle& p_a, const vek::GuiItemStyle& p_b)
{
    // Each line below adds its own bit, so the result lists every difference at once and 0 means
    // the styles are equal.
    uint32_t fields = 0;
    fields |= p_a.background != p_b.background ? vek::kGuiItemStyleFieldBackground : 0;
    fields |= p_a.foreground != p_b.foreground ? vek::kGuiItemStyleFieldForeground : 0;
    fields |= p_a.borderColor != p_b.borderColor ? vek::kGuiItemStyleFieldBorderColor : 0;
    fields |= p_a.focusColor != p_b.focusColor ? vek::kGuiItemStyleFieldFocusColor : 0;
    fields |= !(p_a.font == p_b.font) ? vek::kGuiItemStyleFieldFont : 0;
    fields |= p_a.padding != p_b.padding ? vek::kGuiItemStyleFieldPadding : 0;
    fields |= p_a.borderWidth != p_b.borderWidth ? vek::kGuiItemStyleFieldBorderWidth : 0;
    fields |= p_a.corners != p_b.corners ? vek::kGuiItemStyleFieldCorners : 0;
    fields |= !(p_a.minSize == p_b.minSize) ? vek::kGuiItemStyleFieldMinSize : 0;
    // Compared with != directly, so a NaN counts as a difference even against a NaN, unlike in
    // GuiItemStyleComparison.
    fields |= p_a.focusWidth != p_b.focusWidth ? vek::kGuiItemStyleFieldFocusWidth : 0;
    fields |= p_a.focusSpacing != p_b.focusSpacing ? vek::kGuiItemStyleFieldFocusSpacing : 0;
    // Has to stay clear of the mask bits, or a caller could not tell it from a field.
    fields |= p_a.focusVisible != p_b.focusVisible ? 0x800u : 0;
    return fields;
}

// The styles are compared in full, including fields the mask does not name.
inline bool sameEntry(const vek::GuiItemStyleEntry& p_a, const vek::GuiItemStyleEntry& p_b)
{
    return p_a.mask == p_b.mask && differingStyleFields(p_a.style, p_b.style) == 0;
}

// The base has no mask and is compared as a plain style. The selectedInactive and selectedHover
// entries are not part of this structure, so callers compare those with sameEntry.
inline bool sameStateStyles(const vek::GuiItemStateStyleSet& p_a, const vek::GuiItemStateStyleSet& p_b)
{
    return differingStyleFields(p_a.base, p_b.base) == 0 && sameEntry(p_a.selected, p_b.selected) &&
           sameEntry(p_a.inactive, p_b.inactive) && sameEntry(p_a.hover, p_b.hover) &&
           sameEntry(p_a.pressed, p_b.pressed) && sameEntry(p_a.disabled, p_b.disabled);
}

}  // namespace vek_test

#endif
