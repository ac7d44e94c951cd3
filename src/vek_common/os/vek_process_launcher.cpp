#include "vek_common/os/vek_process_launcher.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/os/vek_process_spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t kMaximumDescriptorLaunchArguments = 32;
constexpr int kDescriptorChildFailureStatus = 127;
constexpr int kInheritedDescriptor = 3;
constexpr rlim_t kUnlimitedDescriptorBound = 1048576;

char g_pathVariable[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
char g_homeVariable[] = "HOME=/";
char g_languageVariable[] = "LANG=C.UTF-8";

}  // namespace

uint32_t vek_launchProcess(const vek::String& p_directory, const vek::String& p_name,
                           const vek::List<vek::String>* p_arguments)
{
    vek::String path(p_directory);
    path += p_name;
    vek::Array<char*> words;
    if (!vek_buildProgramArguments(p_name, p_arguments, vek::PROCESS_MAXIMUM_LAUNCH_ARGUMENTS, words)) {
        VEK_LOG_WARN("Too many arguments for %s (at most %zu)", path.getData(), vek::PROCESS_MAXIMUM_LAUNCH_ARGUMENTS);
        return 0;
    }
    int statusPipe[2];
    if (!vek_openStatusPipe(statusPipe)) {
        VEK_LOG_WARN("pipe() failed: %s", std::strerror(errno));
        return 0;
    }
    char** argumentList = words.getData();
    char** environment = environ;
    pid_t pid = fork();
    if (pid < 0) {
        VEK_LOG_WARN("fork() failed");
        close(statusPipe[0]);
        close(statusPipe[1]);
        return 0;
    }
    if (pid == 0) {
        // Only system calls from here on: the child of a threaded process.
        execve(path.getData(), argumentList, environment);
        vek_reportChildFailure(statusPipe[1], 0, errno, vek::PROCESS_CHILD_FAILURE_STATUS);
    }
    close(statusPipe[1]);
    vek::ChildLaunchFailure failure;
    bool_t failed = vek_readChildFailure(statusPipe[0], failure);
    close(statusPipe[0]);
    if (failed) {
        VEK_LOG_WARN("exec failed for %s: %s", path.getData(), std::strerror(failure.m_error));
        vek_waitForChild(pid);
        return 0;
    }
    VEK_LOG_INFO("Created new process:%s (PID:%lu)", path.getData(), static_cast<unsigned long>(pid));
    return static_cast<uint32_t>(pid);
}

uint32_t vek_launchProcessWithDescriptor(const vek::String& p_executable, const vek::List<vek::String>& p_arguments,
                                         int p_descriptor)
{
    if (p_descriptor < 0) {
        return 0;
    }
    vek::Array<char*> words;
    if (!vek_buildProgramArguments(p_executable, &p_arguments, kMaximumDescriptorLaunchArguments, words)) {
        return 0;
    }
    char* environment[] = {g_pathVariable, g_homeVariable, g_languageVariable, nullptr};
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    rlim_t highest = limit.rlim_cur == RLIM_INFINITY ? kUnlimitedDescriptorBound : limit.rlim_cur;
    int fallbackLast = highest > static_cast<rlim_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(highest);
    int duplicate = fcntl(p_descriptor, F_DUPFD_CLOEXEC, kInheritedDescriptor + 1);
    if (duplicate < 0) {
        return 0;
    }
    // Both pipe ends above 3, so that placing the descriptor there cannot
    // replace the writing end.
    int statusPipe[2];
    if (!vek_openStatusPipe(statusPipe, kInheritedDescriptor + 1)) {
        close(duplicate);
        return 0;
    }
    const char* path = p_executable.getData();
    char** argumentList = words.getData();
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        close(statusPipe[0]);
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) {
            vek_reportChildFailure(statusPipe[1], 0, errno, kDescriptorChildFailureStatus);
        }
        if (getppid() != parent) {
            vek_reportChildFailure(statusPipe[1], 0, ESRCH, kDescriptorChildFailureStatus);
        }
        if (dup2(duplicate, kInheritedDescriptor) < 0) {
            vek_reportChildFailure(statusPipe[1], 0, errno, kDescriptorChildFailureStatus);
        }
        vek_closeDescriptorsFrom(kInheritedDescriptor + 1, statusPipe[1], -1, fallbackLast);
        execve(path, argumentList, environment);
        vek_reportChildFailure(statusPipe[1], 0, errno, kDescriptorChildFailureStatus);
    }
    close(duplicate);
    close(statusPipe[1]);
    if (pid < 0) {
        close(statusPipe[0]);
        return 0;
    }
    vek::ChildLaunchFailure failure;
    bool_t failed = vek_readChildFailure(statusPipe[0], failure);
    close(statusPipe[0]);
    if (failed) {
        vek_waitForChild(pid);
        return 0;
    }
    return static_cast<uint32_t>(pid);
}
