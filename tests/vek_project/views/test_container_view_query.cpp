// The list-view query of the container view of both number types: when it
// applies, the sort values and their order, the filter and the rows it
// keeps, the depth and ancestor limits, the changes that rebuild the rows,
// and the references and registrations given back on leaving the query and
// on release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_query {

using namespace vek;
using namespace vek_test;

// Each test body runs while m_setup is alive, because gtest constructs the fixture before the body
// and destroys it after. The views, items and lists a body creates must therefore be released
// before the body ends, as QueryView's destructor does.
template <typename T>
class ContainerViewQueryTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> QueryTypes;
// Registers every TYPED_TEST below once for float and once for double, so a test body may use the
// number type only through TypeParam.
TYPED_TEST_SUITE(ContainerViewQueryTest, QueryTypes);

// A view in INDENTATION mode under a list view, with the columns
// Name (TEXT), Size (NUMBER), Done (CONTENT), all sortable, and Fixed (TEXT,
// not sortable). Items are list items whose name is given apart from their
// text.
template <typename T>
class QueryView {
public:
    // Its functions return pointers to members of the view, which is why the helpers below read
    // state in the form m_view->*Access::queryBuilds().
    typedef ContainerViewAccess<T> Access;

    // The unnamed column is put first on purpose: the first named column, the one items belong to
    // by default, is then at position 1 and not simply at the start of the list.
    QueryView() : m_view(newContainerView<T>()), m_widget(new TestListViewWidget<T>())
    {
        m_view->setParent(m_widget);
        m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
        IListOfObjects* columns = m_view->getMutableColumns(0);
        addColumn(columns, "", VEK_VIEW_COLUMN_SORT_TYPE_TEXT, 1);
        addColumn(columns, "Name", VEK_VIEW_COLUMN_SORT_TYPE_TEXT, 1);
        addColumn(columns, "Size", VEK_VIEW_COLUMN_SORT_TYPE_NUMBER, 1);
        addColumn(columns, "Done", VEK_VIEW_COLUMN_SORT_TYPE_CONTENT, 1);
        addColumn(columns, "Fixed", VEK_VIEW_COLUMN_SORT_TYPE_TEXT, 0);
        // Fetched once and kept without a reference of its own, so it is only good while the view
        // or a test holds the list. After releaseViewItems() nothing may be added through it
        // unless a test took a reference before.
        m_roots = m_view->getMutableViewItems(0);
    }
    ~QueryView()
    {
        // The parent link holds no reference on the list view, so the view has to be detached
        // before m_widget is released. Setting nullptr again is harmless when a test has already
        // detached the view.
        m_view->setParent(nullptr);
        m_view->release();
        m_widget->release();
    }
    // The destructor releases raw pointers, so a copy would release the view and the list view a
    // second time.
    QueryView(const QueryView&) = delete;
    QueryView& operator=(const QueryView&) = delete;

    static void addColumn(IListOfObjects* p_columns, const char* p_name, ViewColumnSortTypeEnum p_type,
                          bool_t p_sortable)
    {
        IViewColumn<T>* column = newViewColumn<T>();
        column->setName(String(p_name));
        column->setSortType(p_type);
        column->setSortable(p_sortable);
        // No release follows appendHeld, so the column's creating reference is not given up
        // separately here. add() does the same for top items, while its pushBack branch calls
        // release() itself.
        appendHeld(p_columns, column);
    }

    // The column at p_position: "", Name, Size, Done, Fixed.
    IViewColumn<T>* column(size_t p_position)
    {
        // The list is stepped through from its start without a bound check, so p_position must be
        // below 5, the number of columns the constructor adds.
        IListOfObjects::iterator it = m_view->getColumns()->begin();
        for (size_t index = 0; index < p_position; ++index) {
            ++it;
        }
        return dynamic_cast<IViewColumn<T>*>(*it);
    }

    // A list item at the top, or below p_parent.
    TestListItem<T>* add(const char* p_name, const char* p_text, IViewItem<T>* p_parent = nullptr)
    {
        TestListItem<T>* item = new TestListItem<T>(p_text);
        item->setName(String(p_name));
        if (p_parent == nullptr) {
            appendHeld(m_roots, item);
        } else {
            EXPECT_EQ(1, p_parent->pushBack(item));
            // The parent's list keeps the item from here on. Releasing before pushBack would give
            // up the only reference to it. The returned pointer is borrowed and holds only while
            // the item stays in a list or the caller adds a reference.
            item->release();
        }
        return item;
    }
    TestListItem<T>* add(const char* p_name) { return add(p_name, p_name); }

    // A list-item cell of p_item under p_column.
    static TestListItem<T>* addCell(IViewItem<T>* p_item, const char* p_column, const char* p_text)
    {
        TestListItem<T>* cell = new TestListItem<T>(p_text);
        cell->setName(String(p_text));
        // The column's name is the key under which the sort and the filter find the cell. The
        // returned cell is borrowed from the map once the creating reference is released below.
        p_item->getMutableCells(0)->pushBack(String(p_column), cell, nullptr);
        cell->release();
        return cell;
    }

    void sortBy(const char* p_column, uint32_t p_order)
    {
        // Only the list view's query is written; the view is not told. The change takes effect at
        // the next unfold(), which compares the query with the one its rows were built from. Order
        // 1 ascends, 2 descends and 0 does not sort.
        m_widget->m_query.m_sortColumn = String(p_column);
        m_widget->m_query.m_sortOrder = p_order;
    }
    void filter(const char* p_text, const char* p_column = "", bool_t p_caseSensitive = 0)
    {
        // All three fields are written each time, so a call with the text alone also resets the
        // column to "" and the case flag to 0. An empty column searches an item's own text and its
        // cells.
        m_widget->m_query.m_filterText = String(p_text);
        m_widget->m_query.m_filterColumn = String(p_column);
        m_widget->m_query.m_caseSensitive = p_caseSensitive;
    }

