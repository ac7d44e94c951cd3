#include "vek_common/session/vek_user_process_environment.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_system_root.h"
#include "vek_common/text/vek_string.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Environments are read up to this many bytes; longer ones are cut there.
const size_t kEnvironmentReadLimit = 8191;

// A positive decimal process id, or 0.
int parseProcessID(const char* p_name)
{
    if (p_name[0] < '1' || p_name[0] > '9') {
        return 0;
    }
    long value = 0;
    for (const char* digit = p_name; *digit != 0; digit++) {
        if (*digit < '0' || *digit > '9') {
            return 0;
        }
        value = value * 10 + (*digit - '0');
        if (value > 0x7FFFFFFF) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

}  // namespace

char* getEnvVarFromPid(int p_pid, const char* p_name)
{
    if (p_name == nullptr) {
        return nullptr;
    }
    vek::String path = vek_getSystemPath("/proc");
    path += vek::String::format("/%d/environ", p_pid);
    char* buffer = static_cast<char*>(std::malloc(kEnvironmentReadLimit + 1));
    if (buffer == nullptr) {
        return nullptr;
    }
    ssize_t length = vek_readFileHead(path.getData(), buffer, kEnvironmentReadLimit + 1);
    char* value = nullptr;
    size_t nameLength = std::strlen(p_name);
    // Entries are NUL-separated; the last one may be cut and lack its NUL
    // (vek_readFileHead adds one after the bytes read).
    for (ssize_t offset = 0; offset < length;) {
        const char* entry = buffer + offset;
        size_t entryLength = std::strlen(entry);
        if (entryLength > nameLength && std::memcmp(entry, p_name, nameLength) == 0 && entry[nameLength] == '=') {
            value = strdup(entry + nameLength + 1);
            break;
        }
        offset += static_cast<ssize_t>(entryLength) + 1;
    }
    std::free(buffer);
    return value;
}

char* getEnvVarFromUid(uid_t p_uid, const char* p_name)
{
    vek::String procPath = vek_getSystemPath("/proc");
    DIR* directory = opendir(procPath.getData());
    if (directory == nullptr) {
        return nullptr;
    }
    char* value = nullptr;
    while (struct dirent* entry = readdir(directory)) {
        int pid = parseProcessID(entry->d_name);
        if (pid == 0) {
            continue;
        }
        vek::String processPath = procPath;
        processPath += "/";
        processPath += entry->d_name;
        struct stat status;
        if (stat(processPath.getData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != p_uid) {
            continue;
        }
        VEK_LOG_INFO("pid:%d associated to uid:%d", pid, static_cast<int>(p_uid));
        value = getEnvVarFromPid(pid, p_name);
        if (value != nullptr) {
            break;
        }
    }
    closedir(directory);
    return value;
}
