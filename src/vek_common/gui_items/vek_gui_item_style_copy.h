// The copy of the per-state looks of one GUI item style set into another,
// for an item element that takes them from a cached template element.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_COPY_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_COPY_H

#include "vek_common/gui_items/vek_gui_item_style_set.h"

// Copies the base style and the five keyed state entries (each with its
// mask) of p_src into p_dst; nothing after them. Returns p_dst.
vek::GuiItemStyleSet& vek_copyGuiItemStyles(vek::GuiItemStyleSet& p_dst, const vek::GuiItemStyleSet& p_src);

#endif