    void unfold()
    {
        // This depth does not bound the rows of an applied query: with opened items,
        // ListsBelowDepth256AreNotCollected gets rows down to level 256 through this same call.
        uint32_t depth = 3;
        m_view->unfoldViewItems(nullptr, depth);
    }
    IArrayOfObjects* unfolded() { return m_view->getUnfoldedViewItems(0); }
    // "name@level" of each unfolded item.
    std::vector<std::string> rows()
    {
        std::vector<std::string> rows;
        IArrayOfObjects* array = unfolded();
        // A null array and an empty one both give no rows here. A test that has to tell them apart
        // must look at unfolded() itself.
        for (uint64_t index = 0; array != nullptr && index < array->getSize(); ++index) {
            IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(array->get(uint32_t(index)));
            // A node that is no view item becomes a readable entry, so the comparison fails with a
            // message instead of the test crashing on a null pointer.
            rows.push_back(item == nullptr ? "not an item"
                                           : std::string(item->getName().getData()) + "@" +
                                                 std::to_string(item->getLevel()));
        }
        return rows;
    }
    // Counts builds made by the query only. A tree walk leaves it as it is, so an unchanged count
    // shows either that the rows were reused or that the query did not apply.
    uint64_t builds() { return m_view->*Access::queryBuilds(); }
    bool expanded(IViewItem<T>* p_item) { return (m_view->*Access::expandedViewItems()).contains(p_item); }
    // The item's position in the index of unfolded items; -1 for none.
    uint64_t position(IViewItem<T>* p_item)
    {
        const ContainerViewItemIndexMap<T>& indices = m_view->*Access::unfoldedIndices();
        typename ContainerViewItemIndexMap<T>::const_iterator found = indices.find(p_item);
        // The value for a missing item is UINT64_MAX; the signal traces at the end cast it to
        // int64_t and so print it as -1.
        return found == indices.end() ? UINT64_MAX : found->m_second;
    }
    // The signals are ordered item, list, query, so index 2 is the one the query registers with
    // whatever it watches.
    ObjectChangeSignal* querySignal() { return m_view->*(Access::changeSignals()[2]); }
    size_t watchedItems() { return (m_view->*Access::queryItems()).getSize(); }
    size_t watchedLists() { return (m_view->*Access::queryLists()).getSize(); }
    size_t watchedCellMaps() { return (m_view->*Access::queryCellMaps()).getSize(); }

    ContainerViewElement2D<T>* m_view;
    TestListViewWidget<T>* m_widget;
    IListOfObjects* m_roots;
};

TYPED_TEST(ContainerViewQueryTest, InactiveQueriesLeaveTheRowsToTheTreeWalk)
{
    typedef TypeParam T;
    struct InactiveCase {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        const char* m_name;
        void (*m_setUp)(QueryView<T>&);
    };
    const std::vector<InactiveCase> cases = {
        {"no list view", [](QueryView<T>& p_view) { p_view.m_view->setParent(nullptr); }},
        {"ICONS", [](QueryView<T>& p_view) { p_view.m_view->setViewMode(VEK_VIEW_MODE_ICONS); }},
        {"ROWS_COLUMNS", [](QueryView<T>& p_view) { p_view.m_view->setViewMode(VEK_VIEW_MODE_ROWS_COLUMNS); }},
        {"unsortable column", [](QueryView<T>& p_view) { p_view.sortBy("Fixed", 1); }},
        {"no such column", [](QueryView<T>& p_view) { p_view.sortBy("Nothing", 1); }},
        {"sort order 0", [](QueryView<T>& p_view) { p_view.sortBy("Name", 0); }},
    };
    for (const InactiveCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        QueryView<T> view;
        // The query starts out as one that applies, and m_setUp then breaks a single condition.
        // The items go in as b, a, so the order tells the two paths apart: b, a comes from the
        // tree walk and a, b from a sort.
        view.sortBy("Name", 1);
        view.add("b");
        view.add("a");
        row.m_setUp(view);
        view.unfold();
        EXPECT_EQ((std::vector<std::string>{"b@0", "a@0"}), view.rows());
        EXPECT_EQ(0u, view.builds());
        // An inactive query must not watch anything either, or changes would be tracked for rows
        // it does not make.
        EXPECT_EQ(0u, view.watchedItems());
        EXPECT_EQ(0u, view.watchedLists());
    }
    // The same view with the query applying sorts.
    QueryView<T> view;
    view.sortBy("Name", 1);
    view.add("b");
    view.add("a");
    view.unfold();
    EXPECT_EQ((std::vector<std::string>{"a@0", "b@0"}), view.rows());
    EXPECT_EQ(1u, view.builds());
}

TYPED_TEST(ContainerViewQueryTest, WithoutViewItemsAnAppliedQueryGivesAnEmptyArray)
{
    typedef TypeParam T;
    QueryView<T> view;
    // m_roots may be gone after this, so no top item can be added to this view any more.
    view.m_view->releaseViewItems();
    view.filter("x");
    view.unfold();
    // Checked apart from the size because rows() would give the same empty result for a null
    // array. The build count of 1 shows that the query ran although there was nothing to collect.
    ASSERT_NE(nullptr, view.unfolded());
    EXPECT_EQ(0u, view.unfolded()->getSize());
    EXPECT_EQ(1u, view.builds());
}

