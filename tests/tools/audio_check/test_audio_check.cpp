// The audio check opens OpenAL Soft's output as the game does: it succeeds
// over the null and the wave outputs and fails when the only output it may
// use cannot open (a wave file in a missing folder), whatever the
// configuration files that exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_built_files.h"

namespace test_audio_check {

using vek_test::TemporaryDirectory;

TEST(AudioCheckTest, TellsWhetherAnOutputOpens)
{
    TemporaryDirectory folder("vek_audio_check");
    const auto waveConfiguration = [&folder](const std::string& p_name, const std::string& p_file) {
        const std::string text = "[general]\ndrivers=wave\n[wave]\nfile=" + p_file + "\n";
        vek_test::writeFile(folder.file(p_name), std::vector<uint8_t>(text.begin(), text.end()));
        return "ALSOFT_CONF=" + folder.file(p_name);
    };
    struct Case {
        std::string m_name;
        std::vector<std::string> m_environment;
        int m_status;
    };
    const Case cases[] = {
        {"null output", {"ALSOFT_DRIVERS=null"}, 0},
        {"wave output", {waveConfiguration("writable.conf", folder.file("out.wav"))}, 0},
        {"wave output into a missing folder", {waveConfiguration("missing.conf", folder.file("missing/out.wav"))}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The test's own OpenAL settings stay out of the check's way.
        std::vector<std::string> arguments = {"/usr/bin/env", "-u", "ALSOFT_DRIVERS", "-u", "ALSOFT_CONF"};
        arguments.insert(arguments.end(), c.m_environment.begin(), c.m_environment.end());
        arguments.push_back(vek_test::getBuiltFile(QUORVANTIS_AUDIO_CHECK_PROGRAM));
        const vek_test::ToolResult result = vek_test::runTool(arguments, folder);
        ASSERT_TRUE(result.m_ran);
        EXPECT_EQ(result.m_status, c.m_status) << result.m_output;
        if (c.m_status != 0) {
            EXPECT_NE(result.m_output.find("No audio output device can be opened"), std::string::npos)
                << result.m_output;
        }
    }
}

}  // namespace test_audio_check
