// The on-screen pass of a container view through the compositor's frames,
// both number types: the refused calls, the rows placed at the edges of the
// visible area by division and by search, the icon rows, the available size
// by display scaling, hidden items, the sizes readers scroll by, the
// elements kept, reused, cloned, left out and destroyed, also across each
// kind of rebuild of the unfolded items, the indentation of rows, and the
// element resized with the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/views/vek_test_container_view_screen.h"
#include "vek_project/views/vek_test_container_views.h"
#include "vek_project/views/vek_test_list_view_widgets.h"
#include "vek_project/views/vek_test_view_columns.h"
#include "vek_project/views/vek_test_view_items.h"

namespace test_container_view_on_screen {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
ItemBoundary<T> fixedBoundary(T p_width, T p_height)
{
    ItemBoundary<T> boundary;
    boundary.fixedSize = RectSize<T>(p_width, p_height);
    return boundary;
}

// A view running its own pass, whose items show one plain template.
template <typename T>
struct OnScreenView {
    OnScreenView() : m_template(m_screen.addElementTemplate("row")) { m_screen.m_view->m_realPass = true; }

    // Root items "i0".. of p_width x p_height, unfolded.
    void addItems(size_t p_count, T p_width = 100, T p_height = 20)
    {
        for (size_t index = 0; index < p_count; ++index) {
            const std::string name = "i" + std::to_string(index);
            m_screen.addItem(name.c_str(), m_template)->setItemBoundary(fixedBoundary(p_width, p_height));
        }
        m_screen.unfold();
    }
    IViewItem<T>* item(const char* p_name) { return m_screen.m_view->findViewItemByNameAndIndex(String(p_name), 0, 0); }
    ScreenContainerView<T>& view() { return *m_screen.m_view; }

    // One frame; false when it refused or the pass did not come.
    bool frame() { return m_screen.runInPass(nullptr); }

    IHashMapOfObjects<GUID_t>* elements() { return view().getUnfoldedElements(0); }
    // The shown items' names, in the map's order.
    std::vector<std::string> shown()
    {
        std::vector<std::string> names;
        if (IHashMapOfObjects<GUID_t>* map = elements()) {
            for (IHashMapOfObjects<GUID_t>::iterator it = map->begin(); it != map->end(); ++it) {
                names.push_back(dynamic_cast<IElement2D<T>*>(it->m_second)->getName().getData());
            }
        }
        return names;
    }
    IInstanceElement2D<T>* elementOf(const char* p_name) { return elementOf(item(p_name)); }
    IInstanceElement2D<T>* elementOf(IViewItem<T>* p_item)
    {
        IViewItem<T>* shownItem = p_item;
        if (shownItem == nullptr || elements() == nullptr) {
            return nullptr;
        }
        IHashMapOfObjects<GUID_t>::iterator found = elements()->find(shownItem->getGUID());
        return found != elements()->end() ? dynamic_cast<IInstanceElement2D<T>*>(found->m_second) : nullptr;
    }
    Rect<T> boundaryOf(const char* p_name)
    {
        IInstanceElement2D<T>* element = elementOf(p_name);
        EXPECT_NE(nullptr, element) << p_name;
        return element != nullptr ? Rect<T>(element->getBoundary()) : Rect<T>(-1, -1, -1, -1);
    }

    ContainerViewScreen<T> m_screen;
    ITemplate2D<T>* m_template;
};

std::vector<std::string> names(std::initializer_list<const char*> p_names)
{
    return std::vector<std::string>(p_names.begin(), p_names.end());
}

// A list view above a view whose rows are on screen: the ancestor walks of
// the rows' elements pass it, as it answers none of their interfaces.
template <typename T>
class AncestorListViewWidget : public TestListViewWidget<T> {
public:
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        (void)p_classGUID;
        return nullptr;
    }
};

template <typename T>
class ContainerViewOnScreenTest : public testing::Test {};

typedef testing::Types<float, double> OnScreenTypes;
TYPED_TEST_SUITE(ContainerViewOnScreenTest, OnScreenTypes);

}  // namespace

// Each missing argument is named in a warning and the view is left as it
// was: no elements, no placement counted, the sizes untouched.
TYPED_TEST(ContainerViewOnScreenTest, AMissingArgumentIsWarnedAboutAndChangesNothing)
{
    typedef TypeParam T;
    const char* messages[] = {"Canvas reserved is NULL", "Items container is NULL", "Compositor is NULL",
                              "Update reference callback is NULL", "Update transform callback is NULL"};
    for (size_t missing = 0; missing < 5; ++missing) {
        SCOPED_TRACE(messages[missing]);
        OnScreenView<T> screen;
        screen.addItems(3);
        // The arguments of a frame, recorded without running the pass.
        screen.view().m_realPass = false;
        ASSERT_TRUE(screen.frame());
        ScreenContainerView<T>& view = screen.view();
        const RectSize<T> size(T(7), T(9));
        view.m_tempContainerSizeOnScreen = size;
        view.View::unfoldElementsOnScreen(
            missing == 0 ? nullptr : view.m_canvas, view.m_area, missing == 1 ? nullptr : view.m_container,
            missing == 2 ? nullptr : view.m_compositor, missing == 3 ? nullptr : view.m_updateReference,
            missing == 4 ? nullptr : view.m_updateTransform);
        const std::string log = screen.m_screen.m_setup.logText();
        EXPECT_NE(std::string::npos, log.find(messages[missing])) << log;
        EXPECT_EQ(nullptr, screen.elements());
        EXPECT_EQ(0u, view.m_layoutQueries);
        EXPECT_EQ(size, view.m_tempContainerSizeOnScreen);
    }
}

// Uniform rows of 20 in a 100 high area: the first row by division, rows
// touching either edge shown, the walk ending at the first row below.
TYPED_TEST(ContainerViewOnScreenTest, UniformRowsAreFoundByDivisionWithBothEdgesShown)
{
    typedef TypeParam T;
    struct RowsCase {
        const char* m_name;
        T m_offset;
        std::vector<std::string> m_shown;
        uint64_t m_visits;
        T m_firstY;
    };
    const std::vector<RowsCase> cases = {
        // Rows 0 to 5, the last with its top on the bottom edge; row 6 ends
        // the walk.
        {"at the top", 0, names({"i0", "i1", "i2", "i3", "i4", "i5"}), 7, 0},
        // Row 0's bottom lies on the top edge: one visit to step back to it.
        {"one row down", 20, names({"i0", "i1", "i2", "i3", "i4", "i5", "i6"}), 1 + 8, -20},
        {"half a row down", 30, names({"i1", "i2", "i3", "i4", "i5", "i6"}), 1 + 7, -10},
        // k = 10 is past the rows: the last one ends on the top edge.
        {"at the end", 200, names({"i9"}), 1 + 1, -20},
        {"past the end", 250, names({}), 1, 0},
    };
    for (const RowsCase& rows : cases) {
        SCOPED_TRACE(rows.m_name);
        OnScreenView<T> screen;
        screen.addItems(10);
        screen.view().setOffsetPosition(Vector2<T>(0, rows.m_offset));
        ASSERT_TRUE(screen.frame());
        EXPECT_TRUE(screen.view().m_layoutRowsUniform);
        std::vector<std::string> shown = screen.shown();
        EXPECT_EQ(rows.m_shown, shown);
        EXPECT_EQ(rows.m_visits, screen.view().m_visibleVisits);
        EXPECT_EQ(1u, screen.view().m_layoutQueries);
        if (!shown.empty()) {
            EXPECT_EQ(Rect<T>(0, rows.m_firstY, 100, 20), screen.boundaryOf(shown.front().c_str()));
        }
    }
}

