// The collision pass keeps its record arrays and each record's detector
// answers for quads from call to call, and its pair loop skips records
// surely apart four at a time; its grid-stage walk tests
// each surface's box against the capsule's kept extent first, and a record
// alone with its owner moves without a look at the others. Each step of a
// scene changed between steps (moved, hidden, removed, re-parented, added,
// a collision attribute dropped) runs from the same state on an engine
// whose arrays hold the earlier steps' records (twice) and on a new engine
// that asks the detector for every quad and tests the pairs one at a time,
// or with the walk and the moves switched off, or the walk's box tests
// taken axis by axis. Every callback's arguments and every position and
// speed after it agree bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_physics/engines/vek_test_physics_scenes.h"

namespace test_physics_kept_pass_arrays {

using namespace vek;
using namespace vek_test;

namespace {

// One callback, element or grid stage, as words: pointers, codes and the
// bits of the normal and depth.
typedef std::vector<uint64_t> Call;

template <typename T>
void pushBits(Call& p_call, T p_value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &p_value, sizeof p_value);
    p_call.push_back(bits);
}

template <typename T>
struct CallLog {
    static std::vector<Call>& calls()
    {
        static std::vector<Call> s_calls;
        return s_calls;
    }
    static bool_t element(IElement3D<T>* p_ownerA, IElement3D<T>* p_elementA, ICollision3DAttribute<T>* p_collisionA,
                          IRigidBody3DAttribute<T>* p_bodyA, IElement3D<T>* p_ownerB, IElement3D<T>* p_elementB,
                          ICollision3DAttribute<T>* p_collisionB, IRigidBody3DAttribute<T>* p_bodyB,
                          const Vector3<T>& p_normal, T p_depth)
    {
        Call call = {0};
        for (const void* pointer : {static_cast<const void*>(p_ownerA), static_cast<const void*>(p_elementA),
                                    static_cast<const void*>(p_collisionA), static_cast<const void*>(p_bodyA),
                                    static_cast<const void*>(p_ownerB), static_cast<const void*>(p_elementB),
                                    static_cast<const void*>(p_collisionB), static_cast<const void*>(p_bodyB)}) {
            call.push_back(reinterpret_cast<uintptr_t>(pointer));
        }
        pushBits(call, p_normal.x);
        pushBits(call, p_normal.y);
        pushBits(call, p_normal.z);
        pushBits(call, p_depth);
        calls().push_back(call);
        return 1;
    }
    static bool_t stage(IElement3D<T>* p_owner, IElement3D<T>* p_element, ICollision3DAttribute<T>* p_collision,
                        IRigidBody3DAttribute<T>* p_body, IGridSceneStage3D<T>* p_stage,
                        ICollision3DAttribute<T>* p_surfaceCollision, IRigidBody3DAttribute<T>* p_surfaceBody,
                        uint32_t p_cell, uint32_t p_surface, uint32_t p_part, const Vector3<T>& p_normal, T p_depth)
    {
        Call call = {1, p_cell, p_surface, p_part};
        for (const void* pointer : {static_cast<const void*>(p_owner), static_cast<const void*>(p_element),
                                    static_cast<const void*>(p_collision), static_cast<const void*>(p_body),
                                    static_cast<const void*>(p_stage), static_cast<const void*>(p_surfaceCollision),
                                    static_cast<const void*>(p_surfaceBody)}) {
            call.push_back(reinterpret_cast<uintptr_t>(pointer));
        }
        pushBits(call, p_normal.x);
        pushBits(call, p_normal.y);
        pushBits(call, p_normal.z);
        pushBits(call, p_depth);
        calls().push_back(call);
        if (stageHook()) {
            stageHook()();
        }
        return 1;
    }
    // Run after every grid-stage call when set.
    static std::function<void()>& stageHook()
    {
        static std::function<void()> s_hook;
        return s_hook;
    }
    static void install(IPhysicsEngine3D* p_engine)
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            p_engine->setElementCollisionCallbackFloat(&element);
            p_engine->setGridStageCollisionCallbackFloat(&stage);
        } else {
            p_engine->setElementCollisionCallbackDouble(&element);
            p_engine->setGridStageCollisionCallbackDouble(&stage);
        }
    }
};

// The positions and speeds of the bodies, as bits.
template <typename T>
std::vector<uint64_t> bodyState(std::vector<CollisionBody<T>>& p_bodies)
{
    std::vector<uint64_t> state;
    for (CollisionBody<T>& body : p_bodies) {
        const Vector3<T> position = body.position();
        const Vector3<T> speed = body.m_body != nullptr ? body.m_body->getLinearSpeed() : Vector3<T>();
        for (T value : {position.x, position.y, position.z, speed.x, speed.y, speed.z}) {
            Call bits;
            pushBits(bits, value);
            state.push_back(bits[0]);
        }
    }
    return state;
}

template <typename T>
void getBodyState(std::vector<CollisionBody<T>>& p_bodies, std::vector<Vector3<T>>& p_positions,
                  std::vector<Vector3<T>>& p_speeds)
{
    for (CollisionBody<T>& body : p_bodies) {
        p_positions.push_back(body.position());
        p_speeds.push_back(body.m_body != nullptr ? body.m_body->getLinearSpeed() : Vector3<T>());
    }
}

template <typename T>
void setBodyState(std::vector<CollisionBody<T>>& p_bodies, const std::vector<Vector3<T>>& p_positions,
                  const std::vector<Vector3<T>>& p_speeds)
{
    for (size_t index = 0; index < p_bodies.size(); ++index) {
        p_bodies[index].position() = p_positions[index];
        if (p_bodies[index].m_body != nullptr) {
            p_bodies[index].m_body->setLinearSpeed(p_speeds[index]);
        }
    }
}

