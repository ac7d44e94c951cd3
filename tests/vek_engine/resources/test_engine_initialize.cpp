// The engine module's start: version check, dependencies, registrations and
// the deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_project/vek_project_initialize.h"

namespace test_engine_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Puts the engine's initialiser into the application data and then starts the module through that
// same data, not by a direct call. The other modules' pointers are left as the setup has them. The
// tests count only an answer of 1 as a start.
bool_t startEngine(CoreSetup& p_setup)
{
    p_setup->m_engineInitialize = &engineInitialize;
    return p_setup->engineInitialize();
}

}  // namespace

// The module's classes, registered in this order after those of the
// dependencies, with what each answers: the identity table of the module.
TEST(EngineInitialize, StartsItsDependenciesAndRegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startEngine(setup)) << setup.logText();
    // startEngine stores no pointer but the engine's, so these two must hold their modules'
    // initialisers once the start is over.
    EXPECT_EQ(&projectInitialize, setup->m_projectInitialize);
    EXPECT_EQ(&graphicsInitialize, setup->m_graphicsInitialize);
    // Pointers to members let one loop read the state of the four dependencies and of the engine
    // itself.
    for (int32_t ApplicationData::*state : {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                            &ApplicationData::m_projectState, &ApplicationData::m_graphicsState,
                                            &ApplicationData::m_engineState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    // A successful start logs nothing under the engine. The spaces around the word keep longer
    // names such as engineInitialize from matching.
    EXPECT_EQ(std::string::npos, setup.logText().find(" engine ")) << setup.logText();
    const std::vector<ClassIdentity> classes = {
        {"ResourcesHandler", &VEK_RESOURCES_HANDLER_CLASS_GUID, "", {}},
        {"CompositorEngine", &VEK_COMPOSITOR_ENGINE_CLASS_GUID, "", {}},
        {"GeometryEngine2D", &VEK_GEOMETRY_ENGINE_2D_CLASS_GUID, "", {}},
        {"GeometryEngine3D", &VEK_GEOMETRY_ENGINE_3D_CLASS_GUID, "", {}},
    };
    expectRegisteredLast(setup.get(), classes);
    expectClassIdentities(classes);
    // By interface too.
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    IGeometryEngine3D* engine = vek_createObject<IGeometryEngine3D>();
    ASSERT_NE(nullptr, handler);
    ASSERT_NE(nullptr, engine);
    // Asking the object made by interface for the class GUID must give the same pointer, which
    // ties the interface to the class listed above.
    EXPECT_EQ(handler, handler->queryInterface(VEK_RESOURCES_HANDLER_CLASS_GUID));
    EXPECT_EQ(engine, engine->queryInterface(VEK_GEOMETRY_ENGINE_3D_CLASS_GUID));
    handler->release();
    engine->release();
}

TEST(EngineInitialize, DeinitialisersRunEngineFirst)
{
    CoreSetup setup(false);
    // A refused start leaves the list of deinitialisers empty, as the version test below checks,
    // so the stop can only be examined after an answer of 1.
    ASSERT_EQ(1, startEngine(setup));
    expectModuleStopsFirstAndQuietly(setup.get(), &engineDeinitialize, "engine");
}

// A patch difference is accepted; a minor or major one is refused with the
// application's version first and nothing started.
TEST(EngineInitialize, ChecksMajorAndMinorVersion)
{
    // A null m_text marks a version that is accepted; otherwise it is the version as the warning
    // prints it.
    struct Case {
        uint64_t m_version;
        const char* m_text;
    };
    // The module is at 1.6.0. 1.6.5 differs in the patch alone and passes, 1.7.0 fails on the
    // minor number, and 2.6.0 keeps the minor number equal so that only the major one can refuse
    // it.
    for (const Case& item : {Case{vek_makeVersion(1, 6, 5), nullptr}, Case{vek_makeVersion(1, 7, 0), "1.7.0"},
                             Case{vek_makeVersion(2, 6, 0), "2.6.0"}}) {
        CoreSetup setup(false);
        // Must be set before startEngine, because the version is compared during the start.
        setup->m_frameworkVersion = item.m_version;
        LogCapture capture;
        EXPECT_EQ(item.m_text == nullptr, startEngine(setup) == 1);
        if (item.m_text == nullptr) {
            continue;
        }
        // Asserted, since the next line takes element 0. A single line also means that no
        // dependency logged anything.
        ASSERT_EQ(1u, loggedLines().size());
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ("engine", line.m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
        EXPECT_EQ(std::string("Application framework version:") + item.m_text +
                      " is incompatible with module framework version:1.6.0. "
                      "Cannot initialize component module: engine",
                  line.m_message);
        // The version is compared before any dependency starts, so even the common module is
        // untouched and there is nothing to stop later.
        EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_commonState);
        EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
    }
}

// A failing dependency stops the start with its name; nothing of the module
// is registered.
TEST(EngineInitialize, AFailedDependencyStopsTheStart)
{
    // Each row pairs a dependency's state field with the name expected for it. The last function
    // checks that the engine class cannot be created by name, and ignores its index argument.
    expectAFailedDependencyStopsTheStart(
        "engine", &ApplicationData::m_engineState, &engineDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_projectState, "project"},
         {&ApplicationData::m_graphicsState, "graphics"}},
        [](CoreSetup& p_setup) { return startEngine(p_setup); },
        [](CoreSetup&, size_t) { EXPECT_EQ("", createdClassName("GeometryEngine3D")); });
}

TEST(EngineInitialize, KeepsAStoredInitialiser)
{
    // Each wrapper carries a number that the row repeats as its last value, so the two must stay
    // equal. The wrappers differ from the plain initialisers, so a start that overwrote a stored
    // pointer would not go through them.
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_projectInitialize, &countedInitialize<1, &projectInitialize>, 1},
            {&ApplicationData::m_graphicsInitialize, &countedInitialize<2, &graphicsInitialize>, 2},
        },
        [](CoreSetup& p_setup) { return startEngine(p_setup); });
}

TEST(EngineInitialize, RefusesNullApplicationDataAndWarnsOnStopWithout)
{
    // Called directly and not through startEngine, which needs application data to hold the
    // pointer.
    expectInitializerRefusesNullApplicationData(&engineInitialize, "engine");
    expectDeinitializerWarnsOnlyWithoutApplicationData(&engineDeinitialize, "engine");
}

}  // namespace test_engine_initialize
