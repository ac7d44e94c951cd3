// A container view in a canvas: its items container laid out before the
// view unfolds into it, the two callbacks reaching the engine with their
// arguments, the elements on screen appended to the container and laid
// out as its children, and the relocation of the view items' aspect
// templates at the start of an iteration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_engine/compositor/vek_test_unfolding_container_view.h"

namespace test_compositor_container_view {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kItemsContainer = "ContainerViewElement2DItemsContainer";

// A view at (10, 20, 100, 50) under the root with a child named p_child at
// (0, 5, 100, 40), and an instance "row" of a template showing "content",
// put on screen at (5, 2) as wide as its parent less 10, 8 high.
struct ContainerViewScene {
    explicit ContainerViewScene(const char* p_child = kItemsContainer)
    {
        m_fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
        m_view = adopt(m_fixture.root(), new UnfoldingContainerView<float>());
        m_view->setName(String("view"));
        ExtRect<float> boundary;
        static_cast<Rect<float>&>(boundary) = Rect<float>(10, 20, 100, 50);
        m_view->setBoundary(boundary);
        m_container = m_fixture.addBox(m_view, p_child, Rect<float>(0, 5, 100, 40));

        IElement2D<float>* content = newElementOf<IElement2D<float>>("content");
        m_template = m_fixture.addTemplateOf<ITemplate2D<float>>(content);
        content->release();
        m_row = newElementOf<IInstanceElement2D<float>>("row");
        ObjectGUIDReference reference;
        reference.setGUID(m_template->getGUID());
        m_row->setReference(reference);
        ExtRect<float> rowBoundary;
        static_cast<Rect<float>&>(rowBoundary) = Rect<float>(5, 2, -10, 8);
        rowBoundary.widthAnchor = VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH;
        m_row->setBoundary(rowBoundary);
        m_view->putOnScreen(m_row);
        m_row->release();
        m_view->m_itemArea = Rect<float>(0, 0, 80, 20);
    }

    uint64_t containerChildCount()
    {
        IListOfObjects* children = m_container->getNodes();
        return children != nullptr ? children->getCount() : 0;
    }

    EngineSetup m_setup;
    CompositorFixture<float> m_fixture;
    UnfoldingContainerView<float>* m_view;
    IElement2D<float>* m_container;
    ITemplate2D<float>* m_template;
    IInstanceElement2D<float>* m_row;
};

}  // namespace

// The container is laid out (without records, its flag kept clear) before
// the view unfolds into the child rectangle; the row is relinked, then laid
// out in the view's area; appended to the container it is laid out again
// as the container's child, with its template's content, and stays one
// child over the frames.
TEST(CompositorContainerViewTest, ElementsOnScreenAreRelinkedLaidOutAndAppended)
{
    ContainerViewScene scene;
    ASSERT_TRUE(scene.m_fixture.update());

    EXPECT_EQ((std::vector<std::string>{"unfoldViewItems null",
                                        "unfold in (0,0,100,50) into ContainerViewElement2DItemsContainer at "
                                        "(0,5,100,40) updated 0",
                                        "reference row unfolded 0->1",
                                        "transform row (5,2,70,8) updated 0 records +0"}),
              scene.m_view->m_log);
    EXPECT_EQ(scene.m_fixture.m_canvas->getCanvasReserved(), scene.m_view->m_canvas);
    const std::vector<std::string> shown{"0:view<", "0:ContainerViewElement2DItemsContainer<view",
                                         "0:row<ContainerViewElement2DItemsContainer", "0:content<row"};
    EXPECT_EQ(shown, scene.m_fixture.records());
    EXPECT_EQ(Rect<float>(5, 2, 90, 8), CompositorFixture<float>::solvedRectOf(scene.m_row));
    scene.m_fixture.m_engine->endIteration();

    ASSERT_TRUE(scene.m_fixture.frame());
    ASSERT_TRUE(scene.m_fixture.update());
    EXPECT_EQ(shown, scene.m_fixture.records());
    EXPECT_EQ(1u, scene.containerChildCount());
    scene.m_fixture.m_engine->endIteration();

    // Off screen: the next unfolding no longer hands the row, which leaves
    // the container.
    IElement2D<float>* row = scene.m_view->m_onScreen.back();
    scene.m_view->m_onScreen.pop_back();
    ASSERT_TRUE(scene.m_fixture.frame());
    EXPECT_EQ(0u, scene.containerChildCount());
    EXPECT_EQ((std::vector<std::string>{"0:view<", "0:ContainerViewElement2DItemsContainer<view"}),
              scene.m_fixture.records());
    row->release();
}

