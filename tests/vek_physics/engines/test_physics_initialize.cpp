// The physics module's start: version check, dependencies, registrations and
// the deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_physics/attributes/vek_collision_3d_attribute.h"
#include "vek_physics/attributes/vek_hit_test_attribute.h"
#include "vek_physics/attributes/vek_rigid_body_3d_attribute.h"
#include "vek_physics/engines/vek_physics_engine_2d.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"
#include "vek_physics/engines/vek_tester_engine.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_project/vek_project_initialize.h"

namespace test_physics_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Shared start of the tests below. It puts the module's initialiser into the application data and
// then starts the module through that data, so the caller gets the initialiser's own result; the
// tests take 1 as success. It accepts the setup by reference because the shared checks call it,
// through a lambda, on setups they supply.
bool_t startPhysics(CoreSetup& p_setup)
{
    // Must come before the call below, which goes through the application data. No other module's
    // initialiser is set here, so a test that cares about those pointers has to look at or store
    // them itself.
    p_setup->m_physicsInitialize = &physicsInitialize;
    return p_setup->physicsInitialize();
}

}  // namespace

// The module's classes, registered in this order after those of the
// dependencies, with what each answers: the identity table of the module.
TEST(PhysicsInitialize, StartsItsDependenciesAndRegistersItsClasses)
{
    CoreSetup setup(false);
    // An assertion, not an expectation: the state and registry checks that follow mean nothing
    // after a failed start. The log text shows which step refused.
    ASSERT_EQ(1, startPhysics(setup)) << setup.logText();
    // startPhysics sets neither this pointer nor the next one.
    EXPECT_EQ(&projectInitialize, setup->m_projectInitialize);
    EXPECT_EQ(&geometryInitialize, setup->m_geometryInitialize);
    // Pointers to members let one loop read all five state fields, the module's own and those of
    // its four dependencies.
    for (int32_t ApplicationData::*state : {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                            &ApplicationData::m_projectState, &ApplicationData::m_geometryState,
                                            &ApplicationData::m_physicsState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    // The five attribute classes list this one GUID; the three engines give an empty list.
    const GUID_t* const attribute[] = {&VEK_PHYSICS_ATTRIBUTE_CLASS_GUID};
    // Row order is part of the check. The float and double variants of a class share one class
    // GUID, so the GUID alone can't tell them apart: the two Collision3DAttribute rows differ in
    // name, in "float" against "double", and in the dynamic_cast to the exact template instance. A
    // class added to the module needs a row at its place of registration.
    const std::vector<ClassIdentity> classes = {
        {"HitTestAttribute", &VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID, "", {attribute[0]},
         [](IObject* p) { return dynamic_cast<HitTestAttribute*>(p) != nullptr; }},
        {"Collision3DAttribute{float}", &VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID, "float", {attribute[0]},
         [](IObject* p) { return dynamic_cast<Collision3DAttribute<float>*>(p) != nullptr; }},
        {"Collision3DAttribute{double}", &VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID, "double", {attribute[0]},
         [](IObject* p) { return dynamic_cast<Collision3DAttribute<double>*>(p) != nullptr; }},
        {"RigidBody3DAttribute{float}", &VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, "float", {attribute[0]},
         [](IObject* p) { return dynamic_cast<RigidBody3DAttribute<float>*>(p) != nullptr; }},
        {"RigidBody3DAttribute{double}", &VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, "double", {attribute[0]},
         [](IObject* p) { return dynamic_cast<RigidBody3DAttribute<double>*>(p) != nullptr; }},
        {"TesterEngine", &VEK_TESTER_ENGINE_CLASS_GUID, "", {},
         [](IObject* p) { return dynamic_cast<TesterEngine*>(p) != nullptr; }},
        {"PhysicsEngine2D", &VEK_PHYSICS_ENGINE_2D_CLASS_GUID, "", {},
         [](IObject* p) { return dynamic_cast<PhysicsEngine2D*>(p) != nullptr; }},
        {"PhysicsEngine3D", &VEK_PHYSICS_ENGINE_3D_CLASS_GUID, "", {},
         [](IObject* p) { return dynamic_cast<PhysicsEngine3D*>(p) != nullptr; }},
    };
    expectRegisteredLast(setup.get(), classes);
    expectClassIdentities(classes);
}

TEST(PhysicsInitialize, DeinitialisersRunPhysicsFirst)
{
    CoreSetup setup(false);
    // The module has to be running first, or there would be nothing for the deinitialisers to
    // stop.
    ASSERT_EQ(1, startPhysics(setup));
    expectModuleStopsFirstAndQuietly(setup.get(), &physicsDeinitialize, "physics");
}

TEST(PhysicsInitialize, ChecksMajorAndMinorVersion)
{
    // The start is handed over as a callable, so the helper decides on which setup, and how often,
    // it runs.
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) { return startPhysics(p_setup); }, "physics");
}

// A failing dependency stops the start with its name: the later ones are not
// tried and nothing of the module is registered. The project module starts
// the geometry one first, so a failed geometry stops the project step.
TEST(PhysicsInitialize, AFailedDependencyStopsTheStart)
{
    // Each row pairs a dependency's state field with its name. Only the geometry row has a third
    // value, the step that fails in its place: "project".
    expectAFailedDependencyStopsTheStart(
        "physics", &ApplicationData::m_physicsState, &physicsDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_projectState, "project"},
         {&ApplicationData::m_geometryState, "geometry", "project"}},
        [](CoreSetup& p_setup) { return startPhysics(p_setup); },
        [](CoreSetup&, size_t) {
            // An empty name means no object could be created. This class and the next are the last
            // and first rows of the identity table, so both ends of the registration are covered.
            EXPECT_EQ("", createdClassName("PhysicsEngine3D"));
            EXPECT_EQ("", createdClassName("HitTestAttribute"));
        });
}

TEST(PhysicsInitialize, KeepsAStoredInitialiser)
{
    // Each row wraps the real initialiser in a counting one with its own number, 0 to 2, repeated
    // as the last value; the two must match. Because the real function is the template argument,
    // the number keeps the wrappers' counts apart.
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_projectInitialize, &countedInitialize<1, &projectInitialize>, 1},
            {&ApplicationData::m_geometryInitialize, &countedInitialize<2, &geometryInitialize>, 2},
        },
        [](CoreSetup& p_setup) { return startPhysics(p_setup); });
}

TEST(PhysicsInitialize, RefusesNullApplicationDataAndWarnsOnStopWithout)
{
    // Both functions are passed directly, since startPhysics writes through the application data
    // and so can't be used to try a null one.
    expectInitializerRefusesNullApplicationData(&physicsInitialize, "physics");
    expectDeinitializerWarnsOnlyWithoutApplicationData(&physicsDeinitialize, "physics");
}

}  // namespace test_physics_initialize
