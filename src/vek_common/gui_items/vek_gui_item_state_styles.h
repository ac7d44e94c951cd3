// The theme colours a new style set starts with, the state styles of a
// style set for a set of state flags, and the state image to show.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STATE_STYLES_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STATE_STYLES_H

#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"

#include <cstdint>

// Points the colours of the base style and of the seven entries at theme
// roles and sets the masks; every entry takes a copy of the base style's
// other fields. Run once, by the constructor, for kind ROW: later changes of
// the kind keep these colours. (Also met as vek_applyGuiItemKindColors.)
void vek_applyGuiItemThemeDefaults(vek::GuiItemStyleSet& p_set);

// p_out = the style set's base style and five entries as the merge
// (vek_resolveGuiItemStyle) reads them for p_state (kGuiItemState* flags):
// the custom font and text colour, the selected-inactive or selected-hover
// entry in place of the inactive or hover one, the transparent backgrounds
// and hover border of MENU and MENU_BAR items, and the hidden backgrounds.
void vek_resolveGuiItemStateStyles(const vek::GuiItemStyleSet& p_set, uint32_t p_state,
                                   vek::GuiItemStateStyleSet& p_out);

// The slot of GuiItemStyleSet::icons to show for p_state: gray, out of
// focus, click or mouse on by that priority, else normal; 5 more when
// selected. A slot without an image (zero GUID) falls back to the normal
// image of its half when that has one, else to slot 0.
uint32_t vek_selectGuiItemIconIndex(const vek::GuiItemStyleSet& p_set, uint32_t p_state);

#endif
