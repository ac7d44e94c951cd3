// Holds a mutex (Mutex, RecursiveMutex) for one scope.
#ifndef VEK_LIB_OPENAL_SOURCES_VEK_SCOPED_LOCK_H
#define VEK_LIB_OPENAL_SOURCES_VEK_SCOPED_LOCK_H

namespace vek {

template <class M>
class ScopedLock {
public:
    explicit ScopedLock(M& p_mutex) : m_mutex(p_mutex) { m_mutex.lock(); }
    ~ScopedLock() { m_mutex.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    M& m_mutex;
};

}  // namespace vek

#endif
