// What the compositor walks below an element: an instance's template root,
// a shortcut target's children in place of the element's own (the target
// taking the element's layout state), and walks that end on stored cycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"

namespace test_compositor_walks {

using namespace vek;
using namespace vek_test;

// An instance's template root is laid out as its child; a shortcut's
// hidden target takes the shortcut's rectangle and matrices, and the
// target's children are laid out under the shortcut instead of its own.
TEST(CompositorWalkTest, InstancesAndShortcutTargetsShowTheirTrees)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    const ShortcutToHiddenTarget<float> trees = addShortcutToHiddenTarget(fixture);
    IElement2D<float>* root = fixture.root();

    IElement2D<float>* content = newElementOf<IElement2D<float>>("content");
    ITemplate2D<float>* shown = fixture.addTemplateOf<ITemplate2D<float>>(content);
    content->release();
    addInstanceOf<float>(root, "instance", shown);
    ASSERT_TRUE(fixture.update());

    EXPECT_EQ((std::vector<std::string>{"0:shortcut<", "0:shown<shortcut", "0:instance<", "0:content<instance"}),
              fixture.records());
    Element2DReserved<float>* targetReserved = trees.m_target->getElement2DReserved();
    EXPECT_EQ(Rect<float>(30, 20, 40, 10), targetReserved->getSolvedRect());
    EXPECT_EQ(trees.m_shortcut->getElement2DReserved()->getSolvedMatrix(), targetReserved->getSolvedMatrix());
    fixture.m_engine->endIteration();
}

// A client area shows its target's children scrolled by its offset (the
// overlayed ones stay) and records its visible size and how far the
// content reaches before its origin and beyond; the boundaries end as they
// were.
TEST(CompositorWalkTest, ClientAreaContentIsScrolled)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    IElement2D<float>* root = fixture.root();
    root->setShortcutArrivalKeyword(String("top"));
    IElement2D<float>* content = fixture.addBox(root, "content", Rect<float>(0, 0, 1, 1));
    content->setHidden(1);
    IElement2D<float>* a = fixture.addBox(content, "a", Rect<float>(10, 10, 50, 20));
    IElement2D<float>* b = fixture.addBox(content, "b", Rect<float>(-5, 0, 10, 10));
    IElement2D<float>* fixed = fixture.addBox(content, "fixed", Rect<float>(100, 0, 300, 300));
    fixed->setOverlayed(1);
    IClientAreaElement2D<float>* area =
        fixture.addBox<IClientAreaElement2D<float>>(root, "area", Rect<float>(0, 0, 80, 40));
    area->setShortcutDeparture(String("top"), String("content"), 0);
    area->setOffsetPosition(Vector2<float>(20, 0));
    ASSERT_TRUE(fixture.frame());

    EXPECT_EQ(-10.0f, static_cast<float>(fixture.solvedRectOf(a).x));
    EXPECT_EQ(-25.0f, static_cast<float>(fixture.solvedRectOf(b).x));
    EXPECT_EQ(100.0f, static_cast<float>(fixture.solvedRectOf(fixed).x));
    EXPECT_EQ(10.0f, static_cast<float>(a->getBoundary().x));
    ClientAreaElement2DReserved<float>* client = area->getClientAreaElement2DReserved();
    EXPECT_EQ(RectSize<float>(80, 40), client->getContainerSizeOnScreen());
    EXPECT_EQ(RectSize<float>(5, 0), client->getMaxUnderContainerSize());
    EXPECT_EQ(RectSize<float>(60, 30), client->getMaxOverContainerSize());
}

// A shortcut leading back to its own ancestor is not followed: the walks
// end, the shortcut shows its own children and each element is listed
// once.
TEST(CompositorWalkTest, ShortcutsToAncestorsEnd)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IElement2D<float>* root = fixture.root();
    IElement2D<float>* outer = fixture.addBox(root, "outer", Rect<float>(0, 0, 10, 10));
    outer->setShortcutArrivalKeyword(String("outer"));
    IElement2D<float>* inner = fixture.addBox(outer, "inner", Rect<float>(0, 0, 10, 10));
    IElement2D<float>* back = fixture.addBox(inner, "back", Rect<float>(0, 0, 10, 10));
    back->setShortcutDeparture(String("outer"), String("inner"), 0);
    fixture.addBox(back, "leaf", Rect<float>(0, 0, 1, 1));
    ASSERT_EQ(inner, back->findByShortcut());
    ASSERT_TRUE(fixture.update());
    EXPECT_EQ((std::vector<std::string>{"0:outer<", "0:inner<outer", "0:back<inner", "0:leaf<back"}),
              fixture.records());
    fixture.m_engine->endIteration();
}

}  // namespace test_compositor_walks