// A 4 x 3 stage of three blocks on surface body 0: walls with low, middle
// and high parts, a raised moving floor, floors and ceilings.
template <typename T>
IGridSceneStage3D<T>* addWalledStage(CollisionScene<T>& p_scene)
{
    IGridSceneStage3D<T>* stage = p_scene.addGridStage(4, 3);
    Array<uint32_t> grid;
    for (uint32_t entry : {1u, 2u, 1u, 3u, 2u, 1u, 3u, 1u, 1u, 3u, 2u, 1u}) {
        grid.pushBack(entry);
    }
    stage->setGrid(grid);
    Array<GridStageBlock<T>>& blocks = stage->getMutableBlocks();
    blocks.resize(3);
    for (uint32_t index = 0; index < 3; ++index) {
        GridStageBlock<T>& block = blocks.getData()[index];
        block = GridStageBlock<T>();
        block.floor = 1;
        block.floorRigidBodyId = 0;
        block.ceil = 1;
        block.ceilHeight = T(1.6);
        block.ceilRigidBodyId = 0;
    }
    GridStageBlock<T>& walled = blocks.getData()[0];
    for (uint32_t edge = 0; edge < 4; ++edge) {
        walled.edges[edge].enabled = 1;
        walled.edges[edge].middle = edge != 3;
        walled.edges[edge].middleRigidBodyId = 0;
        walled.edges[edge].lowRigidBodyId = 0;
        walled.edges[edge].highRigidBodyId = 0;
    }
    walled.edges[1].low = 1;
    walled.edges[1].lowHeight = T(0.3);
    walled.edges[3].high = 1;
    walled.edges[3].highHeight = T(0.4);
    walled.edges[2].low = 1;
    walled.edges[2].lowHeight = T(-0.2);
    GridStageBlock<T>& raised = blocks.getData()[1];
    raised.floorHeight = T(0.15);
    raised.floorSpeed = T(0.25);
    raised.edges[0].enabled = 1;
    raised.edges[0].middle = 1;
    raised.edges[0].middleRigidBodyId = 0;
    blocks.getData()[2].ceil = 0;
    p_scene.addSurfaceBody(stage, 0);
    return stage;
}

template <typename T>
class PhysicsKeptPassArraysTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(PhysicsKeptPassArraysTest, NumberTypes);

}  // namespace

TYPED_TEST(PhysicsKeptPassArraysTest, KeptArraysAndAnswersGiveTheCallsAndValuesOfNewOnes)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = scene.addGridStage(8, 8);
    GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
    block.floor = 1;
    block.floorRigidBodyId = 0;
    block.edges[0].enabled = 1;
    block.edges[0].middle = 1;
    block.edges[0].middleRigidBodyId = 0;
    block.ceil = 1;
    block.ceilHeight = 2;
    block.ceilRigidBodyId = 0;
    scene.addSurfaceBody(stage, 0);
    // Bodies in contact with each other, the floor and the cells' walls; one
    // carries another.
    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addSphere(Vector3<T>(T(1.9), T(0.25), T(-1.5)), T(0.3)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(2.3), T(0.45), T(-1.5)), T(0.3), T(0.4)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(3.2), T(0.28), T(-2.4)), T(0.3)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(3.6), T(0.5), T(-2.6)), T(0.3), T(0.4)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(0.2), 0, T(0.1)), T(0.2), false, bodies[1].m_element));
    bodies.push_back(scene.addSphere(Vector3<T>(T(5.5), T(0.25), T(-5.5)), T(0.3)));
    for (size_t index = 0; index < bodies.size(); ++index) {
        if (bodies[index].m_body != nullptr) {
            bodies[index].m_body->setLinearSpeed(Vector3<T>(T(index % 2 == 0 ? 2 : -2), T(-1), T(0.5)));
        }
    }
    IPhysicsEngine3D* kept = scene.m_physics;
    CallLog<T>::install(kept);

    // The changes made before each step.
    IListOfObjects* children = scene.space()->getNodes();
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { bodies[0].position() += Vector3<T>(T(0.3), 0, 0); },
        [&] { bodies[2].m_element->setHidden(1); },
        [&] { bodies[2].m_element->setHidden(0); },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[3].m_element);
            ASSERT_TRUE(it != children->end());
            bodies[3].m_element->addRef();
            children->remove(it);
            ASSERT_EQ(1, bodies[0].m_element->pushBack(bodies[3].m_element));
            bodies[3].m_element->release();
            bodies[3].position() = Vector3<T>(T(0.4), 0, 0);
        },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[5].m_element);
            ASSERT_TRUE(it != children->end());
            children->remove(it);
            bodies.erase(bodies.begin() + 5);
        },
        [&] {
            // A shape without a collision attribute takes the removed one's
            // record.
            ISphereElement3D<T>* bare = vek_createObject<ISphereElement3D<T>>();
            bare->getMutableSphere(0, 1)->radius = 1;
            ASSERT_EQ(1, scene.space()->pushBack(bare));
            bare->release();
            bodies.push_back(scene.addHull(Vector3<T>(T(2.2), T(0.1), T(-1.5)), plateHull<T>(T(1)), false));
            bodies.push_back(scene.addSphere(Vector3<T>(T(6.5), T(0.2), T(-6.5)), T(0.3)));
        },
        [&] { bodies[1].position() += Vector3<T>(0, 0, T(-0.2)); },
        // A body that no longer collides leaves its record empty.
        [&] { bodies[2].m_element->setPhysicsAttribute(2, nullptr); },
    };
    int stepsWithCalls = 0;
    for (size_t step = 0; step < changes.size(); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        ASSERT_TRUE(scene.update());
        std::vector<Vector3<T>> positions;
        std::vector<Vector3<T>> speeds;
        getBodyState(bodies, positions, speeds);
        // Twice on the engine whose arrays are kept, then on a new one.
        std::vector<Call> keptCalls;
        std::vector<uint64_t> keptState;
        for (int round = 0; round < 2; ++round) {
            setBodyState(bodies, positions, speeds);
            CallLog<T>::calls().clear();
            ASSERT_NE(-1, scene.collideCurrent());
            if (round == 1) {
                EXPECT_EQ(keptCalls, CallLog<T>::calls());
                EXPECT_EQ(keptState, bodyState(bodies));
            }
            keptCalls = CallLog<T>::calls();
            keptState = bodyState(bodies);
        }
        setBodyState(bodies, positions, speeds);
        CallLog<T>::calls().clear();
        IPhysicsEngine3D* fresh = vek_createObject<IPhysicsEngine3D>();
        fresh->setResourcesHandler(scene.m_handler);
        fresh->setCurrentScene(scene.m_scene);
        CallLog<T>::install(fresh);
        dynamic_cast<PhysicsEngine3D*>(fresh)->m_keepQuadAnswers = 0;
        dynamic_cast<PhysicsEngine3D*>(fresh)->m_scanPairsByLanes = 0;
        scene.m_physics = fresh;
        const int freshResult = scene.collideCurrent();
        scene.m_physics = kept;
        fresh->release();
        ASSERT_NE(-1, freshResult);
        EXPECT_EQ(keptCalls, CallLog<T>::calls());
        EXPECT_EQ(keptState, bodyState(bodies));
        stepsWithCalls += keptCalls.empty() ? 0 : 1;
    }
    // The scene has contacts at every step.
    EXPECT_EQ(static_cast<int>(changes.size()), stepsWithCalls);
}

