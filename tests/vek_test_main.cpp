// Test entry point shared by every test binary.
//
// A test that ends the process early (exit() with any status, from the
// framework or from the code under test) must not look like success, so an
// exit handler turns every exit before the end of the run into status 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool g_runFinished = false;

void onExit()
{
    if (!g_runFinished) {
        std::fflush(stdout);
        std::fprintf(stderr, "test process ended before the test run finished\n");
        _exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork; the threadsafe style re-executes the binary so that
    // tests using threads stay valid in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::atexit(onExit);
    int result = RUN_ALL_TESTS();
    g_runFinished = true;
    return result;
}
