#include "vek_common/os/vek_library.h"
#include "vek_test_built_files.h"

#include <gtest/gtest.h>

#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace test_library {

namespace {

const std::string kFixture = vek_test::getBuiltFile(VEK_TEST_FIXTURE_LIBRARY);
const char* const kFixturePath = kFixture.c_str();

std::string fixtureFileName()
{
    std::string path = kFixturePath;
    return path.substr(path.rfind('/') + 1);
}

// The fixture's path followed by a NUL byte and more text.
vek::String cutPath()
{
    std::string path = std::string(kFixturePath) + std::string("\0.bak", 5);
    return vek::String(path.data(), path.size());
}

typedef int (*AddFunction)(int, int);

TEST(Library, LoadLookUpAndFree)
{
    testing::internal::CaptureStdout();
    void* handle = vek_loadLibrary(kFixturePath, 1, 0, 0, 0);
    ASSERT_NE(handle, nullptr);
    AddFunction add = reinterpret_cast<AddFunction>(vek_getProcAddress(handle, "vek_fixtureAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    int* counter = static_cast<int*>(vek_getProcAddress(handle, "vek_fixtureCounter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(*counter, 40);
    // Unknown symbols and symbols cut by a NUL byte are not found, silently.
    EXPECT_EQ(vek_getProcAddress(handle, "vek_fixtureSubtract"), nullptr);
    EXPECT_EQ(vek_getProcAddress(handle, vek::String("vek_fixtureAdd\0x", 16)), nullptr);
    // Local symbols stay out of the global scope.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "vek_fixtureAdd"), nullptr);
    vek_freeLibrary(handle);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A global look-up pins the library in the process for good, so this runs
// in a process of its own.
bool_t globalLoadServesGlobalLookUps()
{
    void* handle = vek_loadLibrary(kFixturePath, 1, 1, 0, 0);
    if (handle == nullptr) {
        return 0;
    }
    void* found = dlsym(RTLD_DEFAULT, "vek_fixtureAdd");
    bool_t result = found != nullptr && found == vek_getProcAddress(handle, "vek_fixtureAdd");
    vek_freeLibrary(handle);
    return result;
}

TEST(Library, GlobalMakesSymbolsAvailableToLaterLookUps)
{
    EXPECT_EXIT(_exit(globalLoadServesGlobalLookUps() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// The fixture refers to a function nobody defines: a lazy load succeeds, an
// immediate one fails with the loader's reason.
TEST(Library, ImmediateBindingReportsUnresolvedSymbols)
{
    void* lazy = vek_loadLibrary(kFixturePath, 1, 0, 0, 0);
    ASSERT_NE(lazy, nullptr);
    vek_freeLibrary(lazy);

    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_loadLibrary(kFixturePath, 0, 0, 0, 0), nullptr);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("WARN : Unable to load library:" + fixtureFileName() + " with error:", 0), 0u) << output;
    EXPECT_NE(output.find("vek_fixtureMissingSymbol"), std::string::npos) << output;
}

TEST(Library, MissingLibrariesLogTheFileNameUnlessSilent)
{
    struct Case {
        vek::String m_path;
        std::string m_name;
    };
    const Case cases[] = {
        {"/nonexistent/deeper/libvek_missing.so", "libvek_missing.so"},
        {"libvek_missing_too.so", "libvek_missing_too.so"},
        // A NUL byte would cut the path to the fixture, which exists.
        {cutPath(), fixtureFileName()},
    };
    for (const Case& test : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(vek_loadLibrary(test.m_path, 1, 0, 0, 0), nullptr);
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(output.rfind("WARN : Unable to load library:" + test.m_name + " with error:", 0), 0u) << output;
        EXPECT_EQ(output.back(), '\n');

        testing::internal::CaptureStdout();
        EXPECT_EQ(vek_loadLibrary(test.m_path, 1, 0, 0, 1), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST(Library, NullHandlesAreLogged)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_getProcAddress(nullptr, "vek_fixtureAdd"), nullptr);
    vek_freeLibrary(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARN : Unable to getProcAddress from NULL handle\n"
              "WARN : Trying to freeLibrary with NULL handle: nothing to do\n");
}

}  // namespace

}  // namespace test_library
