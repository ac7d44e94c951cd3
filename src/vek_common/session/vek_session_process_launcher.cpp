#include "vek_common/session/vek_session_process_launcher.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/os/vek_process_spawn.h"
#include "vek_common/session/vek_user_login_session.h"
#include "vek_common/session/vek_user_process_environment.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t kFirstPasswordBufferSize = 16 * 1024;
constexpr size_t kLastPasswordBufferSize = 1024 * 1024;
constexpr size_t kMaximumXAuthorityLength = 511;

// Steps of the child, as reported through the status pipe.
enum ChildStep : int32_t {
    CHILD_STEP_GROUPS = 1,
    CHILD_STEP_GROUP_ID = 2,
    CHILD_STEP_USER_ID = 3,
    CHILD_STEP_EXECUTE = 4,
};

struct UserIdentity {
    uid_t m_userID = 0;
    gid_t m_groupID = 0;
    vek::String m_name;
    vek::String m_homeDirectory;
};

// Password-database entry of a user id; false when there is none.
bool_t lookUpUser(uintptr_t p_userID, UserIdentity& p_identity)
{
    if (p_userID > static_cast<uintptr_t>(static_cast<uid_t>(-1))) {
        return 0;
    }
    for (size_t size = kFirstPasswordBufferSize; size <= kLastPasswordBufferSize; size *= 2) {
        char* buffer = static_cast<char*>(vek_allocateMemoryOrAbort(size));
        struct passwd entry;
        struct passwd* found = nullptr;
        int result = getpwuid_r(static_cast<uid_t>(p_userID), &entry, buffer, size, &found);
        if (result == 0 && found != nullptr) {
            p_identity.m_userID = entry.pw_uid;
            p_identity.m_groupID = entry.pw_gid;
            p_identity.m_name = entry.pw_name;
            p_identity.m_homeDirectory = entry.pw_dir;
        }
        vek_freeMemory(buffer);
        if (result != ERANGE) {
            return result == 0 && found != nullptr;
        }
    }
    return 0;
}

void setVariable(vek::List<vek::String>& p_environment, const char* p_name, const vek::String& p_value)
{
    vek_setEnvironmentListVariable(p_environment, vek::String(p_name), p_value);
}

// A variable as the session user's processes define it; empty when none does.
vek::String findUserVariable(uid_t p_userID, const char* p_name)
{
    vek::String value;
    char* found = getEnvVarFromUid(p_userID, p_name);
    if (found != nullptr) {
        value = found;
        std::free(found);
    }
    return value;
}

void setSessionVariables(vek::List<vek::String>& p_environment, const UserIdentity& p_user)
{
    int userID = static_cast<int>(p_user.m_userID);
    vek::String value = vek::String::format("/run/user/%d", userID);
    setVariable(p_environment, "XDG_RUNTIME_DIR", value);
    VEK_LOG_INFO("Set XDG_RUNTIME_DIR=%s", value.getData());

    value = vek::String::format("unix:path=/run/user/%d/bus", userID);
    setVariable(p_environment, "DBUS_SESSION_BUS_ADDRESS", value);
    VEK_LOG_INFO("Set DBUS_SESSION_BUS_ADDRESS=%s", value.getData());

    value = findUserVariable(p_user.m_userID, "XAUTHORITY");
    if (value.isEmpty()) {
        value = vek::String::format("%s/.Xauthority", p_user.m_homeDirectory.getData());
        if (value.getLength() > kMaximumXAuthorityLength) {
            value.assign(value.getData(), kMaximumXAuthorityLength);
        }
    }
    setVariable(p_environment, "XAUTHORITY", value);
    VEK_LOG_INFO("Set XAUTHORITY=%s", value.getData());

    value = findUserVariable(p_user.m_userID, "DISPLAY");
    if (value.isEmpty()) {
        value = ":0";
    }
    setVariable(p_environment, "DISPLAY", value);
    VEK_LOG_INFO("Set DISPLAY=%s", value.getData());

    value = findUserVariable(p_user.m_userID, "WAYLAND_DISPLAY");
    if (!value.isEmpty()) {
        setVariable(p_environment, "WAYLAND_DISPLAY", value);
        VEK_LOG_INFO("Set WAYLAND_DISPLAY=%s", value.getData());
    }
}

const char* getStepName(int32_t p_step)
{
    switch (p_step) {
    case CHILD_STEP_GROUPS:
        return "initgroups()";
    case CHILD_STEP_GROUP_ID:
        return "setgid()";
    case CHILD_STEP_USER_ID:
        return "setuid()";
    default:
        return "execv()";
    }
}

}  // namespace