// A capsule running into a wall over a floor, a body it carries, a sphere
// and a capsule resting elsewhere: one engine keeps its quad answers from
// call to call (each step twice), while the bodies rest, move, jump far and
// back, a floor's height and a wall change and back, and records change
// bodies. An engine whose calls start without answers and a new engine
// asking the detector for every quad give the same calls and values bit
// for bit.
TYPED_TEST(PhysicsKeptPassArraysTest, AnswersKeptBetweenCallsGiveTheCallsAndValuesOfTheFullPath)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = scene.addGridStage(6, 6);
    GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
    block.floor = 1;
    block.floorRigidBodyId = 0;
    block.ceil = 1;
    block.ceilHeight = 2;
    block.ceilRigidBodyId = 0;
    for (uint32_t edge : {0u, 3u}) {
        block.edges[edge].enabled = 1;
        block.edges[edge].middle = 1;
        block.edges[edge].middleRigidBodyId = 0;
    }
    scene.addSurfaceBody(stage, 0);
    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addCapsule(Vector3<T>(T(0.85), T(0.45), T(-0.5)), T(0.3), T(0.4)));
    bodies.push_back(scene.addSphere(Vector3<T>(0, 0, T(0.15)), T(0.3), false, bodies[0].m_element));
    bodies.push_back(scene.addSphere(Vector3<T>(T(2.5), T(0.28), T(-2.5)), T(0.3)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(4.5), T(0.48), T(-1.8)), T(0.3), T(0.4)));
    const Vector3<T> start = bodies[0].position();
    IPhysicsEngine3D* kept = scene.m_physics;
    CallLog<T>::install(kept);
    IPhysicsEngine3D* perCall = vek_createObject<IPhysicsEngine3D>();
    perCall->setResourcesHandler(scene.m_handler);
    perCall->setCurrentScene(scene.m_scene);
    CallLog<T>::install(perCall);
    dynamic_cast<PhysicsEngine3D*>(perCall)->m_keepQuadAnswersBetweenCalls = 0;
    IListOfObjects* children = scene.space()->getNodes();
    std::vector<uint64_t> surfaces;
    const std::vector<std::function<void()>> changes = {
        [] {},
        [] {},
        [&] { bodies[0].position() += Vector3<T>(T(0.01), 0, 0); },
        [&] { bodies[0].position() = Vector3<T>(T(3.5), T(0.45), T(-4.5)); },
        [&] { bodies[0].position() = start; },
        [&] { stage->getMutableBlocks().getData()[0].floorHeight = T(0.05); },
        [&] { stage->getMutableBlocks().getData()[0].floorHeight = 0; },
        [&] { stage->getMutableBlocks().getData()[0].edges[0].enabled = 0; },
        [&] { stage->getMutableBlocks().getData()[0].edges[0].enabled = 1; },
        // The records after the sphere's take other bodies; a new capsule
        // takes the place the first one started from.
        [&] {
            IListOfObjects::iterator it = children->find(bodies[2].m_element);
            ASSERT_TRUE(it != children->end());
            children->remove(it);
            bodies.erase(bodies.begin() + 2);
            bodies[0].position() = Vector3<T>(T(2.85), T(0.45), T(-3.5));
            bodies.push_back(scene.addCapsule(start, T(0.3), T(0.4)));
        },
        [] {},
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        ASSERT_TRUE(scene.update());
        std::vector<Vector3<T>> positions;
        std::vector<Vector3<T>> speeds;
        getBodyState(bodies, positions, speeds);
        for (size_t index = 0; index < bodies.size(); ++index) {
            if (bodies[index].m_body != nullptr) {
                speeds[index] = Vector3<T>(T(index == 0 ? 4.6875 : 0.5), T(-0.5), 0);
            }
        }
        std::vector<Call> calls[2];
        std::vector<uint64_t> states[2];
        for (int round = 0; round < 2; ++round) {
            setBodyState(bodies, positions, speeds);
            CallLog<T>::calls().clear();
            ASSERT_NE(-1, scene.collideCurrent());
            calls[round] = CallLog<T>::calls();
            states[round] = bodyState(bodies);
        }
        EXPECT_EQ(calls[0], calls[1]);
        EXPECT_EQ(states[0], states[1]);
        // The engine that starts each call without answers, then a new one
        // without any.
        setBodyState(bodies, positions, speeds);
        CallLog<T>::calls().clear();
        scene.m_physics = perCall;
        ASSERT_NE(-1, scene.collideCurrent());
        EXPECT_EQ(calls[0], CallLog<T>::calls());
        EXPECT_EQ(states[0], bodyState(bodies));
        setBodyState(bodies, positions, speeds);
        CallLog<T>::calls().clear();
        IPhysicsEngine3D* fresh = vek_createObject<IPhysicsEngine3D>();
        fresh->setResourcesHandler(scene.m_handler);
        fresh->setCurrentScene(scene.m_scene);
        CallLog<T>::install(fresh);
        dynamic_cast<PhysicsEngine3D*>(fresh)->m_keepQuadAnswers = 0;
        scene.m_physics = fresh;
        const int freshResult = scene.collideCurrent();
        scene.m_physics = kept;
        fresh->release();
        ASSERT_NE(-1, freshResult);
        EXPECT_EQ(calls[0], CallLog<T>::calls());
        EXPECT_EQ(states[0], bodyState(bodies));
        // The stage is touched at every step, the floor and both walls over
        // the steps.
        EXPECT_TRUE(std::any_of(calls[0].begin(), calls[0].end(), [](const Call& p_call) { return p_call[0] == 1; }));
        for (const Call& call : calls[0]) {
            if (call[0] == 1 && std::find(surfaces.begin(), surfaces.end(), call[2]) == surfaces.end()) {
                surfaces.push_back(call[2]);
            }
        }
    }
    perCall->release();
    std::sort(surfaces.begin(), surfaces.end());
    EXPECT_EQ((std::vector<uint64_t>{0, 2, 5}), surfaces);
}

