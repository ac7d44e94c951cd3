// The 2D element that shows a tree of view items as rows, a table with
// columns, a tree or a grid of icons: the stored look and lists, and the
// run-time state that the unfolding, the query, the row layout and the
// on-screen pass keep between frames.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_ELEMENT_2D_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_ELEMENT_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui_items/vek_gui_column_layout.h"
#include "vek_common/gui_widgets/vek_i_list_item.h"
#include "vek_common/gui_widgets/vek_i_list_view_widget.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"
#include "vek_project/views/vek_container_view_maps.h"
#include "vek_project/views/vek_container_view_pointer_arrays.h"
#include "vek_project/views/vek_container_view_rows.h"

#include <cstdint>

namespace vek {

template <typename T>
class ContainerViewElement2DPrivatePart;
template <typename T>
class Template2D;

// T is float or double; both share the class GUID and answer the class
// names "ContainerViewElement2D{float}" and "ContainerViewElement2D{double}".
//
// A new element has no lists, "viewMode" ROWS, "treeViewMode" NONE,
// "maxHorizontalSpace" 65536, black texts, white backgrounds in the normal,
// out-of-focus and mouse-on states and (0.6, 0.7882353, 0.9372549, 1) in the
// three selected ones, every background type COLOR, the font "Liberation
// Sans" 10, the three change signals at 1 and every change flag raised.
//
// A list held with its shared flag set is borrowed: a copy shares it, the
// writer stores it as absent and the GUID walks pass it by. An owned list is
// cloned by a copy, stored and walked. Entries of the lists that are null
// or not of this T are passed over by the searches and the walks.
//
// Only the stored members are copied; the run-time ones are left at their
// defaults by the clearing that comes first. A copy from the element itself
// keeps everything, one from a relative copies a clone taken first.
//
// Defined in vek_container_view_element_2d.cpp (construction, identity,
// clearing, copying, the lists, searches and setters, the private part),
// vek_container_view_element_2d_serialization.cpp (reading and writing, the
// GUID walks, resetTransformUpdated), vek_container_view_element_2d_paths.cpp
// (the member paths), vek_container_view_element_2d_unfolding.cpp (the tree
// walk, its index and signals), _query.cpp and _query_sort.cpp (the
// list-view query), the on-screen stages _styles.cpp, _measuring.cpp,
// _layout_rows.cpp, _header.cpp and _row_cells.cpp, and _on_screen.cpp (the
// pass that runs them).
//
// Other names met for the same members:
//   m_layoutDirty                  m_layoutChanged (isLayoutDirty, setLayoutDirty:
//                                  isLayoutChanged, setLayoutChanged)
//   m_linkedObject                 m_boundObject (getLinkedObject, setLinkedObject:
//                                  getBoundObject, setBoundObject)
//   getRowRect (row layout)        getLayoutRowRect
//   getUnfoldedViewItemIndex       getUnfoldedItemIndex
//   m_unfoldedViewItemIndices      m_unfoldedItemIndices
//   m_collectedViewItems           m_queryVisitedItems
//   m_expandedViewItems            m_queryOpenedItems
//   m_queryItems                   m_queryWatchedItems
//   m_queryLists                   m_queryWatchedLists
//   m_queryCellMaps                m_queryWatchedCellMaps
//   m_watchedLists                 m_unfoldWatchedLists
//   m_listChangeSignal             m_unfoldChangeSignal
//   m_defaultColumnName            m_firstColumnName
//   m_comparableFilterText         m_queryFilterPattern
//   m_sortColumnName               m_querySortColumn
//   m_filterColumnName             m_queryFilterColumn
//   m_filterText                   m_queryFilterText
//   m_sortOrder                    m_querySortOrder
//   m_caseSensitive                m_queryCaseSensitive
//   m_layoutRowsValid              m_layoutRowsBuilt
//   m_lastListChangeCount          m_lastUnfoldChangeCount
//   detachChangeSignals            resetUnfoldedLayout
//   attachChangeSignals            watchUnfoldedViewItems
//   rebuildUnfoldedIndices         indexUnfoldedViewItems
//   refreshQueryRows               unfoldViewItemsByQuery
//   resetQueryRows                 releaseQueryState
//   matchesFilterText              matchesQueryFilter
//   findCellItem                   findCellItemForColumn
//   sortQueryRows                  sortQueryRowIndices
//   markExpandedItems              unfoldQueryRows
template <typename T>
class ContainerViewElement2D : public Element2D<T>, public virtual IContainerViewElement2D<T> {
public:
    using QueryRow = ContainerViewQueryRow<T>;
    using LayoutRow = ContainerViewLayoutRow<T>;
    using MutableLayoutRow = ContainerViewMutableLayoutRow<T>;
    using TreeBranchRow = ContainerViewTreeBranchRow;
    using Level = ContainerViewLevel;

