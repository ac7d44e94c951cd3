// The per-row records that a container view keeps between frames: the query
// rows of the list-view query, the layout rows of the laid-out items, the
// snapshots of the item values the layout depends on, the tree-branch facts
// of the unfolded items, and the per-depth record of the branch rebuild.
// The element names them QueryRow, LayoutRow, MutableLayoutRow,
// TreeBranchRow and Level.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_ROWS_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_ROWS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// One view item collected by the query. The row holds no reference on the
// item (the element's watched items do). A copy has its own text and its
// own child array, owned, growable, with the source's indices.
//
// Other names met for the same fields:
//   sortText     text
//   sortNumber   number
//   sortKind     kind
template <typename T>
struct ContainerViewQueryRow {
    IViewItem<T>* item;
    // Folded to lower case unless the query is case sensitive; empty when
    // the sort cell has no text.
    String sortText;
    // Valid when sortKind is 2, else 0.
    double sortNumber;
    // 0 for the top-level items.
    uint32_t depth;
    // 0 no sort value, 1 text, 2 number.
    uint32_t sortKind;
    // The row passes the filter, or one of its descendant rows does.
    bool_t matched;
    // Indices of the child rows in the element's query rows, in display order.
    Array<uint64_t> children;

    ContainerViewQueryRow() : item(nullptr), sortNumber(0.0), depth(0), sortKind(0), matched(0) {}
    ContainerViewQueryRow(const ContainerViewQueryRow& p_source) : ContainerViewQueryRow() { *this = p_source; }
    ContainerViewQueryRow& operator=(const ContainerViewQueryRow& p_source)
    {
        item = p_source.item;
        sortText = p_source.sortText;
        sortNumber = p_source.sortNumber;
        depth = p_source.depth;
        sortKind = p_source.sortKind;
        matched = p_source.matched;
        // copy() starts again from an empty owned array (and keeps the array
        // as it is when it is its own source).
        children.copy(p_source.children);
        return *this;
    }
};

// One laid-out (not hidden) unfolded item, in item order: itemIndex strictly
// increases along the array, so rows are found by halving. Written whole
// when appended; moved as bytes.
//
// Other names met for the same fields:
//   itemIndex   position
template <typename T>
struct ContainerViewLayoutRow {
    // Position of the item in the unfolded items.
    uint64_t itemIndex;
    // Sum of the heights of the rows before it, in double in both instances.
    double top;
    T width;
    T height;
};

// Snapshot of the item values the layout depends on, for one unfolded item
// with a non-zero watched-properties mask. No reference is held on the item.
// Copied member by member with each value's own assignment (the font's
// family is copied, not shared).
//
// Other names met for the same fields:
//   watchMask      flags
//   contentRect    content rectangle
//   listItemSize   size
template <typename T>
struct ContainerViewMutableLayoutRow {
    IViewItem<T>* item;
    // 0x01 boundary, 0x02 font, 0x04 size, 0x08 hidden, 0x10 enabled,
    // 0x20 content rectangle, 0x40 shortcut width.
    uint32_t watchMask;
    ItemBoundary<T> boundary;
    Rect<T> contentRect;
    T shortcutWidth;
    // A list item's font; the default font for other items.
    FontDescription font;
    // A list item's size; (0, 0) for other items.
    RectSize<T> listItemSize;
    bool_t hidden;
    bool_t enabled;

    // The layout writes every field; the plain ones start at 0 so that an
    // unwritten slot never holds garbage.
    ContainerViewMutableLayoutRow() : item(nullptr), watchMask(0), shortcutWidth(0), hidden(0), enabled(0) {}
};

// Tree-branch facts of one unfolded item, at the item's position. Every new
// slot starts as the default row (no parent, three flags 0); moved as bytes.
//
// Other names met for the same fields:
//   parentRow        parent
//   linked           visible
//   hasNextSibling   has next visible sibling
//   hasChildren      has visible children
struct ContainerViewTreeBranchRow {
    // Row of the parent item, -1 for a top-level item.
    int64_t parentRow = -1;
    // The item is visible and not hidden.
    bool_t linked = 0;
    // A later linked row follows at the same level under the same parent.
    bool_t hasNextSibling = 0;
    // At least one linked row has this row as its parent.
    bool_t hasChildren = 0;
};

// The branch rebuild's record of one tree depth: the last row and the last
// linked row seen at that depth, -1 when the depth is entered anew.
struct ContainerViewLevel {
    int64_t lastRow = -1;
    int64_t lastVisibleRow = -1;
};

// Compiled once, in vek_container_view_rows.cpp, with the rectangle list
// of the on-screen pass (each Rect<T> constructed all zero).
#define VEK_CONTAINER_VIEW_ROW_ARRAYS(T, p_extern)                   \
    p_extern template class Array<ContainerViewQueryRow<T>>;         \
    p_extern template class Array<ContainerViewLayoutRow<T>>;        \
    p_extern template class Array<ContainerViewMutableLayoutRow<T>>; \
    p_extern template class Array<Rect<T>>;
VEK_CONTAINER_VIEW_ROW_ARRAYS(float, extern)
VEK_CONTAINER_VIEW_ROW_ARRAYS(double, extern)
extern template class Array<ContainerViewTreeBranchRow>;
extern template class Array<ContainerViewLevel>;

}  // namespace vek

#endif
