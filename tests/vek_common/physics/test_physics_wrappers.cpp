// The physics wrappers over recording doubles registered under each
// interface's class GUID and type name, the class names, and the assertion
// lines of a wrapper with nothing to create or a copy from nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/physics/vek_w_collision_3d_attribute.h"
#include "vek_common/physics/vek_w_hit_test_attribute.h"
#include "vek_common/physics/vek_w_physics_engine_2d.h"
#include "vek_common/physics/vek_w_physics_engine_3d.h"
#include "vek_common/physics/vek_w_rigid_body_3d_attribute.h"
#include "vek_common/physics/vek_w_tester_engine.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace test_physics_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// These lists are passed by name to the recording double macro, which applies them to declare the
// overrides. Each joins the operations an interface redeclares from its base with the ones it
// adds, so a double covers both groups.
#define VEK_TEST_PHYSICS_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)     \
    VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(X)
#define VEK_TEST_PHYSICS_ENGINE_3D_OPERATIONS(X)  \
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(X) \
    VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(X)
#define VEK_TEST_TESTER_ENGINE_OPERATIONS(X)      \
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(X) \
    VEK_I_TESTER_ENGINE_OPERATIONS(X)
#define VEK_TEST_PHYSICS_ENGINE_2D_OPERATIONS(X)  \
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(X) \
    VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(X)
// The two template attributes list only the object type operations and their own. The physics
// attribute's operations come from the RecordingPhysicsAttribute base that their doubles are given
// further down.
#define VEK_TEST_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                    \
    VEK_I_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(X)
#define VEK_TEST_COLLISION_3D_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                   \
    VEK_I_COLLISION_3D_ATTRIBUTE_OPERATIONS(X)

// The arguments are the double's name, its base double, the interface it stands for and the
// operations it records. Order matters here: RecordingPhysicsAttribute has to be declared before
// RecordingHitTestAttribute and the number doubles, which build on it.
VEK_TEST_RECORDING_DOUBLE(RecordingPhysicsAttribute, RecordingObject, IPhysicsAttribute,
                          VEK_TEST_PHYSICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingHitTestAttribute, RecordingPhysicsAttribute, IHitTestAttribute,
                          VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPhysicsEngine3D, RecordingObject, IPhysicsEngine3D,
                          VEK_TEST_PHYSICS_ENGINE_3D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTesterEngine, RecordingObject, ITesterEngine, VEK_TEST_TESTER_ENGINE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPhysicsEngine2D, RecordingObject, IPhysicsEngine2D,
                          VEK_TEST_PHYSICS_ENGINE_2D_OPERATIONS)

}  // namespace

// The doubles of the template interfaces, one per number type (the lists
// name T), over the physics attribute's double.
#define VEK_TEST_PHYSICS_NUMBER_DOUBLES(p_namespace, p_type)                                                     \
    namespace p_namespace {                                                                                      \
    typedef p_type T;                                                                                            \
    VEK_TEST_RECORDING_DOUBLE(RecordingRigidBody3DAttribute, RecordingPhysicsAttribute, IRigidBody3DAttribute<T>, \
                              VEK_TEST_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS)                                      \
    VEK_TEST_RECORDING_DOUBLE(RecordingCollision3DAttribute, RecordingPhysicsAttribute, ICollision3DAttribute<T>, \
                              VEK_TEST_COLLISION_3D_ATTRIBUTE_OPERATIONS)                                       \
    }
// Each expansion opens its own namespace with its own T, so the same operation lists serve both
// number types and the two sets of doubles can share class names. The expansions sit outside the
// unnamed namespace but still see the doubles declared in it.
VEK_TEST_PHYSICS_NUMBER_DOUBLES(float_doubles, float)
VEK_TEST_PHYSICS_NUMBER_DOUBLES(double_doubles, double)
#undef VEK_TEST_PHYSICS_NUMBER_DOUBLES

