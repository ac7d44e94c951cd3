// The cells of one row of a container view with a columns header: one cell
// per laid-out column within the visible horizontal range, filled from the
// item itself in its own column, from its cell items in the others, and
// only with the column's geometry where neither is a shown list item.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/gui_items/vek_gui_item_cell_data.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_container_view_columns.h"

#include <cstdint>

namespace vek {

// Named apart from the helpers of the other files of a unity batch.
namespace row_cells {
namespace {

// Indentation per tree level of the own column's content.
constexpr float kIndentationStep = 20.0f;
constexpr float kHierarchyStep = 12.0f;
constexpr float kIndentBase = 4.0f;

// The item element p_element shows (its molded aspect); null when it shows
// none or something else.
template <typename T>
IItemElement2D<T>* rowItemElementOf(IElement2D<T>* p_element, ObjectCasts<IInstanceElement2D<T>>& p_instanceCasts,
                                    ObjectCasts<IItemElement2D<T>>& p_itemCasts)
{
    IInstanceElement2D<T>* instance = p_instanceCasts.cast(p_element);
    IElement2D<T>* aspect = instance != nullptr ? instance->getUnfoldedAspect() : nullptr;
    if (aspect == nullptr || aspect->getClassGUID() != IItemElement2D<T>::getClassGUIDStatic()) {
        return nullptr;
    }
    return p_itemCasts.cast(aspect);
}

// The cell fields, text, font, colours, icons and enabled flag of a shown
// list item.
template <typename T>
void fillCellFromListItem(GuiItemCellData& p_cell, IViewItem<T>* p_source, IListItem<T>* p_listItem)
{
    const ViewCellData& data = p_source->getCellData();
    p_cell.kind = static_cast<uint32_t>(data.kind);
    p_cell.progress = data.progress;
    p_cell.checked = data.checked;
    p_cell.showText = data.showText;
    p_cell.glyph = data.glyph;
    p_cell.images = data.images;
    p_cell.widgetTemplate = data.widgetTemplate;

    if (p_cell.showText) {
        p_cell.text = p_listItem->getText();
    } else {
        p_cell.text = String();
    }
    p_cell.font = p_listItem->getFont();
    p_cell.textColor = p_listItem->getTextColor();
    p_cell.customFont = p_listItem->isCustomFont() ? 1 : 0;
    p_cell.customTextColor = p_listItem->isCustomTextColor() ? 1 : 0;
    p_cell.enabled = p_source->isEnabled() ? 1 : 0;
    const RectSize<T>& iconSize = p_listItem->getIconSize();
    p_cell.iconSize.width = static_cast<float>(iconSize.width);
    p_cell.iconSize.height = static_cast<float>(iconSize.height);
    p_cell.iconColor = p_listItem->getIconColor();
    for (uint32_t state = 0; state < kGuiCellIconCount; ++state) {
        p_cell.icons[state] = p_listItem->getIconImage(state);
    }
}

}  // namespace
}  // namespace row_cells

template <typename T>
void ContainerViewElement2D<T>::buildRowCells(IViewItem<T>* p_item, IElement2D<T>* p_element, T p_availableWidth)
{
    buildRowCellsOf(p_item, row_cells::rowItemElementOf(p_element, m_passInstanceCasts, m_passItemElementCasts),
                    p_availableWidth);
}

template <typename T>
void ContainerViewElement2D<T>::buildRowCellsOf(IViewItem<T>* p_item, IItemElement2D<T>* p_target,
                                                T p_availableWidth)
{
    buildRowCellsIn(p_item, p_target != nullptr ? p_target->getMutableItemStyle() : nullptr, p_availableWidth);
}

template <typename T>
void ContainerViewElement2D<T>::buildRowCellsIn(IViewItem<T>* p_item, GuiItemStyleSet* p_style, T p_availableWidth)
{
    GuiItemStyleSet* rec = p_style;
    if (rec == nullptr) {
        return;
    }
    rec->cellsVisible = m_columnsHeaderShown;
    rec->cellSeparators = m_tableWidgetFlag;
    rec->cells.clear();
    if (!rec->cellsVisible) {
        return;
    }

    String own = p_item != nullptr ? p_item->getColumn() : String();
    if (own.isEmpty()) {
        own = vek_firstViewColumnName<T>(m_columns);
    }
    const IHashMapOfObjects<String>* cells = p_item != nullptr ? p_item->getCells() : nullptr;
    float indentStep = 0.0f;
    if (m_treeViewMode == VEK_TREE_VIEW_MODE_INDENTATION) {
        indentStep = row_cells::kIndentationStep;
    } else if (m_treeViewMode == VEK_TREE_VIEW_MODE_HIERARCHY) {
        indentStep = row_cells::kHierarchyStep;
    }

    // The visible range in single precision, as the cells keep it.
    const float viewLeft = static_cast<float>(m_offsetPosition.x);
    const float viewRight = static_cast<float>(m_offsetPosition.x + p_availableWidth);
    const size_t entryCount = m_columnLayout.entries.getSize();
    const GuiColumnLayoutEntry* entries = m_columnLayout.entries.getData();
    for (size_t index = 0; index < entryCount; ++index) {
        const GuiColumnLayoutEntry& entry = entries[index];
        if (viewLeft > entry.x + entry.width || entry.x > viewRight) {
            continue;
        }
        GuiItemCellData cell;
        cell.name = entry.name;
        cell.x = entry.x;
        cell.width = entry.width;
        cell.columnIndex = entry.columnIndex;
        cell.alignment = entry.alignment;

        IViewItem<T>* source = nullptr;
        const bool_t ownColumn = p_item != nullptr && entry.name == own;
        if (ownColumn) {
            source = p_item;
        } else if (cells != nullptr) {
            IHashMapOfObjects<String>::const_iterator found = cells->find(entry.name);
            if (found != cells->end()) {
                IObject* value = found->m_second;
                if (value != nullptr && value->findClassGUID(IViewItem<T>::getClassGUIDStatic())) {
                    source = m_queryViewItemCasts.cast(value);
                }
            }
        }
        IListItem<T>* listItem = nullptr;
        if (source != nullptr && source->isVisible() && !source->isHidden() &&
            source->findClassGUID(IListItem<T>::getClassGUIDStatic())) {
            listItem = m_queryListItemCasts.cast(source);
        }
        if (listItem != nullptr) {
            row_cells::fillCellFromListItem(cell, source, listItem);
            if (ownColumn && indentStep > 0.0f) {
                cell.indent = static_cast<float>(p_item->getLevel()) * indentStep + row_cells::kIndentBase;
                cell.disclosure = rec->disclosure;
                if (m_expandedViewItems.contains(p_item)) {
                    cell.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
                }
            }
        }
        rec->cells.pushBack(cell);
    }
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_ROW_CELLS_INSTANCES(T) \
    template void ContainerViewElement2D<T>::buildRowCells(IViewItem<T>*, IElement2D<T>*, T); \
    template void ContainerViewElement2D<T>::buildRowCellsOf(IViewItem<T>*, IItemElement2D<T>*, T); \
    template void ContainerViewElement2D<T>::buildRowCellsIn(IViewItem<T>*, GuiItemStyleSet*, T);
VEK_CONTAINER_VIEW_ROW_CELLS_INSTANCES(float)
VEK_CONTAINER_VIEW_ROW_CELLS_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_ROW_CELLS_INSTANCES

}  // namespace vek
