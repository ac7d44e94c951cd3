// The hosts of a drawn row's widget cells: one "__CellHost" instance child
// of the row's item element per WIDGET cell, found again by name and column
// index on every pass, bound to the cell's item, placed over its column and
// holding the widget its template unfolds to; hosts whose cell went away
// are removed.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/gui_items/vek_gui_item_cell_data.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_widgets/vek_i_button_widget.h"
#include "vek_common/gui_widgets/vek_i_combo_box_widget.h"
#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_common/gui_widgets/vek_i_text_box_widget.h"
#include "vek_common/gui_widgets/vek_i_widget.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_container_view_columns.h"

#include <cstdint>

namespace vek {

// Named apart from the helpers of the other files of a unity batch.
namespace cell_hosts {
namespace {

// Room kept between a host and its column's edges, and the width of the
// gap after a tree disclosure sign.
constexpr float kHostInset = 3.0f;
constexpr float kDisclosureGap = 6.0f;
constexpr float kMaxExtent = 65536.0f;

const String& hostName()
{
    static const String s_name("__CellHost");
    return s_name;
}

// Whether one of p_cells is a WIDGET cell of column p_index.
bool_t hasWidgetCell(Array<GuiItemCellData>& p_cells, uint32_t p_index)
{
    const GuiItemCellData* cells = p_cells.getData();
    for (size_t index = 0; index < p_cells.getSize(); ++index) {
        if (cells[index].kind == kGuiCellKindWidget && cells[index].columnIndex == p_index) {
            return 1;
        }
    }
    return 0;
}

// An anchored rectangle over p_rect with the given anchors, extents from 0
// to 65536 and the default origin.
template <typename T>
ExtRect<T> hostBoundary(const Rect<T>& p_rect, uint8_t p_widthAnchor, uint8_t p_heightAnchor)
{
    return ExtRect<T>(p_rect, 0, 0, p_widthAnchor, p_heightAnchor, T(0), T(kMaxExtent), T(0), T(kMaxExtent),
                      ExtVector2<T>());
}

// The item cell p_cell shows: p_item in its own column, else the view item
// of its cell map under the column's name, else p_item.
template <typename T>
IViewItem<T>* cellItemOf(IViewItem<T>* p_item, const String& p_ownColumn, const GuiItemCellData& p_cell,
                         ObjectCasts<IViewItem<T>>& p_casts)
{
    if (p_cell.name == p_ownColumn) {
        return p_item;
    }
    const IHashMapOfObjects<String>* cells = p_item->getCells();
    if (cells != nullptr) {
        IHashMapOfObjects<String>::const_iterator found = cells->find(p_cell.name);
        if (found != cells->end()) {
            IObject* value = found->m_second;
            if (value != nullptr && value->findClassGUID(IViewItem<T>::getClassGUIDStatic())) {
                if (IViewItem<T>* cellItem = p_casts.cast(value)) {
                    return cellItem;
                }
            }
        }
    }
    return p_item;
}

// The host of column p_index under p_element, made and appended when there
// is none; p_created tells which. Null when no host can be made.
template <typename T>
IInstanceElement2D<T>* findOrCreateHost(IElement2D<T>* p_element, uint32_t p_index, bool_t& p_created)
{
    p_created = 0;
    IElement* found = p_element->findByNameAndIndex(hostName(), p_index, 0);
    if (IInstanceElement2D<T>* host = dynamic_cast<IInstanceElement2D<T>*>(found)) {
        return host;
    }
    IInstanceElement2D<T>* host = vek_createObject<IInstanceElement2D<T>>();
    if (host == nullptr) {
        VEK_LOG_ERROR("A widget cell cannot be hosted: no instance element");
        return nullptr;
    }
    host->setName(hostName());
    host->setIndex(p_index);
    host->setStretchToBoundary(0);
    host->setClipContent(1);
    const bool_t added = p_element->pushBack(host);
    host->release();
    if (!added) {
        VEK_LOG_ERROR("A widget cell's host cannot be added to its row");
        return nullptr;
    }
    p_created = 1;
    return host;
}

// Binds p_item to the instance p_instance (one reference held by it).
template <typename T>
void bindViewItem(IInstanceElement2D<T>* p_instance, IViewItem<T>* p_item)
{
    InstanceElement2DReserved<T>* reserved = p_instance->getInstanceElement2DReserved();
    if (reserved != nullptr) {
        reserved->setBoundViewItem(p_item);
    }
}

template <typename T>
IViewItem<T>* boundViewItemOf(IInstanceElement2D<T>* p_instance)
{
    InstanceElement2DReserved<T>* reserved = p_instance->getInstanceElement2DReserved();
    return reserved != nullptr ? reserved->getBoundViewItem(0) : nullptr;
}

// p_object as an interface I of the GUI module, tested by class GUID first.
template <template <typename> class I, typename T, typename O>
I<T>* guiCast(O* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(I<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<I<T>*>(p_object);
}

}  // namespace
}  // namespace cell_hosts

template <typename T>
void ContainerViewElement2D<T>::updateCellHosts(IViewItem<T>* p_item, IInstanceElement2D<T>* p_instance,
                                                IObject* p_context,
                                                ContainerViewUpdateReferenceCallback<T> p_updateReference)
{
    IElement2D<T>* element = p_instance != nullptr ? p_instance->getUnfoldedAspect() : nullptr;
    if (p_item == nullptr || element == nullptr ||
        element->getClassGUID() != IItemElement2D<T>::getClassGUIDStatic()) {
        return;
    }
    updateCellHostsOf(p_item, element, m_passItemElementCasts.cast(element), p_context, p_updateReference);
}

template <typename T>
void ContainerViewElement2D<T>::updateCellHostsOf(IViewItem<T>* p_item, IElement2D<T>* p_element,
                                                  IItemElement2D<T>* p_target, IObject* p_context,
                                                  ContainerViewUpdateReferenceCallback<T> p_updateReference)
{
    // Only read here.
    GuiItemStyleSet* set = p_item != nullptr && p_element != nullptr && p_target != nullptr
                               ? p_target->getMutableItemStyle()
                               : nullptr;
    updateCellHostsIn(p_item, p_element, set, p_context, p_updateReference);
}

template <typename T>
void ContainerViewElement2D<T>::updateCellHostsIn(IViewItem<T>* p_item, IElement2D<T>* p_element,
                                                  GuiItemStyleSet* p_style, IObject* p_context,
                                                  ContainerViewUpdateReferenceCallback<T> p_updateReference)
{
    IElement2D<T>* element = p_element;
    GuiItemStyleSet* set = p_item != nullptr && element != nullptr ? p_style : nullptr;
    if (set == nullptr) {
        return;
    }

    // Hosts whose column shows no widget any more go; so does anything else
    // of the host's name that is no instance, which would otherwise hide the
    // host from the search below and have a new one made on every pass.
    IListOfObjects* children = element->getNodes();
    if (children != nullptr && !children->isEmpty()) {
        Array<IElement2D<T>*> stale;
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            IElement2D<T>* child = m_passElementCasts.cast(*it);
            if (child == nullptr || child->getName() != cell_hosts::hostName()) {
                continue;
            }
            if (!cell_hosts::hasWidgetCell(set->cells, child->getIndex()) ||
                m_passInstanceCasts.cast(child) == nullptr) {
                stale.pushBack(child);
            }
        }
        for (size_t index = 0; index < stale.getSize(); ++index) {
            element->remove(stale.getData()[index]);
        }
    }
    if (!set->cellsVisible) {
        return;
    }

