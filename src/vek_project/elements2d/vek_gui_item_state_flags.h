// The visual state bits of a GUI item element on screen, from its own bits,
// its effective enabled flag and the instance element that shows it.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_GUI_ITEM_STATE_FLAGS_H
#define VEK_PROJECT_ELEMENTS2D_VEK_GUI_ITEM_STATE_FLAGS_H

#include "vek_common/elements/vek_i_element.h"

#include <cstdint>

// p_flags (kGuiItemState* bits: the item's stored state, and 0x20 while it
// has the focus) with the bits its place gives added: 0x10 when p_item is
// not effectively enabled (as the last layout pass left it); from the
// owner's instance (p_owner itself when it is a 2D instance of number type
// T, else its nearest such ancestor): 0x01 for the selected aspect feature
// "Check", and for the selected aspect state 0x02 "OutOfFocus", 0x10
// "Gray", 0x04 "MouseOn", 0x0C "Click"; when that instance is a button
// widget, 0x01 while it is checked and 0x02 while it is pressed in any
// state but "MouseOn" and "Click". A null item or owner adds nothing of its
// own. T is float or double.
//
// Other names met: vek_getGuiItemStateFlags.
template <typename T>
uint32_t vek_computeGuiItemStateFlags(vek::IElement* p_item, vek::IElement* p_owner, uint32_t p_flags);

#endif
