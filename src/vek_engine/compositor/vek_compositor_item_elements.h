// The compositor's part in a GUI item element's layout: its visual brought
// up to date before the layout, its measured content, and the rectangle
// its children are laid out in.
//
// Other names met for the item state written here (the item record is the
// element's style set):
//   item state bits / extra state flag     state / focused
//   caption offset                         shortcutWidth ("Temp_ShortcutWidth")
//   caption rectangle                      contentRect ("Temp_ContentRect")
//   insets                                 clientInsets
//   visual kind 9                          kind GROUP
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ITEM_ELEMENTS_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ITEM_ELEMENTS_H

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"

namespace vek {

class IGraphicsContext;

// The item's state bits (its own, its focus, its place under p_parent),
// its visual updated with the style they resolve to under p_context's
// theme palette, measured at p_scale and laid out for its last solved
// size. When that changed what the visual shows, the item keeps the
// visual's shortcut width and its caption rectangle: (0, 0) and the
// natural size, less the shortcut's share (the gap and text x, at least 0,
// and the shortcut width) when there is a shortcut text.
template <typename T>
void vek_refreshCompositorItem(IItemElement2D<T>* p_item, IElement2D<T>* p_parent, IGraphicsContext* p_context,
                               T p_scale);

// The natural size of the item's visual; zero before its first update.
template <typename T>
RectSize<T> vek_measureCompositorItem(IItemElement2D<T>* p_item);

// p_childRect less the item's client insets, each at least 0; a GROUP's
// top inset is at least 10 plus its font size (the caption strip is the
// font size plus 6). Width and height stay at least 0.
template <typename T>
Rect<T> vek_insetCompositorItemChildRect(IItemElement2D<T>* p_item, const Rect<T>& p_childRect);

}  // namespace vek

#endif
