// Calls that must not block on a named pipe: each runs on a thread of its
// own and counts as blocked when it has not returned within five seconds.
// The pipe is then opened from the other side, so that the call ends and the
// test fails instead of hanging.
#ifndef VEK_TEST_FIFO_H
#define VEK_TEST_FIFO_H

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

namespace vek_test {

template <typename Result>
struct PromptResult {
    bool m_returned;
    Result m_value;
};

template <typename Call>
auto callOnFifo(const std::string& p_fifo, Call p_call) -> PromptResult<decltype(p_call())>
{
    std::future<decltype(p_call())> pending = std::async(std::launch::async, p_call);
    if (pending.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return {true, pending.get()};
    }
    // Both ends at once: a blocked reader or writer goes on.
    const int other = open(p_fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    auto value = pending.get();
    if (other >= 0) {
        close(other);
    }
    return {false, value};
}

}  // namespace vek_test

#endif