// Rows of different heights are searched: the probes are counted, and the
// rows shown are the same as a walk over the items would show.
TYPED_TEST(ContainerViewOnScreenTest, IrregularRowsAreFoundByBinarySearch)
{
    typedef TypeParam T;
    OnScreenView<T> screen;
    screen.addItems(8);
    // Tops 0, 40, 60, ... 180: i0 is 40 high.
    screen.item("i0")->setItemBoundary(fixedBoundary<T>(100, 40));
    screen.m_screen.unfold();
    screen.view().setOffsetPosition(Vector2<T>(0, 50));
    ASSERT_TRUE(screen.frame());
    EXPECT_FALSE(screen.view().m_layoutRowsUniform);
    EXPECT_EQ(names({"i1", "i2", "i3", "i4", "i5", "i6"}), screen.shown());
    // Four probes over 8 rows, then i1 to i6 walked and i7 below the area.
    EXPECT_EQ(4u + 7u, screen.view().m_visibleVisits);
    EXPECT_EQ(Rect<T>(0, -10, 100, 20), screen.boundaryOf("i1"));
    EXPECT_EQ(Rect<T>(0, 90, 100, 20), screen.boundaryOf("i6"));
}

// Icons 50 wide wrap at marginLeft + maxHorizontalSpace, or at the
// available width less marginRight with marginNewline; a wrapped row
// advances by the taller of its icons and the wrapping one.
TYPED_TEST(ContainerViewOnScreenTest, IconsWrapByTheHorizontalLimit)
{
    typedef TypeParam T;
    struct IconsCase {
        const char* m_name;
        bool_t m_newline;
        T m_maxSpace;
        std::vector<Rect<T>> m_rects;
    };
    const std::vector<IconsCase> cases = {
        {"one long row", 0, 65536, {{0, 0, 50, 20}, {50, 0, 50, 30}, {100, 0, 50, 20}, {150, 0, 50, 20}}},
        {"by the horizontal space", 0, 120, {{0, 0, 50, 20}, {50, 0, 50, 30}, {0, 30, 50, 20}, {50, 30, 50, 20}}},
        // 200 wide less marginRight 60: the third icon ends at 150.
        {"by the available width", 1, 65536, {{0, 0, 50, 20}, {50, 0, 50, 30}, {0, 30, 50, 20}, {50, 30, 50, 20}}},
    };
    for (const IconsCase& icons : cases) {
        SCOPED_TRACE(icons.m_name);
        OnScreenView<T> screen;
        screen.addItems(4, 50, 20);
        screen.item("i1")->setItemBoundary(fixedBoundary<T>(50, 30));
        screen.view().setViewMode(VEK_VIEW_MODE_ICONS);
        screen.view().setMarginNewline(icons.m_newline);
        screen.view().setMaxHorizontalSpace(icons.m_maxSpace);
        screen.view().setMarginRight(60);
        screen.m_screen.unfold();
        ASSERT_TRUE(screen.frame());
        for (size_t index = 0; index < icons.m_rects.size(); ++index) {
            const std::string name = "i" + std::to_string(index);
            EXPECT_EQ(icons.m_rects[index], screen.boundaryOf(name.c_str())) << name;
        }
        EXPECT_EQ(4u, screen.view().m_visibleVisits);
    }
}

// The available size: the items container's device size over a positive
// scaling, else the area less the header (the container's recorded
// scaling is cleared ahead of the pass for those cases).
TYPED_TEST(ContainerViewOnScreenTest, TheAvailableSizeFollowsTheDisplayScaling)
{
    typedef TypeParam T;
    struct ScalingCase {
        double m_scaling;
        bool m_recorded;
        RectSize<T> m_size;
        size_t m_shown;
    };
    const ScalingCase cases[] = {{2.0, true, RectSize<T>(200, 60), 4},
                                 {1.0, true, RectSize<T>(200, 60), 4},
                                 {1.0, false, RectSize<T>(200, 100), 6},
                                 {2.0, false, RectSize<T>(200, 100), 6}};
    for (const ScalingCase& scaling : cases) {
        SCOPED_TRACE(std::to_string(scaling.m_scaling) + (scaling.m_recorded ? " recorded" : " cleared"));
        OnScreenView<T> screen;
        ExtRect<T> boundary = screen.m_screen.m_itemsContainer->getBoundary();
        boundary.height = 60;
        screen.m_screen.m_itemsContainer->setBoundary(boundary);
        screen.m_screen.m_fixture.m_engine->setDisplayScaling(scaling.m_scaling);
        screen.addItems(10);
        ASSERT_TRUE(screen.m_screen.runInPass([&](ScreenContainerView<T>& p_view) {
            if (!scaling.m_recorded) {
                // Solved already, so that the pass keeps the cleared value.
                p_view.m_container->getElement2DReserved()->setSolvedDisplayScaling(T(0));
                p_view.m_container->setTransformUpdated(1);
            }
        }));
        EXPECT_EQ(scaling.m_size, screen.view().m_tempContainerSizeOnScreen);
        EXPECT_EQ(scaling.m_shown, screen.shown().size());
    }
}

// Hidden items take no place and get no element, in the rows and in the
// walk of ROWS_COLUMNS.
TYPED_TEST(ContainerViewOnScreenTest, HiddenItemsTakeNoPlace)
{
    typedef TypeParam T;
    for (ViewModeEnum mode : {VEK_VIEW_MODE_ROWS, VEK_VIEW_MODE_ROWS_COLUMNS}) {
        SCOPED_TRACE(int(mode));
        OnScreenView<T> screen;
        screen.view().setViewMode(mode);
        screen.addItems(4);
        screen.item("i1")->setHidden(1);
        screen.m_screen.unfold();
        ASSERT_TRUE(screen.frame());
        EXPECT_EQ(names({"i0", "i2", "i3"}), screen.shown());
        EXPECT_EQ(Rect<T>(0, 20, 100, 20), screen.boundaryOf("i2"));
        EXPECT_EQ(RectSize<T>(100, 60), screen.view().m_tempMaxContainerSize);
        EXPECT_EQ(T(20), screen.view().m_tempAverageItemSize.height);
    }
}

