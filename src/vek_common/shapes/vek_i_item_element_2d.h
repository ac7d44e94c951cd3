// A 2D element that stands for one GUI item (a button, a row or the column
// header of an item view ...): it holds the item's style set and the visual
// the drawing engines build from it, and draws nothing itself.
#ifndef VEK_COMMON_SHAPES_VEK_I_ITEM_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_ITEM_ELEMENT_2D_H

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"

namespace vek {

// Built and drawn by the GUI item drawing.
class GuiItemVisual2D;

}  // namespace vek

// The operations IItemElement2D<T> adds, in order. The style set is stored
// after the 2D element's fields (its stored properties only) and copied
// whole; the visual is neither stored nor copied.
//
// Other names met for the same operations:
//   getItemStyle / getMutableItemStyle / setItemStyle
//                         getItemStyleSet / getMutableItemStyleSet / setItemStyleSet
//   getItemVisual         getItemVisuals (there an array of visuals)
#define VEK_I_ITEM_ELEMENT_2D_OPERATIONS(X)                                                   \
    X(const GuiItemStyleSet*, getItemStyle, (), (), const)                                    \
    /* For writing in place; the changed flag stays as it is. */                              \
    X(GuiItemStyleSet*, getMutableItemStyle, (), (), )                                        \
    /* Copies the whole set in, then sets the changed flag of the top-level object. */        \
    X(void, setItemStyle, (const GuiItemStyleSet& p_style), (p_style), )                      \
    X(GuiItemVisual2D*, getItemVisual, (), (), )

// The interface declares nothing again: its wrapper takes every inherited
// forwarder from WElement2D<T>.
#define VEK_I_ITEM_ELEMENT_2D_REDECLARED_OPERATIONS(X)

// T is float or double. Graphics slots 0 (fill) and 1 (stroke), physics
// slots 0 and 1. Member paths: "graphicsAttributes[fill]" and
// "graphicsAttributes[stroke]" with the attribute's member after the dot,
// then the style set's property names ("Progress_Offset", "Item_Font.size"
// ...), then the 2D element's. Setting a value by path reaches only the
// attributes and the 2D element; the style set is set through the
// reference. No private part.
VEK_DECLARE_ELEMENT_2D_KIND(ItemElement2D, ITEM_ELEMENT_2D, IElement2D, VEK_I_ITEM_ELEMENT_2D_REDECLARED_OPERATIONS,
                            VEK_I_ITEM_ELEMENT_2D_OPERATIONS)

#endif
