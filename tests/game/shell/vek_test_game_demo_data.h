// The demo data of the game's and the generator's tests: written once per
// test program by the generator program (QUORVANTIS_DEMO_DATA_PROGRAM, from
// the test's .cmake file, relative to the test program) into a temporary
// folder, whose path then stands in
// VEK_TEST_GAME_DEMO_DATA: a death-test child, which runs the program anew,
// uses its parent's folder from there. ctest writes it once for the whole
// run and sets the variable for the entries that read it.
#ifndef VEK_TEST_GAME_DEMO_DATA_H
#define VEK_TEST_GAME_DEMO_DATA_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_built_files.h"

namespace vek_test {

inline constexpr const char* kGameDemoDataVariable = "VEK_TEST_GAME_DEMO_DATA";

// The generator's run that wrote the demo data (an inherited folder counts
// as a run that succeeded). The suites that only read the data share it.
inline const ToolResult& gameDemoDataRun()
{
    static const ToolResult s_run = [] {
        const char* inherited = std::getenv(kGameDemoDataVariable);
        if (inherited != nullptr && inherited[0] != '\0') {
            return ToolResult{true, 0, std::string()};
        }
        static TemporaryDirectory s_data("vek_game_demo_data");
        TemporaryDirectory output("vek_game_generator");
        ToolResult data = runTool({getBuiltFile(QUORVANTIS_DEMO_DATA_PROGRAM), s_data.path()}, output);
        setenv(kGameDemoDataVariable, s_data.path().c_str(), 1);
        return data;
    }();
    return s_run;
}

// The folder of the demo data, without a final '/'.
inline std::string gameDemoData()
{
    const ToolResult& run = gameDemoDataRun();
    EXPECT_TRUE(run.m_ran && run.m_status == 0) << run.m_output;
    return std::getenv(kGameDemoDataVariable);
}

}  // namespace vek_test

#endif