uint32_t vek_launchProcessInUserSession(uint32_t p_sessionUserID, uintptr_t p_userID, const vek::String& p_directory,
                                        const vek::String& p_name, const vek::List<vek::String>* p_arguments, bool_t,
                                        bool_t)
{
    vek::String path(p_directory);
    path += p_name;

    UserIdentity user;
    UserIdentity sessionUser;
    const UserIdentity* identity = nullptr;
    if (p_userID != 0) {
        if (!lookUpUser(p_userID, user)) {
            VEK_LOG_WARN("User with UID %d not found\n", static_cast<int>(p_userID));
            return 0;
        }
        identity = &user;
    }
    if (p_sessionUserID != 0) {
        if (!lookUpUser(p_sessionUserID, sessionUser)) {
            VEK_LOG_WARN("User with UID %d not found\n", static_cast<int>(p_sessionUserID));
            return 0;
        }
        identity = &sessionUser;
    }

    vek::Array<char*> words;
    if (!vek_buildProgramArguments(p_name, p_arguments, vek::PROCESS_MAXIMUM_LAUNCH_ARGUMENTS, words)) {
        VEK_LOG_WARN("Too many arguments for %s (at most %zu)", path.getData(), vek::PROCESS_MAXIMUM_LAUNCH_ARGUMENTS);
        return 0;
    }

    // The child only makes system calls: its groups and environment are
    // prepared here, and so are the lines that tell what it gets.
    vek::UserGroupList groups;
    if (identity != nullptr && !groups.load(identity->m_name.getData(), identity->m_groupID)) {
        VEK_LOG_WARN("initgroups() failed");
        return 0;
    }
    vek::List<vek::String> environmentEntries;
    vek::Array<char*> environmentList;
    char** environment = environ;
    if (identity != nullptr) {
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
            environmentEntries.pushBack(vek::String(*entry));
        }
        setVariable(environmentEntries, "HOME", identity->m_homeDirectory);
        setVariable(environmentEntries, "USER", identity->m_name);
        setVariable(environmentEntries, "LOGNAME", identity->m_name);
        if (p_sessionUserID != 0) {
            setSessionVariables(environmentEntries, sessionUser);
        }
        for (vek::List<vek::String>::iterator it = environmentEntries.begin(); it != environmentEntries.end(); ++it) {
            environmentList.pushBack(it->getData());
        }
        environmentList.pushBack(static_cast<char*>(nullptr));
        environment = environmentList.getData();
    }

    int statusPipe[2];
    if (!vek_openStatusPipe(statusPipe)) {
        VEK_LOG_WARN("pipe() failed: %s", std::strerror(errno));
        return 0;
    }
    char** argumentList = words.getData();
    const char* executable = path.getData();
    pid_t pid = fork();
    if (pid < 0) {
        VEK_LOG_WARN("fork() failed");
        close(statusPipe[0]);
        close(statusPipe[1]);
        return 0;
    }
    if (pid == 0) {
        close(statusPipe[0]);
        if (identity != nullptr) {
            if (setgroups(groups.getCount(), groups.getGroups()) != 0) {
                vek_reportChildFailure(statusPipe[1], CHILD_STEP_GROUPS, errno, vek::PROCESS_CHILD_FAILURE_STATUS);
            }
            if (setgid(identity->m_groupID) != 0) {
                vek_reportChildFailure(statusPipe[1], CHILD_STEP_GROUP_ID, errno, vek::PROCESS_CHILD_FAILURE_STATUS);
            }
            if (setuid(identity->m_userID) != 0) {
                vek_reportChildFailure(statusPipe[1], CHILD_STEP_USER_ID, errno, vek::PROCESS_CHILD_FAILURE_STATUS);
            }
        }
        execve(executable, argumentList, environment);
        vek_reportChildFailure(statusPipe[1], CHILD_STEP_EXECUTE, errno, vek::PROCESS_CHILD_FAILURE_STATUS);
    }
    close(statusPipe[1]);
    vek::ChildLaunchFailure failure;
    bool_t failed = vek_readChildFailure(statusPipe[0], failure);
    close(statusPipe[0]);
    if (failed) {
        VEK_LOG_WARN("%s failed for %s: %s", getStepName(failure.m_step), executable, std::strerror(failure.m_error));
        vek_waitForChild(pid);
        return 0;
    }
    VEK_LOG_INFO("Created new process:%s (PID:%lu)", executable, static_cast<unsigned long>(pid));
    return static_cast<uint32_t>(pid);
}
