// A container view under a list view that sorts by text and filters: the
// query build of 10,000 list items in three levels (100 top items, 9
// children each, 10 grandchildren each), forced by a new query state each
// time (signals withdrawn, rows collected with their folded texts and
// filter results, every set of siblings sorted, the matched rows unfolded,
// indexed and watched); next to a walk of the same tree that folds the same
// texts into std::strings, filters them with find and orders each set of
// siblings with std::stable_sort.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_project_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace {

using namespace vek;

constexpr uint32_t kTopItems = 100;
constexpr uint32_t kChildren = 9;
constexpr uint32_t kGrandchildren = 10;
constexpr uint64_t kItems = kTopItems * (1 + kChildren * (1 + kGrandchildren));
const char* const kFilter = "e";

// A text of 5 to 12 letters, some of them capitals.
std::string wordOf(uint32_t p_seed)
{
    uint32_t state = p_seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    std::string word;
    const uint32_t length = 5 + next() % 8;
    for (uint32_t index = 0; index < length; ++index) {
        const char letter = static_cast<char>('a' + next() % 26);
        word.push_back(next() % 4 == 0 ? static_cast<char>(letter - 32) : letter);
    }
    return word;
}

vek_test::TestListItem<float>* newItem(uint32_t p_index)
{
    vek_test::TestListItem<float>* item = new vek_test::TestListItem<float>(wordOf(p_index).c_str());
    item->setIndex(p_index);
    return item;
}

// The view, its list view and its tree, made once per program.
struct QueryView {
    QueryView()
    {
        vek_bench::setUpProject();
        m_widget = new vek_test::TestListViewWidget<float>();
        m_widget->m_query.m_sortColumn = String("Name");
        m_widget->m_query.m_sortOrder = 1;
        m_widget->m_query.m_filterText = String(kFilter);
        m_view = dynamic_cast<ContainerViewElement2D<float>*>(vek_createObject<IContainerViewElement2D<float>>());
        IViewColumn<float>* column = vek_createObject<IViewColumn<float>>();
        if (m_view == nullptr || column == nullptr) {
            std::fprintf(stderr, "no container view or column\n");
            std::exit(1);
        }
        m_view->setParent(m_widget);
        m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
        column->setName(String("Name"));
        column->setSortType(VEK_VIEW_COLUMN_SORT_TYPE_TEXT);
        m_view->getMutableColumns(0)->pushBack(column);
        column->release();
        IListOfObjects* roots = m_view->getMutableViewItems(0);
        uint32_t index = 0;
        for (uint32_t top = 0; top < kTopItems; ++top) {
            IViewItem<float>* item = newItem(index++);
            roots->pushBack(item);
            item->release();
            for (uint32_t child = 0; child < kChildren; ++child) {
                IViewItem<float>* middle = newItem(index++);
                item->pushBack(middle);
                middle->release();
                for (uint32_t grandchild = 0; grandchild < kGrandchildren; ++grandchild) {
                    IViewItem<float>* leaf = newItem(index++);
                    middle->pushBack(leaf);
                    leaf->release();
                }
            }
        }
        rebuild();
        IArrayOfObjects* array = m_view->getUnfoldedViewItems(0);
        if (array == nullptr || array->getSize() == 0 || array->getSize() >= kItems) {
            std::fprintf(stderr, "the query kept %llu of %llu items\n",
                         static_cast<unsigned long long>(array == nullptr ? 0 : array->getSize()),
                         static_cast<unsigned long long>(kItems));
            std::exit(1);
        }
        m_shown = array->getSize();
    }

    // A new state pointer makes the next unfold build the query again.
    void rebuild()
    {
        m_widget->m_state = m_widget->m_state == &m_states[0] ? &m_states[1] : &m_states[0];
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
    }

    ContainerViewElement2D<float>* m_view;
    vek_test::TestListViewWidget<float>* m_widget;
    int m_states[2] = {0, 0};
    uint64_t m_shown = 0;
};

// The view's count of query builds.
struct BuildCount : ContainerViewElement2D<float> {
    static uint64_t ContainerViewElement2D<float>::*member() { return &BuildCount::m_queryBuilds; }
};

QueryView& queryView()
{
    static QueryView* s_view = new QueryView();
    return *s_view;
}

// The plain version: folded keys and filter results of one set of
// siblings, each followed by its children's, then each set ordered by key.
struct PlainRow {
    std::string m_key;
    bool m_matched;
    std::vector<uint32_t> m_children;
};

void collectPlain(IListOfObjects* p_list, std::vector<PlainRow>& p_rows, std::vector<uint32_t>& p_indices)
{
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IListItem<float>* item = dynamic_cast<IListItem<float>*>(*it);
        if (item == nullptr) {
            continue;
        }
        const String& text = item->getText();
        PlainRow row;
        row.m_key.assign(text.getData(), text.getLength());
        for (char& byte : row.m_key) {
            if (byte >= 'A' && byte <= 'Z') {
                byte = static_cast<char>(byte + 32);
            }
        }
        row.m_matched = row.m_key.find(kFilter) != std::string::npos;
        const uint32_t index = static_cast<uint32_t>(p_rows.size());
        p_rows.push_back(std::move(row));
        p_indices.push_back(index);
        if (IListOfObjects* children = item->getNodes()) {
            std::vector<uint32_t> childIndices;
            collectPlain(children, p_rows, childIndices);
            for (uint32_t child : childIndices) {
                if (p_rows[child].m_matched) {
                    p_rows[index].m_matched = true;
                    break;
                }
            }
            p_rows[index].m_children = std::move(childIndices);
        }
    }
    std::stable_sort(p_indices.begin(), p_indices.end(),
                     [&p_rows](uint32_t p_a, uint32_t p_b) { return p_rows[p_a].m_key < p_rows[p_b].m_key; });
}

void BM_ContainerViewQueryBuild(benchmark::State& p_state)
{
    QueryView& view = queryView();
    const uint64_t builds = view.m_view->*BuildCount::member();
    for (auto _ : p_state) {
        view.rebuild();
        benchmark::DoNotOptimize(view.m_view->getUnfoldedViewItems(0));
    }
    IArrayOfObjects* array = view.m_view->getUnfoldedViewItems(0);
    if (view.m_view->*BuildCount::member() != builds + p_state.iterations() || array == nullptr ||
        array->getSize() != view.m_shown) {
        p_state.SkipWithError("the query was not built again, or its rows changed");
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kItems));
}
BENCHMARK(BM_ContainerViewQueryBuild)->Unit(benchmark::kMicrosecond);

void BM_PlainFoldFilterAndStableSort(benchmark::State& p_state)
{
    QueryView& view = queryView();
    IListOfObjects* roots = view.m_view->getViewItems();
    for (auto _ : p_state) {
        std::vector<PlainRow> rows;
        rows.reserve(kItems);
        std::vector<uint32_t> indices;
        collectPlain(roots, rows, indices);
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != kItems) {
            p_state.SkipWithError("the plain walk lost items");
            break;
        }
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kItems));
}
BENCHMARK(BM_PlainFoldFilterAndStableSort)->Unit(benchmark::kMicrosecond);

}  // namespace
