// What the compositor asks of a container view on every update: the
// top-level unfold of 100,000 opened items in three levels (1,000 top items,
// 9 children each, 10 grandchildren each) when nothing changed, and the
// rebuild after the top list was marked changed (signals withdrawn, a new
// array, the walk, the index, the signals registered again); next to a
// plain pre-order walk of the same tree through the same interfaces into a
// std::vector.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_project_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/text/vek_string.h"

namespace {

using namespace vek;

constexpr uint32_t kTopItems = 1000;
constexpr uint32_t kChildren = 9;
constexpr uint32_t kGrandchildren = 10;
// Works out as 1,000 * (1 + 9 * (1 + 10)) = 100,000. The product is formed in 32 bits before it is
// widened, so much larger counts could wrap.
constexpr uint64_t kUnfoldedItems = kTopItems * (1 + kChildren * (1 + kGrandchildren));

// The caller owns the reference returned and releases it once a list has taken the item. Each item
// is opened, leaves too, because walkPreOrder goes below opened items only and the expected count
// covers the whole tree.
IViewItem<float>* newOpenedItem(uint32_t p_index)
{
    IViewItem<float>* item = vek_createObject<IViewItem<float>>();
    if (item == nullptr) {
        std::fprintf(stderr, "no view item\n");
        std::exit(1);
    }
    item->setName(String("item"));
    item->setIndex(p_index);
    item->setOpened(1);
    return item;
}

// The view and its tree, made once per program.
struct UnfoldView {
    UnfoldView()
    {
        vek_bench::setUpProject();
        m_view = vek_createObject<IContainerViewElement2D<float>>();
        if (m_view == nullptr) {
            std::fprintf(stderr, "no container view\n");
            std::exit(1);
        }
        m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
        IListOfObjects* roots = m_view->getMutableViewItems(0);
        // Counts on through all three levels in pre-order: the first top item gets 0, its first
        // child 1, that child's leaves 2 to 11, the next child 12, and the second top item 100.
        uint32_t index = 0;
        for (uint32_t top = 0; top < kTopItems; ++top) {
            IViewItem<float>* item = newOpenedItem(index++);
            roots->pushBack(item);
            // The item is still used below to take its children, so from here on the reference
            // held by the list has to keep it alive.
            item->release();
            for (uint32_t child = 0; child < kChildren; ++child) {
                IViewItem<float>* middle = newOpenedItem(index++);
                item->pushBack(middle);
                middle->release();
                for (uint32_t grandchild = 0; grandchild < kGrandchildren; ++grandchild) {
                    IViewItem<float>* leaf = newOpenedItem(index++);
                    middle->pushBack(leaf);
                    leaf->release();
                }
            }
        }
        // Unfolding once here means that the array exists before any benchmark reads it, and that
        // the first build is not timed.
        unfold();
        IArrayOfObjects* array = m_view->getUnfoldedViewItems(0);
        // A tree of the wrong size would make the timings meaningless, so the program ends instead
        // of measuring it.
        if (array == nullptr || array->getSize() != kUnfoldedItems) {
            std::fprintf(stderr, "the view unfolded %llu items, not %llu\n",
                         static_cast<unsigned long long>(array == nullptr ? 0 : array->getSize()),
                         static_cast<unsigned long long>(kUnfoldedItems));
            std::exit(1);
        }
    }

    void unfold()
    {
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
    }

    IContainerViewElement2D<float>* m_view;
};

// Built on the first call and shared by the benchmarks, which call this ahead of their timed
// loops. It is not deleted, so the tree lasts until the program ends.
UnfoldView& unfoldView()
{
    static UnfoldView* s_view = new UnfoldView();
    return *s_view;
}

// The plain walk: each view item of the list, and below an opened one its
// children, in pre-order.
void walkPreOrder(IListOfObjects* p_list, std::vector<IViewItem<float>*>& p_items)
{
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IViewItem<float>* item = dynamic_cast<IViewItem<float>*>(*it);
        // An entry that is no view item is left out together with whatever lies below it.
        if (item == nullptr) {
            continue;
        }
        p_items.push_back(item);
        IListOfObjects* children = item->isOpened() ? item->getNodes() : nullptr;
        if (children != nullptr) {
            walkPreOrder(children, p_items);
        }
    }
}

void BM_ContainerViewUnfoldNoChange(benchmark::State& p_state)
{
    UnfoldView& view = unfoldView();
    // Each unfold in this program follows its change at once, so no rebuild is pending here
    // whichever benchmark ran before. The address is kept because a rebuild makes a new array,
    // which the comparison after the loop would notice.
    IArrayOfObjects* array = view.m_view->getUnfoldedViewItems(0);
    for (auto _ : p_state) {
        view.unfold();
        benchmark::DoNotOptimize(view.m_view->getUnfoldedViewItems(0));
    }
    if (view.m_view->getUnfoldedViewItems(0) != array) {
        p_state.SkipWithError("the unchanged view was unfolded again");
    }
}
BENCHMARK(BM_ContainerViewUnfoldNoChange);

void BM_ContainerViewUnfoldRebuild(benchmark::State& p_state)
{
    UnfoldView& view = unfoldView();
    IListOfObjects* roots = view.m_view->getViewItems();
    for (auto _ : p_state) {
        // Without this mark the unfold would find nothing changed, and the loop would time the
        // same case as BM_ContainerViewUnfoldNoChange.
        roots->setChanged(1);
        view.unfold();
        benchmark::DoNotOptimize(view.m_view->getUnfoldedViewItems(0));
    }
    IArrayOfObjects* array = view.m_view->getUnfoldedViewItems(0);
    // Checked after the loop, outside the timing, so it sees the result of the last rebuild.
    if (array == nullptr || array->getSize() != kUnfoldedItems) {
        p_state.SkipWithError("the rebuild lost items");
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kUnfoldedItems));
}
BENCHMARK(BM_ContainerViewUnfoldRebuild)->Unit(benchmark::kMillisecond);

void BM_PlainPreOrderWalkIntoVector(benchmark::State& p_state)
{
    UnfoldView& view = unfoldView();
    IListOfObjects* roots = view.m_view->getViewItems();
    for (auto _ : p_state) {
        // Made anew in each pass without reserving, so its growth and its release are part of the
        // measured time. It borrows the item pointers and takes no references.
        std::vector<IViewItem<float>*> items;
        walkPreOrder(roots, items);
        benchmark::DoNotOptimize(items.data());
        if (items.size() != kUnfoldedItems) {
            p_state.SkipWithError("the plain walk lost items");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kUnfoldedItems));
}
BENCHMARK(BM_PlainPreOrderWalkIntoVector)->Unit(benchmark::kMillisecond);

}  // namespace
