// Layout inside a GUI box: the content rectangle within borders and padding,
// and the placement of a glyph in a slot.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_LAYOUT_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_LAYOUT_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui/vek_gui_item_style.h"

// The rectangle inside the border widths and the style's padding (a padding
// not greater than 0 counts as 0) of a W x H box; it never extends past the
// box and its size is never negative.
void vek_computeGuiBoxContentRect(vek::Rect<float>& p_out, const vek::GuiItemStyle& p_style,
                                  const vek::RectSize<float>& p_size, const vek::GuiEdges& p_widths);

// A glyph of natural size p_natural placed in the slot of x p_slotX and width
// p_slotWidth within p_rect: shrunk (never enlarged, aspect kept) to fit the
// slot width and the rectangle's height, centred in both.
void vek_fitGuiGlyphRect(vek::Rect<float>& p_out, const vek::Rect<float>& p_rect, const vek::RectSize<float>& p_natural,
                         float p_slotX, float p_slotWidth);

#endif
