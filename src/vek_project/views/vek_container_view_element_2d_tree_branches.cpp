// The tree data of one drawn row in HIERARCHY over ROWS: its level, whether
// its parent, a later sibling and its children show, and the tree columns
// in which an ancestor's vertical line passes it; cleared in other modes.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"

#include <cstdint>

namespace vek {

// Named apart from the helpers of the other files of a unity batch.
namespace tree_branches {
namespace {

// The record of row p_row; null for -1 and for rows past the records.
const ContainerViewTreeBranchRow* branchRowAt(Array<ContainerViewTreeBranchRow>& p_rows, int64_t p_row)
{
    if (p_row < 0 || static_cast<uint64_t>(p_row) >= p_rows.getSize()) {
        return nullptr;
    }
    return &p_rows.getData()[p_row];
}

}  // namespace
}  // namespace tree_branches

template <typename T>
void ContainerViewElement2D<T>::applyTreeBranches(IViewItem<T>* p_item, IElement2D<T>* p_element)
{
    if (p_element == nullptr || p_element->getClassGUID() != IItemElement2D<T>::getClassGUIDStatic()) {
        return;
    }
    applyTreeBranchesOf(p_item, m_passItemElementCasts.cast(p_element));
}

template <typename T>
void ContainerViewElement2D<T>::applyTreeBranchesOf(IViewItem<T>* p_item, IItemElement2D<T>* p_target)
{
    applyTreeBranchesIn(p_item, p_target != nullptr ? p_target->getMutableItemStyle() : nullptr);
}

template <typename T>
void ContainerViewElement2D<T>::applyTreeBranchesIn(IViewItem<T>* p_item, GuiItemStyleSet* p_style)
{
    GuiItemStyleSet* set = p_style;
    if (set == nullptr) {
        return;
    }

    if (m_treeViewMode == VEK_TREE_VIEW_MODE_HIERARCHY && m_viewMode == VEK_VIEW_MODE_ROWS) {
        typename ContainerViewItemIndexMap<T>::iterator found = m_unfoldedViewItemIndices.find(p_item);
        if (p_item == nullptr || found == m_unfoldedViewItemIndices.end() ||
            found->m_second >= m_treeBranchRows.getSize()) {
            return;
        }
        const TreeBranchRow& row = m_treeBranchRows.getData()[found->m_second];
        const uint32_t level = p_item->getLevel();
        set->treeDepth = static_cast<int32_t>(level);
        const TreeBranchRow* parent = tree_branches::branchRowAt(m_treeBranchRows, row.parentRow);
        set->treeConnector = parent != nullptr && parent->linked ? 1 : 0;
        set->treeContinuesBelow = row.hasNextSibling;
        set->treeChildLine = row.hasChildren;

        // From the deepest ancestor outwards: column c is the line of the
        // ancestor at level c + 1. A parent index past the records ends the
        // walk as a top-level one would. The buffer is kept for the next
        // frame.
        set->treeLineLevels.setSizeWithinCapacity(0);
        uint32_t depth = level;
        int64_t ancestorRow = row.parentRow;
        while (depth > 1) {
            const TreeBranchRow* ancestor = tree_branches::branchRowAt(m_treeBranchRows, ancestorRow);
            if (ancestor == nullptr) {
                break;
            }
            const int64_t aboveRow = ancestor->parentRow;
            if (ancestor->linked && ancestor->hasNextSibling) {
                const TreeBranchRow* above = tree_branches::branchRowAt(m_treeBranchRows, aboveRow);
                if (above == nullptr) {
                    break;
                }
                if (above->linked) {
                    set->treeLineLevels.pushBack(depth - 2);
                }
            }
            --depth;
            ancestorRow = aboveRow;
        }
        return;
    }

    if (set->treeConnector || set->treeChildLine || set->treeLineLevels.getSize() != 0) {
        set->treeDepth = 0;
        set->treeConnector = 0;
        set->treeContinuesBelow = 0;
        set->treeChildLine = 0;
        set->treeLineLevels.clear();
    }
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_TREE_BRANCHES_INSTANCES(T) \
    template void ContainerViewElement2D<T>::applyTreeBranches(IViewItem<T>*, IElement2D<T>*); \
    template void ContainerViewElement2D<T>::applyTreeBranchesOf(IViewItem<T>*, IItemElement2D<T>*); \
    template void ContainerViewElement2D<T>::applyTreeBranchesIn(IViewItem<T>*, GuiItemStyleSet*);
VEK_CONTAINER_VIEW_TREE_BRANCHES_INSTANCES(float)
VEK_CONTAINER_VIEW_TREE_BRANCHES_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_TREE_BRANCHES_INSTANCES

}  // namespace vek