// The expected order has three groups: no cell, then texts by their bytes, then numbers by value.
// "12ab" has trailing letters, "1e999" overflows and "inf" is not finite, so they count as texts,
// while "7 " passes as 7 despite its space. 9 before 10 shows the comparison by value, as the text
// "10" would come before "9".
TYPED_TEST(ContainerViewQueryTest, NumberColumnTakesWholeFiniteNumbersOnly)
{
    typedef TypeParam T;
    // Rows without a Size cell first, then texts, then numbers; descending
    // reverses the kinds too.
    const std::vector<std::string> ascending = {"none@0", "12ab@0", "1e999@0", "inf@0",
                                                "7 @0",   "9@0",    "10@0"};
    for (uint32_t order : {1u, 2u}) {
        SCOPED_TRACE(order);
        QueryView<T> view;
        view.sortBy("Size", order);
        for (const char* text : {"10", "9", "12ab", "7 ", "inf", "1e999"}) {
            // Every item's own text is the same "own", so only the Size cell can bring about the
            // order.
            QueryView<T>::addCell(view.add(text, "own"), "Size", text);
        }
        // Added last but expected first, so its place comes from the missing cell and not from the
        // order of insertion.
        view.add("none", "own");
        view.unfold();
        std::vector<std::string> expected = ascending;
        if (order == 2) {
            // A plain reversal is right only because no two of these keys are equal; equal keys
            // would keep their insertion order in both directions.
            expected.assign(ascending.rbegin(), ascending.rend());
        }
        EXPECT_EQ(expected, view.rows());
    }
}

TYPED_TEST(ContainerViewQueryTest, ContentColumnSortsProgressAndChecksAfterTexts)
{
    typedef TypeParam T;
    QueryView<T> view;
    view.sortBy("Done", 1);
    struct ContentCell {
        const char* m_name;
        ViewCellKindEnum m_kind;
        float m_progress;
        bool_t m_checked;
    };
    // The fields a kind does not use hold misleading values. Read by kind, the keys after the text
    // are 0, 0.25, 0.5, 1 and 1. Taking the progress of "unchecked", 0.75, would put it after
    // "half". "checked" and "pressed" tie at 1 and keep the order in which they were added.
    const std::vector<ContentCell> cells = {{"half", VEK_VIEW_CELL_KIND_PROGRESS, 0.5f, 0},
                                            {"checked", VEK_VIEW_CELL_KIND_CHECKBOX, 0.0f, 1},
                                            {"quarter", VEK_VIEW_CELL_KIND_PROGRESS, 0.25f, 1},
                                            {"text", VEK_VIEW_CELL_KIND_TEXT, 0.9f, 1},
                                            {"unchecked", VEK_VIEW_CELL_KIND_CHECKBOX, 0.75f, 0},
                                            {"pressed", VEK_VIEW_CELL_KIND_ICON_BUTTON, 0.0f, 1}};
    for (const ContentCell& cell : cells) {
        // All cells share the text "zzz", so "text" comes first because of its kind and not
        // because of what it says.
        TestListItem<T>* done = QueryView<T>::addCell(view.add(cell.m_name), "Done", "zzz");
        ViewCellData data;
        data.kind = cell.m_kind;
        data.progress = cell.m_progress;
        data.checked = cell.m_checked;
        done->setCellData(data);
    }
    view.unfold();
    EXPECT_EQ((std::vector<std::string>{"text@0", "unchecked@0", "quarter@0", "half@0", "checked@0", "pressed@0"}),
              view.rows());
}

TYPED_TEST(ContainerViewQueryTest, TextsCompareAsBytesShorterFirstAndEqualOnesKeepTheirOrder)
{
    typedef TypeParam T;
    struct TextCase {
        uint32_t m_order;
        bool_t m_caseSensitive;
        std::vector<std::string> m_rows;
    };
    // Folded, B sorts as b, after every a. Case sensitive, B is byte 0x42 and a is 0x61, so B
    // leads. ab and ab2 have the same text "ab" and stay in insertion order even when descending,
    // so order 2 turns the comparison round and does not reverse the finished list.
    const std::vector<TextCase> cases = {
        {1, 0, {"a@0", "ab@0", "ab2@0", "abc@0", "B@0"}},
        {1, 1, {"B@0", "a@0", "ab@0", "ab2@0", "abc@0"}},
        {2, 0, {"B@0", "abc@0", "ab@0", "ab2@0", "a@0"}},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.m_order) + (row.m_caseSensitive ? " case sensitive" : ""));
        QueryView<T> view;
        // Items name no column: the first named column, Name, is theirs.
        view.sortBy("Name", row.m_order);
        // Set directly because sortBy() leaves the case flag alone.
        view.m_widget->m_query.m_caseSensitive = row.m_caseSensitive;
        view.add("abc");
        view.add("ab");
        view.add("B");
        // Same text as the item before it but another name, so the rows show which of the two came
        // first. Sorting by name would put ab2 ahead of ab when descending.
        view.add("ab2", "ab");
        view.add("a");
        view.unfold();
        EXPECT_EQ(row.m_rows, view.rows());
    }
}

TYPED_TEST(ContainerViewQueryTest, EverySetOfSiblingsIsSortedBelowItsParent)
{
    typedef TypeParam T;
    QueryView<T> view;
    view.sortBy("Name", 1);
    // Siblings are added in the wrong order at each of the three levels. Sorting one set moves
    // whole subtrees: za's children stay directly below za, ahead of its sibling zb.
    TestListItem<T>* z = view.add("z");
    z->setOpened(1);
    view.add("zb", "zb", z);
    TestListItem<T>* za = view.add("za", "za", z);
    za->setOpened(1);
    view.add("zay", "zay", za);
    view.add("zax", "zax", za);
    TestListItem<T>* a = view.add("a");
    // Closed: without a filter its children are no rows.
    view.add("ab", "ab", a);
    view.unfold();
    EXPECT_EQ((std::vector<std::string>{"a@0", "z@0", "za@1", "zax@2", "zay@2", "zb@1"}), view.rows());
    // An item counts as expanded only if its children are among the rows, and a is closed.
    EXPECT_FALSE(view.expanded(a));
    EXPECT_TRUE(view.expanded(z));
    EXPECT_EQ(0u, view.position(a));
    // The index must agree with the rows: a 0, z 1, za 2, zax 3, zay 4.
    EXPECT_EQ(4u, view.position(view.m_view->findViewItemByNameAndIndex(String("zay"), 0, 1)));
}