// A crowd on one floor: spheres and capsules, some touching, some within a
// lane's reach of a touching pair, one carried by another and one hull.
// Each step runs from the same state with the pairs skipped four at a time
// and one at a time: the calls and values agree bit for bit.
TYPED_TEST(PhysicsKeptPassArraysTest, PairsSkippedByLanesGiveTheCallsAndValuesOfOneAtATime)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = scene.addGridStage(1, 1);
    stage->setBlockWidth(T(16));
    stage->setBlockDepth(T(16));
    GridStageBlock<T>& block = stage->getMutableBlocks().getData()[0];
    block.floor = 1;
    block.floorRigidBodyId = 0;
    scene.addSurfaceBody(stage, 0);
    std::vector<CollisionBody<T>> bodies;
    uint32_t random = 11;
    for (int index = 0; index < 23; ++index) {
        random = random * 1664525u + 1013904223u;
        const T x = T(1) + T((random >> 8) % 1000) / T(100);
        random = random * 1664525u + 1013904223u;
        const T z = -T(1) - T((random >> 8) % 1000) / T(100);
        bodies.push_back(index % 2 == 0 ? scene.addSphere(Vector3<T>(x, T(0.28), z), T(0.3))
                                        : scene.addCapsule(Vector3<T>(x, T(0.48), z), T(0.3), T(0.4)));
        if (index % 5 == 0) {
            // A neighbour touching it, and one within the test's margin.
            bodies.push_back(scene.addSphere(Vector3<T>(x + T(0.5), T(0.28), z), T(0.3)));
            bodies.push_back(scene.addSphere(Vector3<T>(x, T(0.28), z - T(0.6001)), T(0.3)));
        }
    }
    bodies.push_back(scene.addSphere(Vector3<T>(T(0.2), 0, 0), T(0.2), false, bodies[3].m_element));
    bodies.push_back(scene.addHull(Vector3<T>(T(2.2), T(0.1), T(-1.5)), plateHull<T>(T(1)), false));
    for (size_t index = 0; index < bodies.size(); ++index) {
        if (bodies[index].m_body != nullptr) {
            bodies[index].m_body->setLinearSpeed(Vector3<T>(T(index % 3) - 1, T(-1), T(index % 2) - T(0.5)));
        }
    }
    CallLog<T>::install(scene.m_physics);
    IListOfObjects* children = scene.space()->getNodes();
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { bodies[4].position() += Vector3<T>(T(0.45), 0, 0); },
        [&] { bodies[7].m_element->setHidden(1); },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[9].m_element);
            ASSERT_TRUE(it != children->end());
            bodies[9].m_element->addRef();
            children->remove(it);
            ASSERT_EQ(1, bodies[8].m_element->pushBack(bodies[9].m_element));
            bodies[9].m_element->release();
            bodies[9].position() = Vector3<T>(T(0.55), 0, 0);
        },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[12].m_element);
            ASSERT_TRUE(it != children->end());
            children->remove(it);
            bodies.erase(bodies.begin() + 12);
        },
    };
    PhysicsEngine3D* engine = scene.engine();
    for (size_t step = 0; step < changes.size(); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        ASSERT_TRUE(scene.update());
        std::vector<Vector3<T>> positions;
        std::vector<Vector3<T>> speeds;
        getBodyState(bodies, positions, speeds);
        std::vector<Call> calls[2];
        std::vector<uint64_t> states[2];
        for (int lanes = 0; lanes < 2; ++lanes) {
            setBodyState(bodies, positions, speeds);
            CallLog<T>::calls().clear();
            engine->m_scanPairsByLanes = lanes;
            ASSERT_NE(-1, scene.collideCurrent());
            calls[lanes] = CallLog<T>::calls();
            states[lanes] = bodyState(bodies);
        }
        EXPECT_EQ(calls[0], calls[1]);
        EXPECT_EQ(states[0], states[1]);
        // Pairs touch at every step.
        size_t pairCalls = 0;
        for (const Call& call : calls[0]) {
            pairCalls += call[0] == 0 ? 1 : 0;
        }
        EXPECT_LT(5u, pairCalls);
    }
}

