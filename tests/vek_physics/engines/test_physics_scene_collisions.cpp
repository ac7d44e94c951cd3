// The collision pass between bodies: the pair rules and responses on real
// sphere, capsule and hull elements, the primitives' owners and rigid bodies,
// the pass count and the additional friction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_physics/engines/vek_test_physics_scenes.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_test_owned.h"

namespace test_physics_scene_collisions {

using namespace vek;
using namespace vek_test;

namespace {

// What one element callback saw.
template <typename T>
struct PairCall {
    // The pointers are plain copies of the callback's arguments and take no reference, so a
    // recorded call may be compared by address but not relied on to keep an object alive.
    IElement3D<T>* m_ownerA;
    IElement3D<T>* m_elementA;
    ICollision3DAttribute<T>* m_collisionA;
    IRigidBody3DAttribute<T>* m_bodyA;
    IElement3D<T>* m_ownerB;
    IElement3D<T>* m_elementB;
    ICollision3DAttribute<T>* m_collisionB;
    IRigidBody3DAttribute<T>* m_bodyB;
    // Runs from side A to side B, so its sign depends on which of the two came first in the pass.
    Vector3<T> m_normal;
    T m_depth;
};

// Records every call; answers true for the first s_accepted calls.
template <typename T>
struct PairRecorder {
    static std::vector<PairCall<T>>& calls()
    {
        // A function-local static in a template exists once for each T, so the float and double
        // suites record into separate lists. It outlives each test, which is why install() has to
        // clear it.
        static std::vector<PairCall<T>> s_calls;
        return s_calls;
    }
    static size_t& accepted()
    {
        static size_t s_accepted = 0;
        return s_accepted;
    }
    // Has to be static, because the engine is given a plain function pointer. That is also why the
    // list and the limit are statics rather than members.
    static bool_t record(IElement3D<T>* p_ownerA, IElement3D<T>* p_elementA, ICollision3DAttribute<T>* p_collisionA,
                         IRigidBody3DAttribute<T>* p_bodyA, IElement3D<T>* p_ownerB, IElement3D<T>* p_elementB,
                         ICollision3DAttribute<T>* p_collisionB, IRigidBody3DAttribute<T>* p_bodyB,
                         const Vector3<T>& p_normal, T p_depth)
    {
        // The call is stored before the answer is worked out, so the size compared below already
        // counts it. With a limit of 1 the first call gives 1 <= 1 and is accepted, the second
        // gives 2 <= 1 and is refused.
        calls().push_back({p_ownerA, p_elementA, p_collisionA, p_bodyA, p_ownerB, p_elementB, p_collisionB, p_bodyB,
                           p_normal, p_depth});
        return calls().size() <= accepted() ? 1 : 0;
    }
    // Installs the recorder on p_engine, cleared, accepting p_accepted calls.
    static void install(IPhysicsEngine3D* p_engine, size_t p_accepted = 1000)
    {
        calls().clear();
        accepted() = p_accepted;
        // Must stay a compile-time branch: record has the signature of only one of the two setters
        // for a given T, and the discarded call would not compile.
        if constexpr (sizeof(T) == sizeof(float)) {
            p_engine->setElementCollisionCallbackFloat(&record);
        } else {
            p_engine->setElementCollisionCallbackDouble(&record);
        }
    }
};

template <typename T>
class PhysicsSceneCollisionsTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> CollisionNumberTypes;
TYPED_TEST_SUITE(PhysicsSceneCollisionsTest, CollisionNumberTypes);

}  // namespace

// Two unit spheres of mass 1 at depth 0.101 (B at x = 1.899), changed by
// each case: the callbacks asked, the result, and where the two bodies end
// with which speeds.
TYPED_TEST(PhysicsSceneCollisionsTest, PairRulesAndResponses)
{
    typedef TypeParam T;
    typedef CollisionScene<T> Scene;
    typedef CollisionBody<T> Body;
    // One row of the table. The setup function runs on a fresh scene after both spheres are placed
    // and before the pass, and the expected values hold after the last pass. The lambdas must stay
    // without captures to convert to the function pointer.
    struct Case {
        const char* m_name;
        void (*m_setup)(Scene&, Body&, Body&);
        // Counts callbacks over all passes. 4 means every pass met the pair, 1 that the first pass
        // resolved nothing and so ended the loop, 0 that the pair was dropped before the callback
        // was asked.
        size_t m_calls;
        // Tells whether the last pass run still resolved a contact, not whether any pass did.
        int m_result;
        Vector3<T> m_positionA, m_positionB, m_speedA, m_speedB;
    };
    const Vector3<T> zero(0, 0, 0);
    // The push leaves a depth of 0.001: 0.101 - 0.001 = 0.1, split evenly between equal masses, so
    // A goes from 0 to -0.05 and B from 1.899 to 1.949. The remaining 0.001 still counts as a
    // meeting, so later passes ask again without pushing.
    const Vector3<T> restA(T(-0.05), 0, 0);
    const Vector3<T> restB(T(1.949), 0, 0);
    const Vector3<T> startB(T(1.899), 0, 0);
    const Case cases[] = {
        {"depth 0.101: each moves 0.05, every pass resolves", [](Scene&, Body&, Body&) {}, 4, 1, restA, restB, zero,
         zero},
        {"mass 0 counts as mass 1", [](Scene&, Body& a, Body&) { a.m_body->setMass(0); }, 4, 1, restA, restB, zero,
         zero},
        {"mass 3 against 1: a quarter and three quarters",
         [](Scene&, Body& a, Body&) { a.m_body->setMass(3); }, 4, 1, Vector3<T>(T(-0.025), 0, 0),
         Vector3<T>(T(1.974), 0, 0), zero, zero},
        {"exclusion group 0 on both is tested",
         [](Scene&, Body& a, Body& b) {
             // A shared group excludes a pair only when it is not 0, so bodies left in group 0
             // still meet each other.
             a.m_body->setExclusionGroup(0);
             b.m_body->setExclusionGroup(0);
         },
         4, 1, restA, restB, zero, zero},
        {"exclusion group 3 on both",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setExclusionGroup(3);
             b.m_body->setExclusionGroup(3);
         },
         0, 0, zero, startB, zero, zero},
        {"groups 3 and 4 are tested",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setExclusionGroup(3);
             b.m_body->setExclusionGroup(4);
         },
         4, 1, restA, restB, zero, zero},
        {"no rigid body on B: asked, not resolved",
         [](Scene&, Body&, Body& b) { b.m_element->setPhysicsAttribute(1, nullptr); }, 1, 0, zero, startB, zero,
         zero},
        {"two infinite masses",
         [](Scene&, Body& a, Body& b) {
             // Neither body can take a share of the push, so the contact counts as unresolved even
             // though the callback accepted it, and no second pass follows.
             a.m_body->setInfiniteMass(1);
             b.m_body->setInfiniteMass(1);
         },
         1, 0, zero, startB, zero, zero},
        {"one infinite mass: the other takes the whole push",
         [](Scene&, Body& a, Body&) { a.m_body->setInfiniteMass(1); }, 4, 1, zero, Vector3<T>(T(1.999), 0, 0), zero,
         zero},
        {"depth 0.001: no push, the speeds still respond",
         [](Scene&, Body& a, Body& b) {
             // The distance of 1.999 leaves exactly the depth that a push would leave, so nothing
             // moves. The speed response does not depend on a push: with equal masses and the
             // default restitution, A hands its whole speed of 1 to B. From then on the two
             // separate, so the later passes leave the speeds alone.
             b.position().x = T(1.999);
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 0));
         },
         4, 1, zero, Vector3<T>(T(1.999), 0, 0), zero, Vector3<T>(1, 0, 0)},
        {"depth 0.00001 still meets",
         [](Scene&, Body&, Body& b) { b.position().x = T(1.99999); }, 4, 1, zero, Vector3<T>(T(1.99999), 0, 0), zero,
         zero},
        {"separating: pushed apart, speeds kept",
         [](Scene&, Body&, Body& b) { b.m_body->setLinearSpeed(Vector3<T>(1, 0, 0)); }, 4, 1, restA, restB, zero,
         Vector3<T>(1, 0, 0)},
        {"MAX on A against COMBINE_MIN on B: the larger factor 0.8",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setRestitutionFactor(T(0.2));
             b.m_body->setRestitutionFactor(T(0.8));
             // With equal masses, a speed of 1 and a factor e, A keeps (1 - e) / 2 and B gets (1 +
             // e) / 2. The factor 0.8 gives 0.1 and 0.9, whereas taking the smaller factor would
             // give 0.4 and 0.6, so the row shows which mode decides.
             a.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_MAX);
             b.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_MIN);
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 0));
         },
         4, 1, restA, restB, Vector3<T>(T(0.1), 0, 0), Vector3<T>(T(0.9), 0, 0)},
        {"AVERAGE of 0.2 and 0.8: 0.5",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setRestitutionFactor(T(0.2));
             b.m_body->setRestitutionFactor(T(0.8));
             // A factor of 0.5 gives (1 - 0.5) / 2 = 0.25 and (1 + 0.5) / 2 = 0.75.
             a.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_AVERAGE);
             b.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_AVERAGE);
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 0));
         },
         4, 1, restA, restB, Vector3<T>(T(0.25), 0, 0), Vector3<T>(T(0.75), 0, 0)},
        {"MULTIPLY of 0.5 and 0.5: 0.25",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setRestitutionFactor(T(0.5));
             b.m_body->setRestitutionFactor(T(0.5));
             // The product 0.25 gives 0.75 / 2 = 0.375 and 1.25 / 2 = 0.625. The average, the
             // minimum and the maximum of the two factors are all 0.5, so only multiplying fits
             // these speeds.
             a.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_MULTIPLY);
             b.m_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_MULTIPLY);
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 0));
         },
         4, 1, restA, restB, Vector3<T>(T(0.375), 0, 0), Vector3<T>(T(0.625), 0, 0)},
        {"friction 1 and 1: the tangential speed halves between them",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setFrictionCoefficient(1);
             b.m_body->setFrictionCoefficient(1);
             // x lies along the normal and is handed over whole; z is tangential, and the
             // difference of 1 is shared as 0.5 each. After the first pass no tangential
             // difference is left for the others to change.
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 1));
         },
         4, 1, restA, restB, Vector3<T>(0, 0, T(0.5)), Vector3<T>(1, 0, T(0.5))},
        {"friction 0 on A: no tangential change",
         [](Scene&, Body& a, Body& b) {
             a.m_body->setFrictionCoefficient(0);
             b.m_body->setFrictionCoefficient(1);
             // The normal part still responds: x passes from A to B while z stays where it was.
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 1));
         },
         4, 1, restA, restB, Vector3<T>(0, 0, 1), Vector3<T>(1, 0, 0)},
        {"a negative friction product: no tangential change",
         [](Scene&, Body& a, Body& b) {
             // The product of the coefficients is -1. It has to act like 0, with z staying at 1 on
             // A and 0 on B, rather than drive the two tangential speeds apart.
             a.m_body->setFrictionCoefficient(-1);
             b.m_body->setFrictionCoefficient(1);
             a.m_body->setLinearSpeed(Vector3<T>(1, 0, 1));
         },
         4, 1, restA, restB, Vector3<T>(0, 0, 1), Vector3<T>(1, 0, 0)},
        {"a sphere and a capsule of one owner never meet",
         [](Scene& s, Body& a, Body& b) {
             // Both shapes under one body whose attribute 1 they share.
             Body parent = s.addSphere(Vector3<T>(50, 0, 0), 1);
             // Slot 2 holds the collision attribute. Clearing it keeps the parent's own sphere out
             // of the pass while its rigid body in slot 1 remains for the children.
             parent.m_element->setPhysicsAttribute(2, nullptr);
             Body sphere = s.addSphere(Vector3<T>(0, 0, 0), 1, false, parent.m_element);
             Body capsule = s.addCapsule(Vector3<T>(T(0.5), 0, 0), 1, 1, false, parent.m_element);
             // One level up makes the parent the owner of both shapes. They overlap deeply, with
             // centres 0.5 apart, so only the common owner can keep the callback from being asked.
             sphere.m_collision->setEventParent(1);
             capsule.m_collision->setEventParent(1);
             // Moves the two standard spheres 200 apart and away from the shapes under test, so
             // that a call could come only from the sphere and the capsule.
             a.position().z = 100;
             b.position().z = -100;
         },
         0, 0, Vector3<T>(0, 0, 100), Vector3<T>(T(1.899), 0, -100), zero, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new scene for each row keeps masses, groups and speeds of one case out of the next.
        Scene scene;
        Body a = scene.addSphere(zero, 1);
        Body b = scene.addSphere(startB, 1);
        c.m_setup(scene, a, b);
        // Clears what the previous row recorded, so the call count below belongs to this row
        // alone.
        PairRecorder<T>::install(scene.m_physics);
        EXPECT_EQ(c.m_result, scene.collide()) << this->m_setup.logText();
        EXPECT_EQ(c.m_calls, PairRecorder<T>::calls().size());
        expectNearVector(c.m_positionA, a.m_element->getTransform().position, 1e-4);
        expectNearVector(c.m_positionB, b.m_element->getTransform().position, 1e-4);
        expectNearVector(c.m_speedA, a.m_body->getLinearSpeed());
        // One row empties B's slot 1, after which b.m_body may no longer be valid to read. The
        // slot itself is asked instead of the saved pointer.
        if (b.m_element->getPhysicsAttribute(1) != nullptr) {
            expectNearVector(c.m_speedB, b.m_body->getLinearSpeed());
        }
    }
}

