#include "vek_common/os/vek_process.h"

#include "vek_common/base/vek_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Appends a '/' unless the text already ends with one.
void appendSeparator(vek::String& p_path)
{
    if (p_path.isEmpty() || p_path.getData()[p_path.getLength() - 1] != '/') {
        p_path.pushBackAsciiCharacter('/');
    }
}

}  // namespace

uint32_t vek_getCurrentProcessID()
{
    return static_cast<uint32_t>(getpid());
}

bool_t vek_getCurrentProcessName(vek::String& p_name)
{
    FILE* file = std::fopen("/proc/self/comm", "re");
    if (file == nullptr) {
        std::fputs("ERROR: Unable to open /proc/self/comm\n", stderr);
        return 0;
    }
    char buffer[1024];
    bool_t read = std::fgets(buffer, sizeof(buffer), file) != nullptr;
    std::fclose(file);
    if (!read) {
        std::fputs("ERROR: Unable to read process name\n", stderr);
        return 0;
    }
    size_t length = std::strlen(buffer);
    if (length != 0 && buffer[length - 1] == '\n') {
        --length;
    }
    p_name.assign(buffer, length);
    return 1;
}

bool_t vek_getCurrentProcessDirectory(vek::String& p_directory)
{
    char buffer[1024];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // A full buffer may hold a cut path.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(buffer)) {
        VEK_LOG_WARN("Unable to read symbolic link /proc/self/exe");
        return 0;
    }
    p_directory.assign(buffer, static_cast<size_t>(length));
    const char* slash = static_cast<const char*>(memrchr(buffer, '/', static_cast<size_t>(length)));
    if (slash == nullptr || slash == buffer) {
        VEK_LOG_WARN("Unable to get process directory");
        return 0;
    }
    p_directory.assign(buffer, static_cast<size_t>(slash - buffer) + 1);
    return 1;
}

bool_t vek_getCurrentWorkingDirectory(vek::String& p_directory)
{
    char buffer[1024];
    if (getcwd(buffer, sizeof(buffer)) == nullptr) {
        VEK_LOG_WARN("Unable to get current working directory. getcwd returned with error");
        return 0;
    }
    p_directory = buffer;
    appendSeparator(p_directory);
    return 1;
}

bool_t vek_setCurrentWorkingDirectory(const vek::String& p_directory)
{
    const char* path = p_directory.getData();
    if (std::strlen(path) != p_directory.getLength() || chdir(path) != 0) {
        VEK_LOG_WARN("Unable to set current working directory");
        return 0;
    }
    return 1;
}

bool_t vek_getUserConfigurationDirectory(vek::String& p_directory)
{
    if (geteuid() == 0) {
        p_directory = "/usr/share/";
        return 1;
    }
    // An empty variable counts as unset: it would name the root directory.
    const char* configuration = std::getenv("XDG_CONFIG_HOME");
    if (configuration != nullptr && configuration[0] != 0) {
        p_directory = configuration;
        appendSeparator(p_directory);
        return 1;
    }
    const char* home = std::getenv("HOME");
    vek::String result;
    if (home != nullptr && home[0] != 0) {
        result = home;
    } else {
        long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
        size_t size = suggested > 0 ? static_cast<size_t>(suggested) : 4096;
        for (int attempt = 0; attempt < 8 && result.isEmpty(); ++attempt, size *= 2) {
            char* buffer = static_cast<char*>(std::malloc(size));
            if (buffer == nullptr) {
                return 0;
            }
            struct passwd entry;
            struct passwd* found = nullptr;
            int error = getpwuid_r(getuid(), &entry, buffer, size, &found);
            if (error == 0 && found != nullptr && found->pw_dir != nullptr) {
                result = found->pw_dir;
            }
            std::free(buffer);
            // Only a buffer too small is worth another try.
            if (error != ERANGE) {
                break;
            }
        }
        if (result.isEmpty()) {
            return 0;
        }
    }
    appendSeparator(result);
    result += ".config/";
    p_directory = result;
    return 1;
}

uint32_t vek_getCurrentUserID()
{
    return static_cast<uint32_t>(geteuid());
}

bool_t vek_isCurrentUserRoot()
{
    return geteuid() == 0 ? 1 : 0;
}

void* vek_getThreadContextHandle()
{
    return nullptr;
}

void* vek_openContextHandle(void* p_handle)
{
    (void)p_handle;
    return nullptr;
}

bool_t vek_setThreadContextHandle(void* p_handle)
{
    (void)p_handle;
    return 0;
}

bool_t vek_closeContextHandle(void* p_handle)
{
    (void)p_handle;
    return 0;
}
