// The tree walk of a container view: the view items, and in the two tree
// modes the children of opened items, become the unfolded items in
// pre-order, each with its depth as level; then the index from item to
// position and the change signals that tell the next call whether anything
// must be walked again.
//
// Other names met for the same operations:
//   detachChangeSignals      resetUnfoldedLayout
//   attachChangeSignals      watchUnfoldedViewItems
//   rebuildUnfoldedIndices   indexUnfoldedViewItems
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui_widgets/vek_i_menu_item.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_project/views/vek_view_item.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

namespace vek {

namespace {

// Children are unfolded in INDENTATION and HIERARCHY only.
bool_t unfoldsChildItems(TreeViewModeEnum p_mode)
{
    return (uint32_t(p_mode) & ~uint32_t(2)) == 1;
}

// The object that receives the nested calls: the view's outermost object
// when it is a container view of this T, else the view itself.
template <typename T>
IContainerViewElement2D<T>* outermostContainerView(ContainerViewElement2D<T>* p_view)
{
    IObject* outermost = p_view->getTopLevelInterface();
    if (outermost == static_cast<IObject*>(p_view)) {
        return p_view;
    }
    IContainerViewElement2D<T>* view = dynamic_cast<IContainerViewElement2D<T>*>(outermost);
    return view != nullptr ? view : p_view;
}

// The view item of an unfolded entry. The entries were taken as view items
// of this T when they were appended, so only the cast is left, and objects
// of one dynamic type (one IObject base each) share its offset: the offset
// of the last type cast is remembered. listEntry() makes the class test of
// a list entry first.
template <typename T>
class UnfoldedItemCast {
public:
    IViewItem<T>* listEntry(IObject* p_entry)
    {
        if (p_entry == nullptr || !p_entry->findClassGUID(IViewItem<T>::getClassGUIDStatic())) {
            return nullptr;
        }
        return (*this)(p_entry);
    }