// The callback receives both sides in order, the normal from A to B and the
// depth; a false answer leaves both bodies alone; accepting only the first
// pass's contact runs two passes and gives false.
TYPED_TEST(PhysicsSceneCollisionsTest, CallbackArgumentsAndPassCount)
{
    typedef TypeParam T;
    // A limit of 0 refuses the first contact, so the loop ends after one call. A limit of 1
    // resolves the first pass, then refuses the remaining depth of 0.001 in the second. A limit of
    // 1000 resolves all four passes, the only case that gives 1.
    for (size_t accepted : {size_t(0), size_t(1), size_t(1000)}) {
        SCOPED_TRACE(accepted);
        CollisionScene<T> scene;
        CollisionBody<T> a = scene.addSphere(Vector3<T>(0, 0, 0), 1);
        CollisionBody<T> b = scene.addCapsule(Vector3<T>(0, T(1.4), 0), T(0.5), 1);
        PairRecorder<T>::install(scene.m_physics, accepted);
        EXPECT_EQ(accepted == 1000 ? 1 : 0, scene.collide());
        const std::vector<PairCall<T>>& calls = PairRecorder<T>::calls();
        // Has to stop the test on failure, since calls[0] is read below.
        ASSERT_EQ(accepted == 0 ? 1u : accepted == 1 ? 2u : 4u, calls.size());
        const PairCall<T>& first = calls[0];
        EXPECT_EQ(a.m_element, first.m_ownerA);
        EXPECT_EQ(a.m_element, first.m_elementA);
        EXPECT_EQ(a.m_collision, first.m_collisionA);
        EXPECT_EQ(a.m_body, first.m_bodyA);
        EXPECT_EQ(b.m_element, first.m_ownerB);
        EXPECT_EQ(b.m_element, first.m_elementB);
        EXPECT_EQ(b.m_collision, first.m_collisionB);
        EXPECT_EQ(b.m_body, first.m_bodyB);
        // The capsule's lower end is at y 0.9, radius 0.5: depth 0.6.
        expectNearVector(Vector3<T>(0, 1, 0), first.m_normal);
        // The capsule's end at 1.4 - 0.5 = 0.9 lies within the summed radii of 1.5, and 1.5 - 0.9
        // = 0.6.
        EXPECT_NEAR(0.6, first.m_depth, 1e-5);
        if (accepted == 0) {
            // Compared exactly, without a tolerance, because a refused contact must not write to
            // the positions at all.
            EXPECT_EQ(Vector3<T>(0, 0, 0), a.m_element->getTransform().position);
            EXPECT_EQ(Vector3<T>(0, T(1.4), 0), b.m_element->getTransform().position);
        } else {
            // Half of 0.6 - 0.001 is 0.2995, against the normal. The first pass does the whole
            // push, so the limits 1 and 1000 end at the same place.
            expectNearVector(Vector3<T>(0, T(-0.2995), 0), a.m_element->getTransform().position);
        }
    }
}

