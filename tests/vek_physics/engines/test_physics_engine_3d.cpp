// The 3D physics engine: the refusals of its iteration protocol, the
// movement step, locks and loops of the space's direct children, the
// callbacks, the grid-stage lookups, the primitive moves and the objects it
// holds.
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_test_owned.h"

namespace test_physics_engine_3d {

using namespace vek;
using namespace vek_test;

namespace {

// A 3D scene of T with its engine and handler, and bodies under its space.
template <typename T>
struct PhysicsFixture {
    PhysicsFixture()
        : m_handler(vek_createObject<IResourcesHandler>()),
          m_engine(vek_createObject<IPhysicsEngine3D>()),
          m_scene(vek_createObject<IScene3D<T>>())
    {
        EXPECT_NE(nullptr, m_handler);
        EXPECT_NE(nullptr, m_engine);
        EXPECT_NE(nullptr, m_scene);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~PhysicsFixture()
    {
        m_engine->release();
        m_scene->release();
        m_handler->release();
    }
    PhysicsFixture(const PhysicsFixture&) = delete;
    PhysicsFixture& operator=(const PhysicsFixture&) = delete;

    // A new element under p_parent (the space when null) carrying p_attribute
    // at index 1 when it is not null; both held by the tree.
    IElement3D<T>* addElement(IPhysicsAttribute* p_attribute, IElement3D<T>* p_parent = nullptr)
    {
        IElement3D<T>* element = vek_createObject<IElement3D<T>>();
        EXPECT_EQ(1, (p_parent != nullptr ? p_parent : m_scene->getMutableSpace(0))->pushBack(element));
        element->release();
        if (p_attribute != nullptr) {
            element->setPhysicsAttribute(1, p_attribute);
            p_attribute->release();
        }
        return element;
    }
    // A new element with a new rigid body under p_parent; the body is
    // returned through p_body.
    IElement3D<T>* addBody(IRigidBody3DAttribute<T>*& p_body, IElement3D<T>* p_parent = nullptr)
    {
        p_body = vek_createObject<IRigidBody3DAttribute<T>>();
        return addElement(p_body, p_parent);
    }

    PhysicsEngine3D* engine() { return dynamic_cast<PhysicsEngine3D*>(m_engine); }
    UnfoldedScene3DData<T>& data() { return m_scene->getScene3DReserved()->getMutableUnfoldedData(); }
    // One iteration's movement step of p_deltaT seconds.
    bool step(double p_deltaT = 0.1)
    {
        if (!m_engine->beginIteration(p_deltaT)) {
            return false;
        }
        const bool moved = m_engine->updateMovements() == 1;
        m_engine->endIteration();
        return moved;
    }

    IResourcesHandler* m_handler;
    IPhysicsEngine3D* m_engine;
    IScene3D<T>* m_scene;
};

template <typename T>
void expectNear(const Vector3<T>& p_expected, const Vector3<T>& p_actual)
{
    const T tolerance = T(1e-5);
    EXPECT_NEAR(p_expected.x, p_actual.x, tolerance);
    EXPECT_NEAR(p_expected.y, p_actual.y, tolerance);
    EXPECT_NEAR(p_expected.z, p_actual.z, tolerance);
}

// An object that calls itself a 3D scene with elements of variable type 12.
class SceneOfAnotherNumberType : public WObject {
public:
    SceneOfAnotherNumberType() { initObjectInterface(); }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == VEK_SCENE_3D_CLASS_GUID ? 1 : WObject::findClassGUID(p_guid);
    }
    VariableTypeEnum getTypeVariableType() const override { return static_cast<VariableTypeEnum>(12); }
};

template <typename T>
class PhysicsEngine3DTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> PhysicsNumberTypes;
TYPED_TEST_SUITE(PhysicsEngine3DTest, PhysicsNumberTypes);

}  // namespace

// Each refusal logs its line under "physics" and answers false; the
// handler's comes first whatever the time, then the time's, then the scene's.
TEST(PhysicsEngine3DProtocol, RefusalsLogTheirLines)
{
    PhysicsSetup setup;
    struct Case {
        const char* m_name;
        bool (*m_run)(PhysicsFixture<float>&);
        std::string m_message;
    };
    const Case cases[] = {
        {"no handler, time 0", [](PhysicsFixture<float>& f) {
             f.m_engine->setResourcesHandler(nullptr);
             return f.m_engine->beginIteration(0.0) == 1;
         },
         "Physics engine doesn't have a resources handler. Cannot do anything."},
        {"no handler, no scene", [](PhysicsFixture<float>& f) {
             f.m_engine->setResourcesHandler(nullptr);
             f.m_engine->setCurrentScene(nullptr);
             return f.m_engine->beginIteration(0.5) == 1;
         },
         "Physics engine doesn't have a resources handler. Cannot do anything."},
        {"time 0", [](PhysicsFixture<float>& f) { return f.m_engine->beginIteration(0.0) == 1; },
         "deltaT is 0. Cannot do anything."},
        {"no scene", [](PhysicsFixture<float>& f) {
             f.m_engine->setCurrentScene(nullptr);
             return f.m_engine->beginIteration(0.1) == 1;
         },
         "Current scene is NULL. Cannot do anything."},
        {"movements outside an iteration", [](PhysicsFixture<float>& f) { return f.m_engine->updateMovements() == 1; },
         "Iteration has not begun. Cannot do anything."},
        {"collisions outside an iteration",
         [](PhysicsFixture<float>& f) { return f.m_engine->updateCollisions(nullptr) == 1; },
         "Iteration has not begun. Cannot do anything."},
        {"a 2D scene", [](PhysicsFixture<float>& f) {
             Owned<IScene2D<float>> scene(vek_createObject<IScene2D<float>>());
             f.m_engine->setCurrentScene(scene.get());
             EXPECT_EQ(1, f.m_engine->beginIteration(0.1));
             const bool collided = f.m_engine->updateCollisions(nullptr) == 1;
             const bool moved = f.m_engine->updateMovements() == 1;
             f.m_engine->endIteration();
             f.m_engine->setCurrentScene(nullptr);
             return moved || collided;
         },
         "Current scene is not a 3D scene. Cannot do anything."},
        {"variable type 12", [](PhysicsFixture<float>& f) {
             Owned<SceneOfAnotherNumberType> scene(new SceneOfAnotherNumberType());
             f.m_engine->setCurrentScene(scene.get());
             EXPECT_EQ(1, f.m_engine->beginIteration(0.1));
             const bool moved = f.m_engine->updateMovements() == 1;
             f.m_engine->endIteration();
             f.m_engine->setCurrentScene(nullptr);
             return moved;
         },
         "class variable type:0xC is not supported"},
        {"endIteration twice", [](PhysicsFixture<float>& f) {
             EXPECT_EQ(1, f.m_engine->beginIteration(-0.1));
             f.m_engine->endIteration();
             f.m_engine->endIteration();
             return false;
         },
         "Iteration has not begun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        PhysicsFixture<float> fixture;
        IRigidBody3DAttribute<float>* body = nullptr;
        IElement3D<float>* element = fixture.addBody(body);
        body->setLinearSpeed(Vector3<float>(1, 0, 0));
        LogCapture capture;
        EXPECT_FALSE(c.m_run(fixture));
        const std::vector<std::string> messages = physicsMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(std::string::npos, messages.back().find(c.m_message)) << messages.back();
        for (const LoggedLine& line : loggedLines()) {
            EXPECT_EQ(LOG_LEVEL_WARN, line.m_level) << line.m_message;
        }
        EXPECT_EQ(Vector3<float>(0, 0, 0), element->getTransform().position);
    }
}

// A further beginIteration only replaces the time; updateCollisions works
// with a null result pointer and writes 0 through a given one (the scene
// has nothing to collide).
TEST(PhysicsEngine3DProtocol, IterationStates)
{
    PhysicsSetup setup;
    PhysicsFixture<float> fixture;
    PhysicsEngine3D* engine = fixture.engine();
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(0, engine->m_iterationBegun);
    EXPECT_EQ(0.0, engine->m_deltaT);
    EXPECT_EQ(1, engine->beginIteration(0.25));
    EXPECT_EQ(1, engine->beginIteration(0.5));
    EXPECT_EQ(0.5, engine->m_deltaT);
    EXPECT_EQ(1, engine->updateCollisions(nullptr));
    bool_t collided = 7;
    EXPECT_EQ(1, engine->updateCollisions(&collided));
    EXPECT_EQ(0, collided);
    engine->endIteration();
    EXPECT_EQ(0, engine->m_iterationBegun);
    EXPECT_EQ(0.0, engine->m_deltaT);
}

// One step of 0.1 s under gravity 9.8: the position moves by the speed from
// before the step, the speed takes the acceleration plus gravity, the
// rotation and angular speed alike; the stored acceleration stays. An
// infinite mass moves too; an immovable body does not.
TYPED_TEST(PhysicsEngine3DTest, ForwardEulerStep)
{
    typedef TypeParam T;
    PhysicsFixture<T> fixture;
    fixture.m_scene->setGravityForce(9.8);
    IRigidBody3DAttribute<T>* body = nullptr;
    IRigidBody3DAttribute<T>* heavy = nullptr;
    IRigidBody3DAttribute<T>* fixed = nullptr;
    IElement3D<T>* element = fixture.addBody(body);
    IElement3D<T>* heavyElement = fixture.addBody(heavy);
    IElement3D<T>* fixedElement = fixture.addBody(fixed);
    for (IRigidBody3DAttribute<T>* b : {body, heavy, fixed}) {
        b->setLinearSpeed(Vector3<T>(1, 0, 0));
        b->setLinearAcceleration(Vector3<T>(0, 0, 2));
        b->setAngularSpeed(Vector3<T>(0, 1, 0));
        b->setAngularAcceleration(Vector3<T>(0, 0, 3));
    }
    heavy->setInfiniteMass(1);
    fixed->setImmovable(1);
    fixedElement->getMutableTransform().position = Vector3<T>(5, 6, 7);
    ASSERT_TRUE(fixture.step(0.1)) << this->m_setup.logText();
    for (IElement3D<T>* e : {element, heavyElement}) {
        expectNear(Vector3<T>(T(0.1), 0, 0), e->getTransform().position);
        expectNear(Vector3<T>(0, T(0.1), 0), e->getTransform().rotation);
    }
    for (IRigidBody3DAttribute<T>* b : {body, heavy}) {
        expectNear(Vector3<T>(1, T(-0.98), T(0.2)), b->getLinearSpeed());
        expectNear(Vector3<T>(0, 1, T(0.3)), b->getAngularSpeed());
        EXPECT_EQ(Vector3<T>(0, 0, 2), b->getLinearAcceleration());
    }
    EXPECT_EQ(Vector3<T>(5, 6, 7), fixedElement->getTransform().position);
    EXPECT_EQ(Vector3<T>(1, 0, 0), fixed->getLinearSpeed());
    EXPECT_EQ(Vector3<T>(0, 1, 0), fixed->getAngularSpeed());
}

// Each lock zeroes its coordinate in every pass, immovable bodies included.
TYPED_TEST(PhysicsEngine3DTest, LocksZeroTheirCoordinates)
{
    typedef TypeParam T;
    struct Case {
        bool_t m_x, m_y, m_z;
        Vector3<T> m_expected;
    };
    const Case cases[] = {{1, 0, 0, {0, 2, 3}}, {0, 1, 0, {1, 0, 3}}, {0, 0, 1, {1, 2, 0}}, {1, 1, 1, {0, 0, 0}}};
    for (const Case& c : cases) {
        for (bool_t immovable : {0, 1}) {
            PhysicsFixture<T> fixture;
            IRigidBody3DAttribute<T>* body = nullptr;
            IElement3D<T>* element = fixture.addBody(body);
            body->setImmovable(immovable);
            body->setXLock(c.m_x);
            body->setYLock(c.m_y);
            body->setZLock(c.m_z);
            element->getMutableTransform().position = Vector3<T>(1, 2, 3);
            ASSERT_TRUE(fixture.step(0.1));
            EXPECT_EQ(c.m_expected, element->getTransform().position);
            if (!immovable) {
                body->setLinearSpeed(Vector3<T>(10, 10, 10));
                element->getMutableTransform().position = Vector3<T>(1, 2, 3);
                EXPECT_EQ(1, fixture.m_engine->beginIteration(0.1));
                EXPECT_EQ(1, fixture.m_engine->updateCollisions(nullptr));
                fixture.m_engine->endIteration();
                EXPECT_EQ(c.m_expected, element->getTransform().position);
            }
        }
    }
}

// With P x V known (V moves x by 1; P keeps x and y, z' = z + 1, w = -z): a
// body exactly on an edge stays, one beyond comes in at the opposite edge
// at the same depth; the loops use both matrices, in that order.
TYPED_TEST(PhysicsEngine3DTest, ScreenLoopsWrapAroundTheView)
{
    typedef TypeParam T;
    struct Case {
        const char* m_name;
        bool_t m_hLoop, m_vLoop;
        Vector3<T> m_position;
        Vector3<T> m_expected;
    };
    const Case cases[] = {
        {"exactly on the right edge", 1, 0, {1, 0, -2}, {1, 0, -2}},
        {"beyond the right edge", 1, 0, {T(1.2), 0, -2}, {T(-2.8), 0, -2}},
        {"beyond the left edge", 1, 0, {T(-3.2), T(0.5), -2}, {T(0.8), T(0.5), -2}},
        {"beyond the top, horizontal loop only", 1, 0, {0, T(2.2), -2}, {0, T(2.2), -2}},
        {"beyond the top", 0, 1, {0, T(2.2), -2}, {0, T(-1.8), -2}},
        {"beyond both", 1, 1, {T(1.2), T(-2.2), -2}, {T(-2.8), T(1.8), -2}},
        {"no loop", 0, 0, {T(9), T(9), -2}, {T(9), T(9), -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        PhysicsFixture<T> fixture;
        Matrix4x4<T>& projection = fixture.data().m_projectionMatrix;
        projection.setIdentity();
        projection.v[10] = 1;
        projection.v[14] = 1;
        projection.v[11] = -1;
        projection.v[15] = 0;
        Matrix4x4<T>& view = fixture.data().m_viewMatrix;
        view.setIdentity();
        view.v[12] = 1;
        IRigidBody3DAttribute<T>* body = nullptr;
        IElement3D<T>* element = fixture.addBody(body);
        body->setImmovable(1);
        body->setHLoop(c.m_hLoop);
        body->setVLoop(c.m_vLoop);
        element->getMutableTransform().position = c.m_position;
        ASSERT_TRUE(fixture.step(0.1));
        expectNear(c.m_expected, element->getTransform().position);
    }
}

// Only the space's direct children move: a grandchild with a rigid body
// keeps its place and speed; children without one, with a physics attribute
// of another class (logged once per pass) and objects that are no 3D
// elements of T are passed over while the others move.
TYPED_TEST(PhysicsEngine3DTest, OnlyDirectChildrenWithARigidBodyOfTheirTypeMove)
{
    typedef TypeParam T;
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    PhysicsFixture<T> fixture;
    IRigidBody3DAttribute<T>* body = nullptr;
    IRigidBody3DAttribute<T>* inner = nullptr;
    IElement3D<T>* element = fixture.addBody(body);
    IElement3D<T>* grandchild = fixture.addBody(inner, element);
    fixture.addElement(nullptr);
    IElement3D<T>* wrong = fixture.addElement(vek_createObject<IRigidBody3DAttribute<Other>>());
    IElement3D<Other>* otherElement = vek_createObject<IElement3D<Other>>();
    EXPECT_EQ(1, fixture.m_scene->getMutableSpace(0)->pushBack(otherElement));
    otherElement->release();
    IRigidBody3DAttribute<T>* lastBody = nullptr;
    IElement3D<T>* last = fixture.addBody(lastBody);
    for (IRigidBody3DAttribute<T>* b : {body, inner, lastBody}) {
        b->setLinearSpeed(Vector3<T>(0, 0, 10));
    }
    LogCapture capture;
    ASSERT_TRUE(fixture.step(0.5));
    expectNear(Vector3<T>(0, 0, 5), element->getTransform().position);
    expectNear(Vector3<T>(0, 0, 5), last->getTransform().position);
    EXPECT_EQ(Vector3<T>(0, 0, 0), grandchild->getTransform().position);
    EXPECT_EQ(Vector3<T>(0, 0, 10), inner->getLinearSpeed());
    EXPECT_EQ(Vector3<T>(0, 0, 0), wrong->getTransform().position);
    const std::vector<std::string> expected(2, "Physics attribute for rigid bodies is not RigidBody3DAttribute");
    EXPECT_EQ(expected, physicsMessages());
}

// A scene of T asks only T's callbacks; none counts as true; the arguments
// reach the callback unchanged and its answer comes back. A scene of T
// never makes the other type's detector.
TYPED_TEST(PhysicsEngine3DTest, CallbacksOfTheScenesType)
{
    typedef TypeParam T;
    static int s_calls[4];
    for (int& calls : s_calls) {
        calls = 0;
    }
    PhysicsFixture<T> fixture;
    PhysicsEngine3D* engine = fixture.engine();
    IElement3D<T>* a = reinterpret_cast<IElement3D<T>*>(0x10);
    const Vector3<T> normal(0, 1, 0);
    EXPECT_EQ(1, engine->callElementCollisionCallback<T>(a, a, nullptr, nullptr, a, a, nullptr, nullptr, normal, 1));
    EXPECT_EQ(1, engine->callGridStageCollisionCallback<T>(a, a, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0,
                                                           normal, 1));
    engine->setElementCollisionCallbackFloat(
        [](IElement3D<float>*, IElement3D<float>*, ICollision3DAttribute<float>*, IRigidBody3DAttribute<float>*,
           IElement3D<float>*, IElement3D<float>*, ICollision3DAttribute<float>*, IRigidBody3DAttribute<float>*,
           const Vector3<float>&, float) -> bool_t { return ++s_calls[0] < 0; });
    engine->setElementCollisionCallbackDouble(
        [](IElement3D<double>*, IElement3D<double>*, ICollision3DAttribute<double>*, IRigidBody3DAttribute<double>*,
           IElement3D<double>*, IElement3D<double>*, ICollision3DAttribute<double>*, IRigidBody3DAttribute<double>*,
           const Vector3<double>&, double) -> bool_t { return ++s_calls[1] < 0; });
    engine->setGridStageCollisionCallbackFloat(
        [](IElement3D<float>*, IElement3D<float>*, ICollision3DAttribute<float>*, IRigidBody3DAttribute<float>*,
           IGridSceneStage3D<float>*, ICollision3DAttribute<float>*, IRigidBody3DAttribute<float>*, uint32_t p_cell,
           uint32_t p_surface, uint32_t p_part, const Vector3<float>&, float p_depth) -> bool_t {
            ++s_calls[2];
            return p_cell == 4 && p_surface == 5 && p_part == 6 && p_depth == 0.5f;
        });
    engine->setGridStageCollisionCallbackDouble(
        [](IElement3D<double>*, IElement3D<double>*, ICollision3DAttribute<double>*, IRigidBody3DAttribute<double>*,
           IGridSceneStage3D<double>*, ICollision3DAttribute<double>*, IRigidBody3DAttribute<double>*,
           uint32_t p_cell, uint32_t p_surface, uint32_t p_part, const Vector3<double>&, double p_depth) -> bool_t {
            ++s_calls[3];
            return p_cell == 4 && p_surface == 5 && p_part == 6 && p_depth == 0.5;
        });
    EXPECT_EQ(0, engine->callElementCollisionCallback<T>(a, a, nullptr, nullptr, a, a, nullptr, nullptr, normal, 1));
    EXPECT_EQ(1, engine->callGridStageCollisionCallback<T>(a, a, nullptr, nullptr, nullptr, nullptr, nullptr, 4, 5, 6,
                                                           normal, T(0.5)));
    const bool isFloat = sizeof(T) == sizeof(float);
    EXPECT_EQ(isFloat ? 1 : 0, s_calls[0]);
    EXPECT_EQ(isFloat ? 0 : 1, s_calls[1]);
    EXPECT_EQ(isFloat ? 1 : 0, s_calls[2]);
    EXPECT_EQ(isFloat ? 0 : 1, s_calls[3]);
    EXPECT_NE(nullptr, engine->getElementCollisionCallbackFloat());
    EXPECT_NE(nullptr, engine->getGridStageCollisionCallbackDouble());
    engine->setElementCollisionCallbackFloat(nullptr);
    EXPECT_EQ(nullptr, engine->getElementCollisionCallbackFloat());

    IRigidBody3DAttribute<T>* body = nullptr;
    fixture.addBody(body);
    EXPECT_EQ(1, engine->beginIteration(0.1));
    EXPECT_EQ(1, engine->updateMovements());
    EXPECT_EQ(1, engine->updateCollisions(nullptr));
    engine->endIteration();
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    EXPECT_EQ(nullptr, engine->collisionDetector<Other>());
}

// Grid-block attribute lookups: the index of no attribute, one past the
// end, a null entry and a missing array give null silently; an entry of the
// wrong class gives null with its line; a matching one comes without a
// reference added.
TYPED_TEST(PhysicsEngine3DTest, GridStageLookups)
{
    typedef TypeParam T;
    PhysicsFixture<T> fixture;
    PhysicsEngine3D* engine = fixture.engine();
    Owned<IGridSceneStage3D<T>> stage(vek_createObject<IGridSceneStage3D<T>>());
    ASSERT_NE(nullptr, stage.get());
    EXPECT_EQ(nullptr, engine->getGridStageCollision3D<T>(stage.get(), 0));
    EXPECT_EQ(nullptr, engine->getGridStageRigidBody3D<T>(stage.get(), 0));
    ICollision3DAttribute<T>* hull = vek_createObject<ICollision3DAttribute<T>>();
    IRigidBody3DAttribute<T>* body = vek_createObject<IRigidBody3DAttribute<T>>();
    IArrayOfObjects* collisions = stage->getMutableCollisionAttributes(0);
    IArrayOfObjects* bodies = stage->getMutableRigidBodyAttributes(0);
    collisions->replace(0, hull);
    collisions->replace(2, body);
    bodies->replace(0, body);
    bodies->replace(1, hull);
    LogCapture capture;
    EXPECT_EQ(hull, engine->getGridStageCollision3D<T>(stage.get(), 0));
    EXPECT_EQ(body, engine->getGridStageRigidBody3D<T>(stage.get(), 0));
    EXPECT_EQ(2u, hull->getReferenceCount());
    for (uint32_t index : {0xFFFFFFFEu, 1u, 3u, 0xFFFFFFFFu}) {
        EXPECT_EQ(nullptr, engine->getGridStageCollision3D<T>(stage.get(), index)) << index;
    }
    for (uint32_t index : {0xFFFFFFFEu, 2u}) {
        EXPECT_EQ(nullptr, engine->getGridStageRigidBody3D<T>(stage.get(), index)) << index;
    }
    EXPECT_TRUE(physicsMessages().empty());
    EXPECT_EQ(nullptr, engine->getGridStageCollision3D<T>(stage.get(), 2));
    EXPECT_EQ(nullptr, engine->getGridStageRigidBody3D<T>(stage.get(), 1));
    const std::vector<std::string> expected = {"Physics attribute for collisions is not Collision3DAttribute",
                                               "Physics attribute for rigid bodies is not RigidBody3DAttribute"};
    EXPECT_EQ(expected, physicsMessages());
    hull->release();
    body->release();
}

// Records move with their owner or with an ancestor of it up to 64 levels
// up (not 65); inactive records, records without an owner and a null
// element move nothing; the ancestors' references are given back.
TYPED_TEST(PhysicsEngine3DTest, TranslateElementPrimitivesClimbsAtMost64Levels)
{
    typedef TypeParam T;
    PhysicsFixture<T> fixture;
    std::vector<IElement3D<T>*> chain;  // chain[0] the outermost, chain[65] the owner
    chain.push_back(fixture.addElement(nullptr));
    for (int level = 0; level < 65; ++level) {
        chain.push_back(fixture.addElement(nullptr, chain.back()));
    }
    IElement3D<T>* owner = chain.back();
    Array<PhysicsCollisionPrimitive3D<T>> records;
    records.resize(3);
    for (size_t index = 0; index < 3; ++index) {
        records.getData()[index].owner = owner;
        records.getData()[index].active = index != 1;
    }
    records.getData()[2].owner = nullptr;
    records.getData()[0].points.pushBack(Vector3<T>(1, 1, 1));
    const Vector3<T> offset(1, 2, 3);
    std::vector<uint32_t> counts;
    for (IElement3D<T>* element : chain) {
        counts.push_back(element->getReferenceCount());
    }
    struct Case {
        IElement3D<T>* m_element;
        bool m_moves;
    };
    const Case cases[] = {{owner, true}, {chain[1], true}, {chain[0], false}, {nullptr, false}};
    Vector3<T> expected(0, 0, 0);
    for (const Case& c : cases) {
        fixture.engine()->translateElementPrimitives(records, c.m_element, offset);
        if (c.m_moves) {
            expected += offset;
        }
        EXPECT_EQ(expected, records.getData()[0].pointA);
        EXPECT_EQ(expected, records.getData()[0].pointB);
        EXPECT_EQ(expected + Vector3<T>(1, 1, 1), records.getData()[0].points.getData()[0]);
        EXPECT_EQ(Vector3<T>(0, 0, 0), records.getData()[1].pointA);
        EXPECT_EQ(Vector3<T>(0, 0, 0), records.getData()[2].pointA);
    }
    for (size_t index = 0; index < chain.size(); ++index) {
        EXPECT_EQ(counts[index], chain[index]->getReferenceCount());
    }
    // A copy of the records has points of its own.
    Array<PhysicsCollisionPrimitive3D<T>> copy(records);
    copy.getData()[0].points.getData()[0] = Vector3<T>(9, 9, 9);
    EXPECT_EQ(expected + Vector3<T>(1, 1, 1), records.getData()[0].points.getData()[0]);
    EXPECT_EQ(owner, copy.getData()[0].owner);
    EXPECT_EQ(ARRAY_STORAGE_FITTED, copy.getData()[0].points.getStorageMode());
}

// The moves that keep the pair bounds against the plain moves followed by
// every middle recomputed: leaf owners (found through the bounds), an owner
// with children (the ancestor walk), inactive and ownerless records, hull
// points and a null element, with offsets whose sums round.
TYPED_TEST(PhysicsEngine3DTest, TranslateKeepingBoundsMatchesTranslateThenRefresh)
{
    typedef TypeParam T;
    PhysicsFixture<T> fixture;
    IElement3D<T>* leaf = fixture.addElement(nullptr);
    IElement3D<T>* other = fixture.addElement(nullptr);
    IElement3D<T>* parent = fixture.addElement(nullptr);
    IElement3D<T>* child = fixture.addElement(nullptr, parent);
    IElement3D<T>* const owners[] = {leaf, other, leaf, child, parent, nullptr, leaf, other};
    const size_t count = sizeof(owners) / sizeof(owners[0]);
    Array<PhysicsCollisionPrimitive3D<T>> plain;
    plain.resize(count);
    for (size_t index = 0; index < count; ++index) {
        PhysicsCollisionPrimitive3D<T>& record = plain.getData()[index];
        record.owner = owners[index];
        record.active = index != 6;
        const T k = static_cast<T>(index);
        record.pointA = Vector3<T>(T(0.1) * k, T(-0.3) + k, T(7.7) / (k + 1));
        record.pointB = record.pointA + Vector3<T>(T(1) / 3, T(0.25) * k, T(-1e-3));
    }
    plain.getData()[4].points.pushBack(Vector3<T>(T(0.7), T(1.3), T(-2.9)));
    Array<PhysicsCollisionPrimitive3D<T>> initial(plain);
    Array<PhysicsCollisionPrimitive3D<T>> kept(plain);
    Array<PhysicsPairBound3D<T>> bounds;
    bounds.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const PhysicsCollisionPrimitive3D<T>& record = kept.getData()[index];
        bounds.getData()[index].middle = (record.pointA + record.pointB) * T(0.5);
        bounds.getData()[index].owner = record.owner;
        bounds.getData()[index].active = record.active;
        // The child's and the parent's records are alone with their owners.
        bounds.getData()[index].soleOwner = index == 3 || index == 4;
    }
    const auto sameBits = [](const Vector3<T>& p_a, const Vector3<T>& p_b) {
        return std::memcmp(&p_a, &p_b, sizeof(Vector3<T>)) == 0;
    };
    // Each move names one record of its element (count: none); the child's
    // is moved alone, the parent's with the walk over its descendants'.
    struct Move {
        IElement3D<T>* m_element;
        Vector3<T> m_offset;
        size_t m_record;
    };
    const Move moves[] = {{leaf, Vector3<T>(T(0.1), T(0.2), T(-0.3)), 2},
                          {other, Vector3<T>(T(1e-7), T(3e5), T(0)), 7},
                          {parent, Vector3<T>(T(-0.7), T(0.01), T(2)), 4},
                          {child, Vector3<T>(T(1) / 7, T(-1) / 9, T(5)), 3},
                          {nullptr, Vector3<T>(T(9), T(9), T(9)), count},
                          {leaf, Vector3<T>(T(-0.0), T(1e-9), T(-1e9)), count}};
    for (const Move& move : moves) {
        fixture.engine()->translateElementPrimitives(plain, move.m_element, move.m_offset);
        fixture.engine()->translateElementPrimitives(kept, bounds.getData(), move.m_element, move.m_offset,
                                                     move.m_record);
        for (size_t index = 0; index < count; ++index) {
            const PhysicsCollisionPrimitive3D<T>& a = plain.getData()[index];
            const PhysicsCollisionPrimitive3D<T>& b = kept.getData()[index];
            EXPECT_TRUE(sameBits(a.pointA, b.pointA)) << index;
            EXPECT_TRUE(sameBits(a.pointB, b.pointB)) << index;
            EXPECT_TRUE(sameBits((a.pointA + a.pointB) * T(0.5), bounds.getData()[index].middle)) << index;
            ASSERT_EQ(a.points.getSize(), b.points.getSize());
            for (size_t point = 0; point < a.points.getSize(); ++point) {
                EXPECT_TRUE(sameBits(a.points.m_data[point], b.points.m_data[point])) << index;
            }
        }
    }
    // The moves reached a leaf's, a walked owner's and a hull's records, and
    // left the inactive and ownerless ones.
    for (size_t index : {0, 1, 2, 3, 4}) {
        EXPECT_FALSE(sameBits(initial.getData()[index].pointA, kept.getData()[index].pointA)) << index;
    }
    EXPECT_FALSE(sameBits(initial.getData()[4].points.getData()[0], kept.getData()[4].points.getData()[0]));
    for (size_t index : {5, 6}) {
        EXPECT_TRUE(sameBits(initial.getData()[index].pointA, kept.getData()[index].pointA)) << index;
    }
}

// The engine holds one reference to its scene and handler: setting the held
// one again keeps it alive, a new one replaces it, and the engine's end
// gives both back.
TEST(PhysicsEngine3DProtocol, HoldsOneReferenceToItsSceneAndHandler)
{
    PhysicsSetup setup;
    IScene3D<float>* scene = vek_createObject<IScene3D<float>>();
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    IPhysicsEngine3D* engine = vek_createObject<IPhysicsEngine3D>();
    ASSERT_NE(nullptr, engine);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(1, engine->setResourcesHandler(handler));
        engine->setCurrentScene(scene);
        EXPECT_EQ(1u, scene->getReferenceCount());
        EXPECT_EQ(1u, handler->getReferenceCount());
    }
    EXPECT_EQ(scene, engine->getCurrentScene(0));
    EXPECT_EQ(scene, engine->getCurrentScene(1));
    EXPECT_EQ(2u, scene->getReferenceCount());
    scene->release();
    Owned<IScene3D<float>> other(vek_createObject<IScene3D<float>>());
    engine->setCurrentScene(other.get());
    EXPECT_EQ(0u, scene->getReferenceCount());
    EXPECT_EQ(1u, other->getReferenceCount());
    engine->release();
    EXPECT_EQ(0u, other->getReferenceCount());
    EXPECT_EQ(0u, handler->getReferenceCount());
    scene->release();
    handler->release();
}

namespace {

void startPhysicsOnTheConsole()
{
    useConsoleApplicationData();
    vek_getApplicationData()->m_physicsInitialize = &physicsInitialize;
    vek_getApplicationData()->physicsInitialize();
}

}  // namespace

// The asserted preconditions end the process with their lines.
TEST(PhysicsEngine3DDeathTest, BrokenPreconditionsEndTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            startPhysicsOnTheConsole();
            PhysicsEngine3D engine;
            engine.m_iterationBegun = 1;
            engine.m_deltaT = 0.1;
            engine.updateMovements();
        },
        testing::ExitedWithCode(1), "updateMovements.* - assert\\(m_currentScene != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            startPhysicsOnTheConsole();
            PhysicsEngine3D engine;
            engine.m_iterationBegun = 1;
            engine.endIteration();
        },
        testing::ExitedWithCode(1), "endIteration.* - assert\\(m_currentScene != NULL\\)");
}

}  // namespace test_physics_engine_3d