// The update-transform callback lays the element out with the flags the
// view gives it: records only without p_noRecords, the element marked laid
// out only without p_keepUpdatedFlag.
TEST(CompositorContainerViewTest, TheTransformCallbackPassesItsFlagsThrough)
{
    struct Case {
        bool_t m_noRecords;
        bool_t m_keepUpdatedFlag;
        const char* m_logged;
    };
    const Case cases[] = {
        {0, 0, "transform row (5,2,70,8) updated 1 records +2"},
        {1, 0, "transform row (5,2,70,8) updated 1 records +0"},
        {0, 1, "transform row (5,2,70,8) updated 0 records +2"},
    };
    for (const Case& c : cases) {
        ContainerViewScene scene;
        scene.m_view->m_noRecords = c.m_noRecords;
        scene.m_view->m_keepUpdatedFlag = c.m_keepUpdatedFlag;
        ASSERT_TRUE(scene.m_fixture.frame());
        ASSERT_EQ(4u, scene.m_view->m_log.size());
        EXPECT_EQ(c.m_logged, scene.m_view->m_log[3]) << c.m_noRecords << c.m_keepUpdatedFlag;
    }
}

// Without a child of that name the view is not unfolded and shows its own
// children.
TEST(CompositorContainerViewTest, AViewWithoutItemsContainerShowsItsChildren)
{
    ContainerViewScene scene("items");
    ASSERT_TRUE(scene.m_fixture.update());
    EXPECT_EQ((std::vector<std::string>{"unfoldViewItems null"}), scene.m_view->m_log);
    EXPECT_EQ((std::vector<std::string>{"0:view<", "0:items<view"}), scene.m_fixture.records());
    EXPECT_EQ(0u, scene.containerChildCount());
    scene.m_fixture.m_engine->endIteration();
}

// A view that puts itself on screen: the callbacks do not enter it again,
// it is not appended to its own container, and the walk ends.
TEST(CompositorContainerViewTest, AViewOnItsOwnScreenIsNotEnteredAgain)
{
    ContainerViewScene scene;
    scene.m_view->putOnScreen(scene.m_view);
    ASSERT_TRUE(scene.m_fixture.update());
    EXPECT_EQ((std::vector<std::string>{"0:view<", "0:ContainerViewElement2DItemsContainer<view",
                                        "0:row<ContainerViewElement2DItemsContainer", "0:content<row"}),
              scene.m_fixture.records());
    EXPECT_EQ(1u, scene.containerChildCount());
    scene.m_fixture.m_engine->endIteration();
    scene.m_view->leaveScreen();
}

// beginIteration unfolds the view's items and relocates their aspect
// templates while the items' array is flagged changed, then clears the
// flag: a reference flagged again waits for the array's next change.
TEST(CompositorContainerViewTest, ViewItemTemplatesAreRelocatedWhileTheItemsChanged)
{
    ContainerViewScene scene;
    TemplateViewItem<float>* items[2] = {new TemplateViewItem<float>(), new TemplateViewItem<float>()};
    for (TemplateViewItem<float>* item : items) {
        item->m_aspectTemplate.setGUID(scene.m_template->getGUID());
        scene.m_view->m_viewItems->pushBack(item);
        item->release();
    }
    IArrayOfObjects* unfolded = scene.m_view->m_viewItems;
    unfolded->setChanged(1);
    ASSERT_TRUE(scene.m_fixture.frame());
    for (TemplateViewItem<float>* item : items) {
        EXPECT_EQ(0, item->m_aspectTemplate.isGUIDSet());
        EXPECT_EQ(static_cast<IObject*>(scene.m_template), item->m_aspectTemplate.getObject());
    }
    EXPECT_EQ(0, unfolded->isChanged());

    items[0]->m_aspectTemplate.setGUIDSet(1);
    ASSERT_TRUE(scene.m_fixture.frame());
    EXPECT_EQ(1, items[0]->m_aspectTemplate.isGUIDSet());
    unfolded->setChanged(1);
    ASSERT_TRUE(scene.m_fixture.frame());
    EXPECT_EQ(0, items[0]->m_aspectTemplate.isGUIDSet());
    EXPECT_EQ(0, unfolded->isChanged());
}

}  // namespace test_compositor_container_view
