#include "vek_common/session/vek_trusted_executable.h"

#include "vek_common/text/vek_string.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

bool_t isWritableByOthers(mode_t p_mode)
{
    return (p_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

bool_t vek_isTrustedExecutable(const vek::String& p_path)
{
    const char* path = p_path.getData();
    size_t length = p_path.getLength();
    // A path with a NUL inside would be checked only up to that byte.
    if (length == 0 || std::strlen(path) != length) {
        return 0;
    }
    char* canonical = realpath(path, nullptr);
    if (canonical == nullptr) {
        return 0;
    }
    bool_t same = std::strcmp(canonical, path) == 0;
    std::free(canonical);
    if (!same) {
        return 0;
    }
    struct stat status;
    if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode) || isWritableByOthers(status.st_mode) ||
        (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) {
        return 0;
    }
    vek::String prefix;
    for (size_t index = 1; index < length; ++index) {
        if (path[index] != '/') {
            continue;
        }
        prefix.assign(path, index);
        if (lstat(prefix.getData(), &status) != 0 || !S_ISDIR(status.st_mode) || isWritableByOthers(status.st_mode)) {
            return 0;
        }
    }
    return 1;
}
