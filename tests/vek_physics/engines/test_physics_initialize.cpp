// The physics module's start: version check, dependencies, registrations and
// the deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_test_log_capture.h"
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

bool_t startPhysics(CoreSetup& p_setup)
{
    p_setup->m_physicsInitialize = &physicsInitialize;
    return p_setup->physicsInitialize();
}

// The class name of the object created by p_create (released), or "".
template <class Create>
std::string createdClassName(Create p_create)
{
    IObject* object = p_create();
    if (object == nullptr) {
        return "";
    }
    const std::string name = object->getClassName().getData();
    EXPECT_EQ(0u, object->getReferenceCount());
    vek_releaseObject(object);
    return name;
}

}  // namespace

// The eight classes by name and by (class GUID, type name), each of its own
// C++ class, registered in this order after those of the dependencies.
TEST(PhysicsInitialize, StartsItsDependenciesAndRegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startPhysics(setup)) << setup.logText();
    EXPECT_EQ(&projectInitialize, setup->m_projectInitialize);
    EXPECT_EQ(&geometryInitialize, setup->m_geometryInitialize);
    for (int32_t ApplicationData::*state : {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                            &ApplicationData::m_projectState, &ApplicationData::m_geometryState,
                                            &ApplicationData::m_physicsState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    struct Case {
        const char* m_name;
        const GUID_t& m_guid;
        const char* m_typeName;
        bool (*m_isOfClass)(IObject*);
    };
    const Case cases[] = {
        {"HitTestAttribute", VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID, "",
         [](IObject* p) { return dynamic_cast<HitTestAttribute*>(p) != nullptr; }},
        {"Collision3DAttribute{float}", VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID, "float",
         [](IObject* p) { return dynamic_cast<Collision3DAttribute<float>*>(p) != nullptr; }},
        {"Collision3DAttribute{double}", VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID, "double",
         [](IObject* p) { return dynamic_cast<Collision3DAttribute<double>*>(p) != nullptr; }},
        {"RigidBody3DAttribute{float}", VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, "float",
         [](IObject* p) { return dynamic_cast<RigidBody3DAttribute<float>*>(p) != nullptr; }},
        {"RigidBody3DAttribute{double}", VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, "double",
         [](IObject* p) { return dynamic_cast<RigidBody3DAttribute<double>*>(p) != nullptr; }},
        {"TesterEngine", VEK_TESTER_ENGINE_CLASS_GUID, "",
         [](IObject* p) { return dynamic_cast<TesterEngine*>(p) != nullptr; }},
        {"PhysicsEngine2D", VEK_PHYSICS_ENGINE_2D_CLASS_GUID, "",
         [](IObject* p) { return dynamic_cast<PhysicsEngine2D*>(p) != nullptr; }},
        {"PhysicsEngine3D", VEK_PHYSICS_ENGINE_3D_CLASS_GUID, "",
         [](IObject* p) { return dynamic_cast<PhysicsEngine3D*>(p) != nullptr; }},
    };
    std::vector<std::string> registered;
    for (auto it = setup->m_objectAllocatorsByName.begin(); it != setup->m_objectAllocatorsByName.end(); ++it) {
        registered.push_back(it->m_first.getData());
    }
    const size_t count = sizeof(cases) / sizeof(cases[0]);
    ASSERT_LE(count, registered.size());
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(cases[i].m_name, registered[registered.size() - count + i]);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IObject* byName = vek_createObjectFromName(String(c.m_name));
        IObject* byGUID = vek_createObjectFromGUIDAndTypeName(c.m_guid, String(c.m_typeName));
        ASSERT_NE(nullptr, byName);
        ASSERT_NE(nullptr, byGUID);
        for (IObject* object : {byName, byGUID}) {
            EXPECT_TRUE(c.m_isOfClass(object));
            EXPECT_EQ(0u, object->getReferenceCount());
            EXPECT_STREQ(c.m_name, object->getClassName().getData());
            EXPECT_STREQ(c.m_typeName, object->getTypeName().getData());
            EXPECT_EQ(c.m_guid, object->getClassGUID());
            vek_releaseObject(object);
        }
    }
}

TEST(PhysicsInitialize, DeinitialisersRunPhysicsFirst)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startPhysics(setup));
    expectModuleStopsFirstAndQuietly(setup.get(), &physicsDeinitialize, "physics");
}

TEST(PhysicsInitialize, ChecksMajorAndMinorVersion)
{
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) { return startPhysics(p_setup); }, "physics");
}

// A failing dependency stops the start with its name: the later ones are not
// tried, nothing of the module is registered and no deinitialiser is left.
TEST(PhysicsInitialize, AFailedDependencyStopsTheStart)
{
    int32_t ApplicationData::*const states[] = {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                                &ApplicationData::m_projectState, &ApplicationData::m_geometryState};
    const char* const names[] = {"common", "core", "project", "geometry"};
    for (int failing = 0; failing < 4; ++failing) {
        SCOPED_TRACE(names[failing]);
        CoreSetup setup(false);
        setup.get()->*states[failing] = VEK_MODULE_FAILED;
        EXPECT_EQ(0, startPhysics(setup));
        EXPECT_EQ(VEK_MODULE_FAILED, setup->m_physicsState);
        const std::string message = std::string("Unable to initialize component module dependency: ") + names[failing];
        EXPECT_NE(std::string::npos, setup.logText().find(message)) << setup.logText();
        if (failing == 2) {
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_geometryState);
        }
        EXPECT_EQ("", createdClassName([] { return vek_createObjectFromName(String("PhysicsEngine3D")); }));
        EXPECT_EQ("", createdClassName([] { return vek_createObjectFromName(String("HitTestAttribute")); }));
        for (ModuleDeinitializeFunction function : deinitializers(setup.get())) {
            EXPECT_NE(&physicsDeinitialize, function);
        }
    }
}

TEST(PhysicsInitialize, KeepsAStoredInitialiser)
{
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
    expectInitializerRefusesNullApplicationData(&physicsInitialize, "physics");
    expectDeinitializerWarnsOnlyWithoutApplicationData(&physicsDeinitialize, "physics");
}

}  // namespace test_physics_initialize
