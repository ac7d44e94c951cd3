#include "vek_common/os/vek_process_termination.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_process_spawn.h"
#include "vek_common/os/vek_system_root.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t kPollIntervalMicroseconds = 10000;

// Process ids that name exactly one process: kill() treats 0, -1 and
// negative values as groups or as "every process".
bool_t isSingleProcessID(uint32_t p_pid)
{
    return p_pid > 0 && p_pid <= static_cast<uint32_t>(INT_MAX);
}

// True while p_pid is a child of this process, finished or not; never
// reaps it.
bool_t isOwnChild(pid_t p_pid)
{
    siginfo_t info;
    info.si_pid = 0;
    return waitid(P_PID, static_cast<id_t>(p_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

void reapFinishedChildren()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// Reads a whitespace-separated list of decimal process ids and sends SIGKILL
// to each one that is a child of this process. Tokens that are not plain
// positive decimal numbers within the process-id range are skipped.
uint32_t killListedChildren(int p_file)
{
    uint32_t signalled = 0;
    bool_t inToken = 0;
    bool_t valid = 0;
    uint64_t value = 0;
    auto finishToken = [&]() {
        if (inToken && valid && value > 0) {
            pid_t pid = static_cast<pid_t>(value);
            if (isOwnChild(pid) && kill(pid, SIGKILL) == 0) {
                ++signalled;
            }
        }
        inToken = 0;
    };
    char buffer[4096];
    for (;;) {
        ssize_t count = read(p_file, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        for (ssize_t index = 0; index < count; ++index) {
            char character = buffer[index];
            if (character == ' ' || character == '\n' || character == '\t' || character == '\r' || character == '\v' ||
                character == '\f') {
                finishToken();
                continue;
            }
            if (!inToken) {
                inToken = 1;
                valid = 1;
                value = 0;
            }
            if (valid && character >= '0' && character <= '9') {
                value = value * 10 + static_cast<uint64_t>(character - '0');
                if (value > static_cast<uint64_t>(INT_MAX)) {
                    valid = 0;
                }
            } else {
                valid = 0;
            }
        }
    }
    finishToken();
    return signalled;
}

void reapChildrenOnSignal(int)
{
    int savedError = errno;
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = savedError;
}

}  // namespace

bool_t vek_terminateProcess(uint32_t p_pid)
{
    int error = EINVAL;
    if (isSingleProcessID(p_pid)) {
        if (kill(static_cast<pid_t>(p_pid), SIGTERM) == 0) {
            VEK_LOG_INFO("Process %u terminated successfully", p_pid);
            return 1;
        }
        error = errno;
    }
    if (error == ESRCH) {
        VEK_LOG_WARN("Unable to close process %u because it doesn't exist", p_pid);
    } else if (error == EPERM) {
        VEK_LOG_WARN("Permission denied to kill process %u", p_pid);
    } else {
        VEK_LOG_WARN("Unable to terminate process %u (errno %d)", p_pid, error);
    }
    return 0;
}

void vek_terminateProcessGroup(uint32_t p_pid)
{
    if (!isSingleProcessID(p_pid)) {
        return;
    }
    pid_t leader = static_cast<pid_t>(p_pid);
    if (getpgid(leader) != leader) {
        return;
    }
    kill(-leader, SIGTERM);
    bool_t gone = 0;
    for (int check = 0; check < 50 && !gone; ++check) {
        // A leader that is our own child and has ended would stay a zombie
        // member of the group until reaped.
        int status = 0;
        waitpid(leader, &status, WNOHANG);
        gone = kill(-leader, 0) != 0 && errno == ESRCH;
        if (!gone) {
            vek_sleepMicrosecondsFully(kPollIntervalMicroseconds);
        }
    }
    // Once the group is gone its id may be given to a new group: only a
    // group that still exists gets SIGKILL.
    if (!gone) {
        kill(-leader, SIGKILL);
    }
    vek_waitForChild(leader);
}

void vek_killChildProcesses()
{
    vek::String listPath = vek::String::format("/proc/self/task/%d/children", static_cast<int>(getpid()));
    vek::String path = vek_getSystemPath(listPath.getData());
    for (int round = 0; round < 100; ++round) {
        int file = open(path.getData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (file < 0) {
            return;
        }
        uint32_t signalled = killListedChildren(file);
        close(file);
        reapFinishedChildren();
        if (signalled == 0) {
            return;
        }
        vek_sleepMicrosecondsFully(kPollIntervalMicroseconds);
    }
}

bool_t vek_isProcessRunning(uint32_t p_pid)
{
    if (!isSingleProcessID(p_pid)) {
        return 0;
    }
    return kill(static_cast<pid_t>(p_pid), 0) == 0 || errno != ESRCH;
}

int vek_installChildReaper()
{
    struct sigaction action = {};
    action.sa_handler = reapChildrenOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    return sigaction(SIGCHLD, &action, nullptr);
}