    // Construction, the class GUID, the redeclared IObject operations and the
    // five steps. The GUID walks add to the base element's, when deep, those
    // of the owned lists' items, then columns; the background image GUIDs
    // are not reported.
    VEK_ELEMENT_2D_KIND_MEMBERS(ContainerViewElement2D)
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Clears the transform-updated flag of p_sceneElement and of what is
    // drawn below it: an instance element's unfolded element, a multi-aspect
    // element's aspect elements (not its children), every other element's
    // children; parts that are hidden, null or of another kind are passed
    // over.
    static void resetTransformUpdated(IElement2D<T>* p_sceneElement);

protected:
    friend class ContainerViewElement2DPrivatePart<T>;

    // Keeps p_list (with a reference added) when p_shared, else a clone of
    // it, in p_member, after giving up what p_member held. The new list is
    // taken first, so that p_list may be the one held.
    static void storeList(IListOfObjects*& p_member, bool_t& p_memberShared, IListOfObjects* p_list,
                          bool_t p_shared);
    // The copy rule of a list: the source's own list when shared (one
    // reference more), else a clone; null for none.
    static IListOfObjects* copyOfList(IListOfObjects* p_list, bool_t p_shared);
    // The list-view query (vek_container_view_element_2d_query.cpp and
    // _query_sort.cpp).
    // Whether the enclosing list view's query stands in for the tree walk:
    // rebuilds the unfolded items from the query rows when anything they
    // depend on changed; on leaving the query, gives the rows up and makes
    // the tree walk rebuild.
    bool_t refreshQueryRows();
    // The nearest of 128 ancestors that is a list view, with a reference
    // added for the caller; null when none.
    IListViewWidget<T>* findListViewWidget();
    // Appends a row for each item of p_list that is shown, its index to
    // p_indices, and below it the rows of its children; sorts p_indices
    // when sorting is on. Watches what it reads.
    void collectQueryRows(IListOfObjects* p_list, Array<uint64_t>& p_indices, IListViewWidget<T>* p_widget,
                          uint32_t p_depth);
    // Withdraws the query signal from everything the query watches, releases
    // it, and empties the query rows and both item sets; the unfolded-item
    // positions stay.
    void resetQueryRows();
    // Whether p_object is a list item whose folded text holds the folded
    // filter text.
    bool_t matchesFilterText(IObject* p_object) const;
    // The item that shows p_column for p_item: itself, or its cell; null.
    IViewItem<T>* findCellItem(IViewItem<T>* p_item, const String& p_column) const;
    // -1, 0 or 1 as row p_first sorts before, with or after row p_second.
    int compareQueryRows(uint64_t p_first, uint64_t p_second, IListViewWidget<T>* p_widget) const;
    // Stable sort of row indices by compareQueryRows.
    void sortQueryRows(Array<uint64_t>& p_indices, IListViewWidget<T>* p_widget);
    // Appends the matched rows of p_indices, each followed by its matched
    // descendants, to the unfolded items, and records the expanded ones.
    void markExpandedItems(const Array<uint64_t>& p_indices);
    // The query's casts of list entries and cells, kept per class.
    mutable ObjectCasts<IViewItem<T>> m_queryViewItemCasts;
    mutable ObjectCasts<IListItem<T>> m_queryListItemCasts;
    // The on-screen pass's casts of elements and their aspects, kept per class.
    ObjectCasts<IElement2D<T>> m_passElementCasts;
    ObjectCasts<IInstanceElement2D<T>> m_passInstanceCasts;
    ObjectCasts<IItemElement2D<T>> m_passItemElementCasts;
    // The tree walk's bookkeeping (vek_container_view_element_2d_unfolding.cpp).
    // Withdraws the item and list signals from the unfolded items and the
    // watched lists, releases the lists, and empties the row records; the
    // unfolded items stay.
    void detachChangeSignals();
    // Registers the list signal with m_viewItems (which must be set), both
    // signals with every unfolded item and, in the two tree modes, the list
    // signal with each unfolded item's child list, a closed menu item's
    // excepted.
    void attachChangeSignals();
    // Maps each unfolded item to its first position.
    void rebuildUnfoldedIndices();
    // Withdraws both signals from every view item of p_items.
    void withdrawItemSignals(IArrayOfObjects* p_items);
    // Sets p_item's level during the walk. A level that changes while the
    // items of the last unfolding still hold the signals withdraws them
    // first (and gives those items up), as the rebuild without kept
    // signals did before its walk.
    void setUnfoldedLevel(IViewItem<T>* p_item, uint32_t p_level);
    // After a rebuild's walk and index: with p_keep, withdraws both signals
    // from the items of the last unfolding that are not unfolded again,
    // else from all of them; then gives those items up.
    void settlePreviousItems(bool_t p_keep);
    // Item styles (vek_container_view_element_2d_styles.cpp): rebuilds the
    // precalculated elements, one per template of the shown items, each
    // relinked through p_updateReference and styled by the raised change
    // flags (an item element's style set in full). Answers that it ran.
    bool_t applyItemStyles(IElement2D<T>* p_itemsContainer, IObject* p_compositor,
                           ContainerViewUpdateReferenceCallback<T> p_updateReference);
    // Measuring (vek_container_view_element_2d_measuring.cpp): lays a clone
    // of each shown item's precalculated element out in p_rect and stores
    // the item's content size and shortcut width (the first measurement
    // serves every item unless irregularItems); sets the widest width,
    // resizes p_resizeTarget (may be null) to a content anchor and clears
    // m_layoutDirty. p_availableWidth and p_displayScaling are the pass's.
    // Answers whether the target was resized.
    bool_t measureViewItems(ICanvasReserved<T>* p_canvas, const Rect<T>& p_rect, IElement2D<T>* p_itemsContainer,
                            IObject* p_compositor, ContainerViewUpdateReferenceCallback<T> p_updateReference,
                            ContainerViewUpdateTransformCallback<T> p_updateTransform, T p_availableWidth,
                            T p_displayScaling, IElement2D<T>* p_resizeTarget);
    // The row layout (vek_container_view_element_2d_layout_rows.cpp).
    // One row per shown unfolded item with its top and size, the snapshot
    // of the watched items, the usable and uniform flags and, in HIERARCHY,
    // the tree-branch rows; marks the rows built.
    void buildLayoutRows();
    // The tree-branch rows of the unfolded items, from their levels.
    void rebuildTreeBranches();
    // Marks changed each snapshot item whose watched values differ from the
    // snapshot, raising the item signal once per such item.
    void checkMutableLayoutRows();
    // The private part's getRowRect.
    bool_t findLayoutRowRect(uint64_t p_row, Rect<T>& p_rect) const;
    // The columns header (vek_container_view_element_2d_header.cpp): lays
    // the columns out, shows, hides and refreshes the "ContainerColumnsHeader"
    // child (made on the first pass that shows it), puts p_itemsContainer
    // below it and answers its height (0 when hidden). p_rect is the pass's.
    T updateColumnsHeader(const Rect<T>& p_rect, IElement2D<T>* p_itemsContainer);
    // The row cells (vek_container_view_element_2d_row_cells.cpp): rebuilds
    // the cells of the item element p_element shows for p_item, one per laid
    // out column within the p_availableWidth wide visible range; an element
    // without an item element is left alone.
    void buildRowCells(IViewItem<T>* p_item, IElement2D<T>* p_element, T p_availableWidth);
    // The same for the item element p_target the row's element shows (null:
    // nothing to do), looked up by the caller.
    void buildRowCellsOf(IViewItem<T>* p_item, IItemElement2D<T>* p_target, T p_availableWidth);
    // The same for the style set p_style of that item element (null:
    // nothing to do).
    void buildRowCellsIn(IViewItem<T>* p_item, GuiItemStyleSet* p_style, T p_availableWidth);
    // Tree branches (vek_container_view_element_2d_tree_branches.cpp): in
    // HIERARCHY over ROWS, writes p_item's tree level, its parent, sibling
    // and children flags and the columns its ancestors' branch lines cross
    // into the style set of p_element (an item element exactly, else left
    // alone); in other modes clears data a former pass left there.
    void applyTreeBranches(IViewItem<T>* p_item, IElement2D<T>* p_element);
    // The same for the item element p_target, looked up by the caller.
    void applyTreeBranchesOf(IViewItem<T>* p_item, IItemElement2D<T>* p_target);
    void applyTreeBranchesIn(IViewItem<T>* p_item, GuiItemStyleSet* p_style);
    // Cell hosts (vek_container_view_element_2d_cell_hosts.cpp): keeps one
    // "__CellHost" instance child, indexed by its column, per WIDGET cell of
    // the item element p_instance shows, removes the others, binds each to
    // its cell's item, places it over its column, calls p_updateReference
    // with p_context when its template changed and sets up the hosted
    // widget.
    void updateCellHosts(IViewItem<T>* p_item, IInstanceElement2D<T>* p_instance, IObject* p_context,
                         ContainerViewUpdateReferenceCallback<T> p_updateReference);
    // The same for the aspect p_element the instance shows and p_target, that
    // aspect as an item element, both looked up by the caller.
    void updateCellHostsOf(IViewItem<T>* p_item, IElement2D<T>* p_element, IItemElement2D<T>* p_target,
                           IObject* p_context, ContainerViewUpdateReferenceCallback<T> p_updateReference);
    // The same for p_style, the style set of that item element.
    void updateCellHostsIn(IViewItem<T>* p_item, IElement2D<T>* p_element, GuiItemStyleSet* p_style,
                           IObject* p_context, ContainerViewUpdateReferenceCallback<T> p_updateReference);
    // The on-screen pass's own steps. The visible items (no reference held)
    // with their rectangles in the items container, and the totals of the
    // items placed.
    struct OnScreenPlacement {
        Array<IViewItem<T>*> m_items;
        Array<Rect<T>> m_rects;
        double m_contentHeight = 0;
        double m_heightSum = 0;
        uint64_t m_count = 0;
    };
    // Placement (vek_container_view_element_2d_placement.cpp): fills
    // p_placement from the layout rows (built first when needed) or by the
    // walk over the items; counts layoutQueries and visibleVisits.
    void placeOnScreenItems(T p_availableWidth, T p_availableHeight, bool_t p_rebuildRows,
                            OnScreenPlacement& p_placement);
    // Element update (vek_container_view_element_2d_on_screen_elements.cpp):
    // gives each placed item its element, kept by GUID from p_previous,
    // reused there by template or cloned from the precalculated one, and
    // fills m_unfoldedElements; what p_previous still holds afterwards left
    // the screen.
    // On the flat path, whether the element map of the last pass can become
    // this pass's in place: only the view holds it, every staying element is
    // an instance element, the staying entries come in the placement's order
    // and no new item is placed twice. Fills the scratch below for it.
    bool_t prepareInPlaceElements(IHashMapOfObjects<GUID_t>* p_map, const OnScreenPlacement& p_placement);
    // Releases the elements of the in-place map that left the screen and
    // were not reused, in the map's order.
    void releaseInPlaceLeftovers(IHashMapOfObjects<GUID_t>* p_map);
    // The first element that left the screen showing p_templateGUID, taken
    // out of p_map and bound to p_item (one reference for the caller); null
    // when there is none.
    IInstanceElement2D<T>* reuseInPlaceElement(IHashMapOfObjects<GUID_t>* p_map, const GUID_t& p_templateGUID,
                                               IViewItem<T>* p_item);
    // p_previous is m_unfoldedElements itself when the map is updated in
    // place.
    void updateOnScreenElements(IHashMapOfObjects<GUID_t>* p_previous, const OnScreenPlacement& p_placement,
                                IElement2D<T>* p_itemsContainer, IObject* p_compositor,
                                ContainerViewUpdateReferenceCallback<T> p_updateReference, bool_t p_stylesApplied,
                                T p_availableWidth);