// A hull takes part against spheres and capsules with the normal from A to
// B whichever comes first; hull pairs, hulls without points and cylinders
// take no part.
TYPED_TEST(PhysicsSceneCollisionsTest, HullsAndShapesThatAreNoPrimitives)
{
    typedef TypeParam T;
    // The order in which the bodies are added decides which one is side A, so the hull is added
    // either before or after the sphere.
    for (bool hullFirst : {true, false}) {
        CollisionScene<T> scene;
        CollisionBody<T> hull;
        if (hullFirst) {
            hull = scene.addHull(Vector3<T>(0, 0, 0), plateHull<T>(T(2)));
        }
        CollisionBody<T> sphere = scene.addSphere(Vector3<T>(0, T(0.9), 0), 1);
        if (!hullFirst) {
            hull = scene.addHull(Vector3<T>(0, 0, 0), plateHull<T>(T(2)));
        }
        // Keeps the hull in place, so the sphere takes the whole push: 0.1 - 0.001 = 0.099 lifts
        // it from 0.9 to 0.999.
        hull.m_body->setInfiniteMass(1);
        PairRecorder<T>::install(scene.m_physics);
        EXPECT_EQ(1, scene.collide());
        ASSERT_EQ(4u, PairRecorder<T>::calls().size());
        // Side A is the hull in one round and the sphere in the other, so the normal turns from up
        // to down while the depth stays 0.1.
        expectNearVector(Vector3<T>(0, hullFirst ? T(1) : T(-1), 0), PairRecorder<T>::calls()[0].m_normal);
        EXPECT_NEAR(0.1, PairRecorder<T>::calls()[0].m_depth, 1e-5);
        expectNearVector(Vector3<T>(0, T(0.999), 0), sphere.m_element->getTransform().position, 1e-4);
    }

    CollisionScene<T> scene;
    // The two plates lie only 0.1 apart and well away from the group at x = 20, so a call from
    // here would mean that a hull pair was tested.
    scene.addHull(Vector3<T>(0, 0, 0), plateHull<T>(T(2)));
    scene.addHull(Vector3<T>(0, T(0.1), 0), plateHull<T>(T(2)));
    // The hull without points, the cylinder and the sphere share one place. Only the sphere
    // becomes a primitive, which leaves it without a partner.
    scene.addHull(Vector3<T>(20, 0, 0), PolygonHull3D<T>());
    ICylinderElement3D<T>* cylinder = vek_createObject<ICylinderElement3D<T>>();
    cylinder->getMutableCylinder(0, 1)->radius = 1;
    scene.addShape(cylinder, Vector3<T>(20, 0, 0), true, nullptr);
    scene.addSphere(Vector3<T>(20, 0, 0), 1);
    PairRecorder<T>::install(scene.m_physics);
    EXPECT_EQ(0, scene.collide());
    EXPECT_TRUE(PairRecorder<T>::calls().empty());
}