TYPED_TEST(ContainerViewQueryTest, FilterShowsTheWayToAMatchBelowAClosedItem)
{
    typedef TypeParam T;
    QueryView<T> view;
    // Only c's text holds the needle, two levels down, and no item is opened. a and b are kept as
    // the way to c, while x, a sibling of b, and d have no match at or below them and drop out.
    TestListItem<T>* a = view.add("a", "top");
    TestListItem<T>* b = view.add("b", "middle", a);
    TestListItem<T>* c = view.add("c", "has the needle", b);
    view.add("x", "other", a);
    view.add("d", "nothing");
    view.filter("needle");
    view.unfold();
    EXPECT_EQ((std::vector<std::string>{"a@0", "b@1", "c@2"}), view.rows());
    EXPECT_TRUE(view.expanded(a));
    EXPECT_TRUE(view.expanded(b));
    EXPECT_FALSE(view.expanded(c));
    // The expansion is kept in the view's own set. The filter must not write the item's opened
    // flag, or the tree would stay open once the filter is gone.
    EXPECT_FALSE(a->isOpened());
}

TYPED_TEST(ContainerViewQueryTest, FilterColumnChoosesTheTextSearched)
{
    typedef TypeParam T;
    struct ColumnCase {
        const char* m_text;
        const char* m_column;
        std::vector<std::string> m_rows;
    };
    // apple has a Size cell "pear"; pear has no cells; sized belongs to
    // Size itself with the text "pearly".
    const std::vector<ColumnCase> cases = {
        {"pear", "", {"apple@0", "pear@0", "sized@0"}},
        {"pear", "Size", {"apple@0", "sized@0"}},
        {"pear", "Name", {"pear@0"}},
        {"apple", "Done", {}},
    };
    // With "pear" in Name, apple fails because its match is in the Size cell, and sized fails
    // because its text belongs to Size. "apple" in Done finds nothing: an item without a cell
    // there does not fall back to the text of its own column.
    for (const ColumnCase& row : cases) {
        SCOPED_TRACE(std::string(row.m_text) + " in " + row.m_column);
        QueryView<T> view;
        QueryView<T>::addCell(view.add("apple"), "Size", "pear");
        view.add("pear");
        view.add("sized", "pearly")->setColumn(String("Size"));
        view.filter(row.m_text, row.m_column);
        view.unfold();
        EXPECT_EQ(row.m_rows, view.rows());
        // A filter that matches nothing is still one complete build with an empty result.
        EXPECT_EQ(1u, view.builds());
    }
}

TYPED_TEST(ContainerViewQueryTest, CaseFoldingTouchesAsciiCapitalsOnly)
{
    typedef TypeParam T;
    struct FoldCase {
        const char* m_filter;
        bool_t m_caseSensitive;
        std::vector<std::string> m_rows;
    };
    // The second bytes of the two accented letters, 0x89 and 0xA9, differ by 0x20 just as ASCII
    // capitals and small letters do. A fold that set this bit on every byte would make them match
    // each other, so each filter must find only its own item, even without case sensitivity.
    const std::vector<FoldCase> cases = {
        {"abc", 0, {"ABC@0", "xabcx@0"}},
        {"ABC", 0, {"ABC@0", "xabcx@0"}},
        {"ABC", 1, {"ABC@0"}},
        {"\xC3\x89", 0, {"E-acute-capital@0"}},
        {"\xC3\xA9", 0, {"e-acute@0"}},
    };
    for (const FoldCase& row : cases) {
        SCOPED_TRACE(std::string(row.m_filter) + (row.m_caseSensitive ? " case sensitive" : ""));
        QueryView<T> view;
        view.add("ABC");
        view.add("xabcx");
        // The letter after the bytes must not be a hexadecimal digit, or the compiler would read
        // it as part of the escape. T and t are not.
        view.add("E-acute-capital", "\xC3\x89T");
        view.add("e-acute", "\xC3\xA9t");
        view.filter(row.m_filter, "", row.m_caseSensitive);
        view.unfold();
        EXPECT_EQ(row.m_rows, view.rows());
    }
}

TYPED_TEST(ContainerViewQueryTest, HiddenAndInvisibleItemsAreMissingWithTheirSubtrees)
{
    typedef TypeParam T;
    QueryView<T> view;
    // Every item here has the text "needle", so one that is missing can only have been dropped by
    // its flags or by those of an item above it.
    TestListItem<T>* hidden = view.add("hidden", "needle");
    hidden->setHidden(1);
    TestListItem<T>* below = view.add("below", "needle", hidden);
    TestListItem<T>* invisible = view.add("invisible", "needle");
    invisible->setVisible(0);
    view.add("under", "needle", invisible);
    view.add("shown", "needle");
    view.filter("needle");
    view.unfold();
    EXPECT_EQ((std::vector<std::string>{"shown@0"}), view.rows());
    // The child of a hidden item is not even collected, which is more than being left out of the
    // rows.
    EXPECT_FALSE((view.m_view->*ContainerViewAccess<T>::collectedViewItems()).contains(below));
    // The hidden item is still watched: showing it rebuilds.
    hidden->setHidden(0);
    view.unfold();
    // below appears at level 1 because its parent now shows. invisible and under stay out, since
    // their flag has not changed.
    EXPECT_EQ((std::vector<std::string>{"hidden@0", "below@1", "shown@0"}), view.rows());
    EXPECT_EQ(2u, view.builds());
}

// The filter function's calls, and the items it keeps.
template <typename T>
struct FilterCalls {
    static std::vector<std::string>& asked()
    {
        // One log for each number type, as a static in a function of a class template exists once
        // per instantiation. It outlives the test cases, which have to clear it before each run.
        static std::vector<std::string> s_asked;
        return s_asked;
    }
    static bool_t keepAllButBanana(IViewItem<T>* p_item, const String* p_filterText, void* p_context)
    {
        EXPECT_EQ(&asked(), p_context);
        // Each entry is the item's name, a slash and the filter text as the function received it,
        // for example "mango/an". The log therefore checks the order of the calls and the text
        // passed as well as who was asked.
        asked().push_back(std::string(p_item->getName().getData()) + "/" + p_filterText->getData());
        return p_item->getName() == "banana" ? 0 : 1;
    }
};

