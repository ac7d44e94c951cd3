// The demo data of the game's tests: written once per test program by the
// generator program (QUORVANTIS_DEMO_DATA_PROGRAM, from the test's .cmake
// file) into a temporary folder, whose path then stands in
// VEK_TEST_GAME_DEMO_DATA: a death-test child, which runs the program anew,
// uses its parent's folder from there.
#ifndef VEK_TEST_GAME_DEMO_DATA_H
#define VEK_TEST_GAME_DEMO_DATA_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "vek_common/os/vek_test_outside_tools.h"

namespace vek_test {

inline constexpr const char* kGameDemoDataVariable = "VEK_TEST_GAME_DEMO_DATA";

// The folder of the demo data, without a final '/'.
inline std::string gameDemoData()
{
    const char* inherited = std::getenv(kGameDemoDataVariable);
    if (inherited != nullptr && inherited[0] != '\0') {
        return inherited;
    }
    static TemporaryDirectory s_data("vek_game_demo_data");
    static bool s_generated = false;
    if (!s_generated) {
        s_generated = true;
        TemporaryDirectory output("vek_game_generator");
        const ToolResult data = runTool({QUORVANTIS_DEMO_DATA_PROGRAM, s_data.path()}, output);
        EXPECT_EQ(data.m_status, 0) << data.m_output;
        setenv(kGameDemoDataVariable, s_data.path().c_str(), 1);
    }
    return s_data.path();
}

}  // namespace vek_test

#endif
