// The Vulkan module's start against loader libraries that fail: a stand-in
// lacking one entry point, and a file that is no library. The loader is
// opened by name, so each case runs in a child process of this program whose
// LD_LIBRARY_PATH leads to the failing file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_lib_vulkan/loader/vek_test_vulkan_loader.h"
#include "vek_test_built_files.h"

namespace test_vulkan_loader_children {

using namespace vek_test;

namespace {

// The case a child runs: "missing:<entry point>" or "unloadable".
const char* const kChildCase = "VEK_TEST_VULKAN_LOADER_CASE";

// Runs the child test of this program for p_case with p_libraryPath first on
// the library path; its whole output on failure.
void expectChildPasses(const std::string& p_case, const std::string& p_libraryPath)
{
    TemporaryDirectory output("vek_vulkan_child");
    setenv(kChildCase, p_case.c_str(), 1);
    setenv("LD_LIBRARY_PATH", p_libraryPath.c_str(), 1);
    const ToolResult result =
        runTool({getProgramDirectory() + "/vek_lib_vulkan_tests",
                 "--gtest_filter=VulkanLoaderChildren.RunsTheCaseOfItsParent"},
                output);
    unsetenv("LD_LIBRARY_PATH");
    unsetenv(kChildCase);
    ASSERT_TRUE(result.m_ran) << p_case;
    EXPECT_EQ(0, result.m_status) << p_case << "\n" << result.m_output;
    EXPECT_NE(std::string::npos, result.m_output.find("[  PASSED  ] 1 test.")) << p_case << "\n" << result.m_output;
    EXPECT_EQ(std::string::npos, result.m_output.find("SKIPPED")) << p_case << "\n" << result.m_output;
}

// Both the start through the application data's step and a second, direct
// call fail with p_message alone (after the common module's line holding
// p_reason, when given) and leave nothing open.
void expectFailsTwiceLeavingNothing(CoreSetup& p_setup, const std::string& p_message, const char* p_reason)
{
    shadercStandInCalls() = 0;
    for (int call = 0; call < 2; ++call) {
        LogCapture capture;
        EXPECT_EQ(0, call == 0 ? startVulkanModule(p_setup) : vek::libVulkanInitialize(p_setup.get()));
        EXPECT_EQ(std::vector<std::string>{p_message}, capturedVulkanInitializerMessages()) << "call " << call;
        if (p_reason != nullptr) {
            const std::vector<LoggedLine>& lines = loggedLines();
            ASSERT_GE(lines.size(), 2u);
            const LoggedLine& common = lines[lines.size() - 2];
            EXPECT_EQ("common", common.m_module);
            EXPECT_NE(std::string::npos, common.m_message.find(p_reason)) << common.m_message;
        }
        expectVulkanLoaderClosed(p_setup);
    }
    EXPECT_EQ(0, shadercStandInCalls());
}

}  // namespace

// The first missing name in resolution order is named once per start; the
// names resolved before it are cleared again and the library is closed.
TEST(VulkanLoaderChildren, MissingEntryPointClosesTheLibrary)
{
    for (const std::string& name : allVulkanLoaderEntryPoints()) {
        expectChildPasses("missing:" + name, getBuiltFile(VEK_TEST_VULKAN_LOADER_STUBS) + "/" + name);
    }
}

TEST(VulkanLoaderChildren, UnloadableLibraryIsReportedAfterTheSystemsReason)
{
    TemporaryDirectory directory("vek_vulkan_loader");
    writeFile(directory.file("libvulkan.so.1"), {});
    expectChildPasses("unloadable", directory.directory());
}

// Runs only as the child of the tests above.
TEST(VulkanLoaderChildren, RunsTheCaseOfItsParent)
{
    const char* childCase = getenv(kChildCase);
    if (childCase == nullptr) {
        GTEST_SKIP() << "runs only in a child process of this program";
    }
    const std::string name(childCase);
    CoreSetup setup(false);
    if (name == "unloadable") {
        expectFailsTwiceLeavingNothing(setup,
                                       "Unable to load library:libvulkan.so.1. Check if your system supports Vulkan "
                                       "libraries, eventually update your graphics driver",
                                       "Unable to load library:libvulkan.so.1 with error:");
        return;
    }
    const std::string prefix = "missing:";
    ASSERT_EQ(0u, name.find(prefix)) << name;
    expectFailsTwiceLeavingNothing(setup, "Unable to get function address:" + name.substr(prefix.size()), nullptr);
}

}  // namespace test_vulkan_loader_children