// Bodies over a stage of three kinds of block: walls of middle, low and
// high parts (one of equal heights), a raised floor with its own speed and
// collision attribute under a low ceiling whose walls belong to a surface
// body of exclusion group 3, a floor without a surface body, cells without
// a block or beyond the blocks. A body of group 3 skips those walls, one
// spans four cells, one is carried and its collision names its carrier.
// The first grid callback of one body lowers a ceiling, gives that body
// group 3 and puts other objects in the places of a surface body and of a
// collision attribute (one of the wrong class). A height that is not a
// number and an infinite cell width (whose cells start at no number) come
// last. Each step runs from the same state with the ranged walk and the
// sole-record moves on and off: the calls and values agree bit for bit.
TYPED_TEST(PhysicsKeptPassArraysTest, RangedGridWalkAndSoleMovesGiveTheCallsAndValuesOfTheFullPath)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = scene.addGridStage(4, 3);
    Array<uint32_t> grid;
    for (uint32_t entry : {1u, 1u, 2u, 3u, 1u, 2u, 2u, 0u, 3u, 1u, 7u, 1u}) {
        grid.pushBack(entry);
    }
    stage->setGrid(grid);
    Array<GridStageBlock<T>>& blocks = stage->getMutableBlocks();
    blocks.resize(3);
    for (uint32_t index = 0; index < 3; ++index) {
        blocks.getData()[index] = GridStageBlock<T>();
    }
    GridStageBlock<T>& walled = blocks.getData()[0];
    walled.floor = 1;
    walled.floorRigidBodyId = 0;
    walled.ceil = 1;
    walled.ceilHeight = 2;
    walled.ceilRigidBodyId = 0;
    for (uint32_t edge = 0; edge < 4; ++edge) {
        walled.edges[edge].enabled = 1;
        walled.edges[edge].middleRigidBodyId = 0;
        walled.edges[edge].lowRigidBodyId = 0;
        walled.edges[edge].highRigidBodyId = 0;
    }
    walled.edges[0].middle = 1;
    walled.edges[0].low = 1;
    walled.edges[0].lowHeight = T(0.5);
    walled.edges[1].middle = 1;
    walled.edges[2].high = 1;
    walled.edges[2].highHeight = T(-1.5);
    walled.edges[3].low = 1;
    GridStageBlock<T>& raised = blocks.getData()[1];
    raised.floor = 1;
    raised.floorHeight = T(0.2);
    raised.floorSpeed = T(0.5);
    raised.floorCollisionId = 0;
    raised.floorRigidBodyId = 0;
    raised.ceil = 1;
    raised.ceilHeight = T(1.2);
    raised.ceilRigidBodyId = 0;
    for (uint32_t edge : {1u, 2u}) {
        raised.edges[edge].enabled = 1;
        raised.edges[edge].middle = 1;
        raised.edges[edge].middleRigidBodyId = 1;
    }
    GridStageBlock<T>& bare = blocks.getData()[2];
    bare.floor = 1;
    bare.floorHeight = T(0.1);
    scene.addSurfaceBody(stage, 0);
    // Surface body 1 and collision 0, and what a callback puts in their
    // places: another surface body and an attribute of the wrong class.
    IRigidBody3DAttribute<T>* grouped = scene.addSurfaceBody(stage, 1);
    grouped->setExclusionGroup(3);
    grouped->addRef();
    IRigidBody3DAttribute<T>* replacement = vek_createObject<IRigidBody3DAttribute<T>>();
    replacement->setInfiniteMass(1);
    ICollision3DAttribute<T>* surfaceCollision = vek_createObject<ICollision3DAttribute<T>>();
    IRigidBody3DAttribute<T>* wrongClass = vek_createObject<IRigidBody3DAttribute<T>>();
    const auto placeSurfaces = [&](IObject* p_body, IObject* p_collision) {
        stage->getMutableRigidBodyAttributes(0)->replace(1, p_body);
        stage->getMutableCollisionAttributes(0)->replace(0, p_collision);
    };

    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addSphere(Vector3<T>(T(0.8), T(0.25), T(-0.5)), T(0.3)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(2.2), T(0.7), T(-0.4)), T(0.3), T(0.6)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(1.0), T(0.28), T(-1.0)), T(0.35)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(3.5), T(0.4), T(-0.5)), T(0.3), T(0.2)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(1.2), T(0.45), T(-1.2)), T(0.3)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(2.6), T(0.45), T(-1.9)), T(0.3)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(0.3), 0, T(0.1)), T(0.2), false, bodies[1].m_element));
    bodies.back().m_collision->setEventParent(1);
    bodies.push_back(scene.addCapsule(Vector3<T>(T(0.5), T(1.7), T(-2.5)), T(0.3), T(0.5)));
    bodies[5].m_body->setExclusionGroup(3);
    for (size_t index = 0; index < bodies.size(); ++index) {
        if (bodies[index].m_body != nullptr) {
            bodies[index].m_body->setLinearSpeed(
                Vector3<T>(T(index % 3) - 1, T(-1), T(index % 2 == 0 ? 0.5 : -0.5)));
        }
    }
    CallLog<T>::install(scene.m_physics);
    bool first = true;
    CallLog<T>::stageHook() = [&] {
        // Within the walk of body 4, before it meets the walls of group 3.
        if (first && CallLog<T>::calls().back()[4] == reinterpret_cast<uintptr_t>(bodies[4].m_element)) {
            first = false;
            blocks.getData()[1].ceilHeight = T(1.1);
            bodies[4].m_body->setExclusionGroup(3);
            placeSurfaces(replacement, wrongClass);
        }
    };
    IListOfObjects* children = scene.space()->getNodes();
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { bodies[0].position() += Vector3<T>(T(0.1), 0, T(-0.05)); },
        [&] { bodies[2].m_element->setHidden(1); },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[3].m_element);
            ASSERT_TRUE(it != children->end());
            bodies[3].m_element->addRef();
            children->remove(it);
            ASSERT_EQ(1, bodies[0].m_element->pushBack(bodies[3].m_element));
            bodies[3].m_element->release();
            bodies[3].position() = Vector3<T>(T(0.4), T(0.1), 0);
        },
        [&] {
            IListOfObjects::iterator it = children->find(bodies[7].m_element);
            ASSERT_TRUE(it != children->end());
            children->remove(it);
            bodies.erase(bodies.begin() + 7);
        },
        [&] { bodies[1].position() += Vector3<T>(T(-0.15), T(-0.1), T(-0.3)); },
        // A low wall's height and a cell width that are not numbers, a floor
        // at -0.
        [&] {
            blocks.getData()[0].edges[0].lowHeight = std::numeric_limits<T>::quiet_NaN();
            blocks.getData()[2].floorHeight = T(-0.0);
        },
        [&] { stage->setBlockWidth(std::numeric_limits<T>::infinity()); },
    };
    PhysicsEngine3D* engine = scene.engine();
    for (size_t step = 0; step < changes.size(); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        ASSERT_TRUE(scene.update());
        std::vector<Vector3<T>> positions;
        std::vector<Vector3<T>> speeds;
        getBodyState(bodies, positions, speeds);
        std::vector<Call> calls[2];
        std::vector<uint64_t> states[2];
        std::vector<std::string> logs[2];
        for (int fast = 0; fast < 2; ++fast) {
            setBodyState(bodies, positions, speeds);
            blocks.getData()[1].ceilHeight = T(1.2);
            bodies[4].m_body->setExclusionGroup(0);
            placeSurfaces(grouped, surfaceCollision);
            first = true;
            CallLog<T>::calls().clear();
            engine->m_walkGridStageByRanges = fast;
            engine->m_moveSoleRecords = fast;
            {
                LogCapture capture;
                ASSERT_NE(-1, scene.collideCurrent());
                for (const LoggedLine& line : loggedLines()) {
                    logs[fast].push_back(line.m_function + ": " + line.m_message);
                }
            }
            calls[fast] = CallLog<T>::calls();
            states[fast] = bodyState(bodies);
        }
        EXPECT_EQ(calls[0], calls[1]);
        EXPECT_EQ(states[0], states[1]);
        // The attribute of the wrong class is logged at every lookup, also of
        // surfaces surely apart.
        EXPECT_EQ(logs[0], logs[1]);
        if (step + 1 == changes.size()) {
            continue;
        }
        EXPECT_FALSE(logs[0].empty());
        // Walls, floors and ceilings of every kind of block are touched (not
        // in the cells of infinite width).
        std::vector<uint64_t> surfaces;
        for (const Call& call : calls[0]) {
            if (call[0] == 1) {
                surfaces.push_back(call[2] * 4 + call[3]);
            }
        }
        EXPECT_LT(12u, surfaces.size());
    }
    CallLog<T>::stageHook() = nullptr;
    grouped->release();
    replacement->release();
    surfaceCollision->release();
    wrongClass->release();
}

