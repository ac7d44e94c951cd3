/*
 * Checks the packing of version numbers, their text form, the compiler name and a flag setter
 * called from many threads. The wide form fills 64 bits with a 24-bit major, a 24-bit minor and a
 * 16-bit patch, and the compact form fills 32 bits with 12, 10 and 10. Parts are packed and read
 * back, then packed values go through the text appender, so a change of field width shows up in
 * both the numeric and the text tests.
 */
#include "vek_common/app/vek_version.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace test_version {

namespace {

// Starts from an empty string because the appender adds to what is there. The result is copied
// into a std::string before the local text is destroyed.
std::string versionText(uint64_t p_version)
{
    vek::String text;
    vek_appendVersionString(p_version, text);
    return text.getData();
}

}  // namespace

TEST(Version, FrameworkVersionIs160)
{
    EXPECT_EQ(vek_getFrameworkVersion(), 0x10000060000ull);
    EXPECT_STREQ(vek_getFrameworkVersionString(), "1.6.0");
    EXPECT_EQ(versionText(vek_getFrameworkVersion()), vek_getFrameworkVersionString());
}

TEST(Version, PackedPartsRoundTripWithoutBleeding)
{
    struct Case {
        uint32_t major, minor, patch;
    };
    // Fields at their maximum beside zero fields expose overlap: if the minor 0xFFFFFF spilled
    // over, the major or patch would no longer read 0.
    const Case cases[] = {
        {1, 6, 0},
        {2025, 1, 11},
        {2, 30, 0},
        {0, 0, 0},
        {0xFFFFFF, 0xFFFFFF, 0xFFFF},
        {0, 0xFFFFFF, 0},
        {0, 0, 0xFFFF},
        {0xFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch);
        uint64_t version = vek_makeVersion(c.major, c.minor, c.patch);
        EXPECT_EQ(vek_getVersionMajor(version), c.major);
        EXPECT_EQ(vek_getVersionMinor(version), c.minor);
        EXPECT_EQ(vek_getVersionPatch(version), c.patch);
    }
    EXPECT_EQ(vek_getVersionMajor(0x10000060000ull), 1u);
    EXPECT_EQ(vek_getVersionMinor(0x10000060000ull), 6u);
    EXPECT_EQ(vek_getVersionPatch(0x10000060000ull), 0u);
    // 1 << 40 gives 0x10000000000 and 6 << 16 gives 0x60000; their sum is the expected value.
    EXPECT_EQ(vek_makeVersion(1, 6, 0), 0x10000060000ull);
}

TEST(Version, CompactPartsRoundTrip)
{
    uint32_t version = vek_makeCompactVersion(1, 2, 3);
    EXPECT_EQ(version, (1u << 20) | (2u << 10) | 3u);
    EXPECT_EQ(vek_getCompactVersionMajor(version), 1u);
    EXPECT_EQ(vek_getCompactVersionMinor(version), 2u);
    EXPECT_EQ(vek_getCompactVersionPatch(version), 3u);

    EXPECT_EQ(vek_getCompactVersionMajor(0xFFFFFFFFu), 4095u);
    EXPECT_EQ(vek_getCompactVersionMinor(0xFFFFFFFFu), 1023u);
    EXPECT_EQ(vek_getCompactVersionPatch(0xFFFFFFFFu), 1023u);
    EXPECT_EQ(vek_makeCompactVersion(4095, 1023, 1023), 0xFFFFFFFFu);
}

TEST(Version, AppendVersionStringAppends)
{
    vek::String text("Application framework version:");
    vek_appendVersionString(vek_makeVersion(1, 6, 0), text);
    EXPECT_STREQ(text.getData(), "Application framework version:1.6.0");

    EXPECT_EQ(versionText(vek_makeVersion(2025, 1, 11)), "2025.1.11");
    EXPECT_EQ(versionText(vek_makeVersion(0xFFFFFF, 0xFFFFFF, 0xFFFF)), "16777215.16777215.65535");
    // With 24 + 24 + 16 bits there is no spare bit, so the all-ones value prints as the three
    // maxima.
    EXPECT_EQ(versionText(0xFFFFFFFFFFFFFFFFull), "16777215.16777215.65535");
}

TEST(Version, CompilerVersionNamesTheBuildCompiler)
{
    // Clang defines the __GNUC__ macros too, so it has to be tested for first.
    char expected[64];
#if defined(__clang__)
    std::snprintf(expected, sizeof(expected), "Clang %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#else
    std::snprintf(expected, sizeof(expected), "GCC %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#endif
    const char* text = vek_getCompilerVersionString();
    EXPECT_STREQ(text, expected);
    EXPECT_TRUE(std::regex_match(text, std::regex("(GCC|Clang) [0-9]+\\.[0-9]+\\.[0-9]+")));
    // One static buffer, rewritten with the same text.
    EXPECT_EQ(vek_getCompilerVersionString(), text);
    EXPECT_STREQ(text, expected);
}

TEST(Version, InitializedFlagAndReturnTrueAreAlwaysTrue)
{
    EXPECT_EQ(vek_returnTrue(), 1);
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock. The values are read only after the joins.
    std::vector<int> results(8, 0);
    for (size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&results, i] {
            int sum = 0;
            for (int k = 0; k < 1000; ++k) {
                sum += vek_setInitializedFlag();
            }
            results[i] = sum;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int result : results) {
        EXPECT_EQ(result, 1000);
    }
    EXPECT_EQ(vek_setInitializedFlag(), 1);
}

}  // namespace test_version
