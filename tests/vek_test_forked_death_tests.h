// Death assertions of a process that runs one thread only, forked without
// starting the test program again. The programs' threadsafe style starts the
// program anew for each assertion (about half a second under the
// sanitizers), so that a child of a process with threads gets threads of its
// own; a child forked from a process with no other thread needs none.
//
//     vek_test::ForkedDeathTests forked;
//     for (...) { EXPECT_EXIT(...); }
//
// The style goes back to the one before when the object ends.
#ifndef VEK_TEST_FORKED_DEATH_TESTS_H
#define VEK_TEST_FORKED_DEATH_TESTS_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vek_test {

// The threads of this process (0 when /proc cannot tell).
inline size_t processThreadCount()
{
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return error ? 0 : count;
}

class ForkedDeathTests {
public:
    ForkedDeathTests() : m_style(GTEST_FLAG_GET(death_test_style))
    {
        if (processThreadCount() == 1) {
            GTEST_FLAG_SET(death_test_style, "fast");
        }
    }
    ~ForkedDeathTests() { GTEST_FLAG_SET(death_test_style, m_style); }
    ForkedDeathTests(const ForkedDeathTests&) = delete;
    ForkedDeathTests& operator=(const ForkedDeathTests&) = delete;

private:
    std::string m_style;
};

}  // namespace vek_test

#endif