    // Stored members, in the order they are written.
    IListOfObjects* m_columns;
    bool_t m_columnsShared;
    IListOfObjects* m_viewItems;
    bool_t m_viewItemsShared;
    T m_marginLeft;
    T m_marginRight;
    T m_marginTop;
    T m_marginBottom;
    Vector2<T> m_offsetPosition;
    bool_t m_marginNewline;
    T m_maxHorizontalSpace;
    uint32_t m_maxHeightInRows;
    bool_t m_irregularItems;
    ViewModeEnum m_viewMode;
    TreeViewModeEnum m_treeViewMode;
    GuiColor m_itemTextColor;
    FontDescription m_itemTextFont;
    GuiColor m_itemBackgroundColor;
    GUID_t m_itemBackgroundImageGUID;
    uint32_t m_itemBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemBackgroundType;
    GuiColor m_itemOutOfFocusTextColor;
    GuiColor m_itemOutOfFocusBackgroundColor;
    GUID_t m_itemOutOfFocusBackgroundImageGUID;
    uint32_t m_itemOutOfFocusBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemOutOfFocusBackgroundType;
    GuiColor m_itemMouseOnTextColor;
    GuiColor m_itemMouseOnBackgroundColor;
    GUID_t m_itemMouseOnBackgroundImageGUID;
    uint32_t m_itemMouseOnBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemMouseOnBackgroundType;
    GuiColor m_itemSelectedTextColor;
    GuiColor m_itemSelectedBackgroundColor;
    GUID_t m_itemSelectedBackgroundImageGUID;
    uint32_t m_itemSelectedBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemSelectedBackgroundType;
    GuiColor m_itemSelectedOutOfFocusTextColor;
    GuiColor m_itemSelectedOutOfFocusBackgroundColor;
    GUID_t m_itemSelectedOutOfFocusBackgroundImageGUID;
    uint32_t m_itemSelectedOutOfFocusBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemSelectedOutOfFocusBackgroundType;
    GuiColor m_itemSelectedMouseOnTextColor;
    GuiColor m_itemSelectedMouseOnBackgroundColor;
    GUID_t m_itemSelectedMouseOnBackgroundImageGUID;
    uint32_t m_itemSelectedMouseOnBackgroundSubImageID;
    ItemBackgroundTypeEnum m_itemSelectedMouseOnBackgroundType;

