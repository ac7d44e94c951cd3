// The list-view query of a container view: finding the list view, deciding
// whether its query applies and has changed, collecting one row per shown
// item with its sort value and filter result, and unfolding the matched
// rows in place of the tree walk.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_project/views/vek_container_view_query_text.h"
#include "vek_project/views/vek_container_view_columns.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace vek {

// Copies the text and, unless case matters, lowers the ASCII letters in place ('A', 65, becomes
// 'a', 97); other bytes stay as they are. The filter text and the cell texts must both pass
// through here with the same flag, or they would not compare.
String& vek_toQueryText(String& p_output, const String& p_input, bool_t p_caseSensitive)
{
    p_output = p_input;
    if (!p_caseSensitive) {
        char* data = p_output.getData();
        const size_t length = p_output.getLength();
        for (size_t index = 0; index < length; ++index) {
            if (data[index] >= 'A' && data[index] <= 'Z') {
                data[index] = static_cast<char>(data[index] + 32);
            }
        }
    }
    return p_output;
}

namespace {

// Deeper lists are not collected (depths 0 to 256 are).
constexpr uint32_t kMaxQueryDepth = 256;
// Ancestors examined for the list view.
constexpr uint32_t kMaxListViewAncestors = 128;

// p_object as an I of this T: both number types share the class GUID.
template <class I>
I* objectAs(ObjectCasts<I>& p_casts, IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(I::getClassGUIDStatic())) {
        return nullptr;
    }
    return p_casts.cast(p_object);
}

// Children are unfolded in INDENTATION and HIERARCHY only.
bool_t unfoldsChildren(TreeViewModeEnum p_mode)
{
    // Masking out bit 1 lets exactly the values 1 and 3 through: 3 & ~2 is 1, while 0 and 2 both
    // give 0.
    return (static_cast<uint32_t>(p_mode) & ~2u) == 1u;
}

// The whole text as a finite number; blanks may follow it.
bool_t parseQueryNumber(const String& p_text, double& p_value)
{
    if (p_text.isEmpty()) {
        return 0;
    }
    const char* begin = p_text.getData();
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "12 " passes the checks below, "12px"
    // fails at the 'p', and a text without digits leaves end at begin.
    const double value = std::strtod(begin, &end);
    if (end == begin) {
        return 0;
    }
    for (; *end != 0; ++end) {
        if (*end != ' ' && *end != '\t' && *end != '\n' && *end != '\r') {
            return 0;
        }
    }
    // An embedded NUL ends strtod's text but not the cell's.
    if (static_cast<size_t>(end - begin) != p_text.getLength()) {
        return 0;
    }
    // Written as a negated range test so that NaN fails as well, along with the infinity that
    // "1e999" gives. On every failure p_value stays untouched, which lets the caller pass a row's
    // field directly.
    if (!(value >= -DBL_MAX && value <= DBL_MAX)) {
        return 0;
    }
    p_value = value;
    return 1;
}

}  // namespace

// Climbs the parents to the nearest list view of this number type. The widget comes back with the
// reference that getParent(1) took, so the caller must release it; null means none was found
// within the limit.
template <typename T>
IListViewWidget<T>* ContainerViewElement2D<T>::findListViewWidget()
{
    ITreeNodeListOfObjects* self = dynamic_cast<ITreeNodeListOfObjects*>(this->getTopLevelInterface());
    if (self == nullptr) {
        self = this;
    }
    ITreeNodeListOfObjects* ancestor = self->getParent(1);
    for (uint32_t examined = 0; ancestor != nullptr && examined < kMaxListViewAncestors; ++examined) {
        if (ancestor->findClassGUID(IListViewWidget<T>::getClassGUIDStatic())) {
            // The class GUID is shared by both number types, so the cast can still fail; the climb
            // then goes on past that ancestor.
            if (IListViewWidget<T>* widget = dynamic_cast<IListViewWidget<T>*>(ancestor)) {
                return widget;
            }
        }
        // The next parent is fetched while the ancestor is still held, as the release may be the
        // last one.
        ITreeNodeListOfObjects* parent = ancestor->getParent(1);
        ancestor->release();
        ancestor = parent;
    }
    // A reference is left over only when the limit ended the climb.
    if (ancestor != nullptr) {
        ancestor->release();
    }
    return nullptr;
}

