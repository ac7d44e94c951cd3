#include "vek_common/base/vek_log.h"
#include "vek_common/threads/vek_threading.h"

#include "vek_common/base/vek_system_assert.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vek {

Event::Event()
    : m_signaled(0),
      m_mutex(static_cast<pthread_mutex_t*>(std::malloc(sizeof(pthread_mutex_t)))),
      m_cond(nullptr),
      m_freeFunction(std::free)
{
    // No block: the C library's assertion, active even with NDEBUG.
    if (m_mutex == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_mutex != __null");
    }
    if (pthread_mutex_init(m_mutex, nullptr) != 0) {
        VEK_LOG(LOG_LEVEL_ERROR, 1, "Mutex initialization failed");
        std::fflush(stdout);
        std::exit(1);
    }
    m_cond = static_cast<pthread_cond_t*>(std::malloc(sizeof(pthread_cond_t)));
    if (m_cond == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_cond != __null");
    }
    if (pthread_cond_init(m_cond, nullptr) != 0) {
        VEK_LOG(LOG_LEVEL_ERROR, 1, "Condition variable initialization failed");
        std::fflush(stdout);
        std::exit(1);
    }
}

Event::~Event()
{
    pthread_mutex_destroy(m_mutex);
    m_freeFunction(m_mutex);
    pthread_cond_destroy(m_cond);
    m_freeFunction(m_cond);
}

void Event::signal()
{
    pthread_mutex_lock(m_mutex);
    m_signaled = 1;
    pthread_cond_broadcast(m_cond);
    pthread_mutex_unlock(m_mutex);
}

void Event::wait()
{
    pthread_mutex_lock(m_mutex);
    while (m_signaled == 0) {
        pthread_cond_wait(m_cond, m_mutex);
    }
    m_signaled = 0;
    pthread_mutex_unlock(m_mutex);
}

bool_t Event::timedWait(uint32_t p_milliseconds)
{
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    vek_addMillisecondsToTime(&deadline, p_milliseconds);

    pthread_mutex_lock(m_mutex);
    // Every wake-up short of the deadline re-tests the flag; the wait ends on
    // time-out (or on any other error, which would otherwise repeat forever).
    while (m_signaled == 0) {
        if (pthread_cond_timedwait(m_cond, m_mutex, &deadline) != 0) {
            break;
        }
    }
    bool_t signaled = m_signaled;
    m_signaled = 0;
    pthread_mutex_unlock(m_mutex);
    return signaled;
}

}  // namespace vek
