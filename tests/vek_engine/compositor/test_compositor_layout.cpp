// The compositor's element layout: records in drawing order, hidden
// elements, the device rectangle and scale, constraint siblings and links,
// and the placements on a docking layout's separators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"

namespace test_compositor_layout {

using namespace vek;
using namespace vek_test;

// A clipping element brackets its descendants' records; a hidden child is
// neither listed nor laid out, nor are its children visited.
TEST(CompositorLayoutTest, RecordsFollowTheDrawingOrder)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 100, 100));
    panel->setClipContent(1);
    fixture.addBox(panel, "a", Rect<float>(0, 0, 10, 10));
    IElement2D<float>* hidden = fixture.addBox(panel, "hidden", Rect<float>(0, 0, 10, 10));
    IElement2D<float>* below = fixture.addBox(hidden, "below", Rect<float>(0, 0, 10, 10));
    hidden->setHidden(1);
    fixture.addBox(panel, "b", Rect<float>(0, 0, 10, 10));
    fixture.addBox(fixture.root(), "after", Rect<float>(0, 0, 10, 10));
    ASSERT_TRUE(fixture.update());
    EXPECT_EQ((std::vector<std::string>{"2:panel<", "0:panel<", "0:a<panel", "0:b<panel", "3:panel<", "0:after<"}),
              fixture.records());
    EXPECT_EQ(0, hidden->isTransformUpdated());
    EXPECT_EQ(0, below->isTransformUpdated());
    fixture.m_engine->endIteration();
    // The listed elements end the iteration reset.
    EXPECT_EQ(0, panel->isTransformUpdated());
    EXPECT_EQ(nullptr, panel->getElement2DReserved()->getPreviousElement());
}

// A double canvas is laid out by the same walk in doubles: clip records,
// the root rectangle in layout units and truncated device positions.
TEST(CompositorLayoutTest, DoubleCanvasesAreLaidOutAlike)
{
    EngineSetup setup;
    CompositorFixture<double> fixture;
    fixture.m_engine->setDisplayScaling(2.0);
    fixture.m_engine->setViewport(Rect<double>(0, 0, 800, 600));
    IElement2D<double>* box = fixture.addBox(fixture.root(), "box", Rect<double>(10.3, 5.6, 20, 10));
    box->setClipContent(1);
    box->setIntegerPixels(1);
    fixture.addBox(box, "child", Rect<double>(0, 0, 1, 1));
    ASSERT_TRUE(fixture.update());
    EXPECT_EQ((std::vector<std::string>{"2:box<", "0:box<", "0:child<box", "3:box<"}), fixture.records());
    Element2DReserved<double>* reserved = box->getElement2DReserved();
    EXPECT_EQ(Rect<double>(0, 0, 400, 300), reserved->getSolvedParentRect());
    const Vector2<double> origin = reserved->getSolvedMatrix() * Vector2<double>(0, 0);
    EXPECT_EQ(20.0, origin.x);
    EXPECT_EQ(11.0, origin.y);
    fixture.m_engine->endIteration();
}

// The children relevant for the content rectangle merge their rectangles
// into their parent's; a parent without any keeps what it had.
TEST(CompositorLayoutTest, RelevantChildrenMakeTheContentRectangle)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 100, 100));
    fixture.addBox(panel, "a", Rect<float>(10, 20, 10, 10))->setRelevantForContentRect(1);
    fixture.addBox(panel, "b", Rect<float>(50, 5, 20, 10))->setRelevantForContentRect(1);
    fixture.addBox(panel, "ignored", Rect<float>(90, 90, 50, 50));
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(Rect<float>(10, 5, 60, 25), panel->getElement2DReserved()->getContentRect());
}