// Returns 1 when the query decides the unfolded items, whether they were kept or rebuilt, and 0
// when it does not apply and the tree walk is to do the unfolding. A rebuild stores the query
// first, then collects and sorts rows, then writes the matched ones to m_unfoldedViewItems. The
// widget is held throughout, since query may refer to its data, and is released on each way out.
template <typename T>
bool_t ContainerViewElement2D<T>::refreshQueryRows()
{
    IListViewWidget<T>* widget = findListViewWidget();
    const ListViewQuery* found = widget != nullptr ? widget->getViewQuery() : nullptr;
    const ListViewQuery none;
    const ListViewQuery& query = found != nullptr ? *found : none;

    // The first named column, and the sort decision of the last column
    // carrying the sort name.
    String defaultColumnName;
    bool_t sortEnabled = 0;
    uint32_t sortType = 0;
    if (m_columns != nullptr) {
        for (IListOfObjects::iterator it = m_columns->begin(); it != m_columns->end(); ++it) {
            IViewColumn<T>* column = vek_viewColumnOf<T>(*it);
            if (column == nullptr) {
                continue;
            }
            const String& name = column->getName();
            // Taken from the first column with a name that is not empty; findCellItem gives this
            // column to items that name none.
            if (defaultColumnName.isEmpty()) {
                defaultColumnName = name;
            }
            if (name == query.m_sortColumn) {
                sortEnabled = column->isSortable() && query.m_sortOrder != 0;
                sortType = static_cast<uint32_t>(column->getSortType());
            }
        }
    }

    // A compare function alone does not make the query active: it matters only once a sort is
    // enabled.
    const bool_t active = widget != nullptr && m_viewMode == VEK_VIEW_MODE_ROWS &&
                          (sortEnabled || !query.m_filterText.isEmpty() || widget->getFilterFunction() != nullptr);
    if (!active) {
        // Forgetting the list on the way out of a query makes it differ from any list now set, so
        // the query's result does not pass for an unfolding of that list.
        if (m_queryActive) {
            resetQueryRows();
            m_lastUnfoldedViewItems = nullptr;
        }
        m_queryActive = 0;
        // The columns header shows them.
        m_sortColumnName = query.m_sortColumn;
        m_filterColumnName = query.m_filterColumn;
        m_filterText = query.m_filterText;
        m_sortOrder = query.m_sortOrder;
        m_caseSensitive = query.m_caseSensitive;
        if (widget != nullptr) {
            widget->release();
        }
        return 0;
    }

    void* state = const_cast<void*>(widget->getViewQueryState());
    // The sort type, the sort flag and the default column come from the columns and not from the
    // query, so they are compared separately. With a filter still set, for example, making the
    // sorted column unsortable leaves the query the same but must give a new order.
    const bool_t unchanged =
        m_queryActive && query.m_sortColumn == m_sortColumnName && query.m_sortOrder == m_sortOrder &&
        query.m_filterColumn == m_filterColumnName && query.m_filterText == m_filterText &&
        query.m_caseSensitive == m_caseSensitive && state == m_queryWidgetState &&
        m_queryChangeSignal->m_changeCount == m_lastQueryChangeCount && m_viewItems == m_lastUnfoldedViewItems &&
        static_cast<int32_t>(m_treeViewMode) == m_lastUnfoldedTreeViewMode &&
        m_listChangeSignal->m_changeCount == m_lastListChangeCount &&
        (m_viewItems == nullptr || !m_viewItems->isChanged()) && sortType == m_querySortType &&
        sortEnabled == m_querySortEnabled && defaultColumnName == m_defaultColumnName;
    if (unchanged) {
        widget->release();
        return 1;
    }

    // As in the tree walk, the item signals may stay with the items shown
    // again, and the query signal with what the collection watches again,
    // unless a filter or compare function of the widget runs.
    const bool_t keep =
        m_keptUnfoldSignals && widget->getFilterFunction() == nullptr && widget->getCompareFunction() == nullptr;
    // The reference moves over with the pointer. Clearing m_unfoldedViewItems keeps the release
    // further down from giving it up.
    if (keep && m_unfoldedViewItems != nullptr) {
        m_unfoldPreviousItems = m_unfoldedViewItems;
        m_unfoldedViewItems = nullptr;
    }
    Array<IViewItem<T>*> previousItems;
    Array<IListOfObjects*> previousLists;
    Array<IHashMapOfObjects<String>*> previousCellMaps;
    // Swapping the arrays out must come before resetQueryRows, which would otherwise release these
    // watches. After the collection they are settled against the newly filled arrays.
    if (keep) {
        previousItems.swap(m_queryItems);
        previousLists.swap(m_queryLists);
        previousCellMaps.swap(m_queryCellMaps);
    }
    detachChangeSignals();
    resetQueryRows();

    // The collection reads these members and not the query itself, so they must all be set before
    // collectQueryRows runs.
    m_queryActive = 1;
    m_sortColumnName = query.m_sortColumn;
    m_filterColumnName = query.m_filterColumn;
    m_filterText = query.m_filterText;
    m_sortOrder = query.m_sortOrder;
    m_caseSensitive = query.m_caseSensitive;
    m_queryWidgetState = state;
    m_querySortType = sortType;
    m_querySortEnabled = sortEnabled;
    m_defaultColumnName = defaultColumnName;
    // Folded once here, while the cell texts are folded one by one as they are matched.
    vek_toQueryText(m_comparableFilterText, m_filterText, m_caseSensitive);

    m_itemFontChanged = 1;
    m_layoutDirty = 1;
    m_lastUnfoldedViewItems = m_viewItems;
    m_lastUnfoldedTreeViewMode = static_cast<int32_t>(m_treeViewMode);
    // As for the tree walk's rows: the next pass gives up the elements.
    if (m_unfoldedElements != nullptr) {
        m_unfoldedElementsStale = 1;
    }
    if (m_unfoldedViewItems != nullptr) {
        m_unfoldedViewItems->release();
    }
    m_unfoldedViewItems = vek_createObject<IArrayOfObjects>();
    VEK_ASSERT(m_unfoldedViewItems != NULL);

    // The roots are indices into m_queryRows, in display order once collected; deeper levels hang
    // on the rows as their children.
    Array<uint64_t> roots;
    collectQueryRows(m_viewItems, roots, widget, 0);
    vek_settleWatched(previousItems, m_queryItems, m_queryChangeSignal);
    vek_settleWatched(previousLists, m_queryLists, m_queryChangeSignal);
    vek_settleWatched(previousCellMaps, m_queryCellMaps, m_queryChangeSignal);
    markExpandedItems(roots);

    rebuildUnfoldedIndices();
    settlePreviousItems(m_viewItems != nullptr);
    if (m_viewItems != nullptr) {
        attachChangeSignals();
        // The unchanged test above asks for a list not marked as changed, so leaving the mark set
        // would cause a rebuild on each call.
        m_viewItems->setChanged(0);
    }
    // Sampled last, so that the rebuild's own changes cause no second one.
    m_lastListChangeCount = m_listChangeSignal->m_changeCount;
    m_lastQueryChangeCount = m_queryChangeSignal->m_changeCount;
    ++m_queryBuilds;
    widget->release();
    return 1;
}

