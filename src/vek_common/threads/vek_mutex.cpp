#include "vek_common/threads/vek_threading.h"

#include "vek_common/base/vek_system_assert.h"
#include <cstdlib>

namespace vek {

Mutex::Mutex()
    : m_mutex(static_cast<pthread_mutex_t*>(std::malloc(sizeof(pthread_mutex_t)))),
      m_freeFunction(std::free)
{
    // No block, no mutex: the C library's assertion, active even with NDEBUG.
    if (m_mutex == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_mutex != __null");
    }
    pthread_mutex_init(m_mutex, nullptr);
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(m_mutex);
    m_freeFunction(m_mutex);
}

int Mutex::lock()
{
    return pthread_mutex_lock(m_mutex);
}

int Mutex::unlock()
{
    return pthread_mutex_unlock(m_mutex);
}

bool_t Mutex::tryLock()
{
    return pthread_mutex_trylock(m_mutex) == 0;
}

RecursiveMutex::RecursiveMutex()
    : m_mutex(static_cast<pthread_mutex_t*>(std::malloc(sizeof(pthread_mutex_t)))),
      m_freeFunction(std::free)
{
    // No block, no mutex: the C library's assertion, active even with NDEBUG.
    if (m_mutex == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_mutex != __null");
    }
    pthread_mutexattr_init(&m_attributes);
    pthread_mutexattr_settype(&m_attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m_mutex, &m_attributes);
}

RecursiveMutex::~RecursiveMutex()
{
    pthread_mutex_destroy(m_mutex);
    pthread_mutexattr_destroy(&m_attributes);
    m_freeFunction(m_mutex);
}

int RecursiveMutex::lock()
{
    return pthread_mutex_lock(m_mutex);
}

int RecursiveMutex::unlock()
{
    return pthread_mutex_unlock(m_mutex);
}

bool_t RecursiveMutex::tryLock()
{
    return pthread_mutex_trylock(m_mutex) == 0;
}

}  // namespace vek
