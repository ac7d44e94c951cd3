#include "vek_common/os/vek_interprocess_mutex.h"

#include "vek_common/base/vek_log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {

namespace {

constexpr int kOpenAttempts = 8;

bool_t isValidName(const String& p_name)
{
    const char* name = p_name.getData();
    size_t length = p_name.getLength();
    if (length == 0) {
        return 0;
    }
    for (size_t i = 0; i < length; ++i) {
        char c = name[i];
        bool_t allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_';
        if (!allowed) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

InterprocessMutex::InterprocessMutex(const String& p_name) : m_valid(0), m_locked(0), m_fd(-1)
{
    if (!isValidName(p_name)) {
        return;
    }
    String path("/tmp/");
    path += p_name;
    path += ".lock";

    // A link at the path is never followed; a file made by another process
    // between the two opens is simply opened on the next attempt.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        fd = open(path.getData(), flags);
        if (fd >= 0 || errno != ENOENT) {
            error = errno;
            break;
        }
        fd = open(path.getData(), flags | O_CREAT | O_EXCL, 0666);
        error = errno;
        if (fd >= 0 || error != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        VEK_LOG_WARN("Unable to open interprocess mutex %s: %s", path.getData(), std::strerror(error));
        return;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_valid = 1;
}

InterprocessMutex::~InterprocessMutex()
{
    unlock();
    if (m_fd != -1) {
        close(m_fd);
    }
}

bool_t InterprocessMutex::acquire(int p_operation)
{
    if (!m_valid || m_locked) {
        return 0;
    }
    int result;
    do {
        result = flock(m_fd, p_operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return 0;
    }
    m_locked = 1;
    return 1;
}

bool_t InterprocessMutex::lock()
{
    return acquire(LOCK_EX);
}

bool_t InterprocessMutex::tryLock()
{
    return acquire(LOCK_EX | LOCK_NB);
}

void InterprocessMutex::unlock()
{
    if (m_locked) {
        flock(m_fd, LOCK_UN);
        m_locked = 0;
    }
}

}  // namespace vek
