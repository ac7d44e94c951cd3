// Member paths into a GUI item style set: its property names, and below the
// colours, the content rectangle and the item font their own members.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_PATHS_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_PATHS_H

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"

// A new reference to the member of p_set named by p_path (the caller deletes
// it), or null. "Progress_Offset" and "Checker_Size" are known only as the
// whole path. Otherwise the name before the first "." is looked up among the
// property names: a colour takes the GuiColor members after it ("type",
// "color" ...), "Temp_ContentRect" the rectangle's ("x" ... "height"),
// "Item_Font" the font's ("family" ... "raster"; the name alone gives the
// whole font, a reference without a type code of its own); any other
// property nothing after it. Nothing is logged. The name maps are built once,
// safely from any thread.
vek::VariableReference* vek_getGuiItemStyleSetVariableReference(vek::GuiItemStyleSet& p_set, const vek::String& p_path);

#endif
