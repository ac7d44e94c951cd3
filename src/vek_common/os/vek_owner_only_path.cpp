#include "vek_common/os/vek_owner_only_path.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The directories above p_path from the top down (the root excepted), then
// the entry itself.
vek::OwnerOnlyPathEnum checkChain(const char* p_path, vek::String& p_offender)
{
    const size_t length = std::strlen(p_path);
    vek::String prefix;
    struct stat status;
    for (size_t index = 1; index <= length; ++index) {
        if (index < length && p_path[index] != '/') {
            continue;
        }
        prefix.assign(p_path, index);
        if (stat(prefix.getData(), &status) != 0) {
            p_offender = prefix;
            return vek::VEK_OWNER_ONLY_PATH_UNEXAMINED;
        }
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            p_offender = prefix;
            return vek::VEK_OWNER_ONLY_PATH_WRITABLE_BY_OTHERS;
        }
    }
    return vek::VEK_OWNER_ONLY_PATH;
}

}  // namespace

vek::OwnerOnlyPathEnum vek_checkOwnerOnlyPath(const vek::String& p_path, vek::String& p_offender)
{
    const char* path = p_path.getData();
    if (p_path.isEmpty() || std::strlen(path) != p_path.getLength()) {
        p_offender = p_path;
        return vek::VEK_OWNER_ONLY_PATH_UNEXAMINED;
    }
    vek::OwnerOnlyPathEnum result = checkChain(path, p_offender);
    if (result != vek::VEK_OWNER_ONLY_PATH) {
        return result;
    }
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
        p_offender = p_path;
        return vek::VEK_OWNER_ONLY_PATH_UNEXAMINED;
    }
    result = checkChain(resolved, p_offender);
    std::free(resolved);
    return result;
}