// With display scaling 2 and integer pixels the device rectangle is
// truncated: R (10.3, 5.6, 20, 10) gives D (20, 11, 20, 10) without the
// display-scaling flags, (20, 11, 40, 20) with them; an element whose
// override flag is set (or whose parent's is) is scaled by 1.
TEST(CompositorLayoutTest, DeviceRectangleFollowsTheScale)
{
    EngineSetup setup;
    struct Case {
        const char* m_name;
        bool m_scaleSize;
        bool m_override;
        float m_scale;
        Rect<float> m_device;
    };
    const Case cases[] = {
        {"plain", false, false, 2, Rect<float>(20, 11, 20, 10)},
        {"scaled size", true, false, 2, Rect<float>(20, 11, 40, 20)},
        {"override", false, true, 1, Rect<float>(10, 5, 20, 10)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        CompositorFixture<float> fixture;
        fixture.m_engine->setDisplayScaling(2.0);
        fixture.m_engine->setViewport(Rect<double>(0, 0, 800, 600));
        IElement2D<float>* box = fixture.addBox(fixture.root(), "box", Rect<float>(10.3f, 5.6f, 20, 10));
        IElement2D<float>* child = fixture.addBox(box, "child", Rect<float>(0, 0, 1, 1));
        box->setIntegerPixels(1);
        box->setDisplayScalingWidth(item.m_scaleSize);
        box->setDisplayScalingHeight(item.m_scaleSize);
        box->getElementReserved()->setHiddenApplied(item.m_override);
        ASSERT_TRUE(fixture.frame());
        Element2DReserved<float>* reserved = box->getElement2DReserved();
        EXPECT_EQ(Rect<float>(10.3f, 5.6f, 20, 10), reserved->getSolvedRect());
        EXPECT_EQ(item.m_scale, reserved->getSolvedDisplayScaling());
        EXPECT_EQ(item.m_scale, child->getElement2DReserved()->getSolvedDisplayScaling());
        const Vector2<float> origin = reserved->getSolvedMatrix() * Vector2<float>(0, 0);
        EXPECT_EQ(item.m_device.x, origin.x);
        EXPECT_EQ(item.m_device.y, origin.y);
        EXPECT_EQ(Rect<float>(0, 0, item.m_device.width, item.m_device.height), reserved->getResourceRect());
    }
}

// A previous anchor without a link and without a shown previous sibling
// solves against (0, 0, 0, 0), a next anchor without a link against
// (parent width, parent height, 0, 0); with a sibling before it, the
// sibling's rectangle.
TEST(CompositorLayoutTest, ConstraintAnchorsWithoutLinks)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 200, 100));
    IElement2D<float>* first = fixture.addBox(panel, "first", Rect<float>(5, 0, 10, 10), kPrevLeft);
    IElement2D<float>* hidden = fixture.addBox(panel, "hidden", Rect<float>(50, 0, 10, 10));
    hidden->setHidden(1);
    IElement2D<float>* second = fixture.addBox(panel, "second", Rect<float>(1, 0, 10, 10), kPrevRight);
    IElement2D<float>* last = fixture.addBox(panel, "last", Rect<float>(-30, 0, 10, 10), kNextLeft);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(5.0f, fixture.solvedRectOf(first).x);
    EXPECT_EQ(16.0f, fixture.solvedRectOf(second).x);
    EXPECT_EQ(170.0f, fixture.solvedRectOf(last).x);
}

