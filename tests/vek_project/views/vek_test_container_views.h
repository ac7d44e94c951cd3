// What the container view tests share: views of both number types made
// through the project module's factory, access to the run-time members the
// interface does not show, columns and items that count their live objects,
// and a three-level item tree.
#ifndef VEK_TEST_CONTAINER_VIEWS_H
#define VEK_TEST_CONTAINER_VIEWS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_test_view_columns.h"
#include "vek_project/views/vek_test_view_items.h"
#include "vek_project/views/vek_view_column.h"
#include "vek_project/views/vek_view_item.h"
#include "vek_test_owned.h"

namespace vek_test {

// A new view (count 0), made through the factory entry of its number type.
template <typename T>
vek::ContainerViewElement2D<T>* newContainerView()
{
    vek::IContainerViewElement2D<T>* view = vek_createObject<vek::IContainerViewElement2D<T>>();
    EXPECT_NE(nullptr, view);
    return dynamic_cast<vek::ContainerViewElement2D<T>*>(view);
}

// The members of a view that only its own passes read, as member pointers
// usable on any view of that T.
template <typename T>
class ContainerViewAccess : public vek::ContainerViewElement2D<T> {
public:
    typedef vek::ContainerViewElement2D<T> View;

    // The thirteen change flags of the item look, then the layout's.
    static std::vector<bool_t View::*> changeFlags()
    {
        return {&ContainerViewAccess::m_itemFontChanged,
                &ContainerViewAccess::m_itemTextColorChanged,
                &ContainerViewAccess::m_itemBackgroundChanged,
                &ContainerViewAccess::m_itemOutOfFocusTextColorChanged,
                &ContainerViewAccess::m_itemOutOfFocusBackgroundChanged,
                &ContainerViewAccess::m_itemMouseOnTextColorChanged,
                &ContainerViewAccess::m_itemMouseOnBackgroundChanged,
                &ContainerViewAccess::m_itemSelectedTextColorChanged,
                &ContainerViewAccess::m_itemSelectedBackgroundChanged,
                &ContainerViewAccess::m_itemSelectedOutOfFocusTextColorChanged,
                &ContainerViewAccess::m_itemSelectedOutOfFocusBackgroundChanged,
                &ContainerViewAccess::m_itemSelectedMouseOnTextColorChanged,
                &ContainerViewAccess::m_itemSelectedMouseOnBackgroundChanged,
                &ContainerViewAccess::m_layoutDirty};
    }
    // The item, list and query signals.
    static std::vector<vek::ObjectChangeSignal* View::*> changeSignals()
    {
        return {&ContainerViewAccess::m_itemChangeSignal, &ContainerViewAccess::m_listChangeSignal,
                &ContainerViewAccess::m_queryChangeSignal};
    }
    static bool_t View::*keptUnfoldSignals() { return &ContainerViewAccess::m_keptUnfoldSignals; }
    static bool_t View::*columnsShared() { return &ContainerViewAccess::m_columnsShared; }
    static bool_t View::*viewItemsShared() { return &ContainerViewAccess::m_viewItemsShared; }
    static vek::ContainerViewItemIndexMap<T> View::*unfoldedIndices()
    {
        return &ContainerViewAccess::m_unfoldedViewItemIndices;
    }
    static uint64_t View::*queryBuilds() { return &ContainerViewAccess::m_queryBuilds; }
    static uint64_t View::*layoutBuilds() { return &ContainerViewAccess::m_layoutBuilds; }
    static vek::String View::*filterText() { return &ContainerViewAccess::m_filterText; }
    static vek::IObject* View::*containerViewReference() { return &ContainerViewAccess::m_containerViewReference; }
    static vek::RectSize<T> View::*tempContainerSizeOnScreen()
    {
        return &ContainerViewAccess::m_tempContainerSizeOnScreen;
    }
    // What the unfolding, the query and the on-screen pass hold.
    static vek::IArrayOfObjects* View::*unfoldedViewItems() { return &ContainerViewAccess::m_unfoldedViewItems; }
    static vek::IHashMapOfObjects<GUID_t>* View::*unfoldedElements()
    {
        return &ContainerViewAccess::m_unfoldedElements;
    }
    static bool_t View::*unfoldedElementsStale() { return &ContainerViewAccess::m_unfoldedElementsStale; }
    static vek::IHashMapOfObjects<vek::IObject*>* View::*precalculatedElements()
    {
        return &ContainerViewAccess::m_precalculatedElements;
    }
    static vek::Array<vek::IViewItem<T>*> View::*queryItems() { return &ContainerViewAccess::m_queryItems; }
    static vek::Array<vek::IListOfObjects*> View::*queryLists() { return &ContainerViewAccess::m_queryLists; }
    static vek::Array<vek::IHashMapOfObjects<vek::String>*> View::*queryCellMaps()
    {
        return &ContainerViewAccess::m_queryCellMaps;
    }
    static vek::Array<vek::IListOfObjects*> View::*watchedLists() { return &ContainerViewAccess::m_watchedLists; }
    static vek::Array<vek::ContainerViewQueryRow<T>> View::*queryRows() { return &ContainerViewAccess::m_queryRows; }
    static vek::ContainerViewItemFlagMap<T> View::*collectedViewItems()
    {
        return &ContainerViewAccess::m_collectedViewItems;
    }
    static vek::ContainerViewItemFlagMap<T> View::*expandedViewItems()
    {
        return &ContainerViewAccess::m_expandedViewItems;
    }
    static vek::Array<vek::ContainerViewLayoutRow<T>> View::*layoutRows() { return &ContainerViewAccess::m_layoutRows; }
    static bool_t View::*layoutRowsValid() { return &ContainerViewAccess::m_layoutRowsValid; }
};

// The change signals registered with a view item, in its size, tree and
// layout lists together; 0 for an object that is not a ViewItem<T>.
template <typename T>
class ViewItemRegistries : public vek::ViewItem<T> {
public:
    static size_t registeredSignals(vek::IViewItem<T>* p_item)
    {
        const vek::ViewItem<T>* item = dynamic_cast<const vek::ViewItem<T>*>(p_item);
        if (item == nullptr) {
            return 0;
        }
        return (item->*(&ViewItemRegistries::m_sizeChangeSignals)).getSignals().getSize() +
               (item->*(&ViewItemRegistries::m_treeChangeSignals)).getSignals().getSize() +
               (item->*(&ViewItemRegistries::m_layoutChangeSignals)).getSignals().getSize();
    }