TYPED_TEST(ContainerViewQueryTest, FilterFunctionIsAskedOnlyForRowsWhoseTextMatched)
{
    typedef TypeParam T;
    struct FunctionCase {
        const char* m_text;
        std::vector<std::string> m_asked;
        std::vector<std::string> m_rows;
    };
    // "an" occurs in banana and mango but not in kiwi, so kiwi is never put to the function. With
    // an empty text every item passes the text test, and the function alone is enough for the
    // query to apply.
    const std::vector<FunctionCase> cases = {
        {"an", {"banana/an", "mango/an"}, {"mango@0"}},
        {"", {"banana/", "mango/", "kiwi/"}, {"mango@0", "kiwi@0"}},
    };
    for (const FunctionCase& row : cases) {
        SCOPED_TRACE(row.m_text);
        QueryView<T> view;
        view.add("banana");
        view.add("mango");
        view.add("kiwi");
        view.m_widget->m_filter = &FilterCalls<T>::keepAllButBanana;
        view.m_widget->m_context = &FilterCalls<T>::asked();
        view.filter(row.m_text);
        FilterCalls<T>::asked().clear();
        view.unfold();
        EXPECT_EQ(row.m_asked, FilterCalls<T>::asked());
        EXPECT_EQ(row.m_rows, view.rows());
    }
}

// Orders by the name's length, longest first, with large results.
template <typename T>
int longestFirst(IViewItem<T>* p_first, IViewItem<T>* p_second, const String* p_sortColumn, void* p_context)
{
    EXPECT_EQ(String("Name"), *p_sortColumn);
    EXPECT_EQ(nullptr, p_context);
    // A positive result puts p_first after p_second: for "a" and "ccc" it is 1000 * (3 - 1) =
    // 2000. The lengths are cast to int before the subtraction so that it can turn out negative.
    // The size of the result must not matter, only its sign.
    return 1000 * (int(p_second->getName().getLength()) - int(p_first->getName().getLength()));
}

TYPED_TEST(ContainerViewQueryTest, CompareFunctionDecidesAndTheOrderReversesIt)
{
    typedef TypeParam T;
    for (uint32_t order : {1u, 2u}) {
        SCOPED_TRACE(order);
        QueryView<T> view;
        // bb and dd have the same length, so the function returns 0 for them. They keep their
        // insertion order under both sort orders, while ccc and a change ends.
        view.add("bb");
        view.add("a");
        view.add("ccc");
        view.add("dd");
        view.m_widget->m_compare = &longestFirst<T>;
        // A comparator does not make an unsortable column sort.
        view.sortBy("Fixed", order);
        view.unfold();
        EXPECT_EQ(0u, view.builds());
        view.sortBy("Name", order);
        view.unfold();
        EXPECT_EQ(1u, view.builds());
        EXPECT_EQ(order == 1 ? (std::vector<std::string>{"ccc@0", "bb@0", "dd@0", "a@0"})
                             : (std::vector<std::string>{"a@0", "bb@0", "dd@0", "ccc@0"}),
                  view.rows());
    }
}

TYPED_TEST(ContainerViewQueryTest, ListsBelowDepth256AreNotCollected)
{
    typedef TypeParam T;
    QueryView<T> view;
    view.sortBy("Name", 1);
    IViewItem<T>* parent = nullptr;
    // Makes a chain of 258 opened items at depths 0 to 257, one more than may be collected. i257
    // is left out although its parent is open.
    for (int depth = 0; depth <= 257; ++depth) {
        parent = view.add(("i" + std::to_string(depth)).c_str(), "x", parent);
        parent->setOpened(1);
    }
    view.unfold();
    const std::vector<std::string> rows = view.rows();
    ASSERT_EQ(257u, rows.size());
    EXPECT_EQ("i256@256", rows.back());
    // The 257 lists are the top one and the child lists of i0 to i255. The child list of i256, at
    // depth 257, is not walked and not watched either.
    EXPECT_EQ(257u, view.watchedLists());
}

TYPED_TEST(ContainerViewQueryTest, ListViewIsLookedForAmong128Ancestors)
{
    typedef TypeParam T;
    // 128 is the last distance at which the list view is found and 129 the first at which it is
    // not. 1 is the plain case with nothing in between.
    for (int distance : {1, 2, 128, 129, 200}) {
        SCOPED_TRACE(distance);
        QueryView<T> view;
        view.sortBy("Name", 1);
        view.add("b");
        view.add("a");
        // distance - 1 plain elements between the view and the list view.
        std::vector<ContainerViewElement2D<T>*> between;
        ITreeNodeListOfObjects* child = view.m_view;
        for (int index = 1; index < distance; ++index) {
            between.push_back(newContainerView<T>());
            child->setParent(between.back());
            child = between.back();
        }
        // The topmost element gets the list view as its parent. With distance 1 the loop adds
        // nothing and this repeats the link made by the constructor.
        child->setParent(view.m_widget);
        view.unfold();
        EXPECT_EQ(distance <= 128 ? 1u : 0u, view.builds());
        EXPECT_EQ(distance <= 128 ? "a@0" : "b@0", view.rows().front());
        for (ContainerViewElement2D<T>* element : between) {
            // The climb may take references on the way but must give each one back. An object held
            // only by its creator has a count of 0, as the elements here do.
            EXPECT_EQ(0u, element->getReferenceCount());
        }
        EXPECT_EQ(0u, view.m_widget->getReferenceCount());
        // The chain is taken apart from the bottom up, so no element is released while a child
        // still points to it as its parent.
        view.m_view->setParent(nullptr);
        for (ContainerViewElement2D<T>* element : between) {
            element->setParent(nullptr);
            element->release();
        }
    }
}

