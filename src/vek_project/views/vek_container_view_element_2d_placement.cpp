// The placement of the on-screen pass: which unfolded items intersect the
// visible area and where, by the layout rows in ROWS mode (one division for
// uniform rows, else a binary search) or by a walk over the items.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_project/views/vek_view_item.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// The item size rule: the measured size where the item adds its content,
// else the fixed one, clamped to the limits.
template <typename T>
RectSize<T> placedItemSize(IViewItem<T>* p_item)
{
    const ItemBoundary<T>& boundary = p_item->getItemBoundary();
    ViewItemReserved<T>* reserved = p_item->getViewItemReserved();
    // A missing reserved part gives a content size of 0, so an item that adds its content comes
    // out at 0 before the limits apply.
    const Rect<T> content = reserved != nullptr ? reserved->getContentRect() : Rect<T>(0, 0, 0, 0);
    T width = boundary.addContentWidth ? content.width : boundary.fixedSize.width;
    T height = boundary.addContentHeight ? content.height : boundary.fixedSize.height;
    // The minimum is applied last and so wins over a smaller maximum: with minWidth 50 and
    // maxWidth 20, a width of 30 becomes 20 and then 50.
    width = std::max(boundary.minWidth, std::min(width, boundary.maxWidth));
    height = std::max(boundary.minHeight, std::min(height, boundary.maxHeight));
    return RectSize<T>(width, height);
}

