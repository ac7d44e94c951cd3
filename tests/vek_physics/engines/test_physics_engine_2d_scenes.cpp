// The 2D physics engine on 2D scenes made current by the 2D geometry
// engine, float and double: the topmost box with a hit-test attribute wins,
// records of kinds 0 and 1 alike and no clipping, disabled boxes hide what
// lies below, event parents, docking layouts without separator bands, the
// scenes it refuses, and the references its events hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_physics/engines/vek_test_hit_test_cases.h"

namespace test_physics_engine_2d_scenes {

using namespace vek;
using namespace vek_test;

template <typename T>
class PhysicsEngine2DScenes : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> Numbers;
TYPED_TEST_SUITE(PhysicsEngine2DScenes, Numbers);

TYPED_TEST(PhysicsEngine2DScenes, ScenesWithoutAttributesAnswerNothingSilently)
{
    for (const bool withBoxes : {false, true}) {
        SCOPED_TRACE(withBoxes ? "boxes without attributes" : "empty scene");
        HitTestScene2D<TypeParam> scene;
        if (withBoxes) {
            scene.addHitBox(scene.top(), "bare", Rect<TypeParam>(0, 0, 100, 100), nullptr);
        }
        ASSERT_TRUE(scene.layout());
        LogCapture capture;
        EXPECT_EQ("-", scene.hitAt(30, 30));
        EXPECT_EQ(std::vector<std::string>{}, physicsMessages());
    }
}

TYPED_TEST(PhysicsEngine2DScenes, TheTopmostBoxWithAnAttributeWins)
{
    HitTestScene2D<TypeParam> scene;
    buildOverlaps(scene);
    ASSERT_TRUE(scene.layout());
    expectHits(scene, overlapPoints());
}

// The scene a canvas would clip: here every box is hit wherever its own
// rectangle holds the point.
TYPED_TEST(PhysicsEngine2DScenes, ClipContentDoesNotClip)
{
    HitTestScene2D<TypeParam> scene;
    buildClipping(scene);
    ASSERT_TRUE(scene.layout());
    expectHits(scene, {
                          {120, 120, "deep Deep 0 <inner"},
                          {180, 180, "child Child 0 <panel"},
                          {150.5, 120, "child Child 0 <panel"},
                          {140, 140, "child Child 0 <panel"},
                          {80, 80, "deep Deep 0 <inner"},
                          {40, 40, "deep Deep 0 <inner"},
                          {120, 90, "deep Deep 0 <inner"},
                          {20, 20, "floor Floor 0 <"},
                          {310, 10, "after After 0 <scene"},
                      });
}

// "under" and then "over" on the same place; one more record of "under"
// on top, of the kind given: kinds 0 and 1 are tested, others passed over.
TYPED_TEST(PhysicsEngine2DScenes, RecordsOfKindsZeroAndOneAreTested)
{
    struct Case {
        uint32_t m_kind;
        const char* m_expected;
    };
    const Case cases[] = {
        {0, "under Under 0 <scene"}, {1, "under Under 0 <scene"}, {2, "over Over 0 <scene"},
        {3, "over Over 0 <scene"},   {7, "over Over 0 <scene"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.m_kind);
        HitTestScene2D<TypeParam> scene;
        IElement2D<TypeParam>* under = scene.addHitBox(scene.top(), "under", Rect<TypeParam>(0, 0, 50, 50), "Under");
        scene.addHitBox(scene.top(), "over", Rect<TypeParam>(0, 0, 50, 50), "Over");
        ASSERT_TRUE(scene.layout());
        EXPECT_EQ("over Over 0 <scene", scene.hitAt(10, 10));
        scene.pushRecord(row.m_kind, under, scene.top());
        EXPECT_EQ(row.m_expected, scene.hitAt(10, 10));
    }
}

TYPED_TEST(PhysicsEngine2DScenes, FlagsOfTheBoxAndItsAncestors)
{
    for (const FlagCase& row : flagCases()) {
        SCOPED_TRACE(row.m_name);
        HitTestScene2D<TypeParam> scene;
        buildFlagCase(scene, row);
        ASSERT_TRUE(scene.layout());
        expectHits(scene, {{120, 120, row.m_expected}, {300, 50, "floor Floor 0 <"}});
    }
}

TYPED_TEST(PhysicsEngine2DScenes, EventParentsClimbTheTree)
{
    HitTestScene2D<TypeParam> scene;
    buildEventParents(scene);
    ASSERT_TRUE(scene.layout());
    expectHits(scene, eventParentPoints());
}

// A docking layout whose separator lists are filled (a line at y 100 with
// a segment of boxes on both sides) answers with its own event string
// everywhere on it, the band included.
TYPED_TEST(PhysicsEngine2DScenes, DockingLayoutsHaveNoSeparatorBands)
{
    HitTestScene2D<TypeParam> scene;
    addFloor(scene);
    IDockingLayoutElement2D<TypeParam>* docking = scene.template addHitBox<IDockingLayoutElement2D<TypeParam>>(
        scene.top(), "docking", Rect<TypeParam>(0, 0, 200, 200), "Docking");
    docking->setThickness(6);
    ASSERT_TRUE(scene.layout());
    DockingLayoutElement2DReserved<TypeParam>* part = docking->getDockingLayoutElement2DReserved();
    part->getMutableHSeparatorPositions().pushBack(TypeParam(100));
    part->getMutableHSeparatorSegments().pushBack(
        DockingSeparatorSegment<TypeParam>(Vector2<TypeParam>(0, 200), 1u << 30 | 1u << 31));
    expectHits(scene, {
                          {50, 100, "docking Docking 0 <scene"},
                          {50, 50, "docking Docking 0 <scene"},
                          {250, 100, "floor Floor 0 <"},
                      });
}

// A call of the other number type, or a scene that is not a 2D scene: null,
// with the line that says why.
TYPED_TEST(PhysicsEngine2DScenes, ScenesItCannotTestAreRefused)
{
    const bool isFloat = sizeof(TypeParam) == sizeof(float);
    HitTestScene2D<TypeParam> scene;
    scene.addHitBox(scene.top(), "floor", Rect<TypeParam>(0, 0, 400, 300), "Floor");
    ASSERT_TRUE(scene.layout());
    IScene3D<TypeParam>* scene3D = vek_createObject<IScene3D<TypeParam>>();
    ICanvas<TypeParam>* canvas = vek_createObject<ICanvas<TypeParam>>();
    ASSERT_NE(nullptr, scene3D);
    ASSERT_NE(nullptr, canvas);
    char mismatch[256];
    std::snprintf(mismatch, sizeof(mismatch),
                  isFloat ? "Current scene:0x%p class variable type:0x%X is not compatible with point double type"
                          : "Current scene:0x%p class variable type:0x%X is not compatible with point float type",
                  static_cast<void*>(static_cast<IObject*>(scene.m_scene)), isFloat ? 0xAu : 0xBu);
    struct Case {
        const char* m_name;
        IObject* m_scene;
        bool m_floatCall;
        std::string m_message;
    };
    const Case cases[] = {
        {"call of the other type", scene.m_scene, !isFloat, mismatch},
        {"3D scene", scene3D, isFloat, "Current scene is not a 2D scene. Cannot do anything."},
        {"canvas", canvas, isFloat, "Current scene is not a 2D scene. Cannot do anything."},
    };
    IPhysicsEngine2D* engine = scene.m_physics;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.m_name);
        engine->setCurrentScene(row.m_scene);
        LogCapture capture;
        HitTestEvent* event = row.m_floatCall ? engine->performHitTestToSceneFloat(Vector2<float>(10, 10))
                                              : engine->performHitTestToSceneDouble(Vector2<double>(10, 10));
        EXPECT_EQ(nullptr, event);
        EXPECT_EQ(std::vector<std::string>{row.m_message}, physicsMessages());
        ASSERT_FALSE(loggedLines().empty());
        EXPECT_EQ(LOG_LEVEL_WARN, loggedLines().back().m_level);
    }
    engine->setCurrentScene(scene.m_scene);
    EXPECT_EQ("floor Floor 0 <scene", scene.hitAt(10, 10));
    scene3D->release();
    canvas->release();
}

TYPED_TEST(PhysicsEngine2DScenes, EventsGiveBackTheirReferences)
{
    HitTestScene2D<TypeParam> scene;
    buildEventParents(scene);
    ASSERT_TRUE(scene.layout());
    const uint32_t sceneCount = scene.m_scene->getReferenceCount();
    scene.m_physics->setCurrentScene(scene.m_scene);
    EXPECT_EQ(sceneCount, scene.m_scene->getReferenceCount());
    expectEventReferences(scene);
}

}  // namespace test_physics_engine_2d_scenes
