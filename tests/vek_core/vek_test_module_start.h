// Checks every component module's start and stop share: null application
// data refused by the initialiser, and the deinitialiser silent with
// application data and warning without it.
#ifndef VEK_TEST_MODULE_START_H
#define VEK_TEST_MODULE_START_H

#include <gtest/gtest.h>

#include <string>

#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

inline void expectInitializerRefusesNullApplicationData(bool_t (*p_initialize)(vek::ApplicationData*),
                                                         const std::string& p_module)
{
    CoreSetup setup(false);
    EXPECT_EQ(0, p_initialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: " + p_module))
        << setup.logText();
}

inline void expectDeinitializerWarnsOnlyWithoutApplicationData(void (*p_deinitialize)(), const std::string& p_module)
{
    {
        CoreSetup setup(false);
        p_deinitialize();
        EXPECT_EQ("", setup.logText());
    }
    testing::internal::CaptureStdout();
    p_deinitialize();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Application data is NULL, cannot deinitialize module: " + p_module))
        << output;
}

}  // namespace vek_test

#endif
