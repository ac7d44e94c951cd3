/*
 * Supplies the default style and merges a state's overrides over a base style. An entry carries a
 * full style, but only the fields its mask names take part. Resolution copies the base, lays the
 * entries over it in a fixed order so that a later one wins, and then derives focus visibility
 * from the flags alone.
 */
#include "vek_common/gui/vek_gui_item_style.h"

namespace vek {

GuiItemStyle::GuiItemStyle() { vek_resetGuiItemStyle(*this); }

// The constructor relies on this to set members without an initializer, such as the floats, so a
// new field must get its value here too.
void vek_resetGuiItemStyle(GuiItemStyle& p_style)
{
    p_style.background = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.foreground = GuiColor(0.0f, 0.0f, 0.0f, 1.0f);
    p_style.borderColor = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.focusColor = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.font = FontDescription(String("Liberation Sans"), 0, 0, 0, 0, 12.0f);
    p_style.padding = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.borderWidth = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.corners = vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
    p_style.minSize = RectSize<float>(0.0f, 0.0f);
    p_style.focusWidth = 0.0f;
    p_style.focusSpacing = 4.0f;
    p_style.focusVisible = 0;
}

// p_font points into this entry, which must outlive its use, and stays unchanged without the font
// bit. Calls over several entries thus end with the last masked font, without copying the ones
// before it. Mask 0x011 copies the background and sets p_font.
void GuiItemStyleEntry::applyTo(GuiItemStyle& p_target, const FontDescription*& p_font) const
{
    if ((mask & kGuiItemStyleFieldBackground) != 0) {
        p_target.background = style.background;
    }
    if ((mask & kGuiItemStyleFieldForeground) != 0) {
        p_target.foreground = style.foreground;
    }
    if ((mask & kGuiItemStyleFieldBorderColor) != 0) {
        p_target.borderColor = style.borderColor;
    }
    if ((mask & kGuiItemStyleFieldFocusColor) != 0) {
        p_target.focusColor = style.focusColor;
    }
    if ((mask & kGuiItemStyleFieldFont) != 0) {
        p_font = &style.font;
    }
    if ((mask & kGuiItemStyleFieldPadding) != 0) {
        p_target.padding = style.padding;
    }
    if ((mask & kGuiItemStyleFieldBorderWidth) != 0) {
        p_target.borderWidth = style.borderWidth;
    }
    if ((mask & kGuiItemStyleFieldCorners) != 0) {
        p_target.corners = style.corners;
    }
    if ((mask & kGuiItemStyleFieldMinSize) != 0) {
        p_target.minSize = style.minSize;
    }
    if ((mask & kGuiItemStyleFieldFocusWidth) != 0) {
        p_target.focusWidth = style.focusWidth;
    }
    if ((mask & kGuiItemStyleFieldFocusSpacing) != 0) {
        p_target.focusSpacing = style.focusSpacing;
    }
}

void GuiItemStyleEntry::applyTo(GuiItemStyle& p_target) const
{
    const FontDescription* font = nullptr;
    applyTo(p_target, font);
    // Null means the mask has no font bit: p_target keeps its font.
    if (font != nullptr) {
        p_target.font = *font;
    }
}

void vek_resetGuiItemStyleEntry(GuiItemStyleEntry& p_entry)
{
    p_entry.mask = 0;
    vek_resetGuiItemStyle(p_entry.style);
}

GuiItemStyle& vek_resolveGuiItemStyle(GuiItemStyle& p_out, const GuiItemStateStyleSet& p_set, uint32_t p_state)
{
    // Built apart so that p_out may be a style of p_set.
    GuiItemStyle resolved(p_set.base);
    if ((p_state & kGuiItemStateSelected) != 0) {
        p_set.selected.applyTo(resolved);
    }
    if ((p_state & kGuiItemStateInactive) != 0) {
        p_set.inactive.applyTo(resolved);
    }
    // State 0x0D (selected, hover, pressed) applies all three entries; 0x15 (selected, hover,
    // disabled) skips hover and ends with disabled.
    if ((p_state & (kGuiItemStateInactive | kGuiItemStateDisabled)) == 0) {
        if ((p_state & kGuiItemStateHover) != 0) {
            p_set.hover.applyTo(resolved);
        }
        if ((p_state & kGuiItemStatePressed) != 0) {
            p_set.pressed.applyTo(resolved);
        }
    }
    if ((p_state & kGuiItemStateDisabled) != 0) {
        p_set.disabled.applyTo(resolved);
    }
    // Overwrites the value copied from the base. State 0x24 (focused, hover) gives 1, 0x22
    // (focused, inactive) gives 0.
    resolved.focusVisible =
        (p_state & (kGuiItemStateFocused | kGuiItemStateInactive | kGuiItemStateDisabled)) == kGuiItemStateFocused;
    p_out = resolved;
    return p_out;
}

}  // namespace vek