TYPED_TEST(ContainerViewQueryTest, RowsAreRebuiltWhenWhatTheyWereBuiltFromChanges)
{
    typedef TypeParam T;
    // a opened { b }, c closed { d }, e with a Size cell; sorted by size.
    struct ChangeCase {
        const char* m_name;
        void (*m_change)(QueryView<T>&);
        // Whether the next unfold() has to make a new array; false means that the same array must
        // be kept.
        bool m_rebuilt;
    };
    // Only its address is used, as a state different from the former one. Being static, it can be
    // named in a lambda without a capture, which the function pointers in the table require.
    static int s_state = 0;
    const std::vector<ChangeCase> cases = {
        {"nothing", [](QueryView<T>&) {}, false},
        {"the same query again", [](QueryView<T>& p_view) { p_view.sortBy("Size", 1); }, false},
        {"a collected item",
         [](QueryView<T>& p_view) { p_view.m_view->findViewItemByNameAndIndex(String("b"), 0, 1)->setIndex(4); },
         true},
        {"a walked list", [](QueryView<T>& p_view) { p_view.add("f"); }, true},
        {"a walked child list",
         [](QueryView<T>& p_view) {
             // a is opened, so its child list was walked and is watched like the top one.
             p_view.add("g", "g", p_view.m_view->findViewItemByNameAndIndex(String("a"), 0, 0));
         },
         true},
        {"a watched cell map",
         [](QueryView<T>& p_view) {
             // The new cell is in Done, not in the sort column Size. The map is watched as a
             // whole, so any cell added to it brings a rebuild.
             QueryView<T>::addCell(p_view.m_view->findViewItemByNameAndIndex(String("e"), 0, 0), "Done", "1");
         },
         true},
        {"a sort cell",
         [](QueryView<T>& p_view) {
             IViewItem<T>* e = p_view.m_view->findViewItemByNameAndIndex(String("e"), 0, 0);
             // Size is e's only cell, so front() is the one that the sort read.
             dynamic_cast<TestListItem<T>*>(e->getMutableCells(0)->front())->setText("2");
         },
         true},
        {"an item below a closed item",
         [](QueryView<T>& p_view) { p_view.m_view->findViewItemByNameAndIndex(String("d"), 0, 1)->setIndex(4); },
         false},
        {"the list view's state", [](QueryView<T>& p_view) { p_view.m_widget->m_state = &s_state; }, true},
        {"the sort order", [](QueryView<T>& p_view) { p_view.sortBy("Size", 2); }, true},
        {"the view items' changed flag", [](QueryView<T>& p_view) { p_view.m_roots->setChanged(1); }, true},
        {"the sort column's type",
         [](QueryView<T>& p_view) {
             // Position 2 is Size, the column sorted by. Its type decides how the cells are
             // compared, so the order may be another one although no item has changed.
             p_view.column(2)->setSortType(VEK_VIEW_COLUMN_SORT_TYPE_TEXT);
         },
         true},
        {"the first named column",
         [](QueryView<T>& p_view) {
             // Items that name no column belong to the first named one, so its name counts for the
             // rows even though the sort is by Size.
             p_view.column(1)->setName(String("Title"));
         },
         true},
        {"a later column of another name",
         [](QueryView<T>& p_view) {
             // Fixed is neither the sort column nor the first named one, so nothing in the rows
             // depends on its name.
             p_view.column(4)->setName(String("Other"));
         },
         false},
    };
    for (const ChangeCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        QueryView<T> view;
        view.sortBy("Size", 1);
        TestListItem<T>* a = view.add("a");
        a->setOpened(1);
        view.add("b", "b", a);
        // Left closed, so the query does not collect d and a change to d must not cause a build.
        TestListItem<T>* c = view.add("c");
        view.add("d", "d", c);
        QueryView<T>::addCell(view.add("e"), "Size", "1");
        view.unfold();
        ASSERT_EQ(1u, view.builds());
        IArrayOfObjects* first = view.unfolded();
        // The added reference keeps the first array alive through the rebuild. Without it the new
        // array could get the freed one's address, and the pointer comparison below would take it
        // for the same array. keptFirst releases it at the end of the loop body.
        first->addRef();
        Owned<IArrayOfObjects> keptFirst(first);
        row.m_change(view);
        view.unfold();
        EXPECT_EQ(row.m_rebuilt ? 2u : 1u, view.builds());
        EXPECT_EQ(row.m_rebuilt, view.unfolded() != first);
        // The rebuild's own level changes bring no third one.
        view.unfold();
        EXPECT_EQ(row.m_rebuilt ? 2u : 1u, view.builds());
    }
}

// The references held on p_objects.
inline std::vector<uint32_t> referencesOf(const std::vector<IObject*>& p_objects)
{
    std::vector<uint32_t> references;
    for (IObject* object : p_objects) {
        references.push_back(object->getReferenceCount());
    }
    return references;
}