// The sizes readers scroll by: the area less the margins, the content and
// the average row; without items no element and an average of 1.
TYPED_TEST(ContainerViewOnScreenTest, TheScrollSizesDescribeTheContent)
{
    typedef TypeParam T;
    {
        OnScreenView<T> screen;
        screen.addItems(10);
        screen.view().setMarginTop(5);
        screen.view().setMarginLeft(3);
        ASSERT_TRUE(screen.frame());
        EXPECT_EQ(RectSize<T>(197, 95), screen.view().m_tempContainerSizeOnScreen);
        // The content is as wide as the widest item.
        EXPECT_EQ(RectSize<T>(100, 200), screen.view().m_tempMaxContainerSize);
        EXPECT_EQ(RectSize<T>(100, 20), screen.view().m_tempAverageItemSize);
        // Rows start below marginTop and right of marginLeft.
        EXPECT_EQ(Rect<T>(3, 5, 100, 20), screen.boundaryOf("i0"));
    }
    for (ViewModeEnum mode : {VEK_VIEW_MODE_ROWS, VEK_VIEW_MODE_ICONS}) {
        SCOPED_TRACE(int(mode));
        OnScreenView<T> screen;
        screen.view().setViewMode(mode);
        // Only a hidden item: unfolded, nothing to place.
        screen.addItems(1);
        screen.item("i0")->setHidden(1);
        screen.m_screen.unfold();
        ASSERT_NE(nullptr, screen.view().m_unfoldedViewItems);
        ASSERT_TRUE(screen.frame());
        EXPECT_TRUE(screen.shown().empty());
        EXPECT_EQ(T(1), screen.view().m_tempAverageItemSize.height);
        EXPECT_EQ(T(0), screen.view().m_tempMaxContainerSize.height);
    }
    {
        // Never unfolded: no elements at all.
        OnScreenView<T> screen;
        ASSERT_TRUE(screen.frame());
        EXPECT_EQ(nullptr, screen.elements());
        EXPECT_EQ(RectSize<T>(200, 100), screen.view().m_tempContainerSizeOnScreen);
        EXPECT_EQ(RectSize<T>(0, 0), screen.view().m_tempAverageItemSize);
    }
}

// The view is told its size on screen changed, and only then.
TYPED_TEST(ContainerViewOnScreenTest, AChangedScreenSizeIsSignalled)
{
    typedef TypeParam T;
    OnScreenView<T> screen;
    screen.addItems(3);
    struct Step {
        const char* m_name;
        T m_marginTop;
        bool_t m_changed;
    };
    const Step steps[] = {{"the first pass", 0, 1}, {"the same size", 0, 0}, {"a margin more", 4, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_name);
        screen.view().setLayoutChanged(0);
        screen.view().setMarginTop(step.m_marginTop);
        ASSERT_TRUE(screen.frame());
        EXPECT_EQ(step.m_changed, screen.view().isLayoutChanged());
    }
}

// One element per visible item, bound to it and cloned for its template;
// a kept item keeps its element, one scrolled in takes over the element of
// one scrolled out, and the elements of items gone are destroyed.
TYPED_TEST(ContainerViewOnScreenTest, ElementsAreKeptReusedAndDestroyed)
{
    typedef TypeParam T;
    OnScreenView<T> screen;
    screen.addItems(10);
    ASSERT_TRUE(screen.frame());
    ASSERT_EQ(6u, screen.shown().size());
    for (const std::string& name : screen.shown()) {
        IInstanceElement2D<T>* element = screen.elementOf(name.c_str());
        ASSERT_NE(nullptr, element) << name;
        EXPECT_EQ(screen.item(name.c_str()), element->getInstanceElement2DReserved()->getBoundViewItem(0));
        EXPECT_EQ(screen.m_template->getGUID(), element->getReference().getGUID());
        EXPECT_EQ(screen.m_template, element->getReference().getObject());
    }
    IInstanceElement2D<T>* kept = screen.elementOf("i3");
    IInstanceElement2D<T>* leaving = screen.elementOf("i0");
    // Held by the test to see what becomes of them.
    kept->addRef();
    leaving->addRef();

    // Half a row down: i0 leaves, i6 comes, i1 to i5 stay.
    screen.view().setOffsetPosition(Vector2<T>(0, 30));
    ASSERT_TRUE(screen.frame());
    EXPECT_EQ(names({"i1", "i2", "i3", "i4", "i5", "i6"}), screen.shown());
    EXPECT_EQ(kept, screen.elementOf("i3"));
    EXPECT_EQ(leaving, screen.elementOf("i6"));
    EXPECT_EQ(screen.item("i6"), leaving->getInstanceElement2DReserved()->getBoundViewItem(0));
    EXPECT_EQ(String("i6"), leaving->getName());
    EXPECT_EQ(Rect<T>(0, 90, 100, 20), screen.boundaryOf("i6"));

    // Far down: the old elements are given up; only the test's reference
    // (a count of 0) is left on those it holds.
    screen.view().setOffsetPosition(Vector2<T>(0, 2000));
    ASSERT_TRUE(screen.frame());
    EXPECT_TRUE(screen.shown().empty());
    EXPECT_EQ(0u, kept->getReferenceCount());
    EXPECT_EQ(0u, leaving->getReferenceCount());
    // Destroyed with the test's reference, the bound item let go.
    const uint32_t itemReferences = screen.item("i6")->getReferenceCount();
    leaving->release();
    EXPECT_EQ(itemReferences - 1, screen.item("i6")->getReferenceCount());
    kept->release();
}