// Owners: the element itself, an ancestor by the event parent, the
// instance an entry was reached through, a multi-aspect ancestor's parent;
// the rigid body of the element, else of the owner; entries of other kinds
// are passed over. Every reference taken is given back.
TYPED_TEST(PhysicsSceneCollisionsTest, OwnersAndTheirRigidBodies)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    // A carrier body with a child sphere that names it by event parent 1.
    CollisionBody<T> carrier = scene.addSphere(Vector3<T>(10, 0, 0), 1);
    // Without a collision attribute the carrier's own sphere makes no primitive, and it takes part
    // only as owner and through its body.
    carrier.m_element->setPhysicsAttribute(2, nullptr);
    CollisionBody<T> carried = scene.addSphere(Vector3<T>(0, 0, 0), 1, false, carrier.m_element);
    carried.m_collision->setEventParent(1);
    // The carried sphere sits at the carrier's place, x = 10, so the distance is 1.5 and the two
    // unit spheres meet.
    CollisionBody<T> plain = scene.addSphere(Vector3<T>(T(11.5), 0, 0), 1);
    // Refusing every contact leaves the bodies where they are and ends each collide() after one
    // pass, so each run adds exactly one call.
    PairRecorder<T>::install(scene.m_physics, 0);
    // Counted with the geometry engine's records in place.
    ASSERT_TRUE(scene.update());
    const uint32_t carrierCount = carrier.m_element->getReferenceCount();
    EXPECT_EQ(0, scene.collide());
    ASSERT_EQ(1u, PairRecorder<T>::calls().size());
    EXPECT_EQ(carrier.m_element, PairRecorder<T>::calls()[0].m_ownerA);
    EXPECT_EQ(carried.m_element, PairRecorder<T>::calls()[0].m_elementA);
    EXPECT_EQ(carrier.m_body, PairRecorder<T>::calls()[0].m_bodyA);
    EXPECT_EQ(plain.m_element, PairRecorder<T>::calls()[0].m_ownerB);
    // The owner is found by climbing from the child, and any reference taken on the way must be
    // returned even when the contact is refused.
    EXPECT_EQ(carrierCount, carrier.m_element->getReferenceCount());
    // The element's own body comes before the owner's.
    IRigidBody3DAttribute<T>* own = scene.giveBody(carried.m_element);
    EXPECT_EQ(0, scene.collide());
    // The recorder was not installed again, so the list goes on growing and the new call is at
    // index 1.
    ASSERT_EQ(2u, PairRecorder<T>::calls().size());
    EXPECT_EQ(own, PairRecorder<T>::calls()[1].m_bodyA);
    // An event parent past the root makes no primitive.
    carried.m_collision->setEventParent(9);
    EXPECT_EQ(0, scene.collide());
    EXPECT_EQ(2u, PairRecorder<T>::calls().size());

    // Records written by hand: a sphere under a multi-aspect element under
    // a holder body, a sphere reached through an instance, and an entry of
    // kind 2 on top of both.
    CollisionScene<T> records;
    CollisionBody<T> holder = records.addSphere(Vector3<T>(0, 0, 0), 1);
    holder.m_element->setPhysicsAttribute(2, nullptr);
    IMultiAspectElement3D<T>* aspects = vek_createObject<IMultiAspectElement3D<T>>();
    ASSERT_NE(nullptr, aspects);
    EXPECT_EQ(1, holder.m_element->pushBack(aspects));
    // pushBack() leaves the parent holding the element, so the reference from its creation is
    // given back here; the same pattern is used for the instance below.
    aspects->release();
    CollisionBody<T> aspectChild = records.addSphere(Vector3<T>(0, 0, 0), 1, false, aspects);
    // One level up is the multi-aspect element, which does not itself count as an owner, so its
    // parent, the holder, takes that place.
    aspectChild.m_collision->setEventParent(1);
    IInstanceElement3D<T>* instance = vek_createObject<IInstanceElement3D<T>>();
    EXPECT_EQ(1, records.space()->pushBack(instance));
    instance->release();
    IRigidBody3DAttribute<T>* instanceBody = records.giveBody(instance);
    // This sphere is never put into the tree, so this handle is what keeps it alive for the test.
    // It is reached only through the records that name the instance.
    Owned<ISphereElement3D<T>> inside(vek_createObject<ISphereElement3D<T>>());
    inside->getMutableSphere(0, 1)->radius = 1;
    ICollision3DAttribute<T>* insideCollision = vek_createObject<ICollision3DAttribute<T>>();
    // Zero levels up would name the sphere itself. Since its record came through an instance, the
    // instance becomes the owner instead.
    insideCollision->setEventParent(0);
    inside->setPhysicsAttribute(2, insideCollision);
    insideCollision->release();
    records.pushRecord(aspectChild.m_element, nullptr, VEK_UNFOLDED_3D_ELEMENT, Vector3<T>(0, 0, 0));
    records.pushRecord(inside.get(), instance, VEK_UNFOLDED_3D_LOOP_COPY, Vector3<T>(1, 0, 0));
    // At x = 0.5 this entry would meet the first sphere and add a second call if its kind were not
    // passed over.
    records.pushRecord(inside.get(), instance, 2, Vector3<T>(T(0.5), 0, 0));
    // Both counts are taken with the records in place and compared again before they are cleared,
    // so a difference can come only from the collision pass.
    const uint32_t holderCount = holder.m_element->getReferenceCount();
    const uint32_t instanceCount = instance->getReferenceCount();
    PairRecorder<T>::install(records.m_physics, 0);
    EXPECT_EQ(0, records.collideCurrent());
    ASSERT_EQ(1u, PairRecorder<T>::calls().size());
    const PairCall<T>& call = PairRecorder<T>::calls()[0];
    EXPECT_EQ(holder.m_element, call.m_ownerA);
    EXPECT_EQ(aspectChild.m_element, call.m_elementA);
    EXPECT_EQ(holder.m_body, call.m_bodyA);
    EXPECT_EQ(instance, call.m_ownerB);
    EXPECT_EQ(inside.get(), call.m_elementB);
    EXPECT_EQ(insideCollision, call.m_collisionB);
    // The sphere has no body of its own, so the one on its owner, the instance, is used.
    EXPECT_EQ(instanceBody, call.m_bodyB);
    EXPECT_EQ(holderCount, holder.m_element->getReferenceCount());
    EXPECT_EQ(instanceCount, instance->getReferenceCount());
    vek_clearUnfoldedScene3DData(records.data());
}