TYPED_TEST(ContainerViewQueryTest, LeavingTheQueryAndTheReleaseGiveBackEveryReferenceAndRegistration)
{
    typedef TypeParam T;
    for (bool leaveByMode : {true, false}) {
        SCOPED_TRACE(leaveByMode ? "leaving ROWS" : "released");
        QueryView<T> view;
        TestListItem<T>* a = view.add("a", "with cell");
        a->setOpened(1);
        TestListItem<T>* b = view.add("b", "in a", a);
        TestListItem<T>* cell = QueryView<T>::addCell(a, "Size", "needle");
        TestListItem<T>* c = view.add("c", "needle");
        // The order matters: the comparison at the end treats index 4, the top list, differently
        // from the others.
        std::vector<IObject*> watched = {a, b, cell, c, view.m_roots, a->getNodes(), a->getMutableCells(0)};
        for (IObject* object : watched) {
            // These references keep the objects alive after the view has let go of them, so their
            // counts and registrations can still be read. m_roots is usable after
            // releaseViewItems() or clear() only because of this.
            object->addRef();
        }
        const std::vector<uint32_t> before = referencesOf(watched);
        // The query signal gains one reference for each object it is registered with: 4 items, 2
        // lists and 1 cell map make 7. A second build that did not undo the first would end at 14.
        const uint32_t signalReferences = view.querySignal()->getReferenceCount();

        view.filter("needle");
        view.unfold();
        EXPECT_EQ((std::vector<std::string>{"a@0", "c@0"}), view.rows());
        // a, b, the cell and c; the top list and a's; a's cells.
        EXPECT_EQ(4u, view.watchedItems());
        EXPECT_EQ(2u, view.watchedLists());
        EXPECT_EQ(1u, view.watchedCellMaps());
        EXPECT_EQ(signalReferences + 7u, view.querySignal()->getReferenceCount());
        // A second build undoes the first one's references and registrations.
        view.filter("need");
        view.unfold();
        EXPECT_EQ(2u, view.builds());
        EXPECT_EQ(signalReferences + 7u, view.querySignal()->getReferenceCount());

        if (leaveByMode) {
            view.m_view->setViewMode(VEK_VIEW_MODE_ICONS);
            view.unfold();
            // b is back although it does not match: the tree walk follows a's opened flag and
            // ignores the filter text, which is still set.
            EXPECT_EQ((std::vector<std::string>{"a@0", "b@1", "c@0"}), view.rows());
            EXPECT_EQ(2u, view.builds());
            EXPECT_EQ(0u, view.watchedItems());
            EXPECT_EQ(0u, view.watchedLists());
            EXPECT_EQ(0u, view.watchedCellMaps());
            EXPECT_EQ(signalReferences, view.querySignal()->getReferenceCount());
            // The tree walk holds its rows and lists; releasing gives them back.
            view.m_view->releaseViewItems();
            // With the items released there is nothing to show, and this unfold replaces the rows
            // left by the tree walk, which still held references on the items.
            view.unfold();
        } else {
            view.m_view->clear();
        }
        const std::vector<uint32_t> after = referencesOf(watched);
        for (size_t index = 0; index < watched.size(); ++index) {
            // The view gives up its own reference on the top list, so that count falls by one. The
            // items keep theirs, since the lists and the cell map that hold them are still alive.
            EXPECT_EQ(before[index] - (index == 4 ? 1u : 0u), after[index]) << index;
        }
        for (IObject* object : {static_cast<IObject*>(a), static_cast<IObject*>(b), static_cast<IObject*>(cell),
                                static_cast<IObject*>(c)}) {
            EXPECT_EQ(0u, ViewItemRegistries<T>::registeredSignals(dynamic_cast<IViewItem<T>*>(object)));
        }
        EXPECT_EQ(0u, registeredSignals(view.m_roots));
        EXPECT_EQ(0u, registeredSignals(a->getNodes()));
        EXPECT_EQ(0u, registeredSignals(a->getMutableCells(0)));
        // Must come after the last check: these may be the final references, and m_roots is not to
        // be touched afterwards.
        for (IObject* object : watched) {
            object->release();
        }
    }
}

