// The tree walk of the container view of both number types: the rows and
// their levels in the four tree modes, the change test that keeps or
// replaces the unfolded array, the lists it watches, the index of first
// positions, the nested calls through a wrapper, and the references and
// signal registrations given back by each reset and by the release.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_w_container_view_element_2d.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_unfolding {

using namespace vek;
using namespace vek_test;

template <typename T>
class ContainerViewUnfoldingTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> UnfoldingTypes;
TYPED_TEST_SUITE(ContainerViewUnfoldingTest, UnfoldingTypes);

// A wrapper that records the nested calls it receives and passes every call
// on. Call initObjectInterface before use.
template <typename T>
class RecordingOuterView : public WContainerViewElement2D<T> {
public:
    void unfoldViewItems(IViewItem<T>* p_item, uint32_t& p_depth) override
    {
        if (p_item != nullptr) {
            m_nested.push_back(std::string(p_item->getName().getData()) + "@" + std::to_string(p_depth));
        }
        WContainerViewElement2D<T>::unfoldViewItems(p_item, p_depth);
    }
    std::vector<std::string> m_nested;
};

// The unfolded array of a view.
template <typename T>
IArrayOfObjects* unfoldedOf(ContainerViewElement2D<T>* p_view)
{
    return p_view->getUnfoldedViewItems(0);
}

// A top-level call; the counter must come back as 0.
template <typename T>
void unfoldTop(IContainerViewElement2D<T>* p_view)
{
    uint32_t depth = 7;
    p_view->unfoldViewItems(nullptr, depth);
    EXPECT_EQ(0u, depth);
}

// "name/index@level" of each unfolded item in order.
template <typename T>
std::vector<std::string> unfoldedRows(IArrayOfObjects* p_array)
{
    std::vector<std::string> rows;
    for (uint64_t index = 0; p_array != nullptr && index < p_array->getSize(); ++index) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(p_array->get(uint32_t(index)));
        rows.push_back(item == nullptr ? "not an item"
                                       : std::string(item->getName().getData()) + "/" +
                                             std::to_string(item->getIndex()) + "@" +
                                             std::to_string(item->getLevel()));
    }
    return rows;
}

// The view's own signal of the two the walk registers.
template <typename T>
ObjectChangeSignal* listSignalOf(ContainerViewElement2D<T>* p_view)
{
    return p_view->*(ContainerViewAccess<T>::changeSignals()[1]);
}

template <typename T>
ObjectChangeSignal* itemSignalOf(ContainerViewElement2D<T>* p_view)
{
    return p_view->*(ContainerViewAccess<T>::changeSignals()[0]);
}

TYPED_TEST(ContainerViewUnfoldingTest, RowsAndLevelsInTheFourTreeModes)
{
    typedef TypeParam T;
    // a/0 { b/1 { c/2 }, null, other a/5, a/5 }, null, other d/0, column, d/0 { b/7 }:
    // a and b opened, d closed; c invisible and a/5 hidden, still rows.
    const std::vector<std::string> flat = {"a/0@0", "d/0@0"};
    const std::vector<std::string> tree = {"a/0@0", "b/1@1", "c/2@2", "a/5@1", "d/0@0"};
    struct ModeCase {
        TreeViewModeEnum m_mode;
        std::vector<std::string> m_rows;
    };
    const std::vector<ModeCase> cases = {{VEK_TREE_VIEW_MODE_NONE, flat},
                                         {VEK_TREE_VIEW_MODE_INDENTATION, tree},
                                         {VEK_TREE_VIEW_MODE_EXPLORER, flat},
                                         {VEK_TREE_VIEW_MODE_HIERARCHY, tree}};
    for (const ModeCase& row : cases) {
        SCOPED_TRACE(int(row.m_mode));
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ContainerViewItemTree<T> items(view.get());
        items.m_a->setOpened(1);
        items.m_b->setOpened(1);
        items.m_c->setVisible(0);
        items.m_a5->setHidden(1);
        // Levels left over from elsewhere are overwritten.
        items.m_a->setLevel(9);
        items.m_d->setLevel(4);
        view->setTreeViewMode(row.m_mode);
        unfoldTop<T>(view.get());

        IArrayOfObjects* array = unfoldedOf(view.get());
        ASSERT_NE(nullptr, array);
        EXPECT_EQ(row.m_rows, unfoldedRows<T>(array));
        // The index maps each row to its position; items that are no rows
        // answer all bits set.
        ContainerViewElement2DReserved<T>* reserved = view->getContainerViewElement2DReserved();
        EXPECT_EQ((view.get()->*ContainerViewAccess<T>::unfoldedIndices()).getSize(), array->getSize());
        for (uint64_t index = 0; index < array->getSize(); ++index) {
            EXPECT_EQ(index,
                      reserved->getUnfoldedViewItemIndex(ViewItem<T>::getViewItemOfNode(array->get(uint32_t(index)))));
        }
        EXPECT_EQ(UINT64_MAX, reserved->getUnfoldedViewItemIndex(items.m_b7));
    }
}

