#include "vek_common/os/vek_process_spawn.h"

#include "vek_common/base/vek_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Moves a descriptor to a number of at least p_lowest (close-on-exec kept).
bool_t raiseDescriptor(int& p_descriptor, int p_lowest)
{
    if (p_descriptor >= p_lowest) {
        return 1;
    }
    int moved = fcntl(p_descriptor, F_DUPFD_CLOEXEC, p_lowest);
    if (moved < 0) {
        return 0;
    }
    close(p_descriptor);
    p_descriptor = moved;
    return 1;
}

void closeRange(unsigned int p_first, unsigned int p_last, int p_fallbackLast)
{
    if (p_first > p_last) {
        return;
    }
    if (close_range(p_first, p_last, 0) == 0) {
        return;
    }
    for (unsigned int descriptor = p_first; descriptor <= p_last && descriptor <= static_cast<unsigned int>(p_fallbackLast);
         ++descriptor) {
        close(static_cast<int>(descriptor));
    }
}

}  // namespace

bool_t vek_buildProgramArguments(const vek::String& p_first, const vek::List<vek::String>* p_arguments,
                                 size_t p_maximumArguments, vek::Array<char*>& p_words)
{
    p_words.clear();
    size_t count = 0;
    if (p_arguments != nullptr) {
        for (vek::List<vek::String>::const_iterator it = p_arguments->begin(); it != p_arguments->end(); ++it) {
            if (++count > p_maximumArguments) {
                return 0;
            }
        }
    }
    p_words.pushBack(const_cast<char*>(p_first.getData()));
    if (p_arguments != nullptr) {
        for (vek::List<vek::String>::const_iterator it = p_arguments->begin(); it != p_arguments->end(); ++it) {
            p_words.pushBack(const_cast<char*>(it->getData()));
        }
    }
    p_words.pushBack(static_cast<char*>(nullptr));
    return 1;
}

bool_t vek_openStatusPipe(int p_ends[2], int p_lowestDescriptor)
{
    if (pipe2(p_ends, O_CLOEXEC) != 0) {
        return 0;
    }
    if (!raiseDescriptor(p_ends[0], p_lowestDescriptor) || !raiseDescriptor(p_ends[1], p_lowestDescriptor)) {
        int error = errno;
        close(p_ends[0]);
        close(p_ends[1]);
        errno = error;
        return 0;
    }
    return 1;
}

void vek_reportChildFailure(int p_pipe, int32_t p_step, int32_t p_error, int p_exitStatus)
{
    vek::ChildLaunchFailure failure = {p_step, p_error};
    const char* data = reinterpret_cast<const char*>(&failure);
    size_t remaining = sizeof(failure);
    while (remaining > 0) {
        ssize_t written = write(p_pipe, data, remaining);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        data += written;
        remaining -= static_cast<size_t>(written);
    }
    _exit(p_exitStatus);
}

bool_t vek_readChildFailure(int p_pipe, vek::ChildLaunchFailure& p_failure)
{
    char* data = reinterpret_cast<char*>(&p_failure);
    size_t received = 0;
    while (received < sizeof(p_failure)) {
        ssize_t count = read(p_pipe, data + received, sizeof(p_failure) - received);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (count == 0) {
            break;
        }
        received += static_cast<size_t>(count);
    }
    if (received == 0) {
        return 0;
    }
    if (received < sizeof(p_failure)) {
        p_failure.m_step = 0;
        p_failure.m_error = EIO;
    }
    return 1;
}

void vek_closeDescriptorsFrom(int p_first, int p_keepA, int p_keepB, int p_fallbackLast)
{
    if (p_keepA > p_keepB) {
        int swapped = p_keepA;
        p_keepA = p_keepB;
        p_keepB = swapped;
    }
    unsigned int next = static_cast<unsigned int>(p_first);
    const int keeps[2] = {p_keepA, p_keepB};
    for (int keep : keeps) {
        if (keep < p_first || static_cast<unsigned int>(keep) < next) {
            continue;
        }
        if (static_cast<unsigned int>(keep) > next) {
            closeRange(next, static_cast<unsigned int>(keep) - 1, p_fallbackLast);
        }
        next = static_cast<unsigned int>(keep) + 1;
    }
    closeRange(next, ~0u, p_fallbackLast);
}

void vek_waitForChild(pid_t p_pid)
{
    if (p_pid <= 0) {
        return;
    }
    int status = 0;
    while (waitpid(p_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

vek::UserGroupList::~UserGroupList()
{
    if (m_groups != m_inline) {
        vek_freeMemory(m_groups);
    }
}

bool_t vek::UserGroupList::load(const char* p_userName, gid_t p_group)
{
    m_count = 0;
    int count = kInlineCount;
    if (getgrouplist(p_userName, p_group, m_groups, &count) >= 0) {
        m_count = static_cast<size_t>(count);
        return 1;
    }
    if (count <= kInlineCount || m_groups != m_inline) {
        return 0;
    }
    m_groups = static_cast<gid_t*>(vek_allocateMemoryOrAbort(sizeof(gid_t) * static_cast<size_t>(count)));
    int capacity = count;
    if (getgrouplist(p_userName, p_group, m_groups, &count) < 0 || count > capacity || count < 0) {
        return 0;
    }
    m_count = static_cast<size_t>(count);
    return 1;
}
