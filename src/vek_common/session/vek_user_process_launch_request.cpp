#include "vek_common/session/vek_user_process_launch_request.h"

#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/os/vek_process_spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr size_t kRequestPasswordBufferSize = 64 * 1024;
constexpr int kDefaultHighestDescriptor = 65536;
constexpr int kRequestChildFailureStatus = 127;

}  // namespace

uint32_t vek_launchUserProcess(const vek::UserProcessLaunchRequest& p_request, vek::String& p_error)
{
    p_error = "User process launch is unsupported on this platform";
    uid_t callerUser = geteuid();
    uid_t targetUser = callerUser;
    gid_t targetGroup = getegid();
    bool_t switchIdentity = 0;
    vek::UserGroupList groups;
    if (!p_request.m_userName.isEmpty()) {
        char* buffer = static_cast<char*>(vek_allocateMemoryOrAbort(kRequestPasswordBufferSize));
        struct passwd entry;
        struct passwd* found = nullptr;
        int lookup = getpwnam_r(p_request.m_userName.getData(), &entry, buffer, kRequestPasswordBufferSize, &found);
        if (lookup != 0 || found == nullptr) {
            vek_freeMemory(buffer);
            p_error = "User account is unavailable";
            return 0;
        }
        targetUser = entry.pw_uid;
        targetGroup = entry.pw_gid;
        if (callerUser != 0 && callerUser != targetUser) {
            vek_freeMemory(buffer);
            p_error = "Only root can launch another user's desktop";
            return 0;
        }
        bool_t listed = groups.load(entry.pw_name, targetGroup);
        vek_freeMemory(buffer);
        if (!listed) {
            p_error = "Unable to resolve supplementary groups";
            return 0;
        }
        switchIdentity = 1;
    }
    const vek::String& executable = p_request.m_executable;
    if (executable.isEmpty() || executable.getData()[0] != '/' ||
        faccessat(AT_FDCWD, executable.getData(), X_OK, AT_EACCESS) != 0) {
        p_error = "Executable is unavailable: ";
        p_error += executable;
        return 0;
    }

    vek::Array<char*> arguments;
    vek_buildProgramArguments(executable, &p_request.m_arguments, SIZE_MAX, arguments);
    vek::Array<char*> environment;
    for (vek::List<vek::String>::const_iterator it = p_request.m_environment.begin(); it != p_request.m_environment.end();
         ++it) {
        environment.pushBack(const_cast<char*>(it->getData()));
    }
    environment.pushBack(static_cast<char*>(nullptr));

    // A descriptor that is not open could otherwise be given the number of
    // the status pipe and keep it open in the program.
    int inherited = p_request.m_inheritedDescriptor;
    if (inherited >= 0 && fcntl(inherited, F_GETFD) < 0) {
        p_error = "Unable to launch ";
        p_error += executable;
        p_error += ": ";
        p_error += std::strerror(errno);
        return 0;
    }
    int statusPipe[2];
    if (!vek_openStatusPipe(statusPipe)) {
        p_error = std::strerror(errno);
        return 0;
    }
    struct rlimit limit;
    int highest = kDefaultHighestDescriptor;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        highest = limit.rlim_cur > static_cast<rlim_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(limit.rlim_cur);
    }

    // Everything the child uses is ready before it starts: it only makes
    // system calls.
    const char* path = executable.getData();
    const char* workingDirectory = p_request.m_workingDirectory.isEmpty() ? nullptr : p_request.m_workingDirectory.getData();
    bool_t setIdentity = switchIdentity && callerUser == 0;
    char** argumentList = arguments.getData();
    char** environmentList = environment.getData();
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    pid_t parent = getpid();

    pid_t pid = fork();
    if (pid < 0) {
        int error = errno;
        close(statusPipe[0]);
        close(statusPipe[1]);
        p_error = std::strerror(error);
        return 0;
    }
    if (pid == 0) {
        close(statusPipe[0]);
        int error = 0;
        if (setsid() < 0) {
            error = errno;
        }
        if (error == 0 && setIdentity) {
            if (setgroups(groups.getCount(), groups.getGroups()) != 0 || setgid(targetGroup) != 0 ||
                setuid(targetUser) != 0) {
                error = errno;
            }
        }
        if (error == 0) {
            // Changing the identity clears this setting, so it comes after.
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) {
                error = errno;
            } else if (getppid() != parent) {
                error = ESRCH;
            }
        }
        if (error == 0 && workingDirectory != nullptr && chdir(workingDirectory) != 0) {
            error = errno;
        }
        if (error == 0 && inherited >= 0) {
            int flags = fcntl(inherited, F_GETFD);
            if (flags < 0 || fcntl(inherited, F_SETFD, flags & ~FD_CLOEXEC) != 0) {
                error = errno;
            }
        }
        sigaction(SIGCHLD, &defaultAction, nullptr);
        sigaction(SIGTERM, &defaultAction, nullptr);
        sigaction(SIGINT, &defaultAction, nullptr);
        sigaction(SIGPIPE, &defaultAction, nullptr);
        vek_closeDescriptorsFrom(3, inherited, statusPipe[1], highest);
        if (error == 0) {
            execve(path, argumentList, environmentList);
            error = errno;
        }
        vek_reportChildFailure(statusPipe[1], 0, error, kRequestChildFailureStatus);
    }
    close(statusPipe[1]);
    vek::ChildLaunchFailure failure;
    bool_t failed = vek_readChildFailure(statusPipe[0], failure);
    close(statusPipe[0]);
    if (failed) {
        p_error = "Unable to launch ";
        p_error += executable;
        p_error += ": ";
        p_error += std::strerror(failure.m_error == 0 ? EIO : failure.m_error);
        vek_waitForChild(pid);
        return 0;
    }
    p_error = "";
    return static_cast<uint32_t>(pid);
}