TYPED_TEST(ContainerViewUnfoldingTest, ANestedCallAppendsTheItemAndItsOpenedDescendants)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ContainerViewItemTree<T> items(view.get());
    items.m_a->setOpened(1);
    items.m_b->setOpened(1);
    uint32_t depth = 3;
    // Before the first top-level call there is no array to append to.
    view->unfoldViewItems(items.m_a, depth);
    EXPECT_EQ(nullptr, unfoldedOf(view.get()));
    EXPECT_EQ(3u, depth);

    // The nested call does not look at the tree mode (NONE here).
    unfoldTop<T>(view.get());
    depth = 3;
    view->unfoldViewItems(items.m_a, depth);
    EXPECT_EQ(3u, depth);
    EXPECT_EQ((std::vector<std::string>{"a/0@3", "d/0@0", "a/0@3", "b/1@4", "c/2@5", "a/5@4"}),
              unfoldedRows<T>(unfoldedOf(view.get())));
}

TYPED_TEST(ContainerViewUnfoldingTest, NestedCallsGoThroughTheOutermostObject)
{
    typedef TypeParam T;
    Owned<RecordingOuterView<T>> outer(new RecordingOuterView<T>());
    outer->initObjectInterface();
    ContainerViewElement2D<T>* view = dynamic_cast<ContainerViewElement2D<T>*>(outer->m_interfaceContainerViewElement2D);
    ASSERT_NE(nullptr, view);
    ContainerViewItemTree<T> items(view);
    items.m_a->setOpened(1);
    items.m_b->setOpened(1);
    items.m_d->setOpened(1);
    view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);

    // Started on the inner object, the walk still calls out through the wrapper.
    unfoldTop<T>(view);
    EXPECT_EQ((std::vector<std::string>{"b@1", "c@2", "a@1", "b@1"}), outer->m_nested);
    EXPECT_EQ((std::vector<std::string>{"a/0@0", "b/1@1", "c/2@2", "a/5@1", "d/0@0", "b/7@1"}),
              unfoldedRows<T>(unfoldedOf(view)));
}

