// The sample module's start: dependencies, version check, deinitialiser.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_sample/vek_sample_initialize.h"

namespace test_sample_initialize {

using namespace vek;
using namespace vek_test;

TEST(SampleInitialize, InitialisesCoreThroughTheChain)
{
    CoreSetup setup(false);
    // No core initialiser stored: the sample module stores it.
    setup->m_sampleInitialize = &sampleInitialize;
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    EXPECT_EQ(1, setup->sampleInitialize());
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_sampleState);
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    EXPECT_EQ(&sampleDeinitialize, setup->m_deinitializeFunctions.front());
    // Run once: a second chain call answers from the state.
    const uint64_t deinitializers = setup->m_deinitializeFunctions.getSize();
    EXPECT_EQ(1, setup->sampleInitialize());
    EXPECT_EQ(deinitializers, setup->m_deinitializeFunctions.getSize());
    EXPECT_EQ(std::string::npos, setup.logText().find("sample")) << setup.logText();
}

TEST(SampleInitialize, RefusesNullApplicationData)
{
    CoreSetup setup(false);
    EXPECT_EQ(0, sampleInitialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: sample"));
}

// An application of another major or minor version is refused before any
// dependency starts; the patch number does not matter.
TEST(SampleInitialize, ChecksMajorAndMinorVersion)
{
    struct Case {
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    const Case cases[] = {{0, 0, 9, 1}, {0, 1, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& item : cases) {
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        setup->m_sampleInitialize = &sampleInitialize;
        EXPECT_EQ(item.m_accepted, setup->sampleInitialize()) << item.m_majorStep << " " << item.m_minorStep;
        if (!item.m_accepted) {
            EXPECT_NE(std::string::npos,
                      setup.logText().find("is incompatible with module framework version:"));
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: sample"));
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_coreState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
        }
    }
}

TEST(SampleInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&sampleDeinitialize, "sample");
}

}  // namespace test_sample_initialize
