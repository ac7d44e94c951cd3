#include "vek_common/os/vek_system_root.h"

#include "vek_common/threads/vek_threading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct SystemRoot {
    vek::Mutex m_mutex;
    vek::String m_directory;
};

SystemRoot& getSystemRoot()
{
    static SystemRoot root;
    return root;
}

}  // namespace

void vek_setSystemRootDirectory(const char* p_directory)
{
    SystemRoot& root = getSystemRoot();
    root.m_mutex.lock();
    // Kept without trailing slashes, so "/" is stored as "" (no prefix).
    size_t length = p_directory != nullptr ? std::strlen(p_directory) : 0;
    while (length > 0 && p_directory[length - 1] == '/') {
        length--;
    }
    if (length == 0) {
        root.m_directory.clear();
    } else {
        root.m_directory.assign(p_directory, length);
    }
    root.m_mutex.unlock();
}

vek::String vek_getSystemPath(const char* p_absolutePath)
{
    SystemRoot& root = getSystemRoot();
    root.m_mutex.lock();
    vek::String path = root.m_directory;
    root.m_mutex.unlock();
    path += p_absolutePath;
    return path;
}

ssize_t vek_readFileHead(const char* p_path, char* p_buffer, size_t p_capacity)
{
    if (p_buffer == nullptr || p_capacity == 0) {
        return -1;
    }
    p_buffer[0] = 0;
    int descriptor = ::open(p_path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return -1;
    }
    size_t total = 0;
    while (total < p_capacity - 1) {
        ssize_t count = ::read(descriptor, p_buffer + total, p_capacity - 1 - total);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(descriptor);
            p_buffer[total] = 0;
            return total > 0 ? static_cast<ssize_t>(total) : -1;
        }
        if (count == 0) {
            break;
        }
        total += static_cast<size_t>(count);
    }
    ::close(descriptor);
    p_buffer[total] = 0;
    return static_cast<ssize_t>(total);
}