    // The signals of the size (0), tree (1) or layout (2) list, in order;
    // none for an object that is not a ViewItem<T>.
    static std::vector<vek::ObjectChangeSignal*> signalsOf(vek::IViewItem<T>* p_item, int p_registry)
    {
        const vek::ViewItem<T>* item = dynamic_cast<const vek::ViewItem<T>*>(p_item);
        if (item == nullptr) {
            return {};
        }
        const vek::ObjectChangeSignalRegistry& registry =
            p_registry == 0   ? item->*(&ViewItemRegistries::m_sizeChangeSignals)
            : p_registry == 1 ? item->*(&ViewItemRegistries::m_treeChangeSignals)
                              : item->*(&ViewItemRegistries::m_layoutChangeSignals);
        const vek::Array<vek::ObjectChangeSignal*>& signals = registry.getSignals();
        vek::ObjectChangeSignal* const* data = const_cast<vek::Array<vek::ObjectChangeSignal*>&>(signals).getData();
        return std::vector<vek::ObjectChangeSignal*>(data, data + signals.getSize());
    }
};

// The change signals registered with a list or a cell map of the core
// module; 0 for another implementation.
inline size_t registeredSignals(vek::IListOfObjects* p_list)
{
    const vek::ListOfObjects* list = dynamic_cast<const vek::ListOfObjects*>(p_list);
    return list == nullptr ? 0 : list->getChangeSignals().getSignals().getSize();
}

// The signals registered with a list of the core module, in order.
inline std::vector<vek::ObjectChangeSignal*> signalsOf(vek::IListOfObjects* p_list)
{
    const vek::ListOfObjects* list = dynamic_cast<const vek::ListOfObjects*>(p_list);
    if (list == nullptr) {
        return {};
    }
    const vek::Array<vek::ObjectChangeSignal*>& signals = list->getChangeSignals().getSignals();
    vek::ObjectChangeSignal* const* data = const_cast<vek::Array<vek::ObjectChangeSignal*>&>(signals).getData();
    return std::vector<vek::ObjectChangeSignal*>(data, data + signals.getSize());
}

// The signals registered with a cell map of the core module, in order.
inline std::vector<vek::ObjectChangeSignal*> signalsOf(const vek::IHashMapOfObjects<vek::String>* p_map)
{
    const vek::HashMapOfObjects<vek::String>* map = dynamic_cast<const vek::HashMapOfObjects<vek::String>*>(p_map);
    if (map == nullptr) {
        return {};
    }
    const vek::Array<vek::ObjectChangeSignal*>& signals = map->getChangeSignals().getSignals();
    vek::ObjectChangeSignal* const* data = const_cast<vek::Array<vek::ObjectChangeSignal*>&>(signals).getData();
    return std::vector<vek::ObjectChangeSignal*>(data, data + signals.getSize());
}

inline size_t registeredSignals(vek::IHashMapOfObjects<vek::String>* p_map)
{
    const vek::HashMapOfObjects<vek::String>* map = dynamic_cast<const vek::HashMapOfObjects<vek::String>*>(p_map);
    return map == nullptr ? 0 : map->getChangeSignals().getSignals().getSize();
}

inline int& liveCountedViewObjects()
{
    static int s_live = 0;
    return s_live;
}

// A column that counts its live objects in liveCountedViewObjects; its
// clones count too.
template <typename T>
class CountedColumn : public vek::ViewColumn<T> {
public:
    CountedColumn() { ++liveCountedViewObjects(); }
    ~CountedColumn() override { --liveCountedViewObjects(); }

