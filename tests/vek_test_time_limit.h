// The running test's own time limit (VEK_TEST_TIMEOUT, vek_test_main.cpp):
// a test that runs a whole program, such as the game's end-to-end runs, may
// give itself a longer one when it starts. Without a limit it does nothing.
// And the leak checker's libraries, kept mapped.
#ifndef VEK_TEST_TIME_LIMIT_H
#define VEK_TEST_TIME_LIMIT_H

namespace vek_test {

// Re-arms the running test's limit to p_seconds from now, when a limit is
// set and p_seconds is longer than it.
void extendTestTimeLimit(unsigned p_seconds);

// Keeps every library the leak suppressions (LSAN_OPTIONS) name mapped until
// the process ends: those in the search path, and those loaded already from
// elsewhere (vek_test_main.cpp runs it at the start).
void keepSuppressedLibrariesMapped();

}  // namespace vek_test

#endif