// Each kind of rebuild of the unfolded items between two frames: the
// elements of the rows shown before leave the items container and are
// destroyed, so that the container holds one child, and the canvas one
// record, per row on screen; an item taken out of the list is held by
// nothing of the view. The view, in INDENTATION, lies under a list view
// (by its parent link) whose filter keeping every row is the query; i0 has
// a child.
TYPED_TEST(ContainerViewOnScreenTest, ARebuildBetweenFramesLeavesOneElementPerRowOnScreen)
{
    typedef TypeParam T;
    struct RebuildCase {
        const char* m_name;
        bool_t m_opened;
        bool m_queried;
        bool m_removesI2;
        std::function<void(OnScreenView<T>&, TestListViewWidget<T>&)> m_rebuild;
    };
    const ListViewFilterFunction<T> keepAll = [](IViewItem<T>*, const String*, void*) -> bool_t { return 1; };
    const std::vector<RebuildCase> cases = {
        {"an item added", 0, false, false,
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.m_screen.addItem("added", p_screen.m_template)->setItemBoundary(fixedBoundary<T>(100, 20));
         }},
        {"an item removed", 0, false, true,
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IListOfObjects* roots = p_screen.view().getMutableViewItems(0);
             IListOfObjects::iterator it = roots->find(p_screen.item("i2"));
             roots->remove(it);
         }},
        {"an item opened", 0, false, false,
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.item("i0")->setOpened(1); }},
        {"an item closed", 1, false, false,
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.item("i0")->setOpened(0); }},
        {"the tree mode switched", 1, false, false,
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setTreeViewMode(VEK_TREE_VIEW_MODE_NONE);
         }},
        {"a query built", 0, false, false,
         [keepAll](OnScreenView<T>&, TestListViewWidget<T>& p_widget) { p_widget.m_filter = keepAll; }},
        {"a query released", 0, true, false,
         [](OnScreenView<T>&, TestListViewWidget<T>& p_widget) { p_widget.m_filter = nullptr; }},
    };
    for (const RebuildCase& rebuild : cases) {
        SCOPED_TRACE(rebuild.m_name);
        OnScreenView<T> screen;
        screen.view().setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
        screen.addItems(10);
        IViewItem<T>* child = newViewItem<T>("c0");
        ObjectGUIDReference reference;
        reference.setObject(screen.m_template, screen.m_template->getGUID());
        child->setAspectTemplate(reference);
        child->setItemBoundary(fixedBoundary<T>(100, 20));
        EXPECT_EQ(1, screen.item("i0")->pushBack(child));
        child->release();
        screen.item("i0")->setOpened(rebuild.m_opened);
        AncestorListViewWidget<T>* widget = new AncestorListViewWidget<T>();
        widget->m_filter = rebuild.m_queried ? keepAll : nullptr;
        ITreeNodeListOfObjects* canvasParent = screen.view().getParent(1);
        ASSERT_NE(nullptr, canvasParent);
        screen.view().setParent(widget);

        ASSERT_TRUE(screen.frame());
        ASSERT_EQ(6u, screen.shown().size());
        EXPECT_EQ(widget->m_filter != nullptr, bool(screen.view().m_queryActive));
        // Held by the test: a row that stays on screen, the item taken out.
        IInstanceElement2D<T>* before = screen.elementOf("i1");
        IViewItem<T>* i2 = screen.item("i2");
        before->addRef();
        i2->addRef();

        rebuild.m_rebuild(screen, *widget);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(screen.frame());
        }
        EXPECT_EQ(widget->m_filter != nullptr, bool(screen.view().m_queryActive));
        const size_t shown = screen.shown().size();
        EXPECT_EQ(6u, shown);
        IListOfObjects* children = screen.m_screen.m_itemsContainer->getNodes();
        EXPECT_EQ(shown, children != nullptr ? children->getCount() : 0u);
        size_t records = 0;
        const std::string underContainer = std::string("<") + itemsContainerName();
        for (const std::string& record : screen.m_screen.m_fixture.records()) {
            records += record.size() > underContainer.size() &&
                       record.substr(record.size() - underContainer.size()) == underContainer;
        }
        EXPECT_EQ(shown, records);
        // Only the test's references (a count of 0) are left.
        EXPECT_EQ(0u, before->getReferenceCount());
        if (rebuild.m_removesI2) {
            EXPECT_EQ(0u, i2->getReferenceCount());
        }
        before->release();
        i2->release();
        screen.view().setParent(canvasParent);
        canvasParent->release();
        widget->release();
    }
}

// The boundary by mode: the tree indentation (level x step + 4) moves a
// row or, for a row reaching to the right edge, goes into its item
// element's indent; under a columns header a row spans every column.
TYPED_TEST(ContainerViewOnScreenTest, TheBoundaryFollowsTheModeAndTheTree)
{
    typedef TypeParam T;
    struct BoundaryCase {
        const char* m_name;
        ViewModeEnum m_mode;
        TreeViewModeEnum m_tree;
        bool_t m_fit;
        bool m_columns;
        // The root "r" or its child "c", each 100 x 20.
        const char* m_shown;
        Rect<T> m_rect;
        uint8_t m_widthAnchor;
        float m_indent;
    };
    const std::vector<BoundaryCase> cases = {
        {"a root row indented", VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_INDENTATION, 0, false, "r",
         {3 + 2 + 4, 1, 100, 20}, 0, 0},
        {"a child row in a hierarchy", VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_HIERARCHY, 0, false, "c",
         {3 + 2 + 12 + 4, 20 + 1, 100, 20}, 0, 0},
        {"a child row to the right edge", VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_HIERARCHY, 1, false, "c",
         {2, 20 + 1, -5, 20}, VEK_SIZE_WIDTH_ANCHOR_RIGHT, 12 + 4},
        {"a root row to the right edge", VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_INDENTATION, 1, false, "r",
         {2, 1, -5, 20}, VEK_SIZE_WIDTH_ANCHOR_RIGHT, 4},
        // The column's 200 is wider than the 197 available.
        {"a row under the header", VEK_VIEW_MODE_ROWS, VEK_TREE_VIEW_MODE_HIERARCHY, 0, true, "c",
         {3, 20 + 1, 200, 20}, 0, 0},
        {"an icon, never indented", VEK_VIEW_MODE_ICONS, VEK_TREE_VIEW_MODE_INDENTATION, 0, false, "r",
         {3 + 2, 1, 100, 20}, 0, 0},
    };
    for (const BoundaryCase& boundary : cases) {
        SCOPED_TRACE(boundary.m_name);
        OnScreenView<T> screen;
        ITemplate2D<T>* itemTemplate = screen.m_screen.addItemElementTemplate("cells");
        ItemBoundary<T> itemBoundary = fixedBoundary<T>(100, 20);
        itemBoundary.fitColumnWidth = boundary.m_fit;
        itemBoundary.marginLeft = 2;
        itemBoundary.marginRight = 5;
        itemBoundary.marginTop = 1;
        IViewItem<T>* root = screen.m_screen.addItem("r", itemTemplate);
        root->setItemBoundary(itemBoundary);
        IViewItem<T>* child = newViewItem<T>("c");
        ObjectGUIDReference reference;
        reference.setObject(itemTemplate, itemTemplate->getGUID());
        child->setAspectTemplate(reference);
        child->setItemBoundary(itemBoundary);
        EXPECT_EQ(1, root->pushBack(child));
        child->release();
        root->setOpened(1);
        if (boundary.m_columns) {
            IViewColumn<T>* column = newViewColumn<T>();
            column->setName(String("name"));
            appendHeld(screen.view().getMutableColumns(0), column);
        }
        screen.view().setViewMode(boundary.m_mode);
        screen.view().setTreeViewMode(boundary.m_tree);
        screen.view().setMarginLeft(3);
        screen.m_screen.unfold();
        ASSERT_TRUE(screen.frame());
        IInstanceElement2D<T>* element = screen.elementOf(std::string(boundary.m_shown) == "r" ? root : child);
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(boundary.m_rect, Rect<T>(element->getBoundary()));
        EXPECT_EQ(boundary.m_widthAnchor, element->getBoundary().widthAnchor);
        IItemElement2D<T>* itemElement = dynamic_cast<IItemElement2D<T>*>(element->getUnfoldedAspect());
        ASSERT_NE(nullptr, itemElement);
        if (boundary.m_indent > 0) {
            EXPECT_EQ(boundary.m_indent, itemElement->getItemStyle()->indent);
        }
    }
}

