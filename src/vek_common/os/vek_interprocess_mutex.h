// A mutex shared between processes through a lock file in /tmp.
#ifndef VEK_COMMON_OS_VEK_INTERPROCESS_MUTEX_H
#define VEK_COMMON_OS_VEK_INTERPROCESS_MUTEX_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// The lock of a mutex named N is an exclusive flock on "/tmp/N.lock", held
// per open file: two objects of the same name exclude each other, in one
// process or in several, and the system releases it when the holder ends.
// Names are letters, digits, '-', '.' and '_' only; any other name leaves
// the mutex invalid. Not recursive; one thread uses an object at a time.
class InterprocessMutex final {
public:
    explicit InterprocessMutex(const String& p_name);
    ~InterprocessMutex();

    InterprocessMutex(const InterprocessMutex&) = delete;
    InterprocessMutex& operator=(const InterprocessMutex&) = delete;

    bool_t isValid() const { return m_valid; }
    // Blocks until the lock is granted; false when invalid or already held
    // by this object.
    bool_t lock();
    // As lock() without waiting: false at once when another holder has it.
    bool_t tryLock();
    void unlock();

private:
    bool_t acquire(int p_operation);

    bool_t m_valid;
    bool_t m_locked;
    int32_t m_fd;
};

}  // namespace vek

#endif
