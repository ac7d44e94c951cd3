// The tree data a container view of both number types writes into a drawn
// row's item element: in HIERARCHY over ROWS the level, the parent,
// sibling and children flags and the columns ancestors' lines cross,
// from the tree-branch rows of the unfolded items; in other modes the
// clearing of what a former pass left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"

namespace test_container_view_tree_branches {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
class ContainerViewTreeBranchesTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> TreeBranchesTypes;
TYPED_TEST_SUITE(ContainerViewTreeBranchesTest, TreeBranchesTypes);

template <typename T>
class TreeBranchesAccess : public ContainerViewElement2D<T> {
public:
    typedef ContainerViewElement2D<T> View;

    static void apply(View* p_view, IViewItem<T>* p_item, IElement2D<T>* p_element)
    {
        (p_view->*(&TreeBranchesAccess::applyTreeBranches))(p_item, p_element);
    }
    static void rebuild(View* p_view) { (p_view->*(&TreeBranchesAccess::rebuildTreeBranches))(); }
    static Array<ContainerViewTreeBranchRow>& branches(View* p_view)
    {
        return p_view->*(&TreeBranchesAccess::m_treeBranchRows);
    }
};

// What a row's style set says about the tree.
struct TreeData {
    int32_t m_depth;
    bool m_connector;
    bool m_continuesBelow;
    bool m_childLine;
    std::vector<uint32_t> m_levels;

    bool operator==(const TreeData& p_other) const
    {
        return m_depth == p_other.m_depth && m_connector == p_other.m_connector &&
               m_continuesBelow == p_other.m_continuesBelow && m_childLine == p_other.m_childLine &&
               m_levels == p_other.m_levels;
    }
};

std::ostream& operator<<(std::ostream& p_stream, const TreeData& p_data)
{
    p_stream << "{depth " << p_data.m_depth << ", " << p_data.m_connector << p_data.m_continuesBelow
             << p_data.m_childLine << ", [";
    for (uint32_t level : p_data.m_levels) {
        p_stream << " " << level;
    }
    return p_stream << " ]}";
}

TreeData treeDataOf(GuiItemStyleSet& p_set)
{
    TreeData data{p_set.treeDepth, p_set.treeConnector != 0, p_set.treeContinuesBelow != 0, p_set.treeChildLine != 0,
                  {}};
    for (size_t index = 0; index < p_set.treeLineLevels.getSize(); ++index) {
        data.m_levels.push_back(p_set.treeLineLevels.getData()[index]);
    }
    return data;
}

void setTreeData(GuiItemStyleSet& p_set, const TreeData& p_data)
{
    p_set.treeDepth = p_data.m_depth;
    p_set.treeConnector = p_data.m_connector;
    p_set.treeContinuesBelow = p_data.m_continuesBelow;
    p_set.treeChildLine = p_data.m_childLine;
    p_set.treeLineLevels.clear();
    for (uint32_t level : p_data.m_levels) {
        p_set.treeLineLevels.pushBack(level);
    }
}

// A HIERARCHY view over flat items whose levels the test gives (the rows
// take their parents from the levels) and an item element to draw into.
template <typename T>
struct TreeView {
    typedef TreeBranchesAccess<T> Access;

    // Per item its level, and in p_shown 'v' visible, 'h' hidden.
    TreeView(const std::vector<uint32_t>& p_levels, const std::string& p_shown)
        : m_view(newContainerView<T>()), m_element(vek_createObject<IItemElement2D<T>>())
    {
        EXPECT_NE(nullptr, m_element.get());
        for (size_t index = 0; index < p_levels.size(); ++index) {
            IViewItem<T>* item = newViewItem<T>("row", uint32_t(index));
            item->setHidden(p_shown[index] == 'h');
            appendHeld(m_view->getMutableViewItems(0), item);
            m_items.push_back(item);
        }
        m_view->setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
        for (size_t index = 0; index < p_levels.size(); ++index) {
            m_items[index]->setLevel(p_levels[index]);
        }
        Access::rebuild(m_view.get());
    }

    TreeData draw(size_t p_item)
    {
        Access::apply(m_view.get(), m_items[p_item], m_element.get());
        return treeDataOf(set());
    }
    GuiItemStyleSet& set() { return *m_element->getMutableItemStyle(); }

    Owned<ContainerViewElement2D<T>> m_view;
    Owned<IItemElement2D<T>> m_element;
    std::vector<IViewItem<T>*> m_items;
};

}  // namespace