// Every operation (the interface's, the physics attribute's, the identity
// ones, the private part's accessor) reaches the implementation created
// under (class GUID, type name) with the caller's arguments (the iteration
// time unchanged) and hands its result back unchanged; the steps reach the
// part of their own level; a second initObjectInterface creates nothing.
TEST(PhysicsWrapperTest, EveryOperationReachesTheImplementationUnchanged)
{
    // Declared first so that the application data outlives every check below, since registration
    // and creation both happen while it is in place.
    LoggingApplicationData data;
    // The template arguments are the wrapper, its interface and the double expected behind it. The
    // strings are the wrapper's class name and the name of its private part's accessor. No type
    // name is passed for interfaces that are not templates.
    checkRegisteredWrapper<WTesterEngine, ITesterEngine, RecordingTesterEngine>("WTesterEngine",
                                                                              "getTesterEngineReserved");
    checkRegisteredWrapper<WPhysicsEngine2D, IPhysicsEngine2D, RecordingPhysicsEngine2D>(
        "WPhysicsEngine2D", "getPhysicsEngine2DReserved");
    checkRegisteredWrapper<WPhysicsEngine3D, IPhysicsEngine3D, RecordingPhysicsEngine3D>(
        "WPhysicsEngine3D", "getPhysicsEngine3DReserved");
    checkRegisteredWrapper<WHitTestAttribute, IHitTestAttribute, RecordingHitTestAttribute>(
        "WHitTestAttribute", "getHitTestAttributeReserved");
    // The template wrappers also pass a type name, "float" or "double", which is the second half
    // of the key their double is registered under. It has to match the number type in the other
    // three template arguments, or the wrapper would look under a different key.
    checkRegisteredWrapper<WCollision3DAttribute<float>, ICollision3DAttribute<float>,
                           float_doubles::RecordingCollision3DAttribute>("WCollision3DAttribute<float>",
                                                                 "getCollision3DAttributeReserved", "float");
    checkRegisteredWrapper<WCollision3DAttribute<double>, ICollision3DAttribute<double>,
                           double_doubles::RecordingCollision3DAttribute>("WCollision3DAttribute<double>",
                                                                  "getCollision3DAttributeReserved", "double");
    checkRegisteredWrapper<WRigidBody3DAttribute<float>, IRigidBody3DAttribute<float>,
                           float_doubles::RecordingRigidBody3DAttribute>("WRigidBody3DAttribute<float>",
                                                                 "getRigidBody3DAttributeReserved", "float");
    checkRegisteredWrapper<WRigidBody3DAttribute<double>, IRigidBody3DAttribute<double>,
                           double_doubles::RecordingRigidBody3DAttribute>("WRigidBody3DAttribute<double>",
                                                                  "getRigidBody3DAttributeReserved", "double");
}

// The double instance creates under "double" only, with the class GUID the
// float instance uses.
TEST(PhysicsWrapperTest, DoubleRigidBodyCreatesUnderItsOwnTypeName)
{
    LoggingApplicationData data;
    // Only the "double" key receives an allocator. The float lookup on the next line therefore
    // finds nothing and yields null, although the class GUID is the same.
    swapAllocator(VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, &vek_allocateObject<double_doubles::RecordingRigidBody3DAttribute>,
                  "double");
    EXPECT_EQ(nullptr, vek_createObject<IRigidBody3DAttribute<float>>());
    // Equal GUIDs prove that the null result above comes from the type name alone and not from a
    // different class key.
    EXPECT_EQ(IRigidBody3DAttribute<float>::getClassGUIDStatic(), IRigidBody3DAttribute<double>::getClassGUIDStatic());
    IRigidBody3DAttribute<double>* created = vek_createObject<IRigidBody3DAttribute<double>>();
    // A fatal check, because the lines after it use the pointer and release it.
    ASSERT_NE(nullptr, created);
    // The cast succeeds only if the registered allocator made the object, which rules out some
    // other implementation of the same interface.
    EXPECT_NE(nullptr, dynamic_cast<double_doubles::RecordingRigidBody3DAttribute*>(created));
    created->release();
}

