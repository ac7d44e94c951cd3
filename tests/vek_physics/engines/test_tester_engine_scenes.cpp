// The tester engine on canvases laid out by the compositor, float and
// double: the topmost box with a hit-test attribute wins, clipping parents
// narrow what lies under their content, disabled boxes hide what lies
// below, event parents, docking-layout separators, the scenes it refuses,
// and the references its events hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_physics/engines/vek_test_hit_test_cases.h"

namespace test_tester_engine_scenes {

using namespace vek;
using namespace vek_test;

template <typename T>
class TesterEngineScenes : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> Numbers;
TYPED_TEST_SUITE(TesterEngineScenes, Numbers);

// Nothing with an attribute under the point: null, and nothing logged.
TYPED_TEST(TesterEngineScenes, ScenesWithoutAttributesAnswerNothingSilently)
{
    for (const bool withBoxes : {false, true}) {
        SCOPED_TRACE(withBoxes ? "boxes without attributes" : "empty canvas");
        HitTestCanvas<TypeParam> canvas;
        if (withBoxes) {
            canvas.addHitBox(canvas.top(), "bare", Rect<TypeParam>(0, 0, 100, 100), nullptr);
            canvas.addHitBox(canvas.top(), "other", Rect<TypeParam>(20, 20, 50, 50), nullptr)->setClipContent(1);
            ASSERT_TRUE(canvas.layout());
            EXPECT_EQ(4u, canvas.records().size());
        } else {
            // A root without children begins no iteration: the list stays empty.
            EXPECT_FALSE(canvas.layout());
            EXPECT_TRUE(canvas.records().empty());
        }
        LogCapture capture;
        EXPECT_EQ("-", canvas.hitAt(30, 30));
        EXPECT_EQ(std::vector<std::string>{}, physicsMessages());
    }
}

// The box drawn last wins; all four edges are inside; boxes without a
// hit-test attribute, or with a rigid body at slot 0, are passed over.
TYPED_TEST(TesterEngineScenes, TheTopmostBoxWithAnAttributeWins)
{
    HitTestCanvas<TypeParam> canvas;
    buildOverlaps(canvas);
    ASSERT_TRUE(canvas.layout());
    expectHits(canvas, overlapPoints());
}

// A box is tested only where the point lies within every clipping
// ancestor; past a clipping range the boxes below are tested again.
TYPED_TEST(TesterEngineScenes, ClippingParentsNarrowTheirContent)
{
    HitTestCanvas<TypeParam> canvas;
    buildClipping(canvas);
    ASSERT_TRUE(canvas.layout());
    expectHits(canvas, {
                           {120, 120, "child Child 0 <panel"},
                           {150, 150, "child Child 0 <panel"},
                           {180, 180, "floor Floor 0 <"},
                           {150.5, 120, "floor Floor 0 <"},
                           {80, 80, "deep Deep 0 <inner"},
                           {100, 100, "deep Deep 0 <inner"},
                           {40, 40, "floor Floor 0 <"},
                           {120, 90, "panel Panel 0 <"},
                           {60, 101, "panel Panel 0 <"},
                           {310, 10, "after After 0 <scene"},
                       });
}

// Enabled, collision and the private flag of a box and of its group.
TYPED_TEST(TesterEngineScenes, FlagsOfTheBoxAndItsAncestors)
{
    for (const FlagCase& row : flagCases()) {
        SCOPED_TRACE(row.m_name);
        HitTestCanvas<TypeParam> canvas;
        buildFlagCase(canvas, row);
        ASSERT_TRUE(canvas.layout());
        expectHits(canvas, {{120, 120, row.m_expected}, {300, 50, "floor Floor 0 <"}});
    }
}

// The attribute's count of levels up, past a multi-aspect owner to its
// parent; null for 0 and above the top.
TYPED_TEST(TesterEngineScenes, EventParentsClimbTheTree)
{
    HitTestCanvas<TypeParam> canvas;
    buildEventParents(canvas);
    ASSERT_TRUE(canvas.layout());
    expectHits(canvas, eventParentPoints());
}

// A docking layout over the floor, its separators 6 thick: "H" at y 60
// with a box above it only and at y 100 with boxes on both sides, "V" at
// x 80 with boxes on both sides over y 0 to 150. Only the bands of the
// separators with boxes on both sides answer, horizontal ones first, with
// the line's index; the rest of the layout lets the point through.
template <typename T>
void buildDocking(HitTestCanvas<T>& p_canvas, const Rect<T>& p_rect)
{
    addFloor(p_canvas);
    IDockingLayoutElement2D<T>* docking = p_canvas.template addHitBox<IDockingLayoutElement2D<T>>(
        p_canvas.top(), "docking", p_rect, "Docking");
    docking->setThickness(6);
    Array<ExtPositionY<T>> hSeparators;
    for (const T y : {T(60), T(100)}) {
        ExtPositionY<T> separator;
        separator.y = y;
        hSeparators.pushBack(separator);
    }
    docking->setHSeparators(hSeparators);
    Array<ExtPositionX<T>> vSeparators;
    ExtPositionX<T> separator;
    separator.x = 80;
    vSeparators.pushBack(separator);
    docking->setVSeparators(vSeparators);
    p_canvas.addBox(docking, "flap", Rect<T>(0, 0, 400, 0), 0, 0, 0, VEK_SIZE_HEIGHT_ANCHOR_H_SEPARATOR_1);
    p_canvas.addBox(docking, "top", Rect<T>(0, 0, 400, 0), 0, 0, 0, VEK_SIZE_HEIGHT_ANCHOR_H_SEPARATOR_2);
    p_canvas.addBox(docking, "bottom", Rect<T>(0, 0, 400, 100), 0, VEK_POSITION_Y_ANCHOR_H_SEPARATOR_2);
    p_canvas.addBox(docking, "left", Rect<T>(0, 0, 0, 150), 0, 0, VEK_SIZE_WIDTH_ANCHOR_V_SEPARATOR_1);
    p_canvas.addBox(docking, "right", Rect<T>(0, 0, 50, 150), VEK_POSITION_X_ANCHOR_V_SEPARATOR_1);
}

// The (offset, length) of the first segment of p_segments with boxes on
// both sides, in the layout's units.
template <typename T>
Vector2<T> twoSidedSegment(const Array<DockingSeparatorSegment<T>>& p_segments)
{
    Array<DockingSeparatorSegment<T>>& segments = const_cast<Array<DockingSeparatorSegment<T>>&>(p_segments);
    for (size_t index = 0; index < segments.getSize(); ++index) {
        if ((segments.getData()[index].m_second & (3u << 30)) == 3u << 30) {
            return segments.getData()[index].m_first;
        }
    }
    ADD_FAILURE() << "no segment with boxes on both sides";
    return Vector2<T>(0, 0);
}

template <typename T>
DockingLayoutElement2DReserved<T>* dockingPartOf(HitTestCanvas<T>& p_canvas)
{
    IDockingLayoutElement2D<T>* docking = dynamic_cast<IDockingLayoutElement2D<T>*>(p_canvas.m_named["docking"]);
    EXPECT_NE(nullptr, docking);
    return docking != nullptr ? docking->getDockingLayoutElement2DReserved() : nullptr;
}

// The bands: the line's position with half the thickness (3) on each side
// across, the segment's extent along, all edges inside.
TYPED_TEST(TesterEngineScenes, DockingLayoutsAnswerOnTheirSeparatorBands)
{
    HitTestCanvas<TypeParam> canvas;
    buildDocking(canvas, Rect<TypeParam>(0, 0, 400, 300));
    ASSERT_TRUE(canvas.layout());
    DockingLayoutElement2DReserved<TypeParam>* part = dockingPartOf(canvas);
    ASSERT_NE(nullptr, part);
    const Vector2<TypeParam> h = twoSidedSegment(part->getHSeparatorSegments());
    const Vector2<TypeParam> v = twoSidedSegment(part->getVSeparatorSegments());
    const double hEnd = double(h.x) + double(h.y);
    const double vEnd = double(v.x) + double(v.y);
    ASSERT_LT(hEnd, 399.0);
    ASSERT_LT(vEnd, 299.0);
    const char* const hBand = "docking DockingLayoutHSeparator 1 <scene";
    const char* const vBand = "docking DockingLayoutVSeparator 0 <scene";
    const char* const floor = "floor Floor 0 <";
    expectHits(canvas, {
                           {300, 100, hBand},
                           {double(h.x), 97, hBand},
                           {hEnd, 103, hBand},
                           {300, 96.5, floor},
                           {300, 103.5, floor},
                           {double(h.x) - 0.5, 100, floor},
                           {hEnd + 0.5, 100, floor},
                           {80, 100, hBand},
                           {80, 50, vBand},
                           {77, double(v.x), vBand},
                           {83, vEnd, vBand},
                           {76.5, 50, floor},
                           {83.5, 50, floor},
                           {80, double(v.x) - 0.5, floor},
                           {80, vEnd + 0.5, floor},
                           {300, 60, floor},
                           {300, 200, floor},
                       });
}

// A layout at (20, 10) at display scaling 2 (its corner at (40, 20) on the
// canvas): the bands lie at twice the line positions and offsets from that
// corner, twice as thick (12).
TYPED_TEST(TesterEngineScenes, DockingBandsFollowThePlaceAndTheScale)
{
    HitTestCanvas<TypeParam> canvas(2.0);
    buildDocking(canvas, Rect<TypeParam>(20, 10, 180, 140));
    ASSERT_TRUE(canvas.layout());
    DockingLayoutElement2DReserved<TypeParam>* part = dockingPartOf(canvas);
    ASSERT_NE(nullptr, part);
    const double hStart = 40 + 2 * double(twoSidedSegment(part->getHSeparatorSegments()).x);
    const double vStart = 20 + 2 * double(twoSidedSegment(part->getVSeparatorSegments()).x);
    const char* const hBand = "docking DockingLayoutHSeparator 1 <scene";
    const char* const vBand = "docking DockingLayoutVSeparator 0 <scene";
    const char* const floor = "floor Floor 0 <";
    expectHits(canvas, {
                           {200, 150, vBand},
                           {194, vStart, vBand},
                           {206, 150, vBand},
                           {193.5, 150, floor},
                           {206.5, 150, floor},
                           {200, vStart - 0.5, floor},
                           {160, 150, floor},
                           {300, 220, hBand},
                           {hStart, 214, hBand},
                           {300, 226, hBand},
                           {300, 213.5, floor},
                           {300, 226.5, floor},
                           {hStart - 0.5, 220, floor},
                           {200, 220, hBand},
                           {300, 140, floor},
                       });
}

// View items laid out away from the origin, at display scalings 1 and 2: a
// row with an expander answers "TreeItemOpenOrClose" on it (its right edge
// outside) and its own string elsewhere; a columns header answers
// "ColumnResize" within 4 item units of a resizable cell's right edge.
TYPED_TEST(TesterEngineScenes, ItemsRefineTheirEventsWhereTheyAreLaidOut)
{
    typedef TypeParam T;
    for (const double scaling : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scaling " << scaling);
        HitTestCanvas<T> canvas(scaling);
        IItemElement2D<T>* row = canvas.template addHitBox<IItemElement2D<T>>(
            canvas.top(), "row", Rect<T>(30, 40, 200, 24), "ClientContainer");
        GuiItemStyleSet* rowStyle = row->getMutableItemStyle();
        rowStyle->kind = VEK_GUI_ITEM_ROW;
        rowStyle->disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
        rowStyle->disclosureSize = 12.0f;
        rowStyle->indent = 8.0f;
        IItemElement2D<T>* header = canvas.template addHitBox<IItemElement2D<T>>(
            canvas.top(), "header", Rect<T>(30, 100, 300, 20), "ColumnsHeader");
        GuiItemStyleSet* headerStyle = header->getMutableItemStyle();
        headerStyle->kind = VEK_GUI_ITEM_COLUMN_HEADER;
        GuiItemCellData cell;
        cell.width = 100.0f;
        cell.resizable = 1;
        headerStyle->cells.pushBack(cell);
        ASSERT_TRUE(canvas.layout());
        const Rect<float> expander = vek_getGuiItemDisclosureRect(*rowStyle, RectSize<float>(200, 24), 0);
        ASSERT_GT(expander.width, 0.0f);
        ASSERT_GT(expander.height, 0.0f);
        // Points in the item units of the row and of the header.
        const auto onRow = [scaling](double p_x, double p_y, const char* p_expected) {
            return HitPoint{scaling * (30 + p_x), scaling * (40 + p_y), p_expected};
        };
        const auto onHeader = [scaling](double p_x, const char* p_expected) {
            return HitPoint{scaling * (30 + p_x), scaling * 110, p_expected};
        };
        const double right = double(expander.x) + double(expander.width);
        const double middle = double(expander.y) + double(expander.height) / 2;
        expectHits(canvas, {
                               onRow((double(expander.x) + right) / 2, middle, "row TreeItemOpenOrClose 0 <scene"),
                               onRow(expander.x, expander.y, "row TreeItemOpenOrClose 0 <scene"),
                               onRow(right, middle, "row ClientContainer 0 <scene"),
                               onRow(150, 12, "row ClientContainer 0 <scene"),
                               onHeader(96, "header ColumnResize 0 <scene"),
                               onHeader(100, "header ColumnResize 0 <scene"),
                               onHeader(104, "header ColumnResize 0 <scene"),
                               onHeader(95.99, "header ColumnsHeader 0 <scene"),
                               onHeader(104.01, "header ColumnsHeader 0 <scene"),
                               onHeader(250, "header ColumnsHeader 0 <scene"),
                           });
    }
}

// A call of the other number type, or a scene that is not a canvas: null,
// with the line that says why.
TYPED_TEST(TesterEngineScenes, ScenesItCannotTestAreRefused)
{
    const bool isFloat = sizeof(TypeParam) == sizeof(float);
    HitTestCanvas<TypeParam> canvas;
    canvas.addHitBox(canvas.top(), "floor", Rect<TypeParam>(0, 0, 400, 300), "Floor");
    ASSERT_TRUE(canvas.layout());
    IScene2D<TypeParam>* scene = vek_createObject<IScene2D<TypeParam>>();
    ASSERT_NE(nullptr, scene);
    char mismatch[256];
    std::snprintf(mismatch, sizeof(mismatch),
                  isFloat ? "Current scene:0x%p class variable type:0x%X is not compatible with point double type"
                          : "Current scene:0x%p class variable type:0x%X is not compatible with point float type",
                  static_cast<void*>(static_cast<IObject*>(canvas.m_canvas)), isFloat ? 0xAu : 0xBu);
    struct Case {
        const char* m_name;
        IObject* m_scene;
        bool m_floatCall;
        std::string m_message;
    };
    const Case cases[] = {
        {"call of the other type", canvas.m_canvas, !isFloat, mismatch},
        {"2D scene", scene, isFloat, "Current scene is not a canvas. Cannot do anything."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.m_name);
        canvas.m_tester->setCurrentScene(row.m_scene);
        LogCapture capture;
        HitTestEvent* event = row.m_floatCall ? canvas.m_tester->performHitTestToSceneFloat(Vector2<float>(10, 10))
                                              : canvas.m_tester->performHitTestToSceneDouble(Vector2<double>(10, 10));
        EXPECT_EQ(nullptr, event);
        EXPECT_EQ(std::vector<std::string>{row.m_message}, physicsMessages());
        ASSERT_FALSE(loggedLines().empty());
        EXPECT_EQ(LOG_LEVEL_WARN, loggedLines().back().m_level);
    }
    canvas.m_tester->setCurrentScene(canvas.m_canvas);
    EXPECT_EQ("floor Floor 0 <scene", canvas.hitAt(10, 10));
    scene->release();
}

// An event holds one reference on its element and one on its event parent
// until it is destroyed; walks past a multi-aspect owner and past missed
// boxes keep every count. Setting the canvas again keeps it held once.
TYPED_TEST(TesterEngineScenes, EventsGiveBackTheirReferences)
{
    HitTestCanvas<TypeParam> canvas;
    buildEventParents(canvas);
    ASSERT_TRUE(canvas.layout());
    const uint32_t canvasCount = canvas.m_canvas->getReferenceCount();
    canvas.m_tester->setCurrentScene(canvas.m_canvas);
    EXPECT_EQ(canvasCount, canvas.m_canvas->getReferenceCount());
    expectEventReferences(canvas);
}

}  // namespace test_tester_engine_scenes