TYPED_TEST(ContainerViewUnfoldingTest, TheArrayIsKeptUntilAWatchedChange)
{
    typedef TypeParam T;
    typedef std::function<void(ContainerViewElement2D<T>*, ContainerViewItemTree<T>&)> Change;
    struct ChangeCase {
        const char* m_name;
        Change m_change;
        bool m_rebuilds;
        std::vector<std::string> m_rows;
    };
    const std::vector<std::string> before = {"a/0@0", "b/1@1", "c/2@2", "a/5@1", "d/0@0"};
    const std::vector<ChangeCase> cases = {
        {"nothing", [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>&) {}, false, before},
        {"an item added to the top list",
         [](ContainerViewElement2D<T>* p_view, ContainerViewItemTree<T>&) {
             appendHeld(p_view->getViewItems(), newViewItem<T>("e", 3));
         },
         true,
         {"a/0@0", "b/1@1", "c/2@2", "a/5@1", "d/0@0", "e/3@0"}},
        {"an item added below an opened item",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) { addChildItem<T>(p_items.m_b, "f", 4); },
         true,
         {"a/0@0", "b/1@1", "c/2@2", "f/4@2", "a/5@1", "d/0@0"}},
        {"a first child for a row",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) { addChildItem<T>(p_items.m_c, "f", 4); },
         true,
         before},
        {"an item added below a closed item",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) { addChildItem<T>(p_items.m_d, "g", 5); },
         true,
         before},
        {"a closed item opened",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) { p_items.m_d->setOpened(1); },
         true,
         {"a/0@0", "b/1@1", "c/2@2", "a/5@1", "d/0@0", "b/7@1"}},
        {"an opened item closed",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) { p_items.m_b->setOpened(0); },
         true,
         {"a/0@0", "b/1@1", "a/5@1", "d/0@0"}},
        {"the top list marked changed",
         [](ContainerViewElement2D<T>* p_view, ContainerViewItemTree<T>&) { p_view->getViewItems()->setChanged(1); },
         true,
         before},
        {"another tree mode",
         [](ContainerViewElement2D<T>* p_view, ContainerViewItemTree<T>&) {
             p_view->setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
         },
         true,
         before},
        {"a new top list",
         [](ContainerViewElement2D<T>* p_view, ContainerViewItemTree<T>&) {
             Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
             appendHeld(list.get(), newViewItem<T>("h", 6));
             p_view->setViewItems(list.get(), 0);
         },
         true,
         {"h/6@0"}},
        // Only the tree signals count on this path: names and visibility
        // are the on-screen pass's.
        {"an item renamed, hidden and made invisible",
         [](ContainerViewElement2D<T>*, ContainerViewItemTree<T>& p_items) {
             p_items.m_b->setName(String("renamed"));
             p_items.m_a5->setHidden(1);
             p_items.m_c->setVisible(0);
         },
         false,
         {"a/0@0", "renamed/1@1", "c/2@2", "a/5@1", "d/0@0"}},
    };
    for (const ChangeCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ContainerViewItemTree<T> items(view.get());
        items.m_a->setOpened(1);
        items.m_b->setOpened(1);
        view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
        unfoldTop<T>(view.get());
        IArrayOfObjects* first = unfoldedOf(view.get());
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(1, first->isChanged());
        first->setChanged(0);
        // Keep the first array so that a new one cannot take its address.
        first->addRef();
        Owned<IArrayOfObjects> keptFirst(first);

        // The first walk set levels 1 and 2 and registered its signals:
        // neither counts as a change.
        unfoldTop<T>(view.get());
        EXPECT_EQ(first, unfoldedOf(view.get()));
        for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
            view.get()->*flag = 0;
        }

        row.m_change(view.get(), items);
        unfoldTop<T>(view.get());
        IArrayOfObjects* second = unfoldedOf(view.get());
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(row.m_rows, unfoldedRows<T>(second));
        EXPECT_EQ(row.m_rebuilds, second != first);
        EXPECT_EQ(row.m_rebuilds, second->isChanged() != 0);
        // A rebuild asks for the item look and the layout again.
        EXPECT_EQ(row.m_rebuilds, view.get()->*ContainerViewAccess<T>::changeFlags().front() != 0);
        EXPECT_EQ(row.m_rebuilds, view.get()->*ContainerViewAccess<T>::changeFlags().back() != 0);
        // The levels a rebuild sets do not make the next call rebuild.
        unfoldTop<T>(view.get());
        EXPECT_EQ(second, unfoldedOf(view.get()));
    }
}

