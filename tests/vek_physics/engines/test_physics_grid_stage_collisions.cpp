// Grid-stage contacts: the cells visited, the surfaces of a block with
// their codes, facing and spans, the callback's arguments, the exclusion
// rule and the body-only response against moving surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vek_physics/engines/vek_test_physics_scenes.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"

namespace test_physics_grid_stage_collisions {

using namespace vek;
using namespace vek_test;

namespace {

// What one grid-stage callback saw.
template <typename T>
struct SurfaceCall {
    IElement3D<T>* m_owner;
    IElement3D<T>* m_element;
    ICollision3DAttribute<T>* m_collision;
    IRigidBody3DAttribute<T>* m_body;
    IGridSceneStage3D<T>* m_stage;
    ICollision3DAttribute<T>* m_surfaceCollision;
    IRigidBody3DAttribute<T>* m_surfaceBody;
    uint32_t m_cell;
    uint32_t m_surface;
    uint32_t m_part;
    Vector3<T> m_normal;
    T m_depth;
};

template <typename T>
struct SurfaceRecorder {
    static std::vector<SurfaceCall<T>>& calls()
    {
        static std::vector<SurfaceCall<T>> s_calls;
        return s_calls;
    }
    static bool_t record(IElement3D<T>* p_owner, IElement3D<T>* p_element, ICollision3DAttribute<T>* p_collision,
                         IRigidBody3DAttribute<T>* p_body, IGridSceneStage3D<T>* p_stage,
                         ICollision3DAttribute<T>* p_surfaceCollision, IRigidBody3DAttribute<T>* p_surfaceBody,
                         uint32_t p_cell, uint32_t p_surface, uint32_t p_part, const Vector3<T>& p_normal, T p_depth)
    {
        calls().push_back({p_owner, p_element, p_collision, p_body, p_stage, p_surfaceCollision, p_surfaceBody, p_cell,
                           p_surface, p_part, p_normal, p_depth});
        return 1;
    }
    static void install(IPhysicsEngine3D* p_engine)
    {
        calls().clear();
        if constexpr (sizeof(T) == sizeof(float)) {
            p_engine->setGridStageCollisionCallbackFloat(&record);
        } else {
            p_engine->setGridStageCollisionCallbackDouble(&record);
        }
    }
};

// A stage of p_columns x p_rows cells of size 1 whose first block has the
// surface attributes at index 0 (the body of infinite mass).
template <typename T>
struct StageFixture {
    StageFixture(uint32_t p_columns = 1, uint32_t p_rows = 1)
        : m_stage(m_scene.addGridStage(p_columns, p_rows)),
          m_surfaceBody(m_scene.addSurfaceBody(m_stage, 0)),
          m_surfaceCollision(vek_createObject<ICollision3DAttribute<T>>())
    {
        m_stage->getMutableCollisionAttributes(0)->replace(0, m_surfaceCollision);
        m_surfaceCollision->release();
        SurfaceRecorder<T>::install(m_scene.m_physics);
    }
    GridStageBlock<T>& block(size_t p_index = 0) { return m_stage->getMutableBlocks().getData()[p_index]; }
    // A floor at p_height with the surface attributes.
    void setFloor(T p_height, size_t p_index = 0)
    {
        GridStageBlock<T>& b = block(p_index);
        b.floor = 1;
        b.floorHeight = p_height;
        b.floorCollisionId = 0;
        b.floorRigidBodyId = 0;
    }
    // Edge p_edge enabled with a middle part between floor 0 and ceiling 2.
    void setWall(uint32_t p_edge)
    {
        GridStageBlock<T>& b = block();
        b.floorHeight = 0;
        b.ceilHeight = 2;
        GridStageEdge<T>& edge = b.edges[p_edge];
        edge.enabled = 1;
        edge.middle = 1;
        edge.middleCollisionId = 0;
        edge.middleRigidBodyId = 0;
    }
    const std::vector<SurfaceCall<T>>& calls() { return SurfaceRecorder<T>::calls(); }

