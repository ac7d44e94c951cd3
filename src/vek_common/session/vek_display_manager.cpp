#include "vek_common/session/vek_display_manager.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_system_root.h"
#include "vek_common/session/vek_user_account.h"
#include "vek_common/text/vek_string.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

// In order of preference; the first running one wins.
const char* const kDisplayManagers[] = {"gdm", "sddm", "lightdm", "xdm", "lxdm", "mdm", "kdm", "slim", "entrance", "wdm"};
const size_t kDisplayManagerCount = sizeof(kDisplayManagers) / sizeof(kDisplayManagers[0]);

bool isProcessDirectoryName(const char* p_name)
{
    if (p_name[0] < '1' || p_name[0] > '9') {
        return false;
    }
    size_t length = 0;
    for (; p_name[length] != 0; length++) {
        if (p_name[length] < '0' || p_name[length] > '9' || length >= 10) {
            return false;
        }
    }
    return true;
}

// Index of the display manager a process name belongs to, or -1.
int findDisplayManager(const char* p_processName)
{
    if (std::strcmp(p_processName, "gdm3") == 0) {
        return 0;
    }
    for (size_t index = 0; index < kDisplayManagerCount; index++) {
        if (std::strcmp(p_processName, kDisplayManagers[index]) == 0) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The most preferred display manager among the running processes, or -1.
int findRunningDisplayManager()
{
    vek::String procPath = vek_getSystemPath("/proc");
    DIR* directory = opendir(procPath.getData());
    if (directory == nullptr) {
        return -1;
    }
    int best = -1;
    while (struct dirent* entry = readdir(directory)) {
        if (!isProcessDirectoryName(entry->d_name)) {
            continue;
        }
        vek::String commPath = procPath;
        commPath += "/";
        commPath += entry->d_name;
        commPath += "/comm";
        char name[64];
        ssize_t length = vek_readFileHead(commPath.getData(), name, sizeof(name));
        if (length <= 0) {
            continue;
        }
        if (name[length - 1] == '\n') {
            name[--length] = 0;
        }
        if (std::strlen(name) != static_cast<size_t>(length)) {
            continue;  // not a process name
        }
        int found = findDisplayManager(name);
        if (found >= 0 && (best < 0 || found < best)) {
            best = found;
            if (best == 0) {
                break;
            }
        }
    }
    closedir(directory);
    return best;
}

}  // namespace

bool_t detectDisplayManagerUserUid(uid_t& p_uid)
{
    int manager = findRunningDisplayManager();
    if (manager < 0) {
        return 0;
    }
    const char* name = kDisplayManagers[manager];
    vek::String idText;
    uint64_t id = 0;
    if (!vek_getUserIDFromName(vek::String(name), idText, id)) {
        return 0;
    }
    p_uid = static_cast<uid_t>(id);
    const char* display = std::getenv("DISPLAY");
    const char* authority = std::getenv("XAUTHORITY");
    VEK_LOG_INFO("[Greeter] Using DM=%s, UID=%d, DISPLAY=%s, XAUTHORITY=%s", name, static_cast<int>(p_uid),
                 display != nullptr ? display : "(null)", authority != nullptr ? authority : "(null)");
    return 1;
}
