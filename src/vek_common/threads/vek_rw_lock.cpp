#include "vek_common/threads/vek_threading.h"

#include "vek_common/base/vek_system_assert.h"
#include <cstdlib>

namespace vek {

RWLock::RWLock()
    : m_rwl(static_cast<pthread_rwlock_t*>(std::malloc(sizeof(pthread_rwlock_t)))),
      m_freeFunction(std::free)
{
    // No block, no lock: the C library's assertion, active even with NDEBUG.
    if (m_rwl == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_rwl != __null");
    }
    pthread_rwlock_init(m_rwl, nullptr);
}

RWLock::~RWLock()
{
    pthread_rwlock_destroy(m_rwl);
    m_freeFunction(m_rwl);
}

int RWLock::readLock()
{
    return pthread_rwlock_rdlock(m_rwl);
}

int RWLock::writeLock()
{
    return pthread_rwlock_wrlock(m_rwl);
}

bool_t RWLock::tryReadLock()
{
    return pthread_rwlock_tryrdlock(m_rwl) == 0;
}

bool_t RWLock::tryWriteLock()
{
    return pthread_rwlock_trywrlock(m_rwl) == 0;
}

int RWLock::unlock()
{
    return pthread_rwlock_unlock(m_rwl);
}

}  // namespace vek