    CollisionScene<T> m_scene;
    IGridSceneStage3D<T>* m_stage;
    IRigidBody3DAttribute<T>* m_surfaceBody;
    ICollision3DAttribute<T>* m_surfaceCollision;
};

template <typename T>
class PhysicsGridStageTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> GridNumberTypes;
TYPED_TEST_SUITE(PhysicsGridStageTest, GridNumberTypes);

}  // namespace

// Walls of edges 0 to 3 face +x, -z, -x and +z with surface codes 2 to 5: a
// capsule just outside each is pushed out along that direction; the
// callback sees every argument.
TYPED_TEST(PhysicsGridStageTest, WallsFaceAwayFromTheirCell)
{
    typedef TypeParam T;
    struct Case {
        uint32_t m_edge;
        Vector3<T> m_position;
        Vector3<T> m_normal;
    };
    const Case cases[] = {{0, {T(1.2), 1, T(-0.5)}, {1, 0, 0}},
                          {1, {T(0.5), 1, T(-1.2)}, {0, 0, -1}},
                          {2, {T(-0.2), 1, T(-0.5)}, {-1, 0, 0}},
                          {3, {T(0.5), 1, T(0.2)}, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_edge);
        StageFixture<T> f;
        f.setWall(c.m_edge);
        CollisionBody<T> body = f.m_scene.addCapsule(c.m_position, T(0.3), T(0.4));
        EXPECT_NE(-1, f.m_scene.collide()) << this->m_setup.logText();
        ASSERT_FALSE(f.calls().empty());
        const SurfaceCall<T>& call = f.calls()[0];
        EXPECT_EQ(body.m_element, call.m_owner);
        EXPECT_EQ(body.m_element, call.m_element);
        EXPECT_EQ(body.m_collision, call.m_collision);
        EXPECT_EQ(body.m_body, call.m_body);
        EXPECT_EQ(f.m_stage, call.m_stage);
        EXPECT_EQ(f.m_surfaceCollision, call.m_surfaceCollision);
        EXPECT_EQ(f.m_surfaceBody, call.m_surfaceBody);
        EXPECT_EQ(0u, call.m_cell);
        EXPECT_EQ(2 + c.m_edge, call.m_surface);
        EXPECT_EQ(2u, call.m_part);
        expectNearVector(c.m_normal, call.m_normal);
        EXPECT_NEAR(0.1, call.m_depth, 1e-5);
        expectNearVector(c.m_position + c.m_normal * T(0.099), body.m_element->getTransform().position);
    }
}

// The three parts of an edge with their spans: low from the floor up by
// its height (0: no wall), middle between floor and ceiling whichever is
// higher, high from the ceiling up; each part code reaches the callback.
TYPED_TEST(PhysicsGridStageTest, WallPartsAndTheirSpans)
{
    typedef TypeParam T;
    struct Case {
        const char* m_name;
        T m_floor, m_ceiling, m_low, m_high;
        bool_t m_middle, m_lowPart, m_highPart;
        T m_y;  // the capsule's centre; its axis spans y +- 0.2
        std::vector<uint32_t> m_parts;
    };
    const Case cases[] = {
        {"middle", 0, 2, 0, 0, 1, 0, 0, 1, {2}},
        {"middle with the ceiling below the floor", 2, 0, 0, 0, 1, 0, 0, 1, {2}},
        {"middle with equal heights", 1, 1, 0, 0, 1, 0, 0, 1, {}},
        {"low of height 0", 0, 2, 0, 0, 0, 1, 0, T(0.5), {}},
        {"low of height 1", 0, 2, 1, 0, 0, 1, 0, T(0.5), {1}},
        {"low under the capsule", 0, 2, T(0.2), 0, 0, 1, 0, T(1.5), {}},
        {"high above the ceiling", 0, 1, 0, 1, 0, 0, 1, T(1.5), {3}},
        {"all three, middle first", 0, 2, T(1.5), 1, 1, 1, 1, T(1.9), {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        StageFixture<T> f;
        GridStageBlock<T>& block = f.block();
        block.floorHeight = c.m_floor;
        block.ceilHeight = c.m_ceiling;
        GridStageEdge<T>& edge = block.edges[0];
        edge.enabled = 1;
        edge.middle = c.m_middle;
        edge.low = c.m_lowPart;
        edge.lowHeight = c.m_low;
        edge.high = c.m_highPart;
        edge.highHeight = c.m_high;
        f.m_scene.addCapsule(Vector3<T>(T(1.2), c.m_y, T(-0.5)), T(0.3), T(0.4), false);
        EXPECT_EQ(0, f.m_scene.collide());
        std::vector<uint32_t> parts;
        for (const SurfaceCall<T>& call : f.calls()) {
            parts.push_back(call.m_part);
        }
        // A body without a rigid body resolves nothing: one pass.
        EXPECT_EQ(c.m_parts, parts);
    }
}

// Which cells are visited: the range is clamped to the grid, so a body
// outside it meets the border cells; entry 0 is empty, the last entry uses
// the last block and a larger one is passed over; stages of width 0, of a
// width that is no number, or with a short grid are not tested.
TYPED_TEST(PhysicsGridStageTest, CellsAndBlocksVisited)
{
    typedef TypeParam T;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    {
        // A sphere of radius 2 over three cells with entries 0, 2 and 3 and two
        // blocks, of which only the second has a floor.
        StageFixture<T> f(3, 1);
        f.m_stage->getMutableBlocks().resize(2);
        f.m_stage->getMutableBlocks().getData()[1] = GridStageBlock<T>();
        f.setFloor(0, 1);
        f.m_stage->getMutableGrid().getData()[0] = 0;
        f.m_stage->getMutableGrid().getData()[1] = 2;
        f.m_stage->getMutableGrid().getData()[2] = 3;
        f.m_scene.addSphere(Vector3<T>(T(1.5), T(1.5), T(-0.5)), 2, false);
        EXPECT_EQ(0, f.m_scene.collide());
        ASSERT_EQ(1u, f.calls().size());
        EXPECT_EQ(1u, f.calls()[0].m_cell);
        EXPECT_EQ(0u, f.calls()[0].m_surface);
    }
    struct Case {
        const char* m_name;
        Vector3<T> m_position;
        T m_radius;
        void (*m_change)(IGridSceneStage3D<T>*);
        std::vector<uint32_t> m_cells;
    };
    const Case cases[] = {
        {"just left of the grid", {T(-0.2), 1, T(-1.5)}, T(0.3), [](IGridSceneStage3D<T>*) {}, {3}},
        {"far left with a long reach", {-10, 1, T(-1.5)}, T(10.3), [](IGridSceneStage3D<T>*) {}, {0, 3, 6}},
        {"far away", {T(1e30), 1, T(-1e30)}, T(0.3), [](IGridSceneStage3D<T>*) {}, {}},
        {"a radius that is no number", {T(-0.2), 1, T(-1.5)}, nan, [](IGridSceneStage3D<T>*) {}, {}},
        {"block width 0", {T(-0.2), 1, T(-1.5)}, T(0.3), [](IGridSceneStage3D<T>* s) { s->setBlockWidth(0); }, {}},
        {"block width no number", {T(-0.2), 1, T(-1.5)}, T(0.3),
         [](IGridSceneStage3D<T>* s) { s->setBlockWidth(std::numeric_limits<T>::quiet_NaN()); }, {}},
        {"block depth no number", {T(-0.2), 1, T(-1.5)}, T(0.3),
         [](IGridSceneStage3D<T>* s) { s->setBlockDepth(std::numeric_limits<T>::quiet_NaN()); }, {}},
        {"a short grid", {T(-0.2), 1, T(-1.5)}, T(0.3),
         [](IGridSceneStage3D<T>* s) { s->getMutableGrid().resize(8); }, {}},
        {"no blocks", {T(-0.2), 1, T(-1.5)}, T(0.3),
         [](IGridSceneStage3D<T>* s) { s->getMutableBlocks().clear(); }, {}},
        {"3 x 0 blocks", {T(-0.2), 1, T(-1.5)}, T(0.3), [](IGridSceneStage3D<T>* s) { s->setVBlocks(0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // 3 x 3 cells of one block with a wall on the left edge.
        StageFixture<T> f(3, 3);
        f.setWall(2);
        c.m_change(f.m_stage);
        CollisionBody<T> body = f.m_scene.addCapsule(c.m_position, T(0.3), T(0.4), false);
        dynamic_cast<ICapsuleElement3D<T>*>(body.m_element)->getMutableCapsule(0, 1)->radius = c.m_radius;
        EXPECT_EQ(0, f.m_scene.collide());
        std::vector<uint32_t> cells;
        for (const SurfaceCall<T>& call : f.calls()) {
            cells.push_back(call.m_cell);
            EXPECT_EQ(4u, call.m_surface);
        }
        EXPECT_EQ(c.m_cells, cells);
    }
}

// The response: only the body moves, by the depth beyond 0.001, against
// the surface's speed; without a surface body or at depth 0.001 nothing is
// resolved; the floor's speed is added to the surface's; an infinite mass is
// pushed but keeps its speed; a shared exclusion group skips the surface.
TYPED_TEST(PhysicsGridStageTest, ResponsesAgainstSurfaces)
{
    typedef TypeParam T;
    typedef StageFixture<T> Fixture;
    // A sphere of radius 0.5 over a floor at height 0 of a 1 x 1 stage.
    T resting = T(0.5) - T(0.001);
    while (T(0.5) - resting > T(0.001)) {
        resting = std::nextafter(resting, T(1));
    }
    struct Case {
        const char* m_name;
        void (*m_setup)(Fixture&, CollisionBody<T>&);
        // Whether the contact is resolved; then every pass may resolve
        // again the 0.001 it leaves, as rounding goes.
        bool m_resolved;
        size_t m_calls;
        T m_y;
        Vector3<T> m_speed;
    };
    const Case cases[] = {
        {"a floor body of rigid id 0xFFFFFFFE",
         [](Fixture& f, CollisionBody<T>&) { f.block().floorRigidBodyId = VEK_GRID_STAGE_NO_ID; }, false, 1, T(0.4),
         {0, -1, 0}},
        {"a resting body on a floor rising at 2",
         [](Fixture& f, CollisionBody<T>& b) {
             f.block().floorSpeed = 2;
             b.m_body->setRestitutionFactor(0);
             b.m_body->setLinearSpeed(Vector3<T>(0, 0, 0));
         },
         1, 4, T(0.499), {0, 2, 0}},
        {"an infinite mass is pushed, its speed kept",
         [](Fixture&, CollisionBody<T>& b) { b.m_body->setInfiniteMass(1); }, true, 0, T(0.499), {0, -1, 0}},
        {"restitution 0 stops the body, friction 1 its sideways slide",
         [](Fixture&, CollisionBody<T>& b) {
             b.m_body->setRestitutionFactor(0);
             b.m_body->setFrictionCoefficient(1);
             b.m_body->setLinearSpeed(Vector3<T>(T(0.5), -1, 0));
         },
         1, 4, T(0.499), {0, 0, 0}},
        {"restitution 1 (MAX of 1 and 0) bounces",
         [](Fixture&, CollisionBody<T>&) {}, true, 0, T(0.499), {0, 1, 0}},
        {"a floor moving sideways carries the body by friction",
         [](Fixture& f, CollisionBody<T>& b) {
             f.m_surfaceBody->setLinearSpeed(Vector3<T>(1, 0, 0));
             b.m_body->setRestitutionFactor(0);
             b.m_body->setFrictionCoefficient(1);
         },
         1, 4, T(0.499), {1, 0, 0}},
        {"shared exclusion group 5",
         [](Fixture& f, CollisionBody<T>& b) {
             f.m_surfaceBody->setExclusionGroup(5);
             b.m_body->setExclusionGroup(5);
         },
         false, 0, T(0.4), {0, -1, 0}},
        {"exclusion groups 5 and 6", [](Fixture& f, CollisionBody<T>& b) {
             f.m_surfaceBody->setExclusionGroup(5);
             b.m_body->setExclusionGroup(6);
         },
         1, 4, T(0.499), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Fixture f;
        f.setFloor(0);
        CollisionBody<T> body = f.m_scene.addSphere(Vector3<T>(T(0.5), T(0.4), T(-0.5)), T(0.5));
        body.m_body->setLinearSpeed(Vector3<T>(0, -1, 0));
        c.m_setup(f, body);
        const int result = f.m_scene.collide();
        if (c.m_resolved) {
            EXPECT_NE(-1, result);
            EXPECT_LE(1u, f.calls().size());
        } else {
            EXPECT_EQ(0, result);
            EXPECT_EQ(c.m_calls, f.calls().size());
        }
        EXPECT_NEAR(c.m_y, body.m_element->getTransform().position.y, 1e-5);
        expectNearVector(c.m_speed, body.m_body->getLinearSpeed());
    }
    // Depth 0.001: the callback is asked, nothing moves, nothing counts.
    Fixture f;
    f.setFloor(0);
    CollisionBody<T> body = f.m_scene.addSphere(Vector3<T>(T(0.5), resting, T(-0.5)), T(0.5));
    body.m_body->setLinearSpeed(Vector3<T>(0, -1, 0));
    EXPECT_EQ(0, f.m_scene.collide());
    EXPECT_EQ(1u, f.calls().size());
    EXPECT_EQ(resting, body.m_element->getTransform().position.y);
    EXPECT_EQ(Vector3<T>(0, -1, 0), body.m_body->getLinearSpeed());
}

// Two surfaces in one call: the floor pushes the sphere up first, and the
// low wall after it sees the sphere where the floor left it.
TYPED_TEST(PhysicsGridStageTest, LaterSurfacesSeeTheMovedBody)
{
    typedef TypeParam T;
    StageFixture<T> f;
    f.setFloor(0);
    GridStageEdge<T>& edge = f.block().edges[2];
    edge.enabled = 1;
    edge.low = 1;
    edge.lowHeight = T(0.2);
    edge.lowCollisionId = 0;
    edge.lowRigidBodyId = 0;
    CollisionBody<T> body = f.m_scene.addSphere(Vector3<T>(T(0.2), T(0.3), T(-0.5)), T(0.5));
    body.m_body->setRestitutionFactor(0);
    f.m_scene.collide();
    ASSERT_GE(f.calls().size(), 2u);
    EXPECT_EQ(0u, f.calls()[0].m_surface);
    EXPECT_NEAR(0.2, f.calls()[0].m_depth, 1e-5);
    EXPECT_EQ(4u, f.calls()[1].m_surface);
    EXPECT_EQ(1u, f.calls()[1].m_part);
    // The centre at (0.2, 0.499) against the wall's top edge at (0, 0.2).
    EXPECT_NEAR(0.5 - std::sqrt(0.2 * 0.2 + 0.299 * 0.299), f.calls()[1].m_depth, 1e-5);
    // The ceiling faces down: a sphere under it is pushed down.
    StageFixture<T> g;
    g.block().ceil = 1;
    g.block().ceilHeight = 2;
    g.block().ceilCollisionId = 0;
    g.block().ceilRigidBodyId = 0;
    CollisionBody<T> under = g.m_scene.addSphere(Vector3<T>(T(0.5), T(1.6), T(-0.5)), T(0.5));
    EXPECT_NE(-1, g.m_scene.collide());
    ASSERT_FALSE(g.calls().empty());
    EXPECT_EQ(1u, g.calls()[0].m_surface);
    expectNearVector(Vector3<T>(0, -1, 0), g.calls()[0].m_normal);
    EXPECT_NEAR(1.501, under.m_element->getTransform().position.y, 1e-5);
}

}  // namespace test_physics_grid_stage_collisions
