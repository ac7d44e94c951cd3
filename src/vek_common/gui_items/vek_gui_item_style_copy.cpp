/*
 * Copies the looks of one style set into another field by field: the base style, then five state
 * entries, each with its mask. Members outside these, such as selectedInactive, the icons and the
 * kind, keep their values in the destination.
 */
#include "vek_common/gui_items/vek_gui_item_style_copy.h"

namespace {

// A field added to the style needs a line here too, or the destination keeps its old value for it.
void copyStyle(vek::GuiItemStyle& p_dst, const vek::GuiItemStyle& p_src)
{
    p_dst.background = p_src.background;
    p_dst.foreground = p_src.foreground;
    p_dst.borderColor = p_src.borderColor;
    p_dst.focusColor = p_src.focusColor;
    p_dst.font = p_src.font;
    p_dst.padding = p_src.padding;
    p_dst.borderWidth = p_src.borderWidth;
    p_dst.corners = p_src.corners;
    p_dst.minSize = p_src.minSize;
    p_dst.focusWidth = p_src.focusWidth;
    p_dst.focusSpacing = p_src.focusSpacing;
    p_dst.focusVisible = p_src.focusVisible;
}

void copyEntry(vek::GuiItemStyleEntry& p_dst, const vek::GuiItemStyleEntry& p_src)
{
    p_dst.mask = p_src.mask;
    copyStyle(p_dst.style, p_src.style);
}

}  // namespace

vek::GuiItemStyleSet& vek_copyGuiItemStyles(vek::GuiItemStyleSet& p_dst, const vek::GuiItemStyleSet& p_src)
{
    if (&p_dst == &p_src) {
        return p_dst;
    }
    copyStyle(p_dst.styles.base, p_src.styles.base);
    copyEntry(p_dst.styles.selected, p_src.styles.selected);
    copyEntry(p_dst.styles.inactive, p_src.styles.inactive);
    copyEntry(p_dst.styles.hover, p_src.styles.hover);
    copyEntry(p_dst.styles.pressed, p_src.styles.pressed);
    copyEntry(p_dst.styles.disabled, p_src.styles.disabled);
    return p_dst;
}
