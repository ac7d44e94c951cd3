#include "vek_common/gui_items/vek_gui_item_state_styles.h"

#include "vek_common/gui/vek_gui_color_type_enum.h"

namespace {

using vek::GuiColor;

constexpr uint32_t kGuiItemColorFields =
    vek::kGuiItemStyleFieldBackground | vek::kGuiItemStyleFieldForeground | vek::kGuiItemStyleFieldBorderColor;

GuiColor transparentGuiColor() { return GuiColor(0.0f, 0.0f, 0.0f, 0.0f); }

bool_t hasIconImage(const vek::ResourceID& p_icon) { return p_icon.m_guid != GUID_t{}; }

}  // namespace

// Each step copies what the earlier ones left, so the order matters.
void vek_applyGuiItemThemeDefaults(vek::GuiItemStyleSet& p_set)
{
    vek::GuiItemStyle& base = p_set.styles.base;
    vek::GuiItemStyleEntry& selected = p_set.styles.selected;
    vek::GuiItemStyleEntry& inactive = p_set.styles.inactive;
    vek::GuiItemStyleEntry& hover = p_set.styles.hover;
    vek::GuiItemStyleEntry& pressed = p_set.styles.pressed;
    vek::GuiItemStyleEntry& disabled = p_set.styles.disabled;

    base.background = GuiColor(vek::VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND);
    base.foreground = GuiColor(vek::VEK_GUI_COLOR_TYPE_TEXT);
    base.borderColor = GuiColor(vek::VEK_GUI_COLOR_TYPE_BORDER);
    base.focusColor = GuiColor(vek::VEK_GUI_COLOR_TYPE_ACCENT);

    selected.mask = kGuiItemColorFields;
    pressed.mask = kGuiItemColorFields;
    hover.mask = kGuiItemColorFields;

    hover.style = base;
    hover.style.background = GuiColor(vek::VEK_GUI_COLOR_TYPE_HOVER_BACKGROUND);
    hover.style.borderColor = GuiColor(vek::VEK_GUI_COLOR_TYPE_HOVER_BORDER);

    selected.style = base;
    selected.style.background = GuiColor(vek::VEK_GUI_COLOR_TYPE_SELECTED_BACKGROUND);
    selected.style.foreground = GuiColor(vek::VEK_GUI_COLOR_TYPE_SELECTED_TEXT);
    selected.style.borderColor = GuiColor(vek::VEK_GUI_COLOR_TYPE_ACCENT);

    pressed.style = selected.style;

    inactive.mask = vek::kGuiItemStyleFieldForeground;
    inactive.style = base;
    inactive.style.foreground = GuiColor(vek::VEK_GUI_COLOR_TYPE_MUTED_TEXT);

    disabled.mask = kGuiItemColorFields;
    disabled.style = base;
    disabled.style.background = GuiColor(vek::VEK_GUI_COLOR_TYPE_WINDOW_BACKGROUND);
    disabled.style.foreground = GuiColor(vek::VEK_GUI_COLOR_TYPE_BUTTON_DISABLED_TEXT);

    p_set.selectedHover.mask = selected.mask;
    p_set.selectedHover.style = selected.style;

    p_set.selectedInactive.mask = selected.mask;
    p_set.selectedInactive.style = selected.style;
    p_set.selectedInactive.style.background = GuiColor(vek::VEK_GUI_COLOR_TYPE_INACTIVE_SELECTION);

    // A row has no background of its own, and disabling it changes only the text colour.
    if (p_set.kind == vek::VEK_GUI_ITEM_ROW) {
        base.background = transparentGuiColor();
        disabled.mask = vek::kGuiItemStyleFieldForeground;
    }
}

void vek_resolveGuiItemStateStyles(const vek::GuiItemStyleSet& p_set, uint32_t p_state,
                                   vek::GuiItemStateStyleSet& p_out)
{
    p_out = p_set.styles;
    if (p_set.customFont) {
        p_out.base.font = p_set.itemFont;
    }
    if (p_set.customTextColor) {
        p_out.base.foreground = p_set.itemTextColor;
    }

    const bool_t selected = (p_state & vek::kGuiItemStateSelected) != 0;
    const bool_t inactive = (p_state & vek::kGuiItemStateInactive) != 0;
    if (selected) {
        if (inactive) {
            p_out.inactive = p_set.selectedInactive;
        } else if ((p_state & (vek::kGuiItemStateHover | vek::kGuiItemStatePressed)) != 0) {
            p_out.hover = p_set.selectedHover;
        }
    }

    if (p_set.kind == vek::VEK_GUI_ITEM_MENU || p_set.kind == vek::VEK_GUI_ITEM_MENU_BAR) {
        p_out.base.background = transparentGuiColor();
        p_out.base.borderColor = transparentGuiColor();
        p_out.inactive.style.background = transparentGuiColor();
        // The item's own hover border, also under a selected-hover entry.
        p_out.hover.style.borderColor = p_set.styles.hover.style.borderColor;
        p_out.hover.mask |= vek::kGuiItemStyleFieldBorderColor;
    }

    const bool_t* hidden = p_set.backgroundHidden;
    if (hidden[vek::kGuiItemBackgroundNormal]) {
        p_out.base.background = transparentGuiColor();
        p_out.disabled.style.background = transparentGuiColor();
    }
    if (hidden[vek::kGuiItemBackgroundOutOfFocus]) {
        p_out.inactive.style.background = transparentGuiColor();
    }
    if (hidden[vek::kGuiItemBackgroundMouseOn]) {
        p_out.hover.style.background = transparentGuiColor();
    }
    if (hidden[vek::kGuiItemBackgroundSelected]) {
        p_out.selected.style.background = transparentGuiColor();
    }
    if (hidden[vek::kGuiItemBackgroundSelectedOutOfFocus] && selected && inactive) {
        p_out.inactive.style.background = transparentGuiColor();
    }
    // Pressed without mouse on does not count.
    if (hidden[vek::kGuiItemBackgroundSelectedMouseOn] && selected && (p_state & vek::kGuiItemStateHover) != 0) {
        p_out.hover.style.background = transparentGuiColor();
    }
}

uint32_t vek_selectGuiItemIconIndex(const vek::GuiItemStyleSet& p_set, uint32_t p_state)
{
    uint32_t slot = vek::kGuiItemIconNormal;
    if ((p_state & vek::kGuiItemStateDisabled) != 0) {
        slot = vek::kGuiItemIconGray;
    } else if ((p_state & vek::kGuiItemStateInactive) != 0) {
        slot = vek::kGuiItemIconOutOfFocus;
    } else if ((p_state & vek::kGuiItemStatePressed) != 0) {
        slot = vek::kGuiItemIconClick;
    } else if ((p_state & vek::kGuiItemStateHover) != 0) {
        slot = vek::kGuiItemIconMouseOn;
    }
    uint32_t normal = vek::kGuiItemIconNormal;
    if ((p_state & vek::kGuiItemStateSelected) != 0) {
        slot += vek::kGuiItemIconSelected;
        normal = vek::kGuiItemIconSelected;
    }
    if (hasIconImage(p_set.icons[slot])) {
        return slot;
    }
    if (hasIconImage(p_set.icons[normal])) {
        return normal;
    }
    return vek::kGuiItemIconNormal;
}
