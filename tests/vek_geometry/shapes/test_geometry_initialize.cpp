// The geometry module's start: version check, dependencies, deinitialiser.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace test_geometry_initialize {

using namespace vek;
using namespace vek_test;

TEST(GeometryInitialize, StoresCoreAndRunsOnceThroughTheChain)
{
    CoreSetup setup(false);
    setup->m_geometryInitialize = &geometryInitialize;
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    ASSERT_EQ(1, setup->geometryInitialize()) << setup.logText();
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_geometryState);
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    EXPECT_EQ(&geometryDeinitialize, setup->m_deinitializeFunctions.front());
    const uint64_t deinitializers = setup->m_deinitializeFunctions.getSize();
    EXPECT_EQ(1, setup->geometryInitialize());
    EXPECT_EQ(deinitializers, setup->m_deinitializeFunctions.getSize());
    EXPECT_EQ(std::string::npos, setup.logText().find("geometry")) << setup.logText();
}

// The version message names the application's version first; the patch
// number is not compared.
TEST(GeometryInitialize, ChecksMajorAndMinorVersion)
{
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) {
        p_setup->m_geometryInitialize = &geometryInitialize;
        return p_setup->geometryInitialize();
    }, "geometry");
}

TEST(GeometryInitialize, AFailedDependencyStopsTheStart)
{
    struct Case {
        int32_t ApplicationData::*m_state;
        const char* m_message;
    };
    const Case cases[] = {
        {&ApplicationData::m_commonState, "Unable to initialize component module dependency: common"},
        {&ApplicationData::m_coreState, "Unable to initialize component module dependency: core"},
    };
    for (const Case& item : cases) {
        CoreSetup setup(false);
        setup.get()->*item.m_state = VEK_MODULE_FAILED;
        setup->m_geometryInitialize = &geometryInitialize;
        EXPECT_EQ(0, setup->geometryInitialize());
        EXPECT_EQ(VEK_MODULE_FAILED, setup->m_geometryState);
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << setup.logText();
        for (auto it = setup->m_deinitializeFunctions.begin(); it != setup->m_deinitializeFunctions.end(); ++it) {
            EXPECT_NE(&geometryDeinitialize, *it);
        }
    }
}

TEST(GeometryInitialize, RefusesNullApplicationData)
{
    expectInitializerRefusesNullApplicationData(&geometryInitialize, "geometry");
}

TEST(GeometryInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&geometryDeinitialize, "geometry");
}

}  // namespace test_geometry_initialize
