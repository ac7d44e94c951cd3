// What the system tests that watch a thread or a server share: the log
// written after a mark (signatures spelled alike by both compilers) and a
// bounded wait for a condition.
#ifndef VEK_TEST_SYSTEM_WAITS_H
#define VEK_TEST_SYSTEM_WAITS_H

#include <unistd.h>

#include <string>

#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// What was logged after a point, with signatures spelled as gcc does
// ("Type&", "Type*": clang puts a blank before them).
inline std::string logSinceInGccSpelling(const CoreSetup& p_setup, size_t p_mark)
{
    const std::string text = p_setup.logText();
    std::string since = text.size() > p_mark ? text.substr(p_mark) : std::string();
    for (const char* spelled : {" &", " *"}) {
        for (size_t at = since.find(spelled); at != std::string::npos; at = since.find(spelled, at)) {
            since.erase(at, 1);
        }
    }
    return since;
}

// Waits up to 5 s for p_done.
template <typename F>
bool waitFor(F p_done)
{
    for (int round = 0; round < 500 && !p_done(); ++round) {
        usleep(10000);
    }
    return p_done();
}

}  // namespace vek_test

#endif