// The ranged walk's box tests, three axes at once from the kept extent and
// cell spans, against the same tests axis by axis and against the full
// path, over a stage whose walls have parts, a raised moving floor and
// heights that are not numbers, with bodies moved, teleported, removed and
// a callback that edits the stage in the middle of a walk. Every callback's
// arguments, every position and speed after it and the log agree bit for
// bit.
TYPED_TEST(PhysicsKeptPassArraysTest, GridBoxTestsByLanesGiveTheCallsAndValuesOfAxisByAxis)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = addWalledStage(scene);
    Array<GridStageBlock<T>>& blocks = stage->getMutableBlocks();

    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addCapsule(Vector3<T>(T(0.78), T(0.45), T(-0.5)), T(0.3), T(0.4)));
    bodies.push_back(scene.addSphere(Vector3<T>(0, 0, T(0.2)), T(0.25), false, bodies[0].m_element));
    bodies.push_back(scene.addSphere(Vector3<T>(T(1.5), T(0.28), T(-1.78)), T(0.3)));
    bodies.push_back(scene.addCapsule(Vector3<T>(T(0.2), T(0.5), T(-2.5)), T(0.3), T(0.5)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(3.5), T(1.7), T(-1.2)), T(0.3)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(2.5), T(0.42), T(-2.5)), T(0.3)));
    const Vector3<T> start = bodies[0].position();
    for (size_t index = 0; index < bodies.size(); ++index) {
        if (bodies[index].m_body != nullptr) {
            bodies[index].m_body->setLinearSpeed(Vector3<T>(T(index % 2 == 0 ? 2 : -1), T(-0.5), T(0.5)));
        }
    }
    CallLog<T>::install(scene.m_physics);
    // Set by a step: the edit the first grid-stage callback of the walk of
    // body 2 makes.
    std::function<void()> edit;
    bool first = true;
    CallLog<T>::stageHook() = [&] {
        if (edit && first && CallLog<T>::calls().back()[4] == reinterpret_cast<uintptr_t>(bodies[2].m_element)) {
            first = false;
            edit();
        }
    };
    IListOfObjects* children = scene.space()->getNodes();
    struct Step {
        std::function<void()> change;
        std::function<void()> edit;
    };
    const std::vector<Step> steps = {
        {[] {}, nullptr},
        {[&] { bodies[0].position() += Vector3<T>(T(0.02), T(-0.01), 0); }, nullptr},
        {[&] { bodies[0].position() = Vector3<T>(T(2.5), T(0.42), T(-1.5)); }, nullptr},
        {[&] { bodies[0].position() = start; }, nullptr},
        {[&] { blocks.getData()[0].floorHeight = T(0.05); }, nullptr},
        {[&] { blocks.getData()[0].edges[0].enabled = 0; }, nullptr},
        {[&] { blocks.getData()[0].edges[0].enabled = 1; }, nullptr},
        // A wall of the cell being walked turned off, a floor raised and a
        // ceiling lowered by the callback.
        {[] {},
         [&] {
             blocks.getData()[1].edges[0].enabled = 0;
             blocks.getData()[0].floorHeight = T(0.12);
             blocks.getData()[2].ceil = 1;
             blocks.getData()[2].ceilHeight = T(0.6);
         }},
        {[&] {
             IListOfObjects::iterator it = children->find(bodies[3].m_element);
             ASSERT_TRUE(it != children->end());
             children->remove(it);
             bodies.erase(bodies.begin() + 3);
         },
         nullptr},
        // Heights that are not numbers or infinite, a floor at -0.
        {[&] {
             blocks.getData()[0].edges[1].lowHeight = std::numeric_limits<T>::quiet_NaN();
             blocks.getData()[1].floorHeight = T(-0.0);
             blocks.getData()[0].edges[3].highHeight = std::numeric_limits<T>::infinity();
         },
         nullptr},
        // Cells of negative width and depth: their far sides lie below
        // their near ones.
        {[&] {
             stage->setBlockWidth(T(-1));
             stage->setBlockDepth(T(-1));
         },
         nullptr},
    };
    PhysicsEngine3D* engine = scene.engine();
    std::vector<GridStageBlock<T>> kept;
    std::vector<uint64_t> touched;
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(step);
        steps[step].change();
        ASSERT_TRUE(scene.update());
        std::vector<Vector3<T>> positions;
        std::vector<Vector3<T>> speeds;
        getBodyState(bodies, positions, speeds);
        kept.assign(blocks.getData(), blocks.getData() + blocks.getSize());
        // Lanes, axis by axis, the full path.
        std::vector<Call> calls[3];
        std::vector<uint64_t> states[3];
        std::vector<std::string> logs[3];
        for (int way = 0; way < 3; ++way) {
            setBodyState(bodies, positions, speeds);
            for (size_t index = 0; index < kept.size(); ++index) {
                blocks.getData()[index] = kept[index];
            }
            edit = steps[step].edit;
            first = true;
            CallLog<T>::calls().clear();
            engine->m_testGridStageBoxesByLanes = way == 0;
            engine->m_walkGridStageByRanges = way != 2;
            {
                LogCapture capture;
                ASSERT_NE(-1, scene.collideCurrent());
                for (const LoggedLine& line : loggedLines()) {
                    logs[way].push_back(line.m_function + ": " + line.m_message);
                }
            }
            calls[way] = CallLog<T>::calls();
            states[way] = bodyState(bodies);
        }
        for (int way = 1; way < 3; ++way) {
            SCOPED_TRACE(way);
            EXPECT_EQ(calls[0], calls[way]);
            EXPECT_EQ(states[0], states[way]);
            EXPECT_EQ(logs[0], logs[way]);
        }
        if (steps[step].edit) {
            EXPECT_FALSE(first);
        }
        for (const Call& call : calls[0]) {
            if (call[0] == 1 && std::find(touched.begin(), touched.end(), call[2] * 4 + call[3]) == touched.end()) {
                touched.push_back(call[2] * 4 + call[3]);
            }
        }
    }
    // Floors, a ceiling, walls on all four edges and low, middle and high
    // parts were met over the steps (surface * 4 + part).
    std::sort(touched.begin(), touched.end());
    EXPECT_EQ((std::vector<uint64_t>{0, 4, 10, 13, 14, 18, 23}), touched);
    CallLog<T>::stageHook() = nullptr;
    engine->m_testGridStageBoxesByLanes = 1;
    engine->m_walkGridStageByRanges = 1;
}

