// Whether a test that walks a whole set of cases (every demo level) runs
// all of them or a shorter run of the same paths. The sanitizer builds run the shorter one (the test command runs
// the whole sets in the release build's tests); VEK_TEST_WHOLE_SETS=1 asks
// for the whole sets in any build, 0 for the shorter runs.
#ifndef VEK_TEST_WHOLE_SETS_H
#define VEK_TEST_WHOLE_SETS_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vek_test {

inline bool builtWithSanitizers()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

inline bool runsWholeSets()
{
    const char* text = std::getenv("VEK_TEST_WHOLE_SETS");
    if (text == nullptr || text[0] == '\0') {
        return !builtWithSanitizers();
    }
    if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0) {
        std::fprintf(stderr, "VEK_TEST_WHOLE_SETS=%s is neither 0 nor 1; running the whole sets\n", text);
    }
    return std::strcmp(text, "0") != 0;
}

// A count of repeats (levels, pieces, cases) of a test whose shorter run
// takes the same paths fewer times: p_whole in the whole sets, else p_shorter.
inline size_t wholeSetCount(size_t p_whole, size_t p_shorter)
{
    return runsWholeSets() ? p_whole : p_shorter;
}

}  // namespace vek_test

#endif