TEST(PhysicsWrapperTest, ClassNamesAreOneStringEach)
{
    // The name is held by reference so that its address stays that of the returned string. With a
    // String copied into the case, the address comparisons at the end of the test could not
    // succeed.
    struct Case {
        const String& m_name;
        const char* m_expected;
    };
    // The null pointers only select an overload by their static type. The order of the rows
    // matters, because the last three are addressed by index below: 5 is the 3D engine, 6 the
    // tester engine and 7 the 2D engine. A row inserted before them means changing those indices.
    const Case cases[] = {
        {vek_getVariableTypeName(static_cast<const IHitTestAttribute*>(nullptr)), "HitTestAttribute"},
        {vek_getVariableTypeName(static_cast<const ICollision3DAttribute<float>*>(nullptr)),
         "Collision3DAttribute{float}"},
        {vek_getVariableTypeName(static_cast<const ICollision3DAttribute<double>*>(nullptr)),
         "Collision3DAttribute{double}"},
        {vek_getVariableTypeName(static_cast<const IRigidBody3DAttribute<float>*>(nullptr)),
         "RigidBody3DAttribute{float}"},
        {vek_getVariableTypeName(static_cast<const IRigidBody3DAttribute<double>*>(nullptr)),
         "RigidBody3DAttribute{double}"},
        {vek_getVariableTypeName(static_cast<const IPhysicsEngine3D*>(nullptr)), "PhysicsEngine3D"},
        {vek_getVariableTypeName(static_cast<const ITesterEngine*>(nullptr)), "TesterEngine"},
        {vek_getVariableTypeName(static_cast<const IPhysicsEngine2D*>(nullptr)), "PhysicsEngine2D"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.m_expected, c.m_name.getData());
    }
    // A second request must return the very same string object, not an equal one. This is checked
    // for the three engines, whose names carry no number type.
    EXPECT_EQ(&cases[5].m_name, &vek_getVariableTypeName(static_cast<const IPhysicsEngine3D*>(nullptr)));
    EXPECT_EQ(&cases[6].m_name, &vek_getVariableTypeName(static_cast<const ITesterEngine*>(nullptr)));
    EXPECT_EQ(&cases[7].m_name, &vek_getVariableTypeName(static_cast<const IPhysicsEngine2D*>(nullptr)));
}

// Nothing registered, or a copy from nothing: the process ends (status 1)
// with the assertion line under the member's signature.
TEST(PhysicsWrapperDeathTest, MisusesEndTheProcess)
{
    // Each entry pairs a misuse with a regular expression for its assertion line, hence the
    // escaped parentheses. The first six initialize a wrapper while no double is registered, as
    // this test sets up no application data; the last two copy from null. Template signatures are
    // matched loosely with ".*", since compilers spell the type arguments differently, yet "float"
    // or "double" must still appear. The " ?" before the asterisk likewise accepts both spellings
    // of a pointer type.
    expectMisusesEndTheProcess(
        {{[] { WTesterEngine().initObjectInterface(); },
          "ERROR common void vek::WTesterEngine::initObjectInterface\\(\\) - "
          "assert\\(interfaceTesterEngine != NULL\\)"},
         {[] { WPhysicsEngine2D().initObjectInterface(); },
          "ERROR common void vek::WPhysicsEngine2D::initObjectInterface\\(\\) - "
          "assert\\(interfacePhysicsEngine2D != NULL\\)"},
         {[] { WPhysicsEngine3D().initObjectInterface(); },
          "ERROR common void vek::WPhysicsEngine3D::initObjectInterface\\(\\) - "
          "assert\\(interfacePhysicsEngine3D != NULL\\)"},
         {[] { WHitTestAttribute().initObjectInterface(); },
          "ERROR common void vek::WHitTestAttribute::initObjectInterface\\(\\) - "
          "assert\\(interfaceHitTestAttribute != NULL\\)"},
         {[] { WCollision3DAttribute<float>().initObjectInterface(); },
          "ERROR common void vek::WCollision3DAttribute<.*>::initObjectInterface\\(\\).*float.* - "
          "assert\\(interfaceCollision3DAttribute != NULL\\)"},
         {[] { WRigidBody3DAttribute<double>().initObjectInterface(); },
          "ERROR common void vek::WRigidBody3DAttribute<.*>::initObjectInterface\\(\\).*double.* - "
          "assert\\(interfaceRigidBody3DAttribute != NULL\\)"},
         {[] { WHitTestAttribute().copy_Backwards(nullptr); },
          "ERROR common void vek::WHitTestAttribute::copy_Backwards\\(const vek::WHitTestAttribute ?\\*\\) - "
          "assert\\(p_src != NULL\\)"},
         {[] { WRigidBody3DAttribute<float>().copy_Backwards(nullptr); },
          "ERROR common void vek::WRigidBody3DAttribute<.*>::copy_Backwards\\(.*float.* - assert\\(p_src != NULL\\)"}});
}

}  // namespace test_physics_wrappers