TYPED_TEST(ContainerViewUnfoldingTest, ARebuildMarksTheElementsOnScreenAndDropsTheLayoutRows)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    ContainerViewItemTree<T> items(view.get());
    unfoldTop<T>(view.get());
    IHashMapOfObjects<GUID_t>* elements = vek_createObject<IHashMapOfObjects<GUID_t>>();
    ASSERT_NE(nullptr, elements);
    Owned<IHashMapOfObjects<GUID_t>> keptElements(elements);
    elements->addRef();
    view.get()->*ContainerViewAccess<T>::unfoldedElements() = elements;
    view.get()->*ContainerViewAccess<T>::layoutRowsValid() = 1;
    (view.get()->*ContainerViewAccess<T>::layoutRows()).pushBack(ContainerViewLayoutRow<T>{0, 0.0, T(1), T(1)});

    // No change: the on-screen state stays.
    unfoldTop<T>(view.get());
    EXPECT_EQ(elements, view.get()->*ContainerViewAccess<T>::unfoldedElements());
    EXPECT_EQ(1, view.get()->*ContainerViewAccess<T>::layoutRowsValid());
    EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::unfoldedElementsStale());

    // A rebuild: the elements stay for the compositor to take off screen,
    // marked for the next pass to give up.
    appendHeld(view->getViewItems(), newViewItem<T>("e", 3));
    unfoldTop<T>(view.get());
    EXPECT_EQ(elements, view.get()->*ContainerViewAccess<T>::unfoldedElements());
    EXPECT_EQ(1, view.get()->*ContainerViewAccess<T>::unfoldedElementsStale());
    EXPECT_EQ(0, view.get()->*ContainerViewAccess<T>::layoutRowsValid());
    EXPECT_EQ(0u, (view.get()->*ContainerViewAccess<T>::layoutRows()).getSize());
}

TYPED_TEST(ContainerViewUnfoldingTest, WithoutViewItemsThereIsNoArrayAndAnEmptyIndex)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
        view.get()->*flag = 0;
    }
    unfoldTop<T>(view.get());
    EXPECT_EQ(nullptr, unfoldedOf(view.get()));
    EXPECT_EQ(0u, (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).getSize());
    // Nothing is asked of the on-screen pass.
    for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
        EXPECT_EQ(0, view.get()->*flag);
    }

    // A view that had rows gives them up with the list.
    ContainerViewItemTree<T> items(view.get());
    items.m_a->addRef();
    Owned<IViewItem<T>> keptA(items.m_a);
    unfoldTop<T>(view.get());
    EXPECT_EQ(2u, (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).getSize());
    view->releaseViewItems();
    unfoldTop<T>(view.get());
    EXPECT_EQ(nullptr, unfoldedOf(view.get()));
    EXPECT_EQ(0u, (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).getSize());
    EXPECT_EQ(0u, (view.get()->*ContainerViewAccess<T>::watchedLists()).getSize());
    EXPECT_EQ(0u, keptA->getReferenceCount());
    EXPECT_EQ(0u, ViewItemRegistries<T>::registeredSignals(keptA.get()));

    // A new list is walked again, although the old one's address may come back.
    ContainerViewItemTree<T> again(view.get());
    unfoldTop<T>(view.get());
    EXPECT_EQ((std::vector<std::string>{"a/0@0", "d/0@0"}), unfoldedRows<T>(unfoldedOf(view.get())));
}

