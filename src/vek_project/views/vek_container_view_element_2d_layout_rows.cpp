// The row layout of a container view in ROWS mode: one row per shown
// unfolded item with its top and size, so that the on-screen pass finds the
// visible rows without walking every item; the snapshot of the items whose
// values were handed out for writing, and its check at each pass; the
// tree-branch rows of HIERARCHY; the place of one row.
//
// Other names met for the same members:
//   buildLayoutRows      rebuildLayoutRows
//   findLayoutRowRect    getRowRect, getLayoutRowRect
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_casts.h"

#include <cfloat>
#include <cmath>

namespace vek {

namespace {

// The bits of an item's mutable-access flags.
constexpr uint32_t kLayoutRowWatchBoundary = 0x01;
constexpr uint32_t kLayoutRowWatchFont = 0x02;
constexpr uint32_t kLayoutRowWatchSize = 0x04;
constexpr uint32_t kLayoutRowWatchHidden = 0x08;
constexpr uint32_t kLayoutRowWatchEnabled = 0x10;
constexpr uint32_t kLayoutRowWatchContentRect = 0x20;
constexpr uint32_t kLayoutRowWatchShortcutWidth = 0x40;

// min(p_value, p_max), then max(p_min, that); a NaN value stays NaN so that
// the row is found unusable.
template <typename T>
T clampLayoutRowLength(T p_value, T p_min, T p_max)
{
    T value = p_value;
    if (p_max < value) {
        value = p_max;
    }
    if (value < p_min) {
        value = p_min;
    }
    return value;
}

// Whether the rows can hold a content-fitting item: its aspect template is
// resolved to a 2D template of this T whose content is an item element,
// both by exact class.
template <typename T>
bool_t layoutRowFitsThroughItemElement(IViewItem<T>* p_item)
{
    IObject* object = p_item->getAspectTemplate().getObject();
    if (object == nullptr || object->getClassGUID() != VEK_TEMPLATE_2D_CLASS_GUID) {
        return 0;
    }
    ITemplate2D<T>* templateObject = dynamic_cast<ITemplate2D<T>*>(object);
    if (templateObject == nullptr) {
        return 0;
    }
    IElement* content = templateObject->getContent(0);
    return content != nullptr && content->getClassGUID() == VEK_ITEM_ELEMENT_2D_CLASS_GUID;
}

// Whether p_item's current values differ from p_row in what the row's
// bits watch, in the order boundary, hidden, enabled, content rectangle,
// shortcut width, then a list item's font and size.
template <typename T>
bool_t layoutRowWatchedValuesChanged(const ContainerViewMutableLayoutRow<T>& p_row, IViewItem<T>* p_item,
                            ObjectCasts<IListItem<T>>& p_listItems)
{
    const uint32_t mask = p_row.watchMask;
    if ((mask & kLayoutRowWatchBoundary) != 0 && !(p_row.boundary == p_item->getItemBoundary())) {
        return 1;
    }
    if ((mask & kLayoutRowWatchHidden) != 0 && p_row.hidden != p_item->isHidden()) {
        return 1;
    }
    if ((mask & kLayoutRowWatchEnabled) != 0 && p_row.enabled != p_item->isEnabled()) {
        return 1;
    }
    ViewItemReserved<T>* reserved = p_item->getViewItemReserved();
    if (reserved != nullptr) {
        if ((mask & kLayoutRowWatchContentRect) != 0 && !(p_row.contentRect == reserved->getContentRect())) {
            return 1;
        }
        // Unordered widths count as different.
        if ((mask & kLayoutRowWatchShortcutWidth) != 0 && !(p_row.shortcutWidth == reserved->getShortcutWidth())) {
            return 1;
        }
    }
    IListItem<T>* listItem = p_listItems.cast(p_item);
    if (listItem == nullptr) {
        return 0;
    }
    if ((mask & kLayoutRowWatchFont) != 0 && !(p_row.font == listItem->getFont())) {
        return 1;
    }
    return (mask & kLayoutRowWatchSize) != 0 && !(p_row.listItemSize == listItem->getSize());
}

}  // namespace

template <typename T>
void ContainerViewElement2D<T>::buildLayoutRows()
{
    ++m_layoutBuilds;
    m_layoutRows.clear();
    m_mutableLayoutRows.clear();
    m_layoutRowsHeight = 0.0;
    m_layoutRowsUsable = 1;
    m_layoutRowsUniform = 1;

    const uint64_t count = m_unfoldedViewItems != nullptr ? m_unfoldedViewItems->getSize() : 0;
    IObject** entries = count != 0 ? m_unfoldedViewItems->getData() : nullptr;
    ObjectCasts<IViewItem<T>> viewItems;
    ObjectCasts<IListItem<T>> listItems;
    for (uint64_t index = 0; index < count; ++index) {
        ++m_layoutVisits;
        IViewItem<T>* item = viewItems.cast(entries[index]);
        if (item == nullptr) {
            continue;
        }
        ViewItemReserved<T>* reserved = item->getViewItemReserved();
        const uint32_t mask = reserved != nullptr ? reserved->getMutableAccessFlags() : 0;
        if (mask != 0) {
            MutableLayoutRow snapshot;
            snapshot.item = item;
            snapshot.watchMask = mask;
            snapshot.boundary = item->getItemBoundary();
            snapshot.contentRect = reserved->getContentRect();
            snapshot.shortcutWidth = reserved->getShortcutWidth();
            if (IListItem<T>* listItem = listItems.cast(item)) {
                snapshot.font = listItem->getFont();
                snapshot.listItemSize = listItem->getSize();
            }
            snapshot.hidden = item->isHidden();
            snapshot.enabled = item->isEnabled();
            m_mutableLayoutRows.pushBack(snapshot);
        }
        if (item->isHidden()) {
            continue;
        }

        const ItemBoundary<T>& boundary = item->getItemBoundary();
        T width = boundary.fixedSize.width;
        T height = boundary.fixedSize.height;
        if (boundary.addContentWidth || boundary.addContentHeight) {
            if (!layoutRowFitsThroughItemElement(item)) {
                m_layoutRowsUsable = 0;
            }
            const Rect<T> content = reserved != nullptr ? reserved->getContentRect() : Rect<T>();
            if (boundary.addContentWidth) {
                width = content.width;
            }
            if (boundary.addContentHeight) {
                height = content.height;
            }
        }
        width = clampLayoutRowLength(width, boundary.minWidth, boundary.maxWidth);
        height = clampLayoutRowLength(height, boundary.minHeight, boundary.maxHeight);

        if (!(height >= T(0)) || std::isinf(height) || !std::isfinite(width)) {
            m_layoutRowsUsable = 0;
        }
        if (m_layoutRows.getSize() != 0 && !(height == m_layoutRows.m_data[0].height)) {
            m_layoutRowsUniform = 0;
        }
        LayoutRow row;
        row.itemIndex = index;
        row.top = m_layoutRowsHeight;
        row.width = width;
        row.height = height;
        m_layoutRows.pushBack(row);
        m_layoutRowsHeight += double(height);
    }
    if (!(m_layoutRowsHeight >= 0.0 && m_layoutRowsHeight <= DBL_MAX)) {
        m_layoutRowsUsable = 0;
    }
    if (m_treeViewMode == VEK_TREE_VIEW_MODE_HIERARCHY) {
        rebuildTreeBranches();
    }
    m_layoutRowsValid = 1;
}

template <typename T>
void ContainerViewElement2D<T>::rebuildTreeBranches()
{
    // The rows of the current path, one per level; grows by powers of two
    // and is reused across rows.
    Array<Level> levels;
    if (m_unfoldedViewItems == nullptr) {
        m_treeBranchRows.resize(0, 0, 0);
        return;
    }
    const uint64_t count = m_unfoldedViewItems->getSize();
    if (!m_treeBranchRows.resize(count, 0, 0)) {
        m_treeBranchRows.clear();
        return;
    }
    if (count == 0) {
        return;
    }
    IObject** entries = m_unfoldedViewItems->getData();
    TreeBranchRow* rows = m_treeBranchRows.m_data;
    ObjectCasts<IViewItem<T>> viewItems;
    // The levels valid for the current row: the previous row's level + 1.
    uint64_t filled = 0;
    for (uint64_t index = 0; index < count; ++index) {
        rows[index] = TreeBranchRow();
        IViewItem<T>* item = viewItems.cast(entries[index]);
        if (item == nullptr) {
            continue;
        }
        const uint64_t level = item->getLevel();
        // A level above the number of rows cannot come from the tree walk;
        // such a row keeps the default and leaves the path alone rather
        // than sizing the path to it.
        if (level > count || (levels.getSize() <= level && !levels.resize(level + 1, 0, 0))) {
            continue;
        }
        Level* path = levels.m_data;
        // A row one or more levels deeper than the previous one starts a
        // fresh path below it.
        for (uint64_t depth = filled; depth <= level; ++depth) {
            path[depth] = Level();
        }
        TreeBranchRow& row = rows[index];
        row.parentRow = level > 0 ? path[level - 1].lastRow : -1;
        if (item->isVisible() && !item->isHidden()) {
            row.linked = 1;
            if (path[level].lastVisibleRow != -1) {
                rows[path[level].lastVisibleRow].hasNextSibling = 1;
            }
            if (row.parentRow != -1) {
                rows[row.parentRow].hasChildren = 1;
            }
            path[level].lastVisibleRow = int64_t(index);
        }
        path[level].lastRow = int64_t(index);
        filled = level + 1;
    }
}

template <typename T>
void ContainerViewElement2D<T>::checkMutableLayoutRows()
{
    const size_t count = m_mutableLayoutRows.getSize();
    const MutableLayoutRow* rows = m_mutableLayoutRows.m_data;
    ObjectCasts<IListItem<T>> listItems;
    for (size_t index = 0; index < count; ++index) {
        ++m_mutableLayoutChecks;
        IViewItem<T>* item = rows[index].item;
        if (item == nullptr || !layoutRowWatchedValuesChanged(rows[index], item, listItems)) {
            continue;
        }
        item->setChanged(1);
        m_itemChangeSignal->raise();
    }
}

template <typename T>
bool_t ContainerViewElement2D<T>::findLayoutRowRect(uint64_t p_row, Rect<T>& p_rect) const
{
    if (!m_layoutRowsValid || !m_layoutRowsUsable || m_viewMode != VEK_VIEW_MODE_ROWS) {
        return 0;
    }
    // The first row whose item position is not below p_row.
    const LayoutRow* rows = m_layoutRows.m_data;
    size_t low = 0;
    size_t high = m_layoutRows.m_size;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (rows[middle].itemIndex < p_row) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == m_layoutRows.m_size || rows[low].itemIndex != p_row) {
        return 0;
    }
    const LayoutRow& row = rows[low];
    p_rect = Rect<T>(m_marginLeft, T(row.top) + m_marginTop, row.width, row.height);
    return 1;
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_LAYOUT_ROWS_INSTANCES(T)                                         \
    template void ContainerViewElement2D<T>::buildLayoutRows();                             \
    template void ContainerViewElement2D<T>::rebuildTreeBranches();                         \
    template void ContainerViewElement2D<T>::checkMutableLayoutRows();                      \
    template bool_t ContainerViewElement2D<T>::findLayoutRowRect(uint64_t, Rect<T>&) const;
VEK_CONTAINER_VIEW_LAYOUT_ROWS_INSTANCES(float)
VEK_CONTAINER_VIEW_LAYOUT_ROWS_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_LAYOUT_ROWS_INSTANCES

}  // namespace vek