// A row reaching to the right edge whose template shows no item element
// gets its indentation (level x step + 4) as the element's "Indent"
// variable, when its template declares one; a row of fixed width is moved
// instead (see the boundary table) and stores none.
TYPED_TEST(ContainerViewOnScreenTest, ARowToTheRightEdgeGetsItsIndentAsAVariable)
{
    typedef TypeParam T;
    struct IndentCase {
        const char* m_name;
        TreeViewModeEnum m_tree;
        bool_t m_fit;
        bool m_declared;
        // -1: no variable stored; without indentation the child is not
        // unfolded at all.
        float m_root;
        float m_child;
        bool m_childShown;
    };
    const IndentCase cases[] = {
        {"hierarchy", VEK_TREE_VIEW_MODE_HIERARCHY, 1, true, 4, 12 + 4, true},
        {"indentation", VEK_TREE_VIEW_MODE_INDENTATION, 1, true, 4, 20 + 4, true},
        {"no indentation", VEK_TREE_VIEW_MODE_NONE, 1, true, -1, -1, false},
        {"a fixed width", VEK_TREE_VIEW_MODE_HIERARCHY, 0, true, -1, -1, true},
        {"not declared", VEK_TREE_VIEW_MODE_HIERARCHY, 1, false, -1, -1, true},
    };
    for (const IndentCase& indent : cases) {
        SCOPED_TRACE(indent.m_name);
        OnScreenView<T> screen;
        ITemplate2D<T>* plainTemplate = screen.m_screen.addElementTemplate("plain");
        if (indent.m_declared) {
            declareVariable(plainTemplate, "Indent", VEK_VARIABLE_FLOAT, {});
        }
        ItemBoundary<T> itemBoundary = fixedBoundary<T>(100, 20);
        itemBoundary.fitColumnWidth = indent.m_fit;
        IViewItem<T>* root = screen.m_screen.addItem("r", plainTemplate);
        root->setItemBoundary(itemBoundary);
        IViewItem<T>* child = newViewItem<T>("c");
        ObjectGUIDReference reference;
        reference.setObject(plainTemplate, plainTemplate->getGUID());
        child->setAspectTemplate(reference);
        child->setItemBoundary(itemBoundary);
        EXPECT_EQ(1, root->pushBack(child));
        child->release();
        root->setOpened(1);
        screen.view().setTreeViewMode(indent.m_tree);
        screen.m_screen.unfold();
        ASSERT_TRUE(screen.frame());
        EXPECT_EQ(indent.m_childShown, screen.elementOf(child) != nullptr);
        std::vector<std::pair<IViewItem<T>*, float>> expected = {{root, indent.m_root}};
        if (indent.m_childShown) {
            expected.push_back({child, indent.m_child});
        }
        for (const std::pair<IViewItem<T>*, float>& shown : expected) {
            SCOPED_TRACE(shown.first->getName().getData());
            IInstanceElement2D<T>* element = screen.elementOf(shown.first);
            ASSERT_NE(nullptr, element);
            EXPECT_EQ(nullptr, dynamic_cast<IItemElement2D<T>*>(element->getUnfoldedAspect()));
            AspectVariableMap* variables = element->getAspectVariables(0);
            AspectVariableMap::iterator found =
                variables != nullptr ? variables->find(String("Indent")) : AspectVariableMap::iterator();
            if (shown.second < 0) {
                EXPECT_TRUE(variables == nullptr || found == variables->end());
                continue;
            }
            ASSERT_NE(nullptr, variables);
            ASSERT_TRUE(found != variables->end());
            ASSERT_NE(nullptr, found->m_second->getValue());
            EXPECT_EQ(shown.second, found->m_second->getValue()->getValueFloat());
        }
    }
}

// Records the elements the pass asks to be laid out again, then lays them
// out as the compositor would.
template <typename T>
struct RecordedTransforms {
    struct Call {
        IElement2D<T>* m_element;
        IElement2D<T>* m_parent;
        // The solved height as the call came, before the layout.
        T m_height;
    };
    static void update(IObject* p_compositor, ICanvasReserved<T>* p_canvas, IElement2D<T>* p_element,
                       IElement2D<T>* p_parent, const Rect<T>& p_area, bool_t p_noRecords, bool_t p_keepUpdatedFlag)
    {
        s_calls.push_back({p_element, p_parent, p_element->getElement2DReserved()->getSolvedRect().height});
        s_forward(p_compositor, p_canvas, p_element, p_parent, p_area, p_noRecords, p_keepUpdatedFlag);
    }
    static std::vector<Call> s_calls;
    static ContainerViewUpdateTransformCallback<T> s_forward;
};
template <typename T>
std::vector<typename RecordedTransforms<T>::Call> RecordedTransforms<T>::s_calls;
template <typename T>
ContainerViewUpdateTransformCallback<T> RecordedTransforms<T>::s_forward = nullptr;

// With parentToResize 1 the view's parent grows with the content, unless
// that parent is a multi-aspect element: then the one above it does. The
// grown element is laid out again, without a parent of its own (it has no
// grandparent); the element passed over keeps its size.
TYPED_TEST(ContainerViewOnScreenTest, TheResizeTargetPassesOverAMultiAspectParent)
{
    typedef TypeParam T;
    for (bool multiAspect : {true, false}) {
        SCOPED_TRACE(multiAspect ? "under a multi-aspect element" : "under a plain element");
        OnScreenView<T> screen;
        screen.addItems(3);
        // The arguments of a frame, recorded without running the pass.
        screen.view().m_realPass = false;
        ASSERT_TRUE(screen.frame());
        ScreenContainerView<T>& view = screen.view();

        // outer <- between <- view, by parent links only; outer follows the
        // content's height.
        IElement2D<T>* outer = newElementOf<IElement2D<T>>("outer");
        ExtRect<T> boundary;
        boundary.heightAnchor = VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT;
        outer->setBoundary(boundary);
        outer->getElement2DReserved()->setSolvedRect(Rect<T>(0, 0, 77, 66));
        IElement2D<T>* between = multiAspect ? static_cast<IElement2D<T>*>(
                                                   newElementOf<IMultiAspectElement2D<T>>("between"))
                                             : newElementOf<IElement2D<T>>("between");
        between->setBoundary(boundary);
        between->getElement2DReserved()->setSolvedRect(Rect<T>(0, 0, 55, 44));
        between->setParent(outer);
        ITreeNodeListOfObjects* canvasParent = view.getParent(1);
        ASSERT_NE(nullptr, canvasParent);
        view.setParent(between);
        view.setParentToResize(1);
        outer->setLayoutChanged(0);
        between->setLayoutChanged(0);

        RecordedTransforms<T>::s_calls.clear();
        RecordedTransforms<T>::s_forward = view.m_updateTransform;
        view.View::unfoldElementsOnScreen(view.m_canvas, view.m_area, view.m_container, view.m_compositor,
                                          view.m_updateReference, &RecordedTransforms<T>::update);
        view.setParent(canvasParent);
        canvasParent->release();

        IElement2D<T>* grown = multiAspect ? outer : between;
        IElement2D<T>* kept = multiAspect ? between : outer;
        // Measuring lays out the elements it measures with; the grown one
        // comes last, three rows of 20 and 3 of room high.
        const std::vector<typename RecordedTransforms<T>::Call>& calls = RecordedTransforms<T>::s_calls;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(grown, calls.back().m_element);
        EXPECT_EQ(nullptr, calls.back().m_parent);
        EXPECT_EQ(T(63), calls.back().m_height);
        EXPECT_TRUE(grown->isLayoutChanged());
        for (const typename RecordedTransforms<T>::Call& call : calls) {
            EXPECT_NE(kept, call.m_element);
        }
        EXPECT_EQ(multiAspect ? T(44) : T(66), kept->getElement2DReserved()->getSolvedRect().height);
        EXPECT_FALSE(kept->isLayoutChanged());
        EXPECT_EQ(3u, screen.shown().size());

        between->setParent(nullptr);
        between->release();
        outer->release();
    }
}