    IViewItem<T>* operator()(IObject* p_entry)
    {
        if (p_entry == nullptr) {
            return nullptr;
        }
        const std::type_info* type = &typeid(*p_entry);
        if (type == m_type) {
            return reinterpret_cast<IViewItem<T>*>(reinterpret_cast<char*>(p_entry) + m_offset);
        }
        IViewItem<T>* item = dynamic_cast<IViewItem<T>*>(p_entry);
        if (item != nullptr) {
            m_type = type;
            m_offset = reinterpret_cast<char*>(item) - reinterpret_cast<char*>(p_entry);
        }
        return item;
    }

private:
    const std::type_info* m_type = nullptr;
    std::ptrdiff_t m_offset = 0;
};

// p_visit(item) for each view item of p_items; null entries and other
// objects are passed over.
template <typename T, typename Visit>
void forEachUnfoldedItem(IArrayOfObjects* p_items, const Visit& p_visit)
{
    const uint64_t count = p_items->getSize();
    IObject** entries = p_items->getData();
    UnfoldedItemCast<T> itemOf;
    for (uint64_t index = 0; index < count; ++index) {
        if (IViewItem<T>* item = itemOf(entries[index])) {
            p_visit(item);
        }
    }
}

// One nested call per view item of p_children, one level deeper. Null
// entries (files can hold them) and other objects are passed over.
template <typename T>
void unfoldChildViewItems(IContainerViewElement2D<T>* p_outermost, IListOfObjects* p_children, uint32_t& p_depth)
{
    UnfoldedItemCast<T> itemOf;
    for (IListOfObjects::iterator it = p_children->begin(); it != p_children->end(); ++it) {
        IViewItem<T>* child = itemOf.listEntry(*it);
        if (child == nullptr) {
            continue;
        }
        ++p_depth;
        p_outermost->unfoldViewItems(child, p_depth);
        --p_depth;
    }
}

}  // namespace

template <typename T>
void ContainerViewElement2D<T>::unfoldViewItems(IViewItem<T>* p_item, uint32_t& p_depth)
{
    if (p_item != nullptr) {
        // A nested call: the item and, when opened, its children, whatever
        // the tree mode (the top-level call decided that).
        if (m_unfoldedViewItems == nullptr) {
            return;
        }
        setUnfoldedLevel(p_item, p_depth);
        m_unfoldedViewItems->pushBack(p_item);
        IListOfObjects* children = p_item->isOpened() ? p_item->getNodes() : nullptr;
        if (children != nullptr) {
            unfoldChildViewItems(outermostContainerView(this), children, p_depth);
        }
        return;
    }

    p_depth = 0;
    if (refreshQueryRows()) {
        return;
    }
    if (m_viewItems == nullptr) {
        detachChangeSignals();
        m_unfoldedViewItemIndices.clear();
        m_indexedViewItems.setSizeWithinCapacity(0);
        m_lastUnfoldedViewItems = nullptr;
        if (m_unfoldedViewItems != nullptr) {
            m_unfoldedViewItems->release();
            m_unfoldedViewItems = nullptr;
        }
        return;
    }
    if (m_viewItems == m_lastUnfoldedViewItems && int32_t(m_treeViewMode) == m_lastUnfoldedTreeViewMode &&
        m_listChangeSignal->m_changeCount == m_lastListChangeCount && !m_viewItems->isChanged()) {
        return;
    }

    // Without a wrapper the item signals may stay with the items unfolded
    // again; they are withdrawn from the others after the walk.
    const bool_t keepItemSignals =
        m_keptUnfoldSignals && m_unfoldedViewItems != nullptr &&
        outermostContainerView(this) == static_cast<IContainerViewElement2D<T>*>(this);
    if (keepItemSignals) {
        m_unfoldPreviousItems = m_unfoldedViewItems;
        m_unfoldedViewItems = nullptr;
    }
    detachChangeSignals();
    m_itemFontChanged = 1;
    m_lastUnfoldedViewItems = m_viewItems;
    m_lastUnfoldedTreeViewMode = int32_t(m_treeViewMode);
    // The elements on screen go with the next pass, once the compositor
    // has taken them out of the items container.
    if (m_unfoldedElements != nullptr) {
        m_unfoldedElementsStale = 1;
    }
    if (m_unfoldedViewItems != nullptr) {
        m_unfoldedViewItems->release();
        m_unfoldedViewItems = nullptr;
    }
    m_layoutDirty = 1;
    m_unfoldedViewItems = vek_createObject<IArrayOfObjects>();
    VEK_ASSERT(m_unfoldedViewItems != NULL);

    const bool_t withChildren = unfoldsChildItems(m_treeViewMode);
    IContainerViewElement2D<T>* outermost = withChildren ? outermostContainerView(this) : nullptr;
    UnfoldedItemCast<T> itemOf;
    for (IListOfObjects::iterator it = m_viewItems->begin(); it != m_viewItems->end(); ++it) {
        IViewItem<T>* item = itemOf.listEntry(*it);
        if (item == nullptr) {
            continue;
        }
        setUnfoldedLevel(item, 0);
        m_unfoldedViewItems->pushBack(item);
        IListOfObjects* children = withChildren && item->isOpened() ? item->getNodes() : nullptr;
        if (children != nullptr) {
            unfoldChildViewItems(outermost, children, p_depth);
        }
    }

    rebuildUnfoldedIndices();
    settlePreviousItems(1);
    attachChangeSignals();
    m_viewItems->setChanged(0);
    // Sampled last: the levels, the registrations and the flag reset above
    // never count as a change.
    m_lastListChangeCount = m_listChangeSignal->m_changeCount;
}

template <typename T>
void ContainerViewElement2D<T>::rebuildUnfoldedIndices()
{
    if (m_unfoldedViewItems == nullptr) {
        m_unfoldedViewItemIndices.clear();
        m_indexedViewItems.setSizeWithinCapacity(0);
        return;
    }
    const uint64_t count = m_unfoldedViewItems->getSize();
    IObject** entries = m_unfoldedViewItems->getData();
    // The same entries as at the last build give the same index.
    if (m_keptUnfoldSignals && count == m_indexedViewItems.getSize() &&
        std::equal(entries, entries + count, m_indexedViewItems.getData())) {
        return;
    }
    m_unfoldedViewItemIndices.clear();
    m_indexedViewItems.setSizeWithinCapacity(0);
    m_indexedViewItems.pushBack(entries, count);
    UnfoldedItemCast<T> itemOf;
    for (uint64_t index = 0; index < count; ++index) {
        IViewItem<T>* item = itemOf(entries[index]);
        if (item != nullptr) {
            // A second insert of the same item is refused: the first position stays.
            m_unfoldedViewItemIndices.insert(item, index);
        }
    }
}

template <typename T>
void ContainerViewElement2D<T>::settlePreviousItems(bool_t p_keep)
{
    IArrayOfObjects* previous = m_unfoldPreviousItems;
    if (previous == nullptr) {
        return;
    }
    m_unfoldPreviousItems = nullptr;
    if (!p_keep) {
        withdrawItemSignals(previous);
        previous->release();
        return;
    }
    const uint64_t count = previous->getSize();
    IObject** entries = previous->getData();
    const bool_t same = count == m_unfoldedViewItems->getSize() &&
                        std::equal(entries, entries + count, m_unfoldedViewItems->getData());
    if (!same) {
        UnfoldedItemCast<T> itemOf;
        for (uint64_t index = 0; index < count; ++index) {
            IViewItem<T>* item = itemOf(entries[index]);
            if (item == nullptr || m_unfoldedViewItemIndices.contains(item)) {
                continue;
            }
            if (ViewItemReserved<T>* reserved = item->getViewItemReserved()) {
                reserved->removeChangeSignals(m_itemChangeSignal, m_listChangeSignal);
            }
        }
    }
    previous->release();
}

template <typename T>
void ContainerViewElement2D<T>::setUnfoldedLevel(IViewItem<T>* p_item, uint32_t p_level)
{
    if (m_unfoldPreviousItems != nullptr && p_item->getLevel() != p_level) {
        // The new level marks the item changed, which the signals must not hear.
        settlePreviousItems(0);
    }
    p_item->setLevel(p_level);
}

template <typename T>
void ContainerViewElement2D<T>::withdrawItemSignals(IArrayOfObjects* p_items)
{
    forEachUnfoldedItem<T>(p_items, [this](IViewItem<T>* p_item) {
        if (ViewItemReserved<T>* reserved = p_item->getViewItemReserved()) {
            reserved->removeChangeSignals(m_itemChangeSignal, m_listChangeSignal);
        }
    });
}

template <typename T>
void ContainerViewElement2D<T>::attachChangeSignals()
{
    if (m_viewItems == nullptr) {
        return;
    }
    vek_appendWatched(m_watchedLists, m_viewItems, m_listChangeSignal);
    if (m_unfoldedViewItems == nullptr) {
        return;
    }
    const bool_t withChildren = unfoldsChildItems(m_treeViewMode);
    forEachUnfoldedItem<T>(m_unfoldedViewItems, [this, withChildren](IViewItem<T>* p_item) {
        if (ViewItemReserved<T>* reserved = p_item->getViewItemReserved()) {
            reserved->addChangeSignals(m_itemChangeSignal, m_listChangeSignal);
        }
        if (!withChildren) {
            return;
        }
        // A closed menu item's children are not watched: its menu opens
        // apart from the rows. An ordinary item's are, opened or not.
        if (!p_item->isOpened() && p_item->findClassGUID(IMenuItem<T>::getClassGUIDStatic())) {
            return;
        }
        if (IListOfObjects* children = p_item->getNodes()) {
            vek_appendWatched(m_watchedLists, children, m_listChangeSignal);
        }
    });
}

template <typename T>
void ContainerViewElement2D<T>::detachChangeSignals()
{
    if (m_unfoldedViewItems != nullptr) {
        withdrawItemSignals(m_unfoldedViewItems);
    }
    vek_releaseWatched(m_watchedLists, m_listChangeSignal);
    m_layoutRows.clear();
    m_mutableLayoutRows.clear();
    m_treeBranchRows.clear();
    m_layoutRowsValid = 0;
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_UNFOLDING_INSTANCES(T)                                       \
    template void ContainerViewElement2D<T>::unfoldViewItems(IViewItem<T>*, uint32_t&); \
    template void ContainerViewElement2D<T>::rebuildUnfoldedIndices();                  \
    template void ContainerViewElement2D<T>::withdrawItemSignals(IArrayOfObjects*);     \
    template void ContainerViewElement2D<T>::setUnfoldedLevel(IViewItem<T>*, uint32_t); \
    template void ContainerViewElement2D<T>::settlePreviousItems(bool_t);               \
    template void ContainerViewElement2D<T>::attachChangeSignals();                     \
    template void ContainerViewElement2D<T>::detachChangeSignals();
VEK_CONTAINER_VIEW_UNFOLDING_INSTANCES(float)
VEK_CONTAINER_VIEW_UNFOLDING_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_UNFOLDING_INSTANCES

}  // namespace vek