// Adds a row for each shown item of p_list and, through recursion, of the lists below it. All rows
// go into the one array m_queryRows, while p_indices receives only this level's, so each row can
// hold its own children and siblings are sorted among themselves.
template <typename T>
void ContainerViewElement2D<T>::collectQueryRows(IListOfObjects* p_list, Array<uint64_t>& p_indices,
                                                 IListViewWidget<T>* p_widget, uint32_t p_depth)
{
    if (p_list == nullptr || p_depth > kMaxQueryDepth) {
        return;
    }
    // The list is watched before its items are looked at, so one that yields no rows is watched
    // too.
    vek_appendWatched(m_queryLists, p_list, m_queryChangeSignal);

    const ListViewCompareFunction<T> compare = p_widget->getCompareFunction();
    const ListViewFilterFunction<T> filter = p_widget->getFilterFunction();
    // Cell items whose changes can change the rows are watched too.
    const bool_t watchEveryCell = compare != nullptr || filter != nullptr;
    const bool_t textFilter = !m_filterText.isEmpty();

    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IViewItem<T>* item = objectAs(m_queryViewItemCasts, *it);
        // An item met before in this collection is passed over.
        if (item == nullptr || !m_collectedViewItems.insert(item, 1)) {
            continue;
        }
        // Watching comes before the visibility test below, because a hidden item that is shown
        // again must cause a rebuild.
        vek_appendWatched(m_queryItems, item, m_queryChangeSignal);

        const IHashMapOfObjects<String>* cells = item->getCells();
        if (cells != nullptr) {
            IHashMapOfObjects<String>* map = const_cast<IHashMapOfObjects<String>*>(cells);
            vek_appendWatched(m_queryCellMaps, map, m_queryChangeSignal);
            for (IHashMapOfObjects<String>::iterator cell = map->begin(); cell != map->end(); ++cell) {
                IViewItem<T>* cellItem = objectAs(m_queryViewItemCasts, cell->m_second);
                if (cellItem == nullptr) {
                    continue;
                }
                const String& column = cell->m_first;
                // When sorting by "Size" without a filter or any function, only the "Size" cells
                // are watched. A text filter without a column can match any cell, so it watches
                // them all, as do the widget's functions, which may read any of them.
                if (watchEveryCell || (m_querySortEnabled && column == m_sortColumnName) ||
                    (textFilter && (m_filterColumnName.isEmpty() || column == m_filterColumnName))) {
                    vek_appendWatched(m_queryItems, cellItem, m_queryChangeSignal);
                }
            }
        }

        // A hidden or invisible item is no row, and neither is anything below it.
        if (item->isHidden() || !item->isVisible()) {
            continue;
        }

        QueryRow row;
        row.item = item;
        row.depth = p_depth;
        // Rows start as matched, so without a filter all of them are shown.
        row.matched = 1;

        // The sort value.
        if (IViewItem<T>* sortCell = findCellItem(item, m_sortColumnName)) {
            row.sortKind = 1;
            String text;
            if (IListItem<T>* listItem = objectAs(m_queryListItemCasts, sortCell)) {
                text = listItem->getText();
            }
            // By content, a progress cell sorts by its progress and a checkbox or icon button as 1
            // or 0. Cells of other kinds stay with their text.
            if (m_querySortType == VEK_VIEW_COLUMN_SORT_TYPE_CONTENT) {
                const ViewCellData& data = sortCell->getCellData();
                if (data.kind == VEK_VIEW_CELL_KIND_PROGRESS) {
                    row.sortKind = 2;
                    row.sortNumber = static_cast<double>(data.progress);
                } else if (data.kind == VEK_VIEW_CELL_KIND_CHECKBOX || data.kind == VEK_VIEW_CELL_KIND_ICON_BUTTON) {
                    row.sortKind = 2;
                    row.sortNumber = data.checked ? 1.0 : 0.0;
                }
            } else if (m_querySortType == VEK_VIEW_COLUMN_SORT_TYPE_NUMBER) {
                // A cell "12" becomes kind 2 with 12.0, while "n/a" stays kind 1 and is left to
                // its text.
                if (parseQueryNumber(text, row.sortNumber)) {
                    row.sortKind = 2;
                }
            }
            vek_toQueryText(row.sortText, text, m_caseSensitive);
        }

        // The filter; filtered says whether one is in force.
        bool_t filtered = 0;
        if (textFilter) {
            filtered = 1;
            if (!m_filterColumnName.isEmpty()) {
                // An item without a cell in this column gives null here, which matchesFilterText
                // answers with 0, so the row does not match.
                row.matched = matchesFilterText(findCellItem(item, m_filterColumnName));
            } else {
                row.matched = matchesFilterText(item);
                if (!row.matched && cells != nullptr) {
                    IHashMapOfObjects<String>* map = const_cast<IHashMapOfObjects<String>*>(cells);
                    for (IHashMapOfObjects<String>::iterator cell = map->begin(); cell != map->end(); ++cell) {
                        IViewItem<T>* cellItem = objectAs(m_queryViewItemCasts, cell->m_second);
                        if (cellItem != nullptr && matchesFilterText(cellItem)) {
                            row.matched = 1;
                            break;
                        }
                    }
                }
            }
            // The function is asked only for rows whose text matched.
            if (row.matched && filter != nullptr) {
                // The function receives the filter text as entered, not the folded one, and can
                // only narrow the text match, never widen it.
                row.matched = filter(item, &m_filterText, p_widget->getFunctionContext(0)) ? 1 : 0;
            }
        } else if (filter != nullptr) {
            filtered = 1;
            row.matched = filter(item, &m_filterText, p_widget->getFunctionContext(0)) ? 1 : 0;
        }

        // The index is taken before the row is added, and the size afterwards shows whether the
        // row was stored. If it was not, the item and its whole branch are passed over, since an
        // index without a row would be read out of bounds later.
        const uint64_t index = m_queryRows.getSize();
        m_queryRows.pushBack(row);
        if (m_queryRows.getSize() != index + 1) {
            VEK_LOG_ERROR("Unable to keep the query row of view item %s", item->getName().getData());
            continue;
        }
        p_indices.pushBack(index);

        // A filter searches closed branches too; without one only opened
        // items show their children.
        IListOfObjects* children = item->getNodes();
        if (unfoldsChildren(m_treeViewMode) && (filtered || item->isOpened()) && children != nullptr) {
            Array<uint64_t> childIndices;
            collectQueryRows(children, childIndices, p_widget, p_depth + 1);
            bool_t childMatched = 0;
            const uint64_t* entries = childIndices.getData();
            for (size_t position = 0; position < childIndices.getSize(); ++position) {
                // A match below keeps the parent too, even if its own text failed, so that the
                // matched item has a path from the root. The recursion has finished the children
                // by now, so this carries up through all levels. It does not work downwards: a
                // matched parent leaves unmatched children out.
                if (m_queryRows.getData()[entries[position]].matched) {
                    childMatched = 1;
                    break;
                }
            }
            // The rows may have moved while the children were collected.
            QueryRow& collected = m_queryRows.getData()[index];
            collected.children.swap(childIndices);
            if (childMatched) {
                collected.matched = 1;
            }
        }
    }

    // Sorting is handed this level's indices only, so an item stays under its parent.
    if (m_querySortEnabled) {
        sortQueryRows(p_indices, p_widget);
    }
}