// An item whose template does not resolve, or resolves to no 2D template,
// gets no element; the others still do.
TYPED_TEST(ContainerViewOnScreenTest, AnItemWithoutATemplateGetsNoElement)
{
    typedef TypeParam T;
    OnScreenView<T> screen;
    screen.m_screen.addItem("none", nullptr)->setItemBoundary(fixedBoundary<T>(100, 20));
    screen.addItems(2);
    ASSERT_TRUE(screen.frame());
    EXPECT_EQ(names({"i0", "i1"}), screen.shown());
    EXPECT_EQ(nullptr, screen.elementOf("none"));
    // The row stays in the layout.
    EXPECT_EQ(Rect<T>(0, 20, 100, 20), screen.boundaryOf("i0"));
}

// The pass on its flat scratch (its element map filled anew or updated in
// place) and on its first form, with the tree walk keeping its item signals
// or registering them anew, frame by frame over the same scene changed
// between frames: every callback call with its values, the element map in
// order, each element's identity (which one it is), boundary, flags, bound
// item and item style, the items container's children, the canvas records,
// the signals every item and list holds and the view's counters are the
// same.
TYPED_TEST(ContainerViewOnScreenTest, TheFlatPassMakesTheSameCallsAndValuesAsTheFirstForm)
{
    typedef TypeParam T;
    typedef std::function<void(OnScreenView<T>&, TestListViewWidget<T>&)> Change;
    const ListViewFilterFunction<T> keepAll = [](IViewItem<T>*, const String*, void*) -> bool_t { return 1; };
    // The second template of the run.
    ITemplate2D<T>* itemTemplate = nullptr;
    // The element map as held by someone besides the view.
    IHashMapOfObjects<GUID_t>* heldMap = nullptr;
    // A cell of a row on screen, held by the row's cell map; that row, a
    // child showing the item element template.
    TestCellListItem<T>* cellItem = nullptr;
    const auto cellRow = [](OnScreenView<T>& p_screen) {
        IViewItem<T>* row = p_screen.view().findViewItemByNameAndIndex(String("c0"), 0, 1);
        EXPECT_NE(nullptr, row);
        return row;
    };
    // A root item moved up to just after "i0".
    const auto moveUp = [](OnScreenView<T>& p_screen, const char* p_name) {
        IViewItem<T>* item = p_screen.item(p_name);
        ASSERT_NE(nullptr, item);
        item->addRef();
        IListOfObjects* roots = p_screen.view().getMutableViewItems(0);
        IListOfObjects::iterator it = roots->find(item);
        roots->remove(it);
        roots->insert(roots->find(p_screen.item("i0")), 1, item);
        item->release();
    };
    // The first item element on screen, in the map's order.
    const auto firstItemElement = [](OnScreenView<T>& p_screen) -> IItemElement2D<T>* {
        IHashMapOfObjects<GUID_t>* map = p_screen.elements();
        if (map == nullptr) {
            return nullptr;
        }
        for (IHashMapOfObjects<GUID_t>::iterator it = map->begin(); it != map->end(); ++it) {
            IInstanceElement2D<T>* element = dynamic_cast<IInstanceElement2D<T>*>(it->m_second);
            IItemElement2D<T>* aspect =
                element != nullptr ? dynamic_cast<IItemElement2D<T>*>(element->getUnfoldedAspect()) : nullptr;
            if (aspect != nullptr) {
                return aspect;
            }
        }
        return nullptr;
    };
    // The changes after which the in-place form kept its element map.
    std::vector<std::string> mapKept;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"none", [](OnScreenView<T>&, TestListViewWidget<T>&) {}},
        {"scrolled half a row",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 10));
         }},
        {"scrolled two rows",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 40));
         }},
        {"scrolled back a row",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 20));
         }},
        {"a row's style written while on screen",
         [&firstItemElement](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IItemElement2D<T>* aspect = firstItemElement(p_screen);
             ASSERT_NE(nullptr, aspect);
             GuiItemStyleSet* style = aspect->getMutableItemStyle();
             style->cellsVisible = 1;
             style->cells.pushBack(GuiItemCellData());
             style->treeDepth = 3;
             style->treeConnector = 1;
             style->treeLineLevels.pushBack(2);
             style->indent = 33.0f;
         }},
        {"an item marked changed while on screen",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IInstanceElement2D<T>* element = p_screen.elementOf("i2");
             ASSERT_NE(nullptr, element);
             element->setName(String("renamed"));
             element->setEnabled(0);
             p_screen.item("i2")->setChanged(1);
         }},
        {"a row on screen moved above the others",
         [&moveUp](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { moveUp(p_screen, "i4"); }},
        {"scrolled past every row on screen",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 140));
         }},
        {"the element map held",
         [&heldMap](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             heldMap = p_screen.view().getUnfoldedElements(1);
             ASSERT_NE(nullptr, heldMap);
             p_screen.view().setOffsetPosition(Vector2<T>(0, 160));
         }},
        {"the element map let go",
         [&heldMap](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             heldMap->release();
             heldMap = nullptr;
             p_screen.view().setOffsetPosition(Vector2<T>(0, 20));
         }},
        {"an item added",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.m_screen.addItem("added", p_screen.m_template)->setItemBoundary(fixedBoundary<T>(100, 20));
         }},
        {"an item removed",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IListOfObjects* roots = p_screen.view().getMutableViewItems(0);
             IListOfObjects::iterator it = roots->find(p_screen.item("i3"));
             roots->remove(it);
         }},
        {"an item opened", [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.item("i0")->setOpened(1); }},
        {"scrolled to the top",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 0));
         }},
        {"an item hidden", [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.item("i1")->setHidden(1); }},
        {"an item closed", [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.item("i0")->setOpened(0); }},
        {"an item placed twice",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().getMutableViewItems(0)->pushFront(p_screen.item("i2"));
         }},
        {"hierarchy",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.item("i0")->setOpened(1);
             p_screen.view().setTreeViewMode(VEK_TREE_VIEW_MODE_HIERARCHY);
         }},
        {"icons", [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.view().setViewMode(VEK_VIEW_MODE_ICONS); }},
        {"rows", [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.view().setViewMode(VEK_VIEW_MODE_ROWS); }},
        {"the list marked changed",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) { p_screen.view().getMutableViewItems(0)->setChanged(1); }},
        {"a child re-parented at its level",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IViewItem<T>* child = p_screen.view().findViewItemByNameAndIndex(String("c1"), 0, 1);
             ASSERT_NE(nullptr, child);
             child->addRef();
             IListOfObjects* children = p_screen.item("i0")->getNodes();
             IListOfObjects::iterator it = children->find(child);
             children->remove(it);
             p_screen.item("i4")->setOpened(1);
             p_screen.item("i4")->pushBack(child);
             child->release();
         }},
        {"an item re-parented a level down",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IViewItem<T>* item = p_screen.item("i6");
             item->addRef();
             IListOfObjects* roots = p_screen.view().getMutableViewItems(0);
             IListOfObjects::iterator it = roots->find(item);
             roots->remove(it);
             p_screen.item("i5")->setOpened(1);
             p_screen.item("i5")->pushBack(item);
             item->release();
         }},
        {"an item re-parented a level down, its template replaced unmarked",
         [&itemTemplate](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             IViewItem<T>* item = p_screen.item("i8");
             item->getAspectTemplate().setObject(itemTemplate, itemTemplate->getGUID());
             item->addRef();
             IListOfObjects* roots = p_screen.view().getMutableViewItems(0);
             IListOfObjects::iterator it = roots->find(item);
             roots->remove(it);
             p_screen.item("i5")->pushBack(item);
             item->release();
         }},
        {"columns shown",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 0));
             for (const char* name : {"Name", "Other", "Tool"}) {
                 IViewColumn<T>* column = newViewColumn<T>();
                 column->setName(String(name));
                 column->setWidth(T(60));
                 appendHeld(p_screen.view().getMutableColumns(0), column);
             }
         }},
        {"a cell added to a row on screen",
         [&cellItem, &cellRow](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             cellItem = new TestCellListItem<T>("first");
             EXPECT_EQ(1, cellRow(p_screen)->getMutableCells(0)->pushBack(String("Other"), cellItem, nullptr));
             cellItem->release();
         }},
        {"a cell's text changed while on screen",
         [&cellItem](OnScreenView<T>&, TestListViewWidget<T>&) { cellItem->setText("second"); }},
        {"a widget cell on a row on screen",
         [&itemTemplate, &cellRow](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             TestCellListItem<T>* tool = new TestCellListItem<T>("tool");
             ViewCellData data;
             data.kind = VEK_VIEW_CELL_KIND_WIDGET;
             data.widgetTemplate.setObject(itemTemplate, itemTemplate->getGUID());
             tool->setCellData(data);
             EXPECT_EQ(1, cellRow(p_screen)->getMutableCells(0)->pushBack(String("Tool"), tool, nullptr));
             tool->release();
         }},
        {"scrolled a row under the columns",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 20));
         }},
        {"the row's cell data changed while on screen",
         [&cellRow](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             ViewCellData data;
             data.kind = VEK_VIEW_CELL_KIND_PROGRESS;
             data.progress = 0.25f;
             cellRow(p_screen)->setCellData(data);
         }},
        {"scrolled sideways under the columns",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(70, 20));
         }},
        {"columns hidden",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 20));
             IListOfObjects* columns = p_screen.view().getMutableColumns(0);
             while (!columns->isEmpty()) {
                 IListOfObjects::iterator first = columns->begin();
                 columns->remove(first);
             }
         }},
        {"a row reaching to the right edge",
         [&cellRow](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             ItemBoundary<T> boundary = fixedBoundary<T>(100, 20);
             boundary.fitColumnWidth = 1;
             boundary.marginRight = T(6);
             cellRow(p_screen)->setItemBoundary(boundary);
         }},
        {"no tree indentation",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setTreeViewMode(VEK_TREE_VIEW_MODE_NONE);
         }},
        {"the tree indented again",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
         }},
        {"the view sized to its content",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             ExtRect<T> boundary = p_screen.view().getBoundary();
             boundary.heightAnchor = VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT;
             p_screen.view().setBoundary(boundary);
             p_screen.view().setIrregularItems(!p_screen.view().isIrregularItems());
         }},
        {"scrolled with the view sized to its content",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 10));
         }},
        {"the view's size fixed again",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             ExtRect<T> boundary = p_screen.view().getBoundary();
             boundary.heightAnchor = 0;
             p_screen.view().setBoundary(boundary);
             p_screen.view().setIrregularItems(!p_screen.view().isIrregularItems());
         }},
        {"a query built", [keepAll](OnScreenView<T>&, TestListViewWidget<T>& p_widget) { p_widget.m_filter = keepAll; }},
        {"scrolled in the query",
         [](OnScreenView<T>& p_screen, TestListViewWidget<T>&) {
             p_screen.view().setOffsetPosition(Vector2<T>(0, 30));
         }},
        {"a query released", [](OnScreenView<T>&, TestListViewWidget<T>& p_widget) { p_widget.m_filter = nullptr; }},
    };

    // 0 the first form, 1 the flat pass filling a new map, 2 the flat pass
    // updating the map in place.
    const auto run = [&](int p_form) {
        std::vector<std::string> trace;
        OnScreenView<T> screen;
        ScreenContainerView<T>& view = screen.view();
        view.m_flatOnScreenPass = p_form != 0;
        view.m_keptUnfoldSignals = p_form != 0;
        view.m_inPlaceElementMap = p_form == 2;
        itemTemplate = screen.m_screen.addItemElementTemplate("itemRow");
        // Every item, held to the end so that its signals can be read.
        std::vector<IViewItem<T>*> allItems;
        view.setTreeViewMode(VEK_TREE_VIEW_MODE_INDENTATION);
        for (int index = 0; index < 12; ++index) {
            const std::string name = "i" + std::to_string(index);
            IViewItem<T>* item = screen.m_screen.addItem(name.c_str(), index % 2 != 0 ? itemTemplate : screen.m_template);
            item->setItemBoundary(fixedBoundary<T>(100, 20));
            item->addRef();
            allItems.push_back(item);
        }
        for (const char* name : {"c0", "c1"}) {
            IViewItem<T>* child = newViewItem<T>(name);
            ObjectGUIDReference reference;
            reference.setObject(itemTemplate, itemTemplate->getGUID());
            child->setAspectTemplate(reference);
            child->setItemBoundary(fixedBoundary<T>(100, 20));
            EXPECT_EQ(1, screen.item("i0")->pushBack(child));
            allItems.push_back(child);
        }
        screen.m_screen.unfold();
        AncestorListViewWidget<T>* widget = new AncestorListViewWidget<T>();
        ITreeNodeListOfObjects* canvasParent = view.getParent(1);
        EXPECT_NE(nullptr, canvasParent);
        view.setParent(widget);

        // Each element by the order it was first met in, held so that no
        // later one takes its address.
        std::vector<std::pair<void*, IObject*>> met;
        view.m_describe = [&met](IObject* p_object) -> std::string {
            if (p_object == nullptr) {
                return "null";
            }
            void* identity = dynamic_cast<void*>(p_object);
            size_t ordinal = 0;
            while (ordinal < met.size() && met[ordinal].first != identity) {
                ++ordinal;
            }
            if (ordinal == met.size()) {
                p_object->addRef();
                met.emplace_back(identity, p_object);
            }
            IElement* element = dynamic_cast<IElement*>(p_object);
            return "#" + std::to_string(ordinal) +
                   (element != nullptr ? " " + std::string(element->getName().getData()) + "/" +
                                             std::to_string(element->getIndex())
                                       : std::string());
        };
        view.m_callLog = &trace;
        for (const auto& change : changes) {
            change.second(screen, *widget);
            IHashMapOfObjects<GUID_t>* mapBefore = screen.elements();
            trace.push_back(std::string("frame after ") + change.first + ": " + std::to_string(screen.frame()));
            if (p_form == 2 && mapBefore != nullptr && mapBefore == screen.elements()) {
                mapKept.push_back(change.first);
            }
            if (IHashMapOfObjects<GUID_t>* map = screen.elements()) {
                for (IHashMapOfObjects<GUID_t>::iterator it = map->begin(); it != map->end(); ++it) {
                    IInstanceElement2D<T>* element = dynamic_cast<IInstanceElement2D<T>*>(it->m_second);
                    std::string line = "element " + view.describe(it->m_second);
                    if (element != nullptr) {
                        const ExtRect<T>& b = element->getBoundary();
                        IViewItem<T>* bound = element->getInstanceElement2DReserved()->getBoundViewItem(0);
                        line += " at " + std::to_string(double(b.x)) + "," + std::to_string(double(b.y)) + "," +
                                std::to_string(double(b.width)) + "," + std::to_string(double(b.height)) + " " +
                                std::to_string(int(b.widthAnchor)) + " visible " +
                                std::to_string(int(element->isVisible(1))) + " enabled " +
                                std::to_string(int(element->isEnabled())) + " bound " +
                                (bound != nullptr ? bound->getName().getData() : "none") + " state " +
                                element->getSelectedAspectState().getData() + " aspect " +
                                view.describe(element->getUnfoldedAspect());
                        IItemElement2D<T>* aspect = dynamic_cast<IItemElement2D<T>*>(element->getUnfoldedAspect());
                        if (aspect != nullptr) {
                            const GuiItemStyleSet& style = *aspect->getItemStyle();
                            line += " indent " + std::to_string(style.indent) + " depth " +
                                    std::to_string(style.treeDepth) + " tree " + std::to_string(int(style.treeConnector)) +
                                    std::to_string(int(style.treeContinuesBelow)) +
                                    std::to_string(int(style.treeChildLine)) + " lines " +
                                    std::to_string(style.treeLineLevels.getSize()) + " cells " +
                                    std::to_string(int(style.cellsVisible)) + "/" + std::to_string(style.cells.getSize());
                            Array<GuiItemCellData>& cells = const_cast<GuiItemStyleSet&>(style).cells;
                            for (size_t cell = 0; cell < cells.getSize(); ++cell) {
                                const GuiItemCellData& data = cells.getData()[cell];
                                line += " [" + std::string(data.name.getData()) + " " + data.text.getData() + " " +
                                        std::to_string(data.kind) + " " + std::to_string(data.x) + "]";
                            }
                            if (IListOfObjects* hosts = aspect->getNodes()) {
                                for (IListOfObjects::iterator host = hosts->begin(); host != hosts->end(); ++host) {
                                    line += " host " + view.describe(*host);
                                }
                            }
                        }
                    }
                    trace.push_back(line);
                }
            }
            if (IListOfObjects* children = screen.m_screen.m_itemsContainer->getNodes()) {
                for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
                    trace.push_back("child " + view.describe(*it));
                }
            }
            for (const std::string& record : screen.m_screen.m_fixture.records()) {
                trace.push_back("record " + record);
            }
            // The signals each item and list holds, and the view's counters.
            const auto signalNames = [&view](const std::vector<ObjectChangeSignal*>& p_signals) {
                std::string names;
                for (ObjectChangeSignal* signal : p_signals) {
                    names += signal == view.m_itemChangeSignal    ? " item"
                             : signal == view.m_listChangeSignal  ? " list"
                             : signal == view.m_queryChangeSignal ? " query"
                                                                  : " other";
                }
                return names;
            };
            trace.push_back("roots signals" + signalNames(signalsOf(view.getMutableViewItems(0))));
            for (IViewItem<T>* item : allItems) {
                trace.push_back("item " + std::string(item->getName().getData()) + " level " +
                                std::to_string(item->getLevel()) + " signals" +
                                signalNames(ViewItemRegistries<T>::signalsOf(item, 0)) + " /" +
                                signalNames(ViewItemRegistries<T>::signalsOf(item, 1)) + " /" +
                                signalNames(ViewItemRegistries<T>::signalsOf(item, 2)) + " / children" +
                                signalNames(signalsOf(item->getNodes())));
            }
            trace.push_back("counters " + std::to_string(view.m_itemChangeSignal->m_changeCount) + " " +
                            std::to_string(view.m_listChangeSignal->m_changeCount));
            trace.push_back("sizes " + std::to_string(double(view.m_tempContainerSizeOnScreen.width)) + "," +
                            std::to_string(double(view.m_tempContainerSizeOnScreen.height)) + " " +
                            std::to_string(double(view.m_tempMaxContainerSize.width)) + "," +
                            std::to_string(double(view.m_tempMaxContainerSize.height)) + " " +
                            std::to_string(double(view.m_tempAverageItemSize.height)) + " query " +
                            std::to_string(int(view.m_queryActive)));
        }
        view.m_callLog = nullptr;
        view.m_describe = nullptr;
        for (IViewItem<T>* item : allItems) {
            item->release();
        }
        for (const auto& entry : met) {
            entry.second->release();
        }
        view.setParent(canvasParent);
        canvasParent->release();
        widget->release();
        return trace;
    };

    const std::vector<std::string> first = run(0);
    // The scene reuses, clones and keeps elements and calls both callbacks.
    EXPECT_GT(first.size(), 10 * changes.size());
    EXPECT_NE(first.end(), std::find_if(first.begin(), first.end(), [](const std::string& p_line) {
                  return p_line.rfind("reference", 0) == 0;
              }));
    // Rows on screen show their cells, a changed cell text and a widget host.
    for (const char* shown : {"[Other first", "[Other second", " host #"}) {
        EXPECT_NE(first.end(), std::find_if(first.begin(), first.end(), [shown](const std::string& p_line) {
                      return p_line.find(shown) != std::string::npos;
                  }))
            << shown;
    }
    for (int form : {1, 2}) {
        const std::vector<std::string> flat = run(form);
        ASSERT_EQ(first.size(), flat.size()) << "form " << form;
        for (size_t index = 0; index < first.size(); ++index) {
            EXPECT_EQ(first[index], flat[index]) << "form " << form << ", line " << index;
        }
    }
    // The in-place form updated the map on scrolls and filled another one
    // where the staying rows changed their order or someone held the map.
    const auto kept = [&mapKept](const char* p_change) {
        return std::find(mapKept.begin(), mapKept.end(), std::string(p_change)) != mapKept.end();
    };
    for (const char* change : {"scrolled half a row", "scrolled two rows", "scrolled back a row",
                               "scrolled past every row on screen", "an item hidden",
                               "a row's style written while on screen", "an item marked changed while on screen"}) {
        EXPECT_TRUE(kept(change)) << change;
    }
    for (const char* change : {"a row on screen moved above the others", "the element map held"}) {
        EXPECT_FALSE(kept(change)) << change;
    }
}

}  // namespace test_container_view_on_screen
