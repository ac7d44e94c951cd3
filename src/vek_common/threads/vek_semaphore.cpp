#include "vek_common/threads/vek_threading.h"

#include "vek_common/base/vek_system_assert.h"
#include <cstdlib>

namespace vek {

Semaphore::Semaphore(uint32_t p_initialCount)
    : m_semaphore(static_cast<sem_t*>(std::malloc(sizeof(sem_t)))),
      m_freeFunction(std::free)
{
    // No block, no semaphore: the C library's assertion, active even with NDEBUG.
    if (m_semaphore == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_semaphore != __null");
    }
    sem_init(m_semaphore, 0, p_initialCount);
}

Semaphore::~Semaphore()
{
    sem_destroy(m_semaphore);
    m_freeFunction(m_semaphore);
}

int Semaphore::wait()
{
    return sem_wait(m_semaphore);
}

bool_t Semaphore::timedWait(uint32_t p_milliseconds)
{
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    vek_addMillisecondsToTime(&deadline, p_milliseconds);
    // A unit that is available at once is taken even when the deadline has passed.
    return sem_timedwait(m_semaphore, &deadline) == 0;
}

int Semaphore::post()
{
    return sem_post(m_semaphore);
}

}  // namespace vek