// The first grid-stage callback of a body's walk resizes, clears or
// replaces the stage's grid or blocks, which moves them to new buffers. The
// rest of the pass reads the new ones: cells beyond the new grid and
// entries beyond the new blocks are skipped (the cell being walked keeps
// the entry it read, and its block is read anew or ends it), and arrays
// moved with the same values give the calls and values of a pass without
// the edit. Each way of the walk (the box
// tests by lanes, axis by axis, the full path) gives the same calls and
// values.
TYPED_TEST(PhysicsKeptPassArraysTest, GridArraysMovedByACallbackAreReadAnewForTheRestOfThePass)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    IGridSceneStage3D<T>* stage = addWalledStage(scene);
    Array<uint32_t>& grid = stage->getMutableGrid();
    Array<GridStageBlock<T>>& blocks = stage->getMutableBlocks();
    const Array<uint32_t> keptGrid = grid;
    const Array<GridStageBlock<T>> keptBlocks = blocks;

    // The first body lies over four cells of blocks 1 and 2 and the walls
    // between them; the others are walked after it.
    std::vector<CollisionBody<T>> bodies;
    bodies.push_back(scene.addSphere(Vector3<T>(1, T(0.3), -1), T(0.45)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(2.5), T(0.2), T(-2.5)), T(0.3)));
    bodies.push_back(scene.addSphere(Vector3<T>(T(1.5), T(0.2), T(-2.5)), T(0.3)));
    for (CollisionBody<T>& body : bodies) {
        body.m_body->setLinearSpeed(Vector3<T>(T(0.5), -1, T(0.25)));
    }
    ASSERT_TRUE(scene.update());
    std::vector<Vector3<T>> positions;
    std::vector<Vector3<T>> speeds;
    getBodyState(bodies, positions, speeds);

    // What the calls after the edit show, beside those of a pass without it.
    enum Expect { kSameAsUnedited, kNoMoreCalls, kOnlyEntryOne, kOnlyCellsBelowTwo, kOnlyTheEditedCell };
    struct Case {
        const char* name;
        std::function<void()> edit;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"blocks grown past their room",
         [&] {
             for (int count = 0; count < 64; ++count) {
                 blocks.pushBack(GridStageBlock<T>());
             }
         },
         kSameAsUnedited},
        {"blocks shrunk to one", [&] { ASSERT_TRUE(blocks.resize(1)); }, kOnlyEntryOne},
        {"blocks cleared", [&] { blocks.clear(); }, kNoMoreCalls},
        {"grid grown past its room",
         [&] {
             for (int count = 0; count < 64; ++count) {
                 grid.pushBack(0);
             }
         },
         kSameAsUnedited},
        {"grid shrunk to two cells", [&] { ASSERT_TRUE(grid.resize(2)); }, kOnlyCellsBelowTwo},
        {"grid cleared", [&] { grid.clear(); }, kOnlyTheEditedCell},
        {"both assigned copies",
         [&] {
             grid = Array<uint32_t>(keptGrid);
             blocks = Array<GridStageBlock<T>>(keptBlocks);
         },
         kSameAsUnedited},
        {"both set from copies",
         [&] {
             stage->setGrid(Array<uint32_t>(keptGrid));
             stage->setBlocks(Array<GridStageBlock<T>>(keptBlocks));
         },
         kSameAsUnedited},
    };

    CallLog<T>::install(scene.m_physics);
    std::function<void()> edit;
    size_t editedAt = 0;
    CallLog<T>::stageHook() = [&] {
        if (edit && CallLog<T>::calls().back()[4] == reinterpret_cast<uintptr_t>(bodies[0].m_element)) {
            editedAt = CallLog<T>::calls().size();
            std::function<void()> once;
            once.swap(edit);
            once();
        }
    };
    PhysicsEngine3D* engine = scene.engine();
    // One pass the given way from the same state, with the edit or without.
    const auto pass = [&](int p_way, const std::function<void()>& p_edit, std::vector<Call>& p_calls,
                          std::vector<uint64_t>& p_state) {
        stage->setGrid(keptGrid);
        stage->setBlocks(keptBlocks);
        setBodyState(bodies, positions, speeds);
        edit = p_edit;
        editedAt = 0;
        CallLog<T>::calls().clear();
        engine->m_testGridStageBoxesByLanes = p_way == 0;
        engine->m_walkGridStageByRanges = p_way != 2;
        ASSERT_NE(-1, scene.collideCurrent());
        p_calls = CallLog<T>::calls();
        p_state = bodyState(bodies);
    };
    std::vector<Call> unedited[3];
    std::vector<uint64_t> uneditedStates[3];
    for (int way = 0; way < 3; ++way) {
        pass(way, nullptr, unedited[way], uneditedStates[way]);
    }
    // The first body meets several surfaces after its first, and the others
    // some.
    const auto callsOf = [&](const std::vector<Call>& p_calls, size_t p_body) {
        return std::count_if(p_calls.begin(), p_calls.end(), [&](const Call& p_call) {
            return p_call[0] == 1 && p_call[4] == reinterpret_cast<uintptr_t>(bodies[p_body].m_element);
        });
    };
    for (size_t body = 0; body < bodies.size(); ++body) {
        EXPECT_LT(body == 0 ? 3 : 0, callsOf(unedited[0], body)) << body;
    }

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<Call> calls[3];
        std::vector<uint64_t> states[3];
        size_t editsAt[3] = {0, 0, 0};
        for (int way = 0; way < 3; ++way) {
            pass(way, test.edit, calls[way], states[way]);
            editsAt[way] = editedAt;
        }
        for (int way = 1; way < 3; ++way) {
            SCOPED_TRACE(way);
            EXPECT_EQ(calls[0], calls[way]);
            EXPECT_EQ(states[0], states[way]);
            EXPECT_EQ(editsAt[0], editsAt[way]);
        }
        ASSERT_NE(0u, editsAt[0]);
        const std::vector<Call> after(calls[0].begin() + editsAt[0], calls[0].end());
        std::vector<Call> stageCalls;
        std::copy_if(after.begin(), after.end(), std::back_inserter(stageCalls),
                     [](const Call& p_call) { return p_call[0] == 1; });
        switch (test.expect) {
        case kSameAsUnedited:
            EXPECT_EQ(unedited[0], calls[0]);
            EXPECT_EQ(uneditedStates[0], states[0]);
            break;
        case kNoMoreCalls:
            EXPECT_TRUE(stageCalls.empty());
            break;
        case kOnlyEntryOne:
            EXPECT_FALSE(stageCalls.empty());
            for (const Call& call : stageCalls) {
                EXPECT_EQ(1u, keptGrid.m_data[call[1]]) << call[1];
            }
            break;
        case kOnlyCellsBelowTwo:
        case kOnlyTheEditedCell:
            for (const Call& call : stageCalls) {
                if (call[1] != calls[0][editsAt[0] - 1][1]) {
                    EXPECT_EQ(kOnlyCellsBelowTwo, test.expect);
                    EXPECT_GT(2u, call[1]);
                }
            }
            break;
        }
    }
    CallLog<T>::stageHook() = nullptr;
    engine->m_testGridStageBoxesByLanes = 1;
    engine->m_walkGridStageByRanges = 1;
}

}  // namespace test_physics_kept_pass_arrays