// Gives up the watches along with the rows. A caller that wants to keep the watches must first
// swap the three arrays out, as refreshQueryRows does.
template <typename T>
void ContainerViewElement2D<T>::resetQueryRows()
{
    vek_releaseWatched(m_queryItems, m_queryChangeSignal);
    vek_releaseWatched(m_queryLists, m_queryChangeSignal);
    vek_releaseWatched(m_queryCellMaps, m_queryChangeSignal);
    m_queryRows.clear();
    m_collectedViewItems.clear();
    m_expandedViewItems.clear();
}

// Looks for the folded filter text anywhere in the item's text: without case, "AB" matches
// "Cabin", as "cabin" contains "ab". It relies on m_comparableFilterText having been made with the
// current m_caseSensitive. Null or an object that is no list item does not match.
template <typename T>
bool_t ContainerViewElement2D<T>::matchesFilterText(IObject* p_object) const
{
    IListItem<T>* listItem = objectAs(m_queryListItemCasts, p_object);
    if (listItem == nullptr) {
        return 0;
    }
    String text;
    vek_toQueryText(text, listItem->getText(), m_caseSensitive);
    size_t position = 0;
    return text.findString(m_comparableFilterText, 0, position);
}

// Finds the object that stands for p_item in a column: the item itself or one from its cell map,
// null if there is neither. No reference is added, so the result is not to be released.
template <typename T>
IViewItem<T>* ContainerViewElement2D<T>::findCellItem(IViewItem<T>* p_item, const String& p_column) const
{
    if (p_column.isEmpty()) {
        return p_item;
    }
    const String& column = p_item->getColumn();
    // With the columns "Name" and "Size", an item that names no column stands for "Name" itself,
    // and "Size" is looked up in its cells.
    if (column == p_column || (column.isEmpty() && p_column == m_defaultColumnName)) {
        return p_item;
    }
    const IHashMapOfObjects<String>* cells = p_item->getCells();
    if (cells == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<String>::const_iterator found = cells->find(p_column);
    if (found == cells->end()) {
        return nullptr;
    }
    return objectAs(m_queryViewItemCasts, found->m_second);
}

// Writes the matched rows in display order, each item directly followed by its branch. It must run
// after the collection is complete, as it holds references into m_queryRows across the recursion.
template <typename T>
void ContainerViewElement2D<T>::markExpandedItems(const Array<uint64_t>& p_indices)
{
    const uint64_t* indices = const_cast<Array<uint64_t>&>(p_indices).getData();
    const size_t count = p_indices.getSize();
    for (size_t position = 0; position < count; ++position) {
        const QueryRow& row = m_queryRows.getData()[indices[position]];
        // Skipping the whole branch loses nothing, since the collection has marked every row with
        // a matched child as matched.
        if (!row.matched) {
            continue;
        }
        setUnfoldedLevel(row.item, row.depth);
        m_unfoldedViewItems->pushBack(row.item);
        const uint64_t* children = const_cast<Array<uint64_t>&>(row.children).getData();
        for (size_t child = 0; child < row.children.getSize(); ++child) {
            // An item counts as expanded only if at least one child is really shown, whatever its
            // own open state says; the first such child settles it.
            if (m_queryRows.getData()[children[child]].matched) {
                m_expandedViewItems.insert(row.item, 1);
                break;
            }
        }
        markExpandedItems(row.children);
    }
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_QUERY_INSTANCES(T)                                                                     \
    template IListViewWidget<T>* ContainerViewElement2D<T>::findListViewWidget();                                 \
    template bool_t ContainerViewElement2D<T>::refreshQueryRows();                                                \
    template void ContainerViewElement2D<T>::collectQueryRows(IListOfObjects*, Array<uint64_t>&,                  \
                                                              IListViewWidget<T>*, uint32_t);                     \
    template void ContainerViewElement2D<T>::resetQueryRows();                                                    \
    template bool_t ContainerViewElement2D<T>::matchesFilterText(IObject*) const;                                 \
    template IViewItem<T>* ContainerViewElement2D<T>::findCellItem(IViewItem<T>*, const String&) const;           \
    template void ContainerViewElement2D<T>::markExpandedItems(const Array<uint64_t>&);
// These members are defined in this source file, so a new number type needs its own line here to
// link.
VEK_CONTAINER_VIEW_QUERY_INSTANCES(float)
VEK_CONTAINER_VIEW_QUERY_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_QUERY_INSTANCES

}  // namespace vek
