// Waiting helpers shared by the tests of threads, pools and queues.
#ifndef VEK_TESTS_VEK_TEST_THREADS_H
#define VEK_TESTS_VEK_TEST_THREADS_H

#include "vek_common/threads/vek_threading.h"

#include <pthread.h>

namespace vek_test {

// Bound for anything that should happen promptly; only a failing test waits it out.
constexpr uint32_t LONG_WAIT_MS = 10000;
// Short bound for checking that something does not happen.
constexpr uint32_t SHORT_WAIT_MS = 30;

inline uint64_t elapsedMilliseconds(uint64_t p_startNanoseconds)
{
    return (vek_getMonotonicTimeNanoseconds() - p_startNanoseconds) / 1000000u;
}

// Polls a condition with yields until it holds or the bound passes.
template <typename Condition>
bool eventually(Condition p_condition)
{
    uint64_t start = vek_getMonotonicTimeNanoseconds();
    while (!p_condition()) {
        if (elapsedMilliseconds(start) > LONG_WAIT_MS) {
            return false;
        }
        vek_yieldThread();
    }
    return true;
}

// Makes every thread creation of the process fail while it exists: the
// default stack becomes larger than the address space.
class ThreadCreationFailure {
public:
    ThreadCreationFailure()
    {
        pthread_getattr_default_np(&m_saved);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, static_cast<size_t>(1) << 50);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadCreationFailure()
    {
        pthread_setattr_default_np(&m_saved);
        pthread_attr_destroy(&m_saved);
    }
    ThreadCreationFailure(const ThreadCreationFailure&) = delete;
    ThreadCreationFailure& operator=(const ThreadCreationFailure&) = delete;

private:
    pthread_attr_t m_saved;
};

}  // namespace vek_test

#endif