    vek::IObject* clone() override
    {
        CountedColumn* column = new CountedColumn();
        column->copyFromSameClass(this);
        return column;
    }
};

// The same for view items (children are cloned as plain items).
template <typename T>
class CountedItem : public vek::ViewItem<T> {
public:
    CountedItem() { ++liveCountedViewObjects(); }
    ~CountedItem() override { --liveCountedViewObjects(); }

    vek::IObject* clone() override
    {
        CountedItem* item = new CountedItem();
        item->copyFromSameClass(this);
        return item;
    }
};

// Appends p_object (count 0, or null) to p_list, which becomes its one
// holder.
inline void appendHeld(vek::IListOfObjects* p_list, vek::IObject* p_object)
{
    EXPECT_EQ(1, p_list->pushBack(p_object));
    if (p_object != nullptr) {
        p_object->release();
    }
}

// A new list (count 0) of p_count counted columns named "c0", "c1" ...
template <typename T>
vek::IListOfObjects* newCountedColumns(uint32_t p_count)
{
    vek::IListOfObjects* list = vek_createObject<vek::IListOfObjects>();
    EXPECT_NE(nullptr, list);
    for (uint32_t index = 0; list != nullptr && index < p_count; ++index) {
        CountedColumn<T>* column = new CountedColumn<T>();
        column->setName(vek::String(("c" + std::to_string(index)).c_str()));
        appendHeld(list, column);
    }
    return list;
}

// A new child of p_parent, which becomes its one holder.
template <typename T>
vek::IViewItem<T>* addChildItem(vek::IViewItem<T>* p_parent, const char* p_name, uint32_t p_index)
{
    vek::IViewItem<T>* child = newViewItem<T>(p_name, p_index);
    EXPECT_EQ(1, p_parent->pushBack(child));
    child->release();
    return child;
}

// "name/index" of each entry of p_list in order: "null" for a null entry,
// "other" for an object that is not a view item of T.
template <typename T>
std::vector<std::string> itemKeys(vek::IListOfObjects* p_list)
{
    std::vector<std::string> keys;
    if (p_list == nullptr) {
        return keys;
    }
    for (vek::IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        if (*it == nullptr) {
            keys.push_back("null");
            continue;
        }
        vek::IViewItem<T>* item = dynamic_cast<vek::IViewItem<T>*>(*it);
        keys.push_back(item == nullptr ? "other"
                                       : std::string(item->getName().getData()) + "/" +
                                             std::to_string(item->getIndex()));
    }
    return keys;
}

// The view items of a view in three levels, with a null entry and entries
// of other kinds (an item of the other number type, a column) at the top
// and among a's children:
//   a/0 { b/1 { c/2 }, null, other a/5, a/5 }, null, other d/0, column, d/0 { b/7 }
template <typename T>
struct ContainerViewItemTree {
    typedef typename std::conditional<std::is_same<T, float>::value, double, float>::type Other;

    explicit ContainerViewItemTree(vek::ContainerViewElement2D<T>* p_view) : m_view(p_view)
    {
        vek::IListOfObjects* roots = p_view->getMutableViewItems(0);
        m_a = newViewItem<T>("a", 0);
        appendHeld(roots, m_a);
        m_b = addChildItem<T>(m_a, "b", 1);
        m_c = addChildItem<T>(m_b, "c", 2);
        vek::IListOfObjects* aChildren = m_a->getNodes();
        EXPECT_NE(nullptr, aChildren);
        if (aChildren != nullptr) {
            appendHeld(aChildren, nullptr);
            appendHeld(aChildren, newViewItem<Other>("a", 5));
        }
        m_a5 = addChildItem<T>(m_a, "a", 5);
        appendHeld(roots, nullptr);
        appendHeld(roots, newViewItem<Other>("d", 0));
        appendHeld(roots, newViewColumn<T>());
        m_d = newViewItem<T>("d", 0);
        appendHeld(roots, m_d);
        m_b7 = addChildItem<T>(m_d, "b", 7);
    }

    vek::ContainerViewElement2D<T>* m_view;
    vek::IViewItem<T>* m_a;
    vek::IViewItem<T>* m_b;
    vek::IViewItem<T>* m_c;
    vek::IViewItem<T>* m_a5;
    vek::IViewItem<T>* m_d;
    vek::IViewItem<T>* m_b7;
};

}  // namespace vek_test

#endif