// p_node as a view item, as ViewItem::getViewItemOfNode tells, by the
// cached casts.
template <typename T>
IViewItem<T>* placedViewItemOf(IObject* p_node, ObjectCasts<IViewItem<T>>& p_casts)
{
    if (p_node == nullptr || !p_node->findClassGUID(IViewItem<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    return p_casts.cast(p_node);
}

}  // namespace

// Appends the items and their rectangles in view coordinates, entry for entry in the same order.
// The rows path overwrites m_count and m_heightSum while the walk adds to them, so the walk's
// totals hold only if p_placement comes in with both at zero. Items that merely touch an edge of
// the tested area count as visible.
template <typename T>
void ContainerViewElement2D<T>::placeOnScreenItems(T p_availableWidth, T p_availableHeight, bool_t p_rebuildRows,
                                                   OnScreenPlacement& p_placement)
{
    ++m_layoutQueries;
    const T x0 = m_marginLeft - m_offsetPosition.x;

    if (m_viewMode == VEK_VIEW_MODE_ROWS) {
        if (!m_layoutRowsValid || p_rebuildRows) {
            buildLayoutRows();
        }
        // The visible band is measured from the top of the first row, below the margin: with a
        // margin of 10, an offset of 110 and 200 available, it runs from 100 to 300.
        const double top = double(m_offsetPosition.y) - double(m_marginTop);
        const double bottom = top + double(p_availableHeight);
        // A band that is not finite could not be divided or compared into a row index, so it goes
        // to the walk below, as do unusable rows.
        if (m_layoutRowsUsable && std::isfinite(top) && std::isfinite(bottom)) {
            const uint64_t count = m_layoutRows.getSize();
            const LayoutRow* rows = m_layoutRows.getData();
            uint64_t start = 0;
            bool_t anyVisible = count > 0;
            if (count > 0 && m_layoutRowsUniform && rows[0].height > 0) {
                // For rows 20 high and a top of 100, k is 5, yet row 4 ends at exactly 100 and
                // still touches the band, so the step back below makes the start 4.
                const double k = top / double(rows[0].height);
                if (k <= 0) {
                    start = 0;
                } else if (k >= double(count)) {
                    // Handling k at or past the end here keeps the cast below within range. With
                    // 10 rows of 20, a top of 200 still touches row 9, while 201 leaves nothing
                    // visible.
                    ++m_visibleVisits;
                    const LayoutRow& last = rows[count - 1];
                    if (last.top + double(last.height) < top) {
                        anyVisible = 0;
                    } else {
                        start = count - 1;
                    }
                } else {
                    start = uint64_t(k);
                    if (start > 0) {
                        ++m_visibleVisits;
                        const LayoutRow& before = rows[start - 1];
                        if (before.top + double(before.height) >= top) {
                            --start;
                        }
                    }
                }
            } else {
                // Finds the first row whose bottom edge is not above the band, which needs the
                // bottom edges in ascending order. If there is none, start equals count and the
                // loop below does not run.
                uint64_t lo = 0;
                uint64_t hi = count;
                while (lo < hi) {
                    ++m_visibleVisits;
                    const uint64_t mid = lo + (hi - lo) / 2;
                    if (rows[mid].top + double(rows[mid].height) < top) {
                        lo = mid + 1;
                    } else {
                        hi = mid;
                    }
                }
                start = lo;
            }
            const uint64_t itemCount = m_unfoldedViewItems != nullptr ? m_unfoldedViewItems->getSize() : 0;
            for (uint64_t index = start; anyVisible && index < count; ++index) {
                ++m_visibleVisits;
                const LayoutRow& row = rows[index];
                // The tops ascend too, so no later row can reach into the band.
                if (row.top > bottom) {
                    break;
                }
                if (row.top + double(row.height) < top || row.itemIndex >= itemCount) {
                    continue;
                }
                IViewItem<T>* item = placedViewItemOf(m_unfoldedViewItems->get(uint32_t(row.itemIndex)),
                                                      m_queryViewItemCasts);
                if (item == nullptr) {
                    continue;
                }
                p_placement.m_items.pushBack(item);
                // The subtraction is done in double and only its result is narrowed, so with float
                // a row far down a long list keeps its precise position.
                p_placement.m_rects.pushBack(Rect<T>(x0, T(row.top - top), row.width, row.height));
            }
            p_placement.m_count = count;
            p_placement.m_heightSum = m_layoutRowsHeight;
            p_placement.m_contentHeight = m_layoutRowsHeight;
            return;
        }
    }

    // The walk over the items: icons in wrapping rows, everything else one
    // below the other.
    const bool_t icons = m_viewMode == VEK_VIEW_MODE_ICONS;
    const T rowLimit =
        m_marginNewline ? p_availableWidth - m_marginRight : m_marginLeft + m_maxHorizontalSpace;
    T x = x0;
    T y = m_marginTop - m_offsetPosition.y;
    T rowHeight = 0;
    T lastHeight = 0;
    bool_t placedAny = 0;
    const uint64_t itemCount = m_unfoldedViewItems != nullptr ? m_unfoldedViewItems->getSize() : 0;
    for (uint64_t index = 0; index < itemCount; ++index) {
        ++m_visibleVisits;
        IViewItem<T>* item = placedViewItemOf(m_unfoldedViewItems->get(uint32_t(index)), m_queryViewItemCasts);
        // A hidden item takes no space and is left out of the totals.
        if (item == nullptr || item->isHidden()) {
            continue;
        }
        const RectSize<T> size = placedItemSize(item);
        const T w = size.width;
        const T h = size.height;
        ++p_placement.m_count;
        p_placement.m_heightSum += double(h);
        const T rowHeightWithItem = std::max(h, rowHeight);
        rowHeight = rowHeightWithItem;
        if (icons) {
            T right = x + w;
            if (right > rowLimit) {
                x = m_marginLeft - m_offsetPosition.x;
                right = x + w;
                y += rowHeightWithItem;
                rowHeight = 0;
            }
            if (right >= 0 && x <= p_availableWidth && y + h >= 0 && y <= p_availableHeight) {
                p_placement.m_items.pushBack(item);
                p_placement.m_rects.pushBack(Rect<T>(x, y, w, h));
            }
            x = right;
            lastHeight = h;
            placedAny = 1;
        } else {
            if (y + h >= 0 && y <= p_availableHeight) {
                p_placement.m_items.pushBack(item);
                p_placement.m_rects.pushBack(Rect<T>(x0, y, w, h));
            }
            y += h;
        }
    }
    // Icons move y only on a wrap, so y still stands at the top of the last row here.
    if (icons && placedAny) {
        y += lastHeight;
    }
    // Taking the offset and margin out again makes the height independent of scrolling: with a
    // margin of 10 and an offset of 50, y starts at -40, three items of 20 bring it to 20, and 20
    // + 50 - 10 is 60.
    p_placement.m_contentHeight = double(y + m_offsetPosition.y - m_marginTop);
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_PLACEMENT_INSTANCES(T) \
    template void ContainerViewElement2D<T>::placeOnScreenItems(T, T, bool_t, OnScreenPlacement&);
// The template body is visible in this source file alone, so other units can link only against the
// number types instantiated here.
VEK_CONTAINER_VIEW_PLACEMENT_INSTANCES(float)
VEK_CONTAINER_VIEW_PLACEMENT_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_PLACEMENT_INSTANCES

}  // namespace vek