// Each case draws one row of a small tree; the columns list the ancestors'
// lines from the deepest outwards (column c is the line of the ancestor at
// level c + 1).
TYPED_TEST(ContainerViewTreeBranchesTest, HierarchyRowsGetTheirLevelFlagsAndAncestorLines)
{
    typedef TypeParam T;
    struct BranchCase {
        const char* m_name;
        std::vector<uint32_t> m_levels;
        std::string m_shown;
        size_t m_drawn;
        TreeData m_expected;
    };
    // r0 { p { q { x }, q2 }, p2 }, r1 unless a case leaves rows out.
    const std::vector<BranchCase> cases = {
        {"both ancestors continue", {0, 1, 2, 3, 2, 1, 0}, "vvvvvvv", 3, {3, true, false, false, {1, 0}}},
        {"only the grandparent continues", {0, 1, 2, 3, 1, 0}, "vvvvvv", 3, {3, true, false, false, {0}}},
        {"only the parent continues", {0, 1, 2, 3, 2, 0}, "vvvvvv", 3, {3, true, false, false, {1}}},
        {"a hidden grandparent's sibling ends no line", {0, 1, 2, 3, 2, 1, 0}, "vvvvvhv", 3,
         {3, true, false, false, {1}}},
        {"a hidden top row hides the grandparent's line", {0, 1, 2, 3, 2, 1, 0}, "hvvvvvv", 3,
         {3, true, false, false, {1}}},
        {"a hidden parent", {0, 1, 2, 3, 2, 1, 0}, "vvvhvvv", 3, {3, true, false, false, {1, 0}}},
        {"a row with a later sibling and a child", {0, 1, 2, 3, 2, 1, 0}, "vvvvvvv", 2, {2, true, true, true, {0}}},
        {"a level jump leaves the parent without one", {0, 2, 3, 2}, "vvvv", 2, {3, true, false, false, {}}},
        {"a top-level row", {0, 1, 2, 3, 2, 1, 0}, "vvvvvvv", 6, {0, false, false, false, {}}},
        {"a top-level row with children and a sibling", {0, 1, 0}, "vvv", 0, {0, false, true, true, {}}},
    };
    for (const BranchCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        TreeView<T> view(row.m_levels, row.m_shown);
        ASSERT_EQ(row.m_levels.size(), TreeBranchesAccess<T>::branches(view.m_view.get()).getSize());
        // Stale columns go; the buffer is reused.
        setTreeData(view.set(), {9, true, true, true, {7, 7, 7}});
        EXPECT_EQ(row.m_expected, view.draw(row.m_drawn));
        // Drawn again, the same.
        EXPECT_EQ(row.m_expected, view.draw(row.m_drawn));
    }
}

// Rows the records do not cover, items the view does not show and
// elements that are not exactly item elements leave the data alone.
TYPED_TEST(ContainerViewTreeBranchesTest, WhatTheRecordsDoNotCoverIsLeftAlone)
{
    typedef TypeParam T;
    const TreeData preset{5, true, false, true, {2}};
    TreeView<T> view({0, 1, 1}, "vvv");

    setTreeData(view.set(), preset);
    Owned<IViewItem<T>> stranger(newViewItem<T>("stranger"));
    TreeBranchesAccess<T>::apply(view.m_view.get(), stranger.get(), view.m_element.get());
    EXPECT_EQ(preset, treeDataOf(view.set()));

    // Records shorter than the unfolded items (a later rebuild pending).
    TreeBranchesAccess<T>::branches(view.m_view.get()).resize(1);
    EXPECT_EQ(preset, view.draw(2));
    EXPECT_EQ((TreeData{0, false, false, true, {}}), view.draw(0));

    // A parent index past the records ends the walk.
    Array<ContainerViewTreeBranchRow>& branches = TreeBranchesAccess<T>::branches(view.m_view.get());
    TreeBranchesAccess<T>::rebuild(view.m_view.get());
    view.m_items[2]->setLevel(4);
    branches.getData()[2].parentRow = 99;
    EXPECT_EQ((TreeData{4, false, false, false, {}}), view.draw(2));

    // Neither a null element nor one of another class is written.
    TreeBranchesAccess<T>::apply(view.m_view.get(), view.m_items[1], nullptr);
    Owned<IInstanceElement2D<T>> instance(vek_createObject<IInstanceElement2D<T>>());
    ASSERT_NE(nullptr, instance.get());
    TreeBranchesAccess<T>::apply(view.m_view.get(), view.m_items[1], instance.get());
}

// Outside HIERARCHY over ROWS a row's data is cleared when its parent or
// children flag or a column is set; a lone next-sibling flag stays.
TYPED_TEST(ContainerViewTreeBranchesTest, OtherModesClearTheDataOnTheNextDraw)
{
    typedef TypeParam T;
    struct ClearCase {
        const char* m_name;
        TreeData m_before;
        TreeData m_after;
    };
    const TreeData cleared{0, false, false, false, {}};
    const std::vector<ClearCase> cases = {
        {"the parent flag", {3, true, false, false, {}}, cleared},
        {"the children flag", {2, false, true, true, {}}, cleared},
        {"a column", {4, false, false, false, {1}}, cleared},
        {"only the next-sibling flag", {3, false, true, false, {}}, {3, false, true, false, {}}},
        {"nothing", {6, false, false, false, {}}, {6, false, false, false, {}}},
    };
    struct ModeCase {
        ViewModeEnum m_viewMode;
        TreeViewModeEnum m_treeViewMode;
    };
    const std::vector<ModeCase> modes = {
        {VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_NONE},
        {VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_INDENTATION},
        {VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_EXPLORER},
        {VEK_VIEW_MODE_ICONS, VEK_TREE_VIEW_MODE_HIERARCHY},
    };
    for (const ModeCase& mode : modes) {
        for (const ClearCase& row : cases) {
            SCOPED_TRACE(std::string(row.m_name) + " in modes " + std::to_string(int(mode.m_viewMode)) + "/" +
                         std::to_string(int(mode.m_treeViewMode)));
            TreeView<T> view({0, 1, 2}, "vvv");
            EXPECT_EQ((TreeData{2, true, false, false, {}}), view.draw(2));
            view.m_view->setViewMode(mode.m_viewMode);
            view.m_view->setTreeViewMode(mode.m_treeViewMode);
            setTreeData(view.set(), row.m_before);
            EXPECT_EQ(row.m_after, view.draw(2));
        }
    }
}

}  // namespace test_container_view_tree_branches