// A pending previous link: the iteration that resolves it uses the previous
// shown sibling, the next ones the linked element. A next link to a later
// sibling lays it out early without records; its own turn lists it once.
// A link naming no child of the parent is reported and the layout goes on.
TEST(CompositorLayoutTest, ConstraintLinksResolveOnce)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 200, 100));
    IElement2D<float>* linked = fixture.addBox(panel, "linked", Rect<float>(40, 0, 10, 10));
    fixture.addBox(panel, "sibling", Rect<float>(100, 0, 10, 10));
    IElement2D<float>* follower = fixture.addBox(panel, "follower", Rect<float>(1, 0, 10, 10), kPrevLeft);
    follower->setHConstraintPrev(linkTo(linked));
    IElement2D<float>* leader = fixture.addBox(panel, "leader", Rect<float>(-5, 0, 10, 10), kNextLeft);
    IElement2D<float>* later = fixture.addBox(panel, "later", Rect<float>(150, 0, 10, 10));
    leader->setHConstraintNext(linkTo(later));

    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(101.0f, fixture.solvedRectOf(follower).x);
    // The pending next link contributes nothing in its first iteration.
    EXPECT_EQ(195.0f, fixture.solvedRectOf(leader).x);

    ASSERT_TRUE(fixture.update());
    EXPECT_EQ(41.0f, fixture.solvedRectOf(follower).x);
    EXPECT_EQ(145.0f, fixture.solvedRectOf(leader).x);
    EXPECT_EQ((std::vector<std::string>{"0:panel<", "0:linked<panel", "0:sibling<panel", "0:follower<panel",
                                        "0:leader<panel", "0:later<panel"}),
              fixture.records());
    EXPECT_EQ(1, later->isTransformUpdated());
    fixture.m_engine->endIteration();

    LogCapture capture;
    GUID_t unknown;
    vek_generateGUID(unknown);
    ObjectGUIDReference missing;
    missing.setGUID(unknown);
    follower->setHConstraintPrev(missing);
    leader->setHConstraintNext(missing);
    ASSERT_TRUE(fixture.frame());
    const std::string text = vek_convertGUIDToString(unknown).getData();
    ASSERT_EQ(2u, loggedLines().size());
    EXPECT_EQ(LOG_LEVEL_WARN, loggedLines()[0].m_level);
    EXPECT_EQ("Unable to find hConstraintPrev element 2D with guid:" + text + ". Remove link",
              loggedLines()[0].m_message);
    EXPECT_EQ(LOG_LEVEL_DEBUG, loggedLines()[1].m_level);
    EXPECT_EQ("Unable to find hConstraintNext element 2D with guid:" + text + ". Remove link",
              loggedLines()[1].m_message);
    EXPECT_EQ(unknown, follower->getHConstraintPrev().getGUID());
    EXPECT_EQ(GUID_t{}, leader->getHConstraintNext().getGUID());
    EXPECT_EQ(101.0f, fixture.solvedRectOf(follower).x);
}

// A docking layout solves its separators and records, per separator, the
// edges its children put on it: bit 31 for a position after the
// separator, bit 30 for a size ending at it, both when the separator has
// elements on both sides.
TEST(CompositorLayoutTest, DockingChildrenMarkTheirSeparators)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    IDockingLayoutElement2D<float>* docking =
        fixture.addBox<IDockingLayoutElement2D<float>>(fixture.root(), "docking", Rect<float>(0, 0, 200, 100));
    ExtPositionX<float> separator;
    separator.x = 80;
    Array<ExtPositionX<float>> separators;
    separators.pushBack(separator);
    docking->setVSeparators(separators);
    const uint8_t onSeparator = VEK_POSITION_X_ANCHOR_V_SEPARATOR_1;
    fixture.addBox(docking, "left", Rect<float>(0, 0, 0, 100), 0, 0, VEK_SIZE_WIDTH_ANCHOR_V_SEPARATOR_1);
    fixture.addBox(docking, "right", Rect<float>(0, 0, 50, 100), onSeparator);
    ASSERT_TRUE(fixture.frame());
    DockingLayoutElement2DReserved<float>* reserved = docking->getDockingLayoutElement2DReserved();
    Array<float>& positions = reserved->getMutableVSeparatorPositions();
    ASSERT_EQ(1u, positions.getSize());
    EXPECT_EQ(80.0f, positions.getData()[0]);
    Array<DockingSeparatorSegment<float>>& placements = reserved->getMutableVSeparatorSegments();
    ASSERT_EQ(2u, placements.getSize());
    EXPECT_EQ(1u << 30 | 1u << 31, placements.getData()[0].m_second);
    EXPECT_EQ(1u << 30 | 1u << 31, placements.getData()[1].m_second);
    EXPECT_EQ(0u, reserved->getMutableHSeparatorSegments().getSize());
}

}  // namespace test_compositor_layout