// A rebuild that keeps the signals with what it shows and watches again
// and one that registers them anew, step by step over the same scene: the
// rows, the builds, the index, the signals every item, list and cell map
// holds and the view's counters are the same, through query builds, a
// changed text, an added and a removed item, hiding and showing, moves
// that change levels (one with a template swapped unmarked), sorting,
// leaving the query and tree walks.
TYPED_TEST(ContainerViewQueryTest, KeptItemSignalsEndAsSignalsRegisteredAnew)
{
    typedef TypeParam T;
    typedef QueryView<T> View;
    typedef std::function<void(View&)> Step;
    const auto moveTo = [](View& p_query, const char* p_name, IViewItem<T>* p_parent) {
        IViewItem<T>* item = p_query.m_view->findViewItemByNameAndIndex(String(p_name), 0, 1);
        ASSERT_NE(nullptr, item);
        // The list may hold the last reference, so the item has to be kept across its removal
        // until it is in its new place.
        item->addRef();
        // Called with 1, getParent hands over a reference, which is given back as soon as the
        // parent's list has been read.
        ITreeNodeListOfObjects* parent = item->getParent(1);
        IListOfObjects* from = parent != nullptr ? parent->getNodes() : p_query.m_roots;
        if (parent != nullptr) {
            parent->release();
        }
        IListOfObjects::iterator it = from->find(item);
        // The parent's own node list does not have to be the one that holds the item, as with an
        // item at the top, so the view's top list is tried next. The item must be in one of the
        // two, because the result of the second search is removed unchecked.
        if (it == from->end()) {
            from = p_query.m_roots;
            it = from->find(item);
        }
        from->remove(it);
        if (p_parent != nullptr) {
            p_parent->pushBack(item);
        } else {
            p_query.m_roots->pushBack(item);
        }
        item->release();
    };
    const auto named = [](View& p_query, const char* p_name) {
        // The pointer is borrowed. The names in the scene are unique, so index 0 is the item
        // meant, at whichever level it is by then.
        return p_query.m_view->findViewItemByNameAndIndex(String(p_name), 0, 1);
    };
    // The steps build on each other and cannot be reordered freely: the template swaps need d from
    // an earlier step, and the first move puts a where the next one fetches it. Filtering by "e"
    // keeps banana only for berry and cherry below it, whereas "an" matches banana alone.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"tree walk", [](View&) {}},
        {"filtered", [](View& p_query) { p_query.filter("e"); }},
        {"filtered again", [](View& p_query) { p_query.filter("an"); }},
        {"filtered as first", [](View& p_query) { p_query.filter("e"); }},
        {"berry renamed",
         [&named](View& p_query) { dynamic_cast<TestListItem<T>*>(named(p_query, "b1"))->setText("bean"); }},
        {"an item added", [](View& p_query) { p_query.add("d", "pear"); }},
        {"an item removed",
         [&named](View& p_query) {
             IListOfObjects* children = named(p_query, "c")->getNodes();
             IListOfObjects::iterator it = children->find(named(p_query, "c1"));
             ASSERT_NE(children->end(), it);
             // c1 leaves the tree but not the trace, since run() holds a reference on it. Its
             // later lines show whether the view's signals were taken off it.
             children->remove(it);
         }},
        {"an item hidden", [&named](View& p_query) { named(p_query, "b")->setHidden(1); }},
        {"an item shown", [&named](View& p_query) { named(p_query, "b")->setHidden(0); }},
        {"an item moved a level down", [&moveTo, &named](View& p_query) { moveTo(p_query, "a", named(p_query, "c")); }},
        {"a template swapped unmarked, moved a level up",
         [&moveTo, &named](View& p_query) {
             IViewItem<T>* item = named(p_query, "a");
             item->getAspectTemplate().setGUID(named(p_query, "d")->getGUID());
             // a was below c after the step before, so this brings it from level 1 back to 0, at
             // the end of the top list.
             moveTo(p_query, "a", nullptr);
         }},
        {"sorted", [](View& p_query) { p_query.sortBy("Name", 2); }},
        {"the list marked changed", [](View& p_query) { p_query.m_roots->setChanged(1); }},
        {"the query left",
         [](View& p_query) {
             // Both have to be cleared: the sort by Name from an earlier step would otherwise keep
             // the query applied without any filter text.
             p_query.filter("");
             p_query.sortBy("", 0);
         }},
        {"the list marked changed in the tree", [](View& p_query) { p_query.m_roots->setChanged(1); }},
        {"an item closed", [&named](View& p_query) { named(p_query, "b")->setOpened(0); }},
        {"a template swapped unmarked, moved a level down",
         [&moveTo, &named](View& p_query) {
             IViewItem<T>* item = named(p_query, "d");
             item->getAspectTemplate().setGUID(named(p_query, "b")->getGUID());
             moveTo(p_query, "d", named(p_query, "c"));
         }},
    };

    // Each run makes its own view and scene and goes through the same steps, so the two traces can
    // be compared line by line. p_kept is the only difference and is set before the first unfold.
    const auto run = [&](bool_t p_kept) {
        std::vector<std::string> trace;
        View query;
        query.m_view->*View::Access::keptUnfoldSignals() = p_kept;
        std::vector<IViewItem<T>*> items;
        const auto hold = [&items](IViewItem<T>* p_item) {
            // Removed and moved items are still read at every step, so each needs a reference that
            // does not depend on the tree.
            p_item->addRef();
            items.push_back(p_item);
            return p_item;
        };
        hold(query.add("a", "apple"));
        IViewItem<T>* b = hold(query.add("b", "banana"));
        IViewItem<T>* b1 = hold(query.add("b1", "berry", b));
        hold(View::addCell(b1, "Name", "nutmeg"));
        hold(query.add("b2", "cherry", b));
        IViewItem<T>* c = hold(query.add("c", "grape"));
        hold(query.add("c1", "lemon", c));
        b->setOpened(1);
        c->setOpened(1);
        const std::vector<ObjectChangeSignal* ContainerViewElement2D<T>::*> signals = View::Access::changeSignals();
        // Turns signals into words because their addresses differ between the two runs. The order
        // within a registry is kept, so signals registered in another order also show up as a
        // difference.
        const auto names = [&](const std::vector<ObjectChangeSignal*>& p_signals) {
            std::string line;
            for (ObjectChangeSignal* signal : p_signals) {
                line += signal == query.m_view->*signals[0]   ? " item"
                        : signal == query.m_view->*signals[1] ? " list"
                        : signal == query.m_view->*signals[2] ? " query"
                                                              : " other";
            }
            return line;
        };
        for (const auto& step : steps) {
            step.second(query);
            // Comparing with a std::string compares the characters, not the addresses of the
            // literals. d exists only from this step on and cannot be held earlier; both runs
            // start tracing it at the same point, so their lines stay aligned.
            if (step.first == std::string("an item added")) {
                hold(named(query, "d"));
            }
            query.unfold();
            std::string rows = step.first;
            for (const std::string& row : query.rows()) {
                rows += " " + row;
            }
            trace.push_back(rows + " builds " + std::to_string(query.builds()));
            trace.push_back("roots" + names(signalsOf(query.m_roots)));
            for (IViewItem<T>* item : items) {
                trace.push_back(std::string(item->getName().getData()) + " at " +
                                std::to_string(int64_t(query.position(item))) +
                                names(ViewItemRegistries<T>::signalsOf(item, 0)) +
                                " /" + names(ViewItemRegistries<T>::signalsOf(item, 1)) + " /" +
                                names(ViewItemRegistries<T>::signalsOf(item, 2)) + " / children" +
                                names(signalsOf(item->getNodes())) + " / cells" + names(signalsOf(item->getCells())));
            }
            // The change counts are compared as well, so a signal raised once more or once less in
            // one run shows even where rows and registrations agree.
            trace.push_back("counters " + std::to_string((query.m_view->*signals[0])->m_changeCount) + " " +
                            std::to_string((query.m_view->*signals[1])->m_changeCount) + " " +
                            std::to_string((query.m_view->*signals[2])->m_changeCount));
        }
        for (IViewItem<T>* item : items) {
            item->release();
        }
        return trace;
    };

    const std::vector<std::string> anew = run(0);
    const std::vector<std::string> kept = run(1);
    // Must stop the test when the lengths differ, as the loop below indexes both traces with the
    // length of the first.
    ASSERT_EQ(anew.size(), kept.size());
    for (size_t index = 0; index < anew.size(); ++index) {
        EXPECT_EQ(anew[index], kept[index]) << "line " << index;
    }
    // The scene ran the query and left it.
    EXPECT_NE(anew.end(), std::find_if(anew.begin(), anew.end(), [](const std::string& p_line) {
                  return p_line.find(" query") != std::string::npos;
              }));
}

}  // namespace test_container_view_query
