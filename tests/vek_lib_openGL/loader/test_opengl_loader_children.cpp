// The OpenGL module's start against libraries that fail: stand-ins lacking
// a function, files that are no library, and a libGL whose
// glXGetProcAddressARB lacks one entry point. The libraries are opened by
// name, so each case runs in a child process of this program whose
// LD_LIBRARY_PATH leads to the failing files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_lib_openGL/loader/vek_test_opengl_loader.h"
#include "vek_test_built_files.h"

namespace test_opengl_loader_children {

using namespace vek_test;

namespace {

// Checks what a start of the OpenGL module logs, returns and leaves loaded when a library or
// function cannot be had. The parent test prepares folders; expectChildPasses hands a case name
// and a library path to a second run of this program through the environment, then judges its exit
// status and output. The child reads the name back, starts the module and compares the outcome
// with that case's branch. The case strings are what ties both sides together, so they must be
// spelled alike in the two tests.
const char* const kChildCase = "VEK_TEST_OPENGL_LOADER_CASE";

std::string stubFolder(const char* p_variant)
{
    return getBuiltFile(VEK_TEST_OPENGL_STUBS) + "/" + p_variant;
}

// Runs the child test of this program for p_case with p_libraryPath first
// on the library path (and p_missing as the entry point the libGL stand-in
// lacks); its whole output on failure.
void expectChildPasses(const std::string& p_case, const std::string& p_libraryPath, const char* p_missing = nullptr)
{
    TemporaryDirectory output("vek_opengl_child");
    // The child inherits these variables. The dynamic loader reads LD_LIBRARY_PATH when a process
    // starts, so the new value steers the child's library search and not the parent's.
    setenv(kChildCase, p_case.c_str(), 1);
    setenv("LD_LIBRARY_PATH", p_libraryPath.c_str(), 1);
    if (p_missing != nullptr) {
        setenv("VEK_TEST_OPENGL_MISSING", p_missing, 1);
    }
    const ToolResult result =
        runTool({getProgramDirectory() + "/vek_lib_openGL_loader_tests",
                 "--gtest_filter=OpenGLLoaderChildren.RunsTheCaseOfItsParent"},
                output);
    // Cleared before the assertions, because ASSERT_TRUE returns at once and would leave them set.
    // A leftover missing entry point would leak into the next case, and a leftover case name would
    // make the second test run in the parent instead of skipping.
    unsetenv("VEK_TEST_OPENGL_MISSING");
    unsetenv("LD_LIBRARY_PATH");
    unsetenv(kChildCase);
    ASSERT_TRUE(result.m_ran) << p_case;
    EXPECT_EQ(0, result.m_status) << p_case << "\n" << result.m_output;
    // Exit status 0 is not proof enough: GoogleTest also returns it when the filter matches no
    // test or the test skips itself.
    EXPECT_NE(std::string::npos, result.m_output.find("[  PASSED  ] 1 test.")) << p_case << "\n" << result.m_output;
    EXPECT_EQ(std::string::npos, result.m_output.find("SKIPPED")) << p_case << "\n" << result.m_output;
}

}  // namespace

TEST(OpenGLLoaderChildren, FailingLibrariesAreReportedAndLeaveTheRightState)
{
    TemporaryDirectory broken("vek_opengl_loader");
    // An empty file is found under the searched name but is no valid shared library, so opening it
    // fails.
    for (const char* name : {"libGL.so.1", "libEGL.so.1", "libwayland-egl.so.1"}) {
        writeFile(broken.file(name), {});
    }
    // Here a single library is broken, so libGL and libEGL still come from the rest of the search
    // path.
    TemporaryDirectory brokenWaylandEGL("vek_opengl_loader");
    writeFile(brokenWaylandEGL.file("libwayland-egl.so.1"), {});
    TemporaryDirectory brokenEGL("vek_opengl_loader");
    writeFile(brokenEGL.file("libEGL.so.1"), {});

    expectChildPasses("unloadable libGL", broken.directory());
    expectChildPasses("libGL without glXGetProcAddressARB", stubFolder("gl_without_getprocaddress"));
    expectChildPasses("unloadable libwayland-egl", brokenWaylandEGL.directory());
    expectChildPasses("libEGL without eglSwapBuffers", stubFolder("egl_without_swap"));
    expectChildPasses("libwayland-egl without wl_egl_window_resize", stubFolder("wayland_egl_without_resize"));
    expectChildPasses("an entry point missing", stubFolder("gl") + ":" + brokenEGL.directory(), "glGetObjectPtrLabel");
}

// Runs only as the child of the test above.
TEST(OpenGLLoaderChildren, RunsTheCaseOfItsParent)
{
    // In an ordinary run of the whole program the variable is absent and the test skips.
    const char* childCase = getenv(kChildCase);
    if (childCase == nullptr) {
        GTEST_SKIP() << "runs only in a child process of this program";
    }
    const std::string name(childCase);
    CoreSetup setup(false);
    LogCapture capture;
    const bool_t started = startOpenGLModuleFor(setup);
    const std::vector<std::string> messages = openGLInitializerMessages();
    // Both cases that expect a successful start carry this suffix: an unloadable EGL or Wayland
    // library costs the Wayland contexts, not the module.
    const std::string unavailable = ". Wayland/EGL OpenGL contexts will not be available";
    if (name == "unloadable libGL") {
        EXPECT_EQ(0, started);
        EXPECT_EQ(std::vector<std::string>{"Unable to load library:libGL.so.1. Check if your system supports OpenGL "
                                           "libraries, eventually update your graphics driver"},
                  messages);
        expectOpenGLUnloaded(setup);
    } else if (name == "libGL without glXGetProcAddressARB") {
        EXPECT_EQ(0, started);
        EXPECT_EQ(std::vector<std::string>{"Unable to get function address:glXGetProcAddressARB"}, messages);
        expectOpenGLUnloaded(setup);
    } else if (name == "unloadable libwayland-egl") {
        EXPECT_EQ(1, started);
        EXPECT_EQ(std::vector<std::string>{"Unable to load library:libwayland-egl.so.1" + unavailable}, messages);
        EXPECT_EQ(nullptr, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_WAYLAND_EGL));
        EXPECT_EQ(nullptr, vek::wl_egl_window_create);
        EXPECT_NE(nullptr, vek::eglGetDisplay);
        EXPECT_NE(nullptr, vek::eglSwapBuffers);
    } else if (name == "libEGL without eglSwapBuffers") {
        // Unlike a libEGL that cannot be opened, one that opens but lacks a function fails the
        // whole start and unloads everything.
        EXPECT_EQ(0, started);
        EXPECT_EQ(std::vector<std::string>{"Unable to get function address:eglSwapBuffers"}, messages);
        expectOpenGLUnloaded(setup);
    } else if (name == "libwayland-egl without wl_egl_window_resize") {
        EXPECT_EQ(0, started);
        EXPECT_EQ(std::vector<std::string>{"Unable to get function address:wl_egl_window_resize"}, messages);
        expectOpenGLUnloaded(setup);
    } else if (name == "an entry point missing") {
        ASSERT_EQ(1, started) << setup.logText();
        EXPECT_EQ(std::vector<std::string>{"Unable to load library:libEGL.so.1" + unavailable}, messages);
        // A fresh capture leaves out the libEGL warning of the start, so exactly one line is
        // expected from linking.
        LogCapture linking;
        EXPECT_EQ(0, vek_openGLLinkFunctions43());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("Unable to get OpenGL function address:glGetObjectPtrLabel", loggedLines()[0].m_message);
        // Linking is all or nothing: one missing entry point leaves no table entry set, not even
        // those that could be found.
        EXPECT_EQ(0u, openGLTableEntriesSet());
        EXPECT_FALSE(vek_openGLIsLinked());
        // The libraries stay loaded.
        EXPECT_NE(nullptr, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_GL));
    } else {
        // A misspelled case name fails here instead of passing without a check.
        ADD_FAILURE() << "unknown case " << name;
    }
}

}  // namespace test_opengl_loader_children
