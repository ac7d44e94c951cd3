// The project module's start: version check, dependencies, extensions,
// deinitialiser and the factory table's lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_project/vek_project_initialize.h"

namespace test_project_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// The twenty extensions in the order they are bound.
const char* const kExtensions[][2] = {
    {"rprj", "raw"},  {"vprj", "vbf"},  {"xprj", "xml"},  {"jprj", "json"},  {"rsc2d", "raw"},
    {"vsc2d", "vbf"}, {"xsc2d", "xml"}, {"jsc2d", "json"}, {"rsc3d", "raw"}, {"vsc3d", "vbf"},
    {"xsc3d", "xml"}, {"jsc3d", "json"}, {"r2d", "raw"},   {"v2d", "vbf"},   {"x2d", "xml"},
    {"j2d", "json"},  {"r3d", "raw"},   {"v3d", "vbf"},   {"x3d", "xml"},   {"j3d", "json"},
};

std::string serializerOf(ApplicationData* p_data, const char* p_extension)
{
    auto found = p_data->m_fileExtensionSerializers.find(String(p_extension));
    return found.m_entry == nullptr ? std::string() : std::string(found->m_second.getData());
}

// Runs the chain's project step with nothing but the project initialiser
// stored.
bool_t startProject(CoreSetup& p_setup)
{
    p_setup->m_projectInitialize = &projectInitialize;
    return p_setup->projectInitialize();
}

}  // namespace

TEST(ProjectInitialize, StartsItsDependenciesAndBindsTheExtensions)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup)) << setup.logText();
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(&geometryInitialize, setup->m_geometryInitialize);
    EXPECT_EQ(&languageInitialize, setup->m_languageInitialize);
    for (int32_t ApplicationData::*state : {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                            &ApplicationData::m_geometryState, &ApplicationData::m_languageState,
                                            &ApplicationData::m_projectState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    for (const auto& extension : kExtensions) {
        EXPECT_EQ(extension[1], serializerOf(setup.get(), extension[0])) << extension[0];
    }
    // The core's four and the module's twenty.
    EXPECT_EQ(24u, setup->m_fileExtensionSerializers.getSize());
    EXPECT_EQ(std::string::npos, setup.logText().find("project")) << setup.logText();

    // Run once: a second chain call answers from the state.
    const size_t count = deinitializers(setup.get()).size();
    EXPECT_EQ(1, setup->projectInitialize());
    EXPECT_EQ(count, deinitializers(setup.get()).size());
}

// Called directly a second time, every step runs again: the registries keep
// their entries, the table its factories, and the deinitialiser is listed
// twice.
TEST(ProjectInitialize, ADirectSecondCallRepeatsTheSteps)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup));
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    const uint64_t pairs = setup->m_objectAllocatorsByGUIDAndTypeName.getSize();
    EXPECT_EQ(1, projectInitialize(setup.get()));
    EXPECT_EQ(names, setup->m_objectAllocatorsByName.getSize());
    EXPECT_EQ(pairs, setup->m_objectAllocatorsByGUIDAndTypeName.getSize());
    EXPECT_EQ(24u, setup->m_fileExtensionSerializers.getSize());
    const std::vector<ModuleDeinitializeFunction> functions = deinitializers(setup.get());
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(&projectDeinitialize, functions[0]);
    EXPECT_EQ(&projectDeinitialize, functions[1]);
}

// The module started last stops first; with the application data present
// the project deinitialiser logs nothing.
TEST(ProjectInitialize, DeinitialisersRunProjectFirst)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup));
    const std::vector<ModuleDeinitializeFunction> expected = {&projectDeinitialize, &languageDeinitialize,
                                                              &geometryDeinitialize, &coreDeinitialize,
                                                              &commonDeinitialize};
    EXPECT_EQ(expected, deinitializers(setup.get()));
    LogCapture capture;
    setup->deinitialize();
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_NE("project", line.m_module) << line.m_message;
    }
}

TEST(ProjectInitialize, ChecksMajorAndMinorVersion)
{
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) { return startProject(p_setup); }, "project");
}

// A failing dependency stops the start with its name; the ones before it
// stay initialised, the later ones are not run and nothing of the module is
// registered.
TEST(ProjectInitialize, AFailedDependencyStopsTheStart)
{
    int32_t ApplicationData::*const states[] = {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                                &ApplicationData::m_geometryState,
                                                &ApplicationData::m_languageState};
    const char* const names[] = {"common", "core", "geometry", "language"};
    for (int failing = 0; failing < 4; ++failing) {
        CoreSetup setup(false);
        setup.get()->*states[failing] = VEK_MODULE_FAILED;
        EXPECT_EQ(0, startProject(setup));
        EXPECT_EQ(VEK_MODULE_FAILED, setup->m_projectState);
        const std::string message = std::string("Unable to initialize component module dependency: ") + names[failing];
        EXPECT_NE(std::string::npos, setup.logText().find(message)) << setup.logText();
        for (int other = 0; other < 4; ++other) {
            const int32_t expected = other < failing    ? VEK_MODULE_INITIALIZED
                                     : other == failing ? VEK_MODULE_FAILED
                                                        : VEK_MODULE_NOT_INITIALIZED;
            EXPECT_EQ(expected, setup.get()->*states[other]) << names[failing] << " " << names[other];
        }
        EXPECT_EQ("", serializerOf(setup.get(), "v3d"));
        for (ModuleDeinitializeFunction function : deinitializers(setup.get())) {
            EXPECT_NE(&projectDeinitialize, function);
        }
    }
}

// An initialiser stored before (by main or another module) is the one that
// runs, and it stays stored.
TEST(ProjectInitialize, KeepsAStoredInitialiser)
{
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_geometryInitialize, &countedInitialize<1, &geometryInitialize>, 1},
            {&ApplicationData::m_languageInitialize, &countedInitialize<2, &languageInitialize>, 2},
        },
        [](CoreSetup& p_setup) { return startProject(p_setup); });
}

TEST(ProjectInitialize, RefusesNullApplicationData)
{
    expectInitializerRefusesNullApplicationData(&projectInitialize, "project");
}

TEST(ProjectInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&projectDeinitialize, "project");
}

TEST(ProjectInitializeDeathTest, AMissingFactoryTableEndsTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            [[maybe_unused]] static ProjectFactoryTable* s_table = setup->m_project;  // kept reachable
            setup->m_project = nullptr;
            startProject(setup);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_project != NULL\\)");
}

}  // namespace test_project_initialize