    String ownColumn = p_item->getColumn();
    if (ownColumn.isEmpty()) {
        ownColumn = vek_firstViewColumnName<T>(m_columns);
    }
    const size_t cellCount = set->cells.getSize();
    for (size_t index = 0; index < cellCount; ++index) {
        // The callback may touch the row: the cells are looked up again each
        // turn and the cell is not read after it.
        if (index >= set->cells.getSize()) {
            break;
        }
        const GuiItemCellData& cell = set->cells.getData()[index];
        if (cell.kind != kGuiCellKindWidget) {
            continue;
        }
        IViewItem<T>* cellItem = cell_hosts::cellItemOf(p_item, ownColumn, cell, m_queryViewItemCasts);

        bool_t created = 0;
        IInstanceElement2D<T>* host = cell_hosts::findOrCreateHost(element, cell.columnIndex, created);
        if (host == nullptr) {
            continue;
        }
        bool_t changed = created || cell_hosts::boundViewItemOf(host) != cellItem;
        if (host->getReference().getGUID() != cell.widgetTemplate.getGUID()) {
            // Object and GUID both: setReference would keep the GUID only.
            host->getMutableReference().setObject(cell.widgetTemplate.getObject(), cell.widgetTemplate.getGUID());
            changed = 1;
        }
        cell_hosts::bindViewItem(host, cellItem);

        // Right of the disclosure sign when the column shows one; as high as
        // the row less the insets.
        const float indent =
            cell.disclosure != 0 ? cell.indent + set->disclosureSize + cell_hosts::kDisclosureGap : 0.0f;
        const float width = cell.width - indent - 2.0f * cell_hosts::kHostInset;
        const Rect<T> place(T(indent + cell.x + cell_hosts::kHostInset), T(cell_hosts::kHostInset),
                            T(width > 0.0f ? width : 0.0f), T(-2.0f * cell_hosts::kHostInset));
        host->setEnabled(cell.enabled);
        host->setBoundary(
            cell_hosts::hostBoundary<T>(place, VEK_SIZE_WIDTH_ANCHOR_WIDTH, VEK_SIZE_HEIGHT_ANCHOR_BOTTOM));
        const bool_t checked = cell.checked;
        if ((changed || host->getReference().isGUIDSet()) && p_updateReference != nullptr) {
            p_updateReference(p_context, host, element);
        }

        IWidget<T>* widget = cell_hosts::guiCast<IWidget, T>(host->getUnfoldedAspect());
        if (widget == nullptr) {
            continue;
        }
        widget->setStretchToBoundary(0);
        widget->setBoundary(cell_hosts::hostBoundary<T>(Rect<T>(T(0), T(0), T(0), T(0)), VEK_SIZE_WIDTH_ANCHOR_RIGHT,
                                                        VEK_SIZE_HEIGHT_ANCHOR_BOTTOM));
        cell_hosts::bindViewItem<T>(widget, cellItem);

        IListItem<T>* listItem = cell_hosts::guiCast<IListItem, T>(cellItem);
        if (changed) {
            if (IButtonWidget<T>* button = cell_hosts::guiCast<IButtonWidget, T>(widget)) {
                button->setChecked(checked);
            }
            IComboBoxWidget<T>* comboBox = cell_hosts::guiCast<IComboBoxWidget, T>(widget);
            if (comboBox != nullptr && listItem != nullptr) {
                comboBox->setText(listItem->getText());
            }
        } else if (!widget->needsRefresh()) {
            continue;
        }
        ITextBoxWidget<T>* textBox = cell_hosts::guiCast<ITextBoxWidget, T>(widget);
        if (textBox != nullptr && listItem != nullptr) {
            const String* text = textBox->getText();
            if (text == nullptr || *text != listItem->getText()) {
                textBox->setText(listItem->getText());
            }
        }
    }
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_CELL_HOSTS_INSTANCES(T)                                                              \
    template void ContainerViewElement2D<T>::updateCellHosts(IViewItem<T>*, IInstanceElement2D<T>*, IObject*, \
                                                             ContainerViewUpdateReferenceCallback<T>);  \
    template void ContainerViewElement2D<T>::updateCellHostsOf(IViewItem<T>*, IElement2D<T>*, IItemElement2D<T>*, \
                                                               IObject*, ContainerViewUpdateReferenceCallback<T>); \
    template void ContainerViewElement2D<T>::updateCellHostsIn(IViewItem<T>*, IElement2D<T>*, GuiItemStyleSet*, \
                                                               IObject*, ContainerViewUpdateReferenceCallback<T>);
VEK_CONTAINER_VIEW_CELL_HOSTS_INSTANCES(float)
VEK_CONTAINER_VIEW_CELL_HOSTS_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_CELL_HOSTS_INSTANCES

}  // namespace vek