// A collision attribute or rigid body of another class (here of the other
// number type) is logged and its entry skipped; the pass goes on.
TYPED_TEST(PhysicsSceneCollisionsTest, AttributesOfAnotherClassAreSkipped)
{
    typedef TypeParam T;
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    CollisionScene<T> scene;
    CollisionBody<T> a = scene.addSphere(Vector3<T>(0, 0, 0), 1);
    // Added without a body, so that slot 1 is free for the one of the other number type. This
    // sphere has a valid collision attribute and a wrong body, while c has a valid body and a
    // wrong collision attribute.
    CollisionBody<T> b = scene.addSphere(Vector3<T>(1, 0, 0), 1, false);
    CollisionBody<T> c = scene.addSphere(Vector3<T>(T(0.5), 0, 0), 1);
    b.m_element->setPhysicsAttribute(1, vek_createObject<IRigidBody3DAttribute<Other>>());
    // The slot now holds the attribute, so the reference from its creation is returned through the
    // getter.
    b.m_element->getPhysicsAttribute(1)->release();
    c.m_element->setPhysicsAttribute(2, vek_createObject<ICollision3DAttribute<Other>>());
    c.m_element->getPhysicsAttribute(2)->release();
    PairRecorder<T>::install(scene.m_physics, 0);
    ASSERT_TRUE(scene.update());
    const uint32_t count = b.m_element->getReferenceCount();
    // Starts after update(), so the messages compared below come from collide() alone.
    LogCapture capture;
    EXPECT_EQ(0, scene.collide());
    // All three spheres overlap, but only a remains a usable primitive, so there is no pair to ask
    // about.
    EXPECT_TRUE(PairRecorder<T>::calls().empty());
    std::vector<std::string> messages = physicsMessages();
    // The additional friction and the locks after the passes name b's body
    // once more each.
    const std::string wrongBody = "Physics attribute for rigid bodies is not RigidBody3DAttribute";
    // The order matters: b's entry comes before c's. Nothing is resolved, so there is one pass,
    // and each bad entry is reported once by it.
    const std::vector<std::string> expected = {wrongBody, "Physics attribute for collision is not Collision3DAttribute",
                                               wrongBody, wrongBody};
    EXPECT_EQ(expected, messages);
    EXPECT_EQ(count, b.m_element->getReferenceCount());
    (void)a;
}