TYPED_TEST(ContainerViewUnfoldingTest, ChildListsWatchedByModeAndItemKind)
{
    typedef TypeParam T;
    struct WatchCase {
        TreeViewModeEnum m_mode;
        bool m_menu;
        bool m_opened;
        bool m_watched;
    };
    const std::vector<WatchCase> cases = {
        {VEK_TREE_VIEW_MODE_INDENTATION, false, false, true}, {VEK_TREE_VIEW_MODE_INDENTATION, false, true, true},
        {VEK_TREE_VIEW_MODE_HIERARCHY, true, false, false},   {VEK_TREE_VIEW_MODE_HIERARCHY, true, true, true},
        {VEK_TREE_VIEW_MODE_NONE, false, true, false},        {VEK_TREE_VIEW_MODE_EXPLORER, true, true, false},
    };
    for (const WatchCase& row : cases) {
        SCOPED_TRACE(std::to_string(int(row.m_mode)) + (row.m_menu ? " menu" : " plain") +
                     (row.m_opened ? " opened" : " closed"));
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        IListOfObjects* roots = view->getMutableViewItems(0);
        IViewItem<T>* parent = row.m_menu ? new TestMenuItem<T>("p") : newViewItem<T>("p", 0);
        parent->setOpened(row.m_opened);
        appendHeld(roots, parent);
        addChildItem<T>(parent, "q", 1);
        IListOfObjects* children = parent->getNodes();
        ASSERT_NE(nullptr, children);
        view->setTreeViewMode(row.m_mode);
        unfoldTop<T>(view.get());

        Array<IListOfObjects*>& watched = view.get()->*ContainerViewAccess<T>::watchedLists();
        ASSERT_EQ(row.m_watched ? 2u : 1u, watched.getSize());
        EXPECT_EQ(roots, watched.getData()[0]);
        EXPECT_EQ(1u, registeredSignals(roots));
        EXPECT_EQ(row.m_watched ? 1u : 0u, registeredSignals(children));
        if (row.m_watched) {
            EXPECT_EQ(children, watched.getData()[1]);
        }
        // A change of the child list itself (the parent, a row, would tell
        // of a child added through it) rebuilds only when it is watched.
        IArrayOfObjects* first = unfoldedOf(view.get());
        first->addRef();
        Owned<IArrayOfObjects> keptFirst(first);
        appendHeld(children, nullptr);
        unfoldTop<T>(view.get());
        EXPECT_EQ(row.m_watched, unfoldedOf(view.get()) != first);
    }
}

TYPED_TEST(ContainerViewUnfoldingTest, AnItemListedTwiceKeepsItsFirstIndex)
{
    typedef TypeParam T;
    Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
    IListOfObjects* roots = view->getMutableViewItems(0);
    IViewItem<T>* a = newViewItem<T>("a", 0);
    appendHeld(roots, a);
    appendHeld(roots, newViewItem<T>("b", 1));
    ASSERT_EQ(1, roots->pushBack(a));
    a->setOpened(1);
    addChildItem<T>(a, "c", 2);
    view->setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
    unfoldTop<T>(view.get());

    EXPECT_EQ((std::vector<std::string>{"a/0@0", "c/2@1", "b/1@0", "a/0@0", "c/2@1"}),
              unfoldedRows<T>(unfoldedOf(view.get())));
    ContainerViewElement2DReserved<T>* reserved = view->getContainerViewElement2DReserved();
    EXPECT_EQ(0u, reserved->getUnfoldedViewItemIndex(a));
    EXPECT_EQ(1u, reserved->getUnfoldedViewItemIndex(ViewItem<T>::getViewItemOfNode(a->getNodes()->front())));
    EXPECT_EQ(2u, reserved->getUnfoldedViewItemIndex(ViewItem<T>::getViewItemOfNode(unfoldedOf(view.get())->get(2))));
    EXPECT_EQ(3u, (view.get()->*ContainerViewAccess<T>::unfoldedIndices()).getSize());

    // Registered twice, withdrawn twice: nothing stays behind.
    a->addRef();
    Owned<IViewItem<T>> keptA(a);
    IListOfObjects* children = a->getNodes();
    view->releaseViewItems();
    unfoldTop<T>(view.get());
    EXPECT_EQ(0u, ViewItemRegistries<T>::registeredSignals(a));
    EXPECT_EQ(0u, registeredSignals(children));
    EXPECT_EQ(0u, listSignalOf(view.get())->getReferenceCount());
}

