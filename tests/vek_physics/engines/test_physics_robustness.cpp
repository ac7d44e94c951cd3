// The collision pass under the game's driving and bad data: no tunnelling
// through walls at the run speed, bit-identical runs of one stored scene,
// bodies and surfaces that are no numbers, degenerate hull faces and grid
// counts whose product wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vek_physics/engines/vek_test_physics_scenes.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"

namespace test_physics_robustness {

using namespace vek;
using namespace vek_test;

namespace {

// The game's run speed and its longest sub-step.
constexpr double kRunSpeed = 4.6875;
constexpr double kLongestSubStep = 0.05;

// Counts the contacts the callbacks see and whether all were numbers.
template <typename T>
struct FiniteContacts {
    static size_t& count()
    {
        static size_t s_count = 0;
        return s_count;
    }
    static bool& allFinite()
    {
        static bool s_finite = true;
        return s_finite;
    }
    static bool_t pair(IElement3D<T>*, IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*,
                       IElement3D<T>*, IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*,
                       const Vector3<T>& p_normal, T p_depth)
    {
        ++count();
        allFinite() = allFinite() && isFiniteVector(p_normal) && std::isfinite(p_depth);
        return 1;
    }
    static bool_t surface(IElement3D<T>*, IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*,
                          IGridSceneStage3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*, uint32_t,
                          uint32_t, uint32_t, const Vector3<T>& p_normal, T p_depth)
    {
        ++count();
        allFinite() = allFinite() && isFiniteVector(p_normal) && std::isfinite(p_depth);
        return 1;
    }
    static void install(IPhysicsEngine3D* p_engine)
    {
        count() = 0;
        allFinite() = true;
        if constexpr (sizeof(T) == sizeof(float)) {
            p_engine->setElementCollisionCallbackFloat(&pair);
            p_engine->setGridStageCollisionCallbackFloat(&surface);
        } else {
            p_engine->setElementCollisionCallbackDouble(&pair);
            p_engine->setGridStageCollisionCallbackDouble(&surface);
        }
    }
};

// A room of one block of p_size x p_size with an enabled wall on every
// edge: the middle part from floor 0 to ceiling 2, or, with p_low, only a
// low part of height 1 (a floor edge). The walls' surface body is of
// infinite mass.
template <typename T>
IGridSceneStage3D<T>* addRoom(CollisionScene<T>& p_scene, T p_size, bool p_low)
{
    IGridSceneStage3D<T>* stage = p_scene.addGridStage(1, 1);
    stage->setBlockWidth(p_size);
    stage->setBlockDepth(p_size);
    p_scene.addSurfaceBody(stage, 0);
    GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
    block.floorHeight = 0;
    block.ceilHeight = 2;
    for (GridStageEdge<T>& edge : block.edges) {
        edge.enabled = 1;
        edge.middle = p_low ? 0 : 1;
        edge.middleRigidBodyId = 0;
        edge.low = p_low ? 1 : 0;
        edge.lowHeight = 1;
        edge.lowRigidBodyId = 0;
    }
    return stage;
}

// The positions and speeds of the space's direct children with a rigid
// body, in list order, as bytes.
template <typename T>
std::string bodyState(IScene3D<T>* p_scene)
{
    std::string state;
    IListOfObjects* children = p_scene->getMutableSpace(0)->getNodes();
    for (IListOfObjects::iterator it = children->begin(); children != nullptr && it != children->end(); ++it) {
        IElement3D<T>* child = dynamic_cast<IElement3D<T>*>(*it);
        IRigidBody3DAttribute<T>* body =
            child != nullptr ? dynamic_cast<IRigidBody3DAttribute<T>*>(child->getPhysicsAttribute(1)) : nullptr;
        if (body != nullptr) {
            state.append(reinterpret_cast<const char*>(&child->getTransform().position), sizeof(Vector3<T>));
            state.append(reinterpret_cast<const char*>(&body->getLinearSpeed()), sizeof(Vector3<T>));
        }
    }
    return state;
}

template <typename T>
class PhysicsRobustnessTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> RobustnessNumberTypes;
TYPED_TEST_SUITE(PhysicsRobustnessTest, RobustnessNumberTypes);

}  // namespace

// The player's capsule (radius 0.3, height 0.4) driven at the run speed in
// sub-steps of at most 0.05 s, towards each wall and each corner of a room
// of walls or of floor edges, from seeded places: its axis never ends a
// sub-step beyond a wall.
TYPED_TEST(PhysicsRobustnessTest, NoTunnellingAtTheRunSpeed)
{
    typedef TypeParam T;
    const T size = 3;
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> place(0.6, 2.4);
    std::uniform_real_distribution<double> step(0.005, kLongestSubStep);
    for (bool low : {false, true}) {
        for (int direction = 0; direction < 8; ++direction) {
            SCOPED_TRACE(testing::Message() << (low ? "floor edges" : "walls") << ", direction " << direction);
            CollisionScene<T> scene;
            addRoom(scene, size, low);
            const T y = low ? T(0.5) : T(1);
            CollisionBody<T> player =
                scene.addCapsule(Vector3<T>(T(place(random)), y, T(-place(random))), T(0.3), T(0.4));
            player.m_body->setMass(80);
            player.m_body->setRestitutionFactor(0);
            player.m_body->setFrictionCoefficient(1);
            const double angle = direction * 3.14159265358979 / 4;
            const Vector3<T> speed(T(kRunSpeed * std::cos(angle)), 0, T(kRunSpeed * std::sin(angle)));
            ASSERT_TRUE(scene.update());
            for (int frame = 0; frame < 120; ++frame) {
                player.m_body->setLinearSpeed(speed);
                ASSERT_TRUE(scene.subStep(step(random)));
                const Vector3<T>& p = player.m_element->getTransform().position;
                ASSERT_GT(p.x, T(0)) << frame;
                ASSERT_LT(p.x, size) << frame;
                ASSERT_GT(p.z, -size) << frame;
                ASSERT_LT(p.z, T(0)) << frame;
                ASSERT_NEAR(y, p.y, 1e-3) << frame;
            }
        }
    }
}

// Two fresh engines on two loads of one stored scene (bodies over a floor
// under gravity, pushing each other) end 1,000 sub-steps bit for bit alike.
TYPED_TEST(PhysicsRobustnessTest, StoredScenesRunAlike)
{
    typedef TypeParam T;
    std::string stored;
    {
        CollisionScene<T> source;
        source.m_scene->setGravityForce(9.8);
        IGridSceneStage3D<T>* stage = source.addGridStage(4, 4);
        source.addSurfaceBody(stage, 0);
        GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
        block.floor = 1;
        block.floorRigidBodyId = 0;
        block.edges[0].enabled = 1;
        block.edges[0].middle = 1;
        block.edges[0].middleRigidBodyId = 0;
        block.ceilHeight = 2;
        std::mt19937 random(99);
        std::uniform_real_distribution<double> place(0.5, 3.5);
        std::uniform_real_distribution<double> speed(-3, 3);
        for (int index = 0; index < 8; ++index) {
            CollisionBody<T> body =
                index % 2 == 0
                    ? source.addSphere(Vector3<T>(T(place(random)), T(1 + index * 0.3), T(-place(random))), T(0.4))
                    : source.addCapsule(Vector3<T>(T(place(random)), T(1 + index * 0.3), T(-place(random))), T(0.3),
                                        T(0.4));
            body.m_body->setLinearSpeed(Vector3<T>(T(speed(random)), 0, T(speed(random))));
            body.m_body->setRestitutionFactor(T(0.5));
            body.m_body->setFrictionCoefficient(T(0.3));
            body.m_body->setAdditionalFriction(T(0.5));
        }
        stored = vek_test::savedText(source.m_scene, "vbf");
    }
    ASSERT_FALSE(stored.empty());
    std::string states[2];
    for (std::string& state : states) {
        IScene3D<T>* loaded = vek_test::loadedAs<IScene3D<T>>(stored, "vbf");
        ASSERT_NE(nullptr, loaded);
        CollisionScene<T> run(loaded);
        ASSERT_TRUE(run.update());
        for (int index = 0; index < 1000; ++index) {
            ASSERT_TRUE(run.subStep(kLongestSubStep));
        }
        state = bodyState(run.m_scene);
    }
    ASSERT_EQ(8 * 2 * sizeof(Vector3<T>), states[0].size());
    EXPECT_TRUE(states[0] == states[1]);
}

// Bodies with a position, speed or radius that is not a number, and a
// floor at a height that is none, also after a trip through the stored
// forms: no callback sees a non-number and the other bodies stay finite.
TYPED_TEST(PhysicsRobustnessTest, NonNumbersStayWithTheirBodies)
{
    typedef TypeParam T;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    CollisionScene<T> source;
    source.m_scene->setGravityForce(9.8);
    IGridSceneStage3D<T>* stage = source.addGridStage(2, 1);
    source.addSurfaceBody(stage, 0);
    stage->getMutableBlocks().resize(2);
    for (size_t index = 0; index < 2; ++index) {
        GridStageBlock<T>& block = stage->getMutableBlocks().getData()[index];
        block = GridStageBlock<T>();
        block.floor = 1;
        block.floorRigidBodyId = 0;
        block.floorHeight = index == 0 ? T(0) : nan;
    }
    stage->getMutableGrid().getData()[1] = 2;
    CollisionBody<T> place = source.addSphere(Vector3<T>(T(0.5), T(0.5), T(-0.5)), T(0.5));
    place.position().x = nan;
    CollisionBody<T> speed = source.addSphere(Vector3<T>(T(0.7), T(0.5), T(-0.5)), T(0.5));
    speed.m_body->setLinearSpeed(Vector3<T>(nan, 0, 0));
    CollisionBody<T> radius = source.addCapsule(Vector3<T>(T(0.6), T(0.5), T(-0.5)), nan, T(0.4));
    source.addSphere(Vector3<T>(T(0.4), T(0.45), T(-0.5)), T(0.5));
    source.addCapsule(Vector3<T>(T(1.2), T(0.5), T(-0.5)), T(0.4), T(0.4));
    for (const char* encoding : {"", "raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        IScene3D<T>* scene = nullptr;
        if (*encoding == 0) {
            source.m_scene->addRef();
            scene = source.m_scene;
        } else {
            scene = vek_test::loadedAs<IScene3D<T>>(vek_test::savedText(source.m_scene, encoding), encoding);
        }
        ASSERT_NE(nullptr, scene);
        CollisionScene<T> run(scene);
        FiniteContacts<T>::install(run.m_physics);
        ASSERT_TRUE(run.update());
        for (int index = 0; index < 20; ++index) {
            ASSERT_TRUE(run.subStep(kLongestSubStep));
        }
        EXPECT_TRUE(FiniteContacts<T>::allFinite());
        EXPECT_LT(0u, FiniteContacts<T>::count());
        // The last two bodies of the space are the sound ones.
        IListOfObjects* children = run.space()->getNodes();
        ASSERT_EQ(5u, children->getCount());
        size_t index = 0;
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it, ++index) {
            IElement3D<T>* child = dynamic_cast<IElement3D<T>*>(*it);
            IRigidBody3DAttribute<T>* body = dynamic_cast<IRigidBody3DAttribute<T>*>(child->getPhysicsAttribute(1));
            if (index >= 3) {
                EXPECT_TRUE(isFiniteVector(child->getTransform().position)) << index;
                EXPECT_TRUE(isFiniteVector(body->getLinearSpeed())) << index;
            }
        }
    }
    (void)radius;
}

// Hull faces of zero area, with repeated indices or with indices past the
// points: bodies falling on and through them move by finite amounts.
TYPED_TEST(PhysicsRobustnessTest, DegenerateHullFacesGiveFiniteMotion)
{
    typedef TypeParam T;
    PolygonHull3D<T> hull;
    hull.points.pushBack(Vector3<T>(0, 0, 0));
    hull.points.pushBack(Vector3<T>(1, 0, 0));
    hull.points.pushBack(Vector3<T>(2, 0, 0));
    hull.points.pushBack(Vector3<T>(0, 0, 1));
    const uint32_t triangles[][3] = {{0, 1, 2}, {0, 0, 3}, {1, 1, 1}, {0, 3, 9}, {7, 8, 9}};
    for (const auto& indices : triangles) {
        PolyTriangle3D<T> triangle;
        std::memcpy(triangle.indices, indices, sizeof(indices));
        hull.triangles.pushBack(triangle);
    }
    PolyQuad3D<T> quad;
    const uint32_t quadIndices[4] = {2, 2, 2, 2};
    std::memcpy(quad.indices, quadIndices, sizeof(quadIndices));
    hull.quads.pushBack(quad);
    quad.indices[3] = 0xFFFFFFFFu;
    hull.quads.pushBack(quad);
    CollisionScene<T> scene;
    scene.m_scene->setGravityForce(9.8);
    CollisionBody<T> ground = scene.addHull(Vector3<T>(0, 0, 0), hull);
    ground.m_body->setInfiniteMass(1);
    ground.m_body->setImmovable(1);
    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addSphere(Vector3<T>(T(0.5), T(0.3), 0), T(0.5)));
    bodies.push_back(scene.addSphere(Vector3<T>(0, T(0.2), T(0.5)), T(0.5)));
    bodies.push_back(scene.addCapsule(Vector3<T>(2, T(0.1), 0), T(0.3), T(0.4)));
    bodies.push_back(scene.addCapsule(Vector3<T>(0, 0, 0), T(0.3), 0));
    FiniteContacts<T>::install(scene.m_physics);
    ASSERT_TRUE(scene.update());
    for (int index = 0; index < 40; ++index) {
        ASSERT_TRUE(scene.subStep(kLongestSubStep));
    }
    EXPECT_TRUE(FiniteContacts<T>::allFinite());
    EXPECT_LT(0u, FiniteContacts<T>::count());
    for (CollisionBody<T>& body : bodies) {
        EXPECT_TRUE(isFiniteVector(body.m_element->getTransform().position));
        EXPECT_TRUE(isFiniteVector(body.m_body->getLinearSpeed()));
    }
}

// Stored counts of 65536 x 65537 blocks pass a 65536-entry grid in 32-bit
// arithmetic (the product wraps to 65536); such a stage collides with
// nothing, wherever the body is.
TYPED_TEST(PhysicsRobustnessTest, WrappingGridCountsCollideWithNothing)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = scene.addGridStage(256, 256);
    scene.addSurfaceBody(stage, 0);
    GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
    block.floor = 1;
    block.floorRigidBodyId = 0;
    stage->setHBlocks(65536);
    stage->setVBlocks(65537);
    ASSERT_EQ(65536u, stage->getGrid().getSize());
    std::vector<CollisionBody<T>> bodies;
    for (const Vector3<T>& position : {Vector3<T>(T(0.5), 0, T(-0.5)), Vector3<T>(T(100.5), 0, T(-60000.5)),
                                       Vector3<T>(T(65535.5), 0, T(-65536.5))}) {
        bodies.push_back(scene.addSphere(position, T(0.5)));
    }
    FiniteContacts<T>::install(scene.m_physics);
    EXPECT_EQ(0, scene.collide());
    EXPECT_EQ(0u, FiniteContacts<T>::count());
}

}  // namespace test_physics_robustness