// Additional friction 2 over 0.05 s takes 0.1 off a speed of 5 along its
// direction and leaves a speed of 0.05; it works without any primitive and
// leaves grandchildren alone.
TYPED_TEST(PhysicsSceneCollisionsTest, AdditionalFrictionOfTheSpacesChildren)
{
    typedef TypeParam T;
    CollisionScene<T> scene;
    EXPECT_EQ(0, scene.collide(0.05));
    IElement3D<T>* fast = vek_createObject<IElement3D<T>>();
    IElement3D<T>* slow = vek_createObject<IElement3D<T>>();
    IElement3D<T>* inner = vek_createObject<IElement3D<T>>();
    scene.space()->pushBack(fast);
    scene.space()->pushBack(slow);
    fast->pushBack(inner);
    for (IElement3D<T>* element : {fast, slow, inner}) {
        // Safe only after the pushBack() calls above, since from here on the parents alone hold
        // the elements.
        element->release();
        scene.giveBody(element)->setAdditionalFriction(2);
    }
    dynamic_cast<IRigidBody3DAttribute<T>*>(fast->getPhysicsAttribute(1))->setLinearSpeed(Vector3<T>(3, 0, 4));
    dynamic_cast<IRigidBody3DAttribute<T>*>(slow->getPhysicsAttribute(1))->setLinearSpeed(Vector3<T>(T(0.05), 0, 0));
    dynamic_cast<IRigidBody3DAttribute<T>*>(inner->getPhysicsAttribute(1))->setLinearSpeed(Vector3<T>(5, 0, 0));
    EXPECT_EQ(0, scene.collide(0.05));
    // The speed (3, 0, 4) has length 5 and drops to 4.9, which scales each part by 0.98: 3 becomes
    // 2.94 and 4 becomes 3.92.
    expectNearVector(Vector3<T>(T(2.94), 0, T(3.92)),
                     dynamic_cast<IRigidBody3DAttribute<T>*>(fast->getPhysicsAttribute(1))->getLinearSpeed());
    // The step of 0.1 is larger than this speed, and such a speed is left as it is, neither
    // stopped nor reversed. The comparison is exact for that reason.
    EXPECT_EQ(Vector3<T>(T(0.05), 0, 0),
              dynamic_cast<IRigidBody3DAttribute<T>*>(slow->getPhysicsAttribute(1))->getLinearSpeed());
    // This element is a child of fast, not of the space, so its friction is not applied although
    // it is set.
    EXPECT_EQ(Vector3<T>(5, 0, 0),
              dynamic_cast<IRigidBody3DAttribute<T>*>(inner->getPhysicsAttribute(1))->getLinearSpeed());
    // The same element slows down once its speed exceeds the step, which shows that its speed
    // alone had exempted it before.
    dynamic_cast<IRigidBody3DAttribute<T>*>(slow->getPhysicsAttribute(1))->setLinearSpeed(Vector3<T>(5, 0, 0));
    EXPECT_EQ(0, scene.collide(0.05));
    expectNearVector(Vector3<T>(T(4.9), 0, 0),
                     dynamic_cast<IRigidBody3DAttribute<T>*>(slow->getPhysicsAttribute(1))->getLinearSpeed());
}

}  // namespace test_physics_scene_collisions