TYPED_TEST(ContainerViewUnfoldingTest, EachResetAndTheReleaseGiveBackEveryReferenceAndRegistration)
{
    typedef TypeParam T;
    enum Ending { kNoItems, kClear, kRelease };
    for (Ending ending : {kNoItems, kClear, kRelease}) {
        SCOPED_TRACE(int(ending));
        Owned<ContainerViewElement2D<T>> view(newContainerView<T>());
        ContainerViewItemTree<T> items(view.get());
        items.m_a->setOpened(1);
        items.m_b->setOpened(1);
        view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
        // The test holds every item and list so that their counts can be read
        // after the view let go of them.
        std::vector<IViewItem<T>*> all = {items.m_a, items.m_b, items.m_c, items.m_a5, items.m_d, items.m_b7};
        std::vector<IListOfObjects*> lists = {view->getViewItems(), items.m_a->getNodes(), items.m_b->getNodes(),
                                              items.m_d->getNodes()};
        for (IViewItem<T>* item : all) {
            item->addRef();
        }
        for (IListOfObjects* list : lists) {
            list->addRef();
        }
        std::vector<uint32_t> itemReferences;
        std::vector<uint32_t> listReferences;
        for (IViewItem<T>* item : all) {
            itemReferences.push_back(item->getReferenceCount());
        }
        for (IListOfObjects* list : lists) {
            listReferences.push_back(list->getReferenceCount());
        }

        unfoldTop<T>(view.get());
        // Five rows, each with both signals; the top list and the child
        // lists of a, b and d (closed but ordinary) with the list signal.
        EXPECT_EQ(5u + 4u, listSignalOf(view.get())->getReferenceCount());
        EXPECT_EQ(5u, itemSignalOf(view.get())->getReferenceCount());
        for (size_t index = 0; index < lists.size(); ++index) {
            EXPECT_EQ(listReferences[index] + 1, lists[index]->getReferenceCount()) << index;
            EXPECT_EQ(1u, registeredSignals(lists[index])) << index;
        }
        EXPECT_EQ(itemReferences[0] + 1, items.m_a->getReferenceCount());
        EXPECT_EQ(itemReferences[5], items.m_b7->getReferenceCount());
        // A rebuild undoes the last one's registrations before making its own.
        items.m_d->setOpened(1);
        unfoldTop<T>(view.get());
        EXPECT_EQ(6u + 4u, listSignalOf(view.get())->getReferenceCount());
        for (size_t index = 0; index < lists.size(); ++index) {
            EXPECT_EQ(listReferences[index] + 1, lists[index]->getReferenceCount()) << index;
        }

        if (ending == kNoItems) {
            view->releaseViewItems();
            unfoldTop<T>(view.get());
        } else if (ending == kClear) {
            view->clear();
        } else {
            view.reset(nullptr);
        }
        if (view.get() != nullptr) {
            EXPECT_EQ(0u, listSignalOf(view.get())->getReferenceCount());
            EXPECT_EQ(0u, itemSignalOf(view.get())->getReferenceCount());
            EXPECT_EQ(0u, (view.get()->*ContainerViewAccess<T>::watchedLists()).getSize());
        }
        for (size_t index = 0; index < all.size(); ++index) {
            EXPECT_EQ(itemReferences[index], all[index]->getReferenceCount()) << index;
            EXPECT_EQ(0u, ViewItemRegistries<T>::registeredSignals(all[index])) << index;
            all[index]->release();
        }
        for (size_t index = 0; index < lists.size(); ++index) {
            // Every ending lets go of the view's own reference to the top list.
            EXPECT_EQ(listReferences[index] - (index == 0 ? 1 : 0), lists[index]->getReferenceCount()) << index;
            EXPECT_EQ(0u, registeredSignals(lists[index])) << index;
        }
        for (IListOfObjects* list : lists) {
            list->release();
        }
    }
}

}  // namespace test_container_view_unfolding
