// Brings the visual of a GUI item up to date from the item's style set.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_VISUAL_UPDATE_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_VISUAL_UPDATE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/gui/vek_gui_theme.h"

#include <cstdint>

namespace vek {

class GuiItemStyleSet;
class GuiItemVisual2D;
class IDrawingAttribute;

}  // namespace vek

// Resolves p_set's state styles for p_stateFlags (kGuiItemState*; a MENU
// item shows its selected bit as a check mark, so the bit is dropped from
// its style state), fills the caption data from the set with the kind rules
// (menu check column and arrow, combo arrow, expander only on rows, the
// separator's empty content and transparent backgrounds, a row drawn as
// cells showing neither caption, icon nor expander) and hands both to
// p_visual's update. p_iconImage (may be null) is shown unless the icon is
// hidden, with its part p_iconSourceRect. A null p_theme stands for the
// default palette. A null p_visual is refused with an error.
// (Also met as vek_buildGuiItemCaptionData.)
void vek_updateGuiItemVisual(const vek::GuiItemStyleSet& p_set, vek::GuiItemVisual2D* p_visual, uint32_t p_stateFlags,
                             vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                             const vek::GuiTheme* p_theme);

// True resolves the state's style through a whole state-style set
// (vek_resolveGuiItemStateStyles, then vek_resolveGuiItemStyle) instead of
// straight from the set's entries; the two give the same style. Off by
// default; tests compare the two.
void vek_setGuiItemVisualUpdateThroughStateSet(bool_t p_on);

// True fills a whole caption record and resolves a whole style for the
// visual to compare and copy, instead of comparing them where they lie in
// the set; the two give the same calls and values. Off by default; tests
// compare the two.
void vek_setGuiItemVisualUpdateCopyingRecords(bool_t p_on);

#endif
