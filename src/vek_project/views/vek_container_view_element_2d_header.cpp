// The columns header of a container view in ROWS mode: the column layout,
// the band above the rows (an item element named "ContainerColumnsHeader",
// made once and then only hidden, shown and refreshed) with one cell per
// column in view, and the items container moved below it.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_cell_data.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_widgets/vek_i_list_column_2d.h"
#include "vek_common/gui_widgets/vek_i_list_view_widget.h"
#include "vek_common/gui_widgets/vek_i_table_widget.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_container_view_columns.h"

#include <cstdint>

namespace vek {

// Named apart from the helpers of the other files of a unity batch.
namespace columns_header {
namespace {

// Ancestors asked for the separator flag.
constexpr uint32_t kMaxTableWidgetAncestors = 64;
// Header height: at least this, else the font size and this margin.
constexpr float kMinHeaderHeight = 30.0f;
constexpr float kHeaderFontMargin = 14.0f;
// A list column's text colour of this theme role is the row's own.
constexpr int32_t kListTextColorType = 41;

template <typename T>
T headerHeightFor(float p_fontSize)
{
    const T fromFont = static_cast<T>(p_fontSize) + static_cast<T>(kHeaderFontMargin);
    return fromFont > static_cast<T>(kMinHeaderHeight) ? fromFont : static_cast<T>(kMinHeaderHeight);
}

const String& columnsHeaderName()
{
    static const String s_name("ContainerColumnsHeader");
    return s_name;
}

// The first view column named p_name in p_columns; null when none.
template <typename T>
IViewColumn<T>* findViewColumn(IListOfObjects* p_columns, const String& p_name)
{
    if (p_columns == nullptr) {
        return nullptr;
    }
    for (IListOfObjects::iterator it = p_columns->begin(); it != p_columns->end(); ++it) {
        IViewColumn<T>* column = vek_viewColumnOf<T>(*it);
        if (column != nullptr && column->getName() == p_name) {
            return column;
        }
    }
    return nullptr;
}

// p_self as a tree node: its outermost interface when that is one.
template <typename T>
ITreeNodeListOfObjects* outermostNodeOf(ContainerViewElement2D<T>* p_self)
{
    // No cast when no wrapper holds the view.
    IObject* outer = p_self->getTopLevelInterface();
    ITreeNodeListOfObjects* own = p_self;
    if (outer == static_cast<IObject*>(own)) {
        return own;
    }
    ITreeNodeListOfObjects* self = dynamic_cast<ITreeNodeListOfObjects*>(outer);
    return self != nullptr ? self : p_self;
}

// The separator flag of the outermost table widget among the first
// kMaxTableWidgetAncestors ancestors of p_self; 0 without one.
template <typename T>
bool_t findTableWidgetFlag(ITreeNodeListOfObjects* p_self)
{
    bool_t flag = 0;
    ITreeNodeListOfObjects* ancestor = p_self->getParent(1);
    for (uint32_t examined = 0; ancestor != nullptr && examined < kMaxTableWidgetAncestors; ++examined) {
        if (ancestor->findClassGUID(ITableWidget<T>::getClassGUIDStatic())) {
            if (const ITableWidget<T>* widget = dynamic_cast<const ITableWidget<T>*>(ancestor)) {
                flag = widget->hasSeparators() ? 1 : 0;
            }
        }
        ITreeNodeListOfObjects* parent = ancestor->getParent(1);
        ancestor->release();
        ancestor = parent;
    }
    if (ancestor != nullptr) {
        ancestor->release();
    }
    return flag;
}

// The steps from the header up to the first list view above p_self (the
// widget its cell and header events go to): 1 for p_self, one more per
// ancestor; without a list view, the steps up to the root.
template <typename T>
uint32_t countEventParentSteps(ITreeNodeListOfObjects* p_self)
{
    uint32_t steps = 1;
    ITreeNodeListOfObjects* ancestor = p_self->getParent(1);
    while (ancestor != nullptr) {
        ++steps;
        if (ancestor->findClassGUID(IListViewWidget<T>::getClassGUIDStatic()) &&
            dynamic_cast<IListViewWidget<T>*>(ancestor) != nullptr) {
            break;
        }
        ITreeNodeListOfObjects* parent = ancestor->getParent(1);
        ancestor->release();
        ancestor = parent;
    }
    if (ancestor != nullptr) {
        ancestor->release();
    }
    return steps;
}

// A new header item element under p_self, hit-testable as "ColumnsHeader",
// in front of its siblings; null when no item element can be made.
template <typename T>
IItemElement2D<T>* createColumnsHeader(ITreeNodeListOfObjects* p_self)
{
    IItemElement2D<T>* header = vek_createObject<IItemElement2D<T>>();
    if (header == nullptr) {
        VEK_LOG_ERROR("The columns header cannot be made: no item element");
        return nullptr;
    }
    header->setName(columnsHeaderName());
    header->setStretchToBoundary(0);

    static const String s_noTypeName;
    IObject* created = vek_createObjectFromGUIDAndTypeName(IHitTestAttribute::getClassGUIDStatic(), s_noTypeName);
    IHitTestAttribute* attribute = dynamic_cast<IHitTestAttribute*>(created);
    if (attribute != nullptr) {
        static const String s_eventString("ColumnsHeader");
        attribute->setEventString(s_eventString);
        attribute->setEventParent(countEventParentSteps<T>(p_self));
        header->setPhysicsAttribute(0, attribute);
        attribute->release();
    } else {
        if (created != nullptr) {
            created->release();
        }
        VEK_LOG_WARN("The columns header is not hit-testable: no hit-test attribute");
    }

    IItemElement2D<T>* placed = p_self->pushBack(header) ? header : nullptr;
    if (placed != nullptr) {
        header->setDrawOrderFront(1);
    } else {
        VEK_LOG_ERROR("The columns header cannot be added to the container view");
    }
    header->release();
    return placed;
}

// The fixed look of the header band; the font is the rows'.
void styleColumnsHeader(GuiItemStyleSet& p_style, const FontDescription& p_font)
{
    p_style.kind = VEK_GUI_ITEM_COLUMN_HEADER;
    p_style.cellsVisible = 1;
    p_style.reserveIcon = 0;
    GuiItemStyle& base = p_style.styles.base;
    base.background = GuiColor(static_cast<int32_t>(VEK_GUI_COLOR_TYPE_WINDOW_HEADER));
    base.foreground = GuiColor(static_cast<int32_t>(VEK_GUI_COLOR_TYPE_WINDOW_TITLE));
    base.borderColor = GuiColor(static_cast<int32_t>(VEK_GUI_COLOR_TYPE_BORDER));
    base.borderWidth = vek_setFloat4(0, 0, 0, 1);
    base.corners = vek_setFloat4B(0, 0, 0, 0);
    base.padding = vek_setFloat4(0, 0, 0, 0);
    base.font = p_font;
    base.minSize.width = 0;
    base.minSize.height = 0;
    p_style.styles.selected.mask = 0;
    p_style.styles.inactive.mask = 0;
    p_style.styles.hover.mask = 0;
    p_style.styles.pressed.mask = 0;
}

// What a list column lends its header cell: caption, font, colours, icon
// size and the ten state images.
template <typename T>
void lendListColumn(GuiItemCellData& p_cell, const IListColumn2D<T>& p_column)
{
    if (!p_column.getText().isEmpty()) {
        p_cell.text = p_column.getText();
    }
    p_cell.font = p_column.getFont();
    p_cell.customFont = 1;
    p_cell.textColor = p_column.getTextColor();
    p_cell.customTextColor = p_cell.textColor.type != kListTextColorType ? 1 : 0;
    p_cell.iconSize.width = static_cast<float>(p_column.getIconSize().width);
    p_cell.iconSize.height = static_cast<float>(p_column.getIconSize().height);
    p_cell.iconColor = p_column.getIconColor();
    for (uint32_t state = 0; state < kGuiCellIconCount; ++state) {
        p_cell.icons[state] = p_column.getIconImage(state);
    }
}

}  // namespace
}  // namespace columns_header

template <typename T>
T ContainerViewElement2D<T>::updateColumnsHeader(const Rect<T>& p_rect, IElement2D<T>* p_itemsContainer)
{
    ITreeNodeListOfObjects* self = columns_header::outermostNodeOf(this);
    m_tableWidgetFlag = columns_header::findTableWidgetFlag<T>(self);

    // Every entry of the list counts for the column index; named columns
    // show the header, the visible ones of them are laid out.
    const bool_t wasShown = m_columnsHeaderShown;
    m_columnsHeaderShown = 0;
    Array<GuiColumnLayoutEntry> requested;
    if (m_viewMode == VEK_VIEW_MODE_ROWS && m_columns != nullptr) {
        uint32_t position = 0;
        for (IListOfObjects::iterator it = m_columns->begin(); it != m_columns->end(); ++it, ++position) {
            IViewColumn<T>* column = vek_viewColumnOf<T>(*it);
            if (column == nullptr || column->getName().isEmpty()) {
                continue;
            }
            m_columnsHeaderShown = 1;
            if (!column->isVisible() || column->isHidden()) {
                continue;
            }
            GuiColumnLayoutEntry entry;
            entry.name = column->getName();
            entry.width = static_cast<float>(column->getWidth());
            entry.minWidth = static_cast<float>(column->getMinWidth());
            entry.maxWidth = static_cast<float>(column->getMaxWidth());
            entry.alignment = static_cast<uint32_t>(column->getAlignment());
            entry.resizable = column->isResizable() ? 1 : 0;
            entry.columnIndex = position;
            entry.x = 0.0f;
            requested.pushBack(entry);
        }
    }
    // The header is refreshed below on every pass, whatever changed.
    vek_layoutGuiColumns(m_columnLayout, requested);
    if (m_columnsHeaderShown != wasShown) {
        m_layoutDirty = 1;
    }

    const T headerHeight = m_columnsHeaderShown ? columns_header::headerHeightFor<T>(m_itemTextFont.size) : T(0);

    if (p_itemsContainer != nullptr) {
        ExtRect<T> boundary = p_itemsContainer->getBoundary();
        if (boundary.y != headerHeight) {
            boundary.y = headerHeight;
            p_itemsContainer->setBoundary(boundary);
            p_itemsContainer->setTransformUpdated(0);
        }
    }

    IElement* found = nullptr;
    IElement* ownElement = this;
    IElement* selfElement =
        self == static_cast<ITreeNodeListOfObjects*>(this) ? ownElement : dynamic_cast<IElement*>(self);
    if (selfElement != nullptr) {
        found = selfElement->findByNameAndIndex(columns_header::columnsHeaderName(), 0, 0);
    }
    if (found == nullptr && m_columnsHeaderShown) {
        found = columns_header::createColumnsHeader<T>(self);
    }
    if (found == nullptr) {
        return headerHeight;
    }
    if (found->isHidden(1) == m_columnsHeaderShown) {
        found->setHidden(m_columnsHeaderShown ? 0 : 1);
    }
    if (!m_columnsHeaderShown) {
        return headerHeight;
    }

    // A child of that name that is no item element keeps its own look.
    IItemElement2D<T>* header = m_passItemElementCasts.cast(found);
    if (header == nullptr) {
        return headerHeight;
    }
    ExtRect<T> band;
    static_cast<Rect<T>&>(band) = Rect<T>(0, 0, 0, headerHeight);
    band.widthAnchor = VEK_SIZE_WIDTH_ANCHOR_RIGHT;
    header->setBoundary(band);

    GuiItemStyleSet* style = header->getMutableItemStyle();
    if (style == nullptr) {
        return headerHeight;
    }
    columns_header::styleColumnsHeader(*style, m_itemTextFont);
    style->cells.clear();
    const size_t entryCount = m_columnLayout.entries.getSize();
    const GuiColumnLayoutEntry* entries = m_columnLayout.entries.getData();
    for (size_t index = 0; index < entryCount; ++index) {
        const GuiColumnLayoutEntry& entry = entries[index];
        const T x = static_cast<T>(entry.x) + m_marginLeft - m_offsetPosition.x;
        if (!(x + static_cast<T>(entry.width) >= 0 && x <= p_rect.width)) {
            continue;
        }
        GuiItemCellData cell;
        cell.name = entry.name;
        cell.text = entry.name;
        cell.x = static_cast<float>(x);
        cell.width = entry.width;
        cell.columnIndex = entry.columnIndex;
        cell.alignment = entry.alignment;
        cell.resizable = entry.resizable;
        IViewColumn<T>* column = columns_header::findViewColumn<T>(m_columns, entry.name);
        if (column != nullptr) {
            cell.sortable = column->isSortable() ? 1 : 0;
            if (cell.sortable && column->getName() == m_sortColumnName) {
                cell.sortOrder = m_sortOrder;
            }
            if (column->findClassGUID(IListColumn2D<T>::getClassGUIDStatic())) {
                if (const IListColumn2D<T>* listColumn = dynamic_cast<const IListColumn2D<T>*>(column)) {
                    columns_header::lendListColumn(cell, *listColumn);
                }
            }
        }
        style->cells.pushBack(cell);
    }
    return headerHeight;
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_HEADER_INSTANCES(T) \
    template T ContainerViewElement2D<T>::updateColumnsHeader(const Rect<T>&, IElement2D<T>*);
VEK_CONTAINER_VIEW_HEADER_INSTANCES(float)
VEK_CONTAINER_VIEW_HEADER_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_HEADER_INSTANCES

}  // namespace vek