    // Run-time members: neither stored nor copied.
    // The columns laid out (entries and total width) and the header state.
    GuiColumnLayout m_columnLayout;
    bool_t m_columnsHeaderShown;
    bool_t m_tableWidgetFlag;
    // The parameters of the last query build.
    String m_sortColumnName;
    String m_filterColumnName;
    String m_filterText;
    uint32_t m_sortOrder;
    bool_t m_caseSensitive;
    String m_defaultColumnName;
    String m_comparableFilterText;
    // Held with one reference.
    ObjectChangeSignal* m_queryChangeSignal;
    bool_t m_queryActive;
    bool_t m_querySortEnabled;
    uint32_t m_querySortType;
    void* m_queryWidgetState;
    uint64_t m_lastQueryChangeCount;
    // Readable by the path "queryBuilds".
    uint64_t m_queryBuilds;
    // One reference and one signal registration per entry.
    Array<IViewItem<T>*> m_queryItems;
    Array<IListOfObjects*> m_queryLists;
    Array<IHashMapOfObjects<String>*> m_queryCellMaps;
    Array<QueryRow> m_queryRows;
    ContainerViewItemFlagMap<T> m_collectedViewItems;
    ContainerViewItemFlagMap<T> m_expandedViewItems;
    // Item to its position in m_unfoldedViewItems.
    ContainerViewItemIndexMap<T> m_unfoldedViewItemIndices;
    // The entries m_unfoldedViewItemIndices was built from, no reference held.
    Array<IObject*> m_indexedViewItems;
    // Held with one reference each.
    ObjectChangeSignal* m_itemChangeSignal;
    ObjectChangeSignal* m_listChangeSignal;
    uint64_t m_lastItemChangeCount;
    uint64_t m_lastListChangeCount;
    // Compared by identity only: no reference held.
    IListOfObjects* m_lastUnfoldedViewItems;
    int32_t m_lastUnfoldedTreeViewMode;
    FontDescription m_lastItemFont;
    T m_lastDisplayScaling;
    bool_t m_hasContentFittingItems;
    // One reference and one signal registration per entry.
    Array<IListOfObjects*> m_watchedLists;
    Array<LayoutRow> m_layoutRows;
    Array<TreeBranchRow> m_treeBranchRows;
    Array<MutableLayoutRow> m_mutableLayoutRows;
    bool_t m_layoutRowsValid;
    bool_t m_layoutRowsUsable;
    bool_t m_layoutRowsUniform;
    // The sum of the row heights, double in both instances.
    double m_layoutRowsHeight;
    // Statistics, readable by path.
    uint64_t m_layoutBuilds;
    uint64_t m_layoutVisits;
    uint64_t m_visibleVisits;
    uint64_t m_layoutQueries;
    uint64_t m_mutableLayoutChecks;
    // Change flags of the item look, then of the layout; raised by the
    // member paths, the unfolding, the query and the columns header, cleared
    // by the on-screen pass.
    bool_t m_itemFontChanged;
    bool_t m_itemTextColorChanged;
    // The normal background: colour, image, sub-image and type together.
    bool_t m_itemBackgroundChanged;
    bool_t m_itemOutOfFocusTextColorChanged;
    bool_t m_itemOutOfFocusBackgroundChanged;
    bool_t m_itemMouseOnTextColorChanged;
    bool_t m_itemMouseOnBackgroundChanged;
    bool_t m_itemSelectedTextColorChanged;
    bool_t m_itemSelectedBackgroundChanged;
    bool_t m_itemSelectedOutOfFocusTextColorChanged;
    bool_t m_itemSelectedOutOfFocusBackgroundChanged;
    bool_t m_itemSelectedMouseOnTextColorChanged;
    bool_t m_itemSelectedMouseOnBackgroundChanged;
    bool_t m_layoutDirty;
    // The on-screen pass's scratch, kept between passes so that a pass
    // allocates nothing once they have grown: the placement, and the
    // elements of the last pass that stay, by placement index (one
    // reference each while the pass runs).
    OnScreenPlacement m_passPlacement;
    Array<IObject*> m_passKeptElements;
    ObjectCasts<Template2D<T>> m_passTemplateCasts;
    // The in-place update's scratch: per placement index the entry that
    // stays (else null) with its element, and the staying entry the next new
    // row goes before
    // (null: the end); the entries that left, in the map's order (null once
    // reused); the keys of the new rows.
    typedef typename IHashMapOfObjects<GUID_t>::Storage::Entry ElementMapEntry;
    Array<ElementMapEntry*> m_passStayingEntries;
    Array<IInstanceElement2D<T>*> m_passStayingElements;
    Array<ElementMapEntry*> m_passNextStaying;
    Array<ElementMapEntry*> m_passLeftEntries;
    Array<GUID_t> m_passNewKeys;
    // Whether the pass works on that scratch (1, the default) or, as it
    // first did, on a placement of its own and a second look-up of the
    // staying elements in the new element map. Both make the same calls
    // with the same values.
    bool_t m_flatOnScreenPass;
    // On the flat path, whether the element map is updated in place when it
    // can be (1, the default) rather than filled anew; both end with the
    // same map and make the same calls.
    bool_t m_inPlaceElementMap;
    // Whether a rebuild of the tree walk or the query leaves both signals
    // registered with the items that are unfolded again and keeps the index
    // when the entries are those it was built from (1, the default), instead
    // of withdrawing the signals from all items first, registering them
    // again and building the index anew. While the walk runs, the items of
    // the last unfolding whose signals are still registered (one
    // reference), else null. Both forms end with the same registrations,
    // counters, index and calls.
    bool_t m_keptUnfoldSignals;
    IArrayOfObjects* m_unfoldPreviousItems;
    // The owned objects, one reference each.
    IArrayOfObjects* m_unfoldedViewItems;
    IHashMapOfObjects<GUID_t>* m_unfoldedElements;
    // On the flat path, the map of the pass before the last, emptied, when
    // nothing but the view held it: the next pass fills it in place of a
    // new one. Null when none.
    IHashMapOfObjects<GUID_t>* m_spareElementMap;
    // Set by a rebuild of m_unfoldedViewItems: the elements still in
    // m_unfoldedElements show rows of the earlier unfolding. The compositor
    // takes them out of the items container through the map as usual, and
    // the next pass then gives them up rather than keep or reuse them.
    bool_t m_unfoldedElementsStale;
    IObject* m_linkedObject;
    IListOfObjects* m_checkedItems;
    // Template to its precalculated instance element.
    IHashMapOfObjects<IObject*>* m_precalculatedElements;
    T m_widestItemWidth;
    RectSize<T> m_tempContainerSizeOnScreen;
    RectSize<T> m_tempMaxContainerSize;
    RectSize<T> m_tempAverageItemSize;
    // The target of the path "containerView"; no reference held.
    IObject* m_containerViewReference;

private:
    ContainerViewElement2DReserved<T>* m_reservedContainerViewElement2D;
};

// Compiled once (vek_container_view_element_2d.cpp).
extern template class ContainerViewElement2D<float>;
extern template class ContainerViewElement2D<double>;

}  // namespace vek

#endif
