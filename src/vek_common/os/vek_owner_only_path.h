// Checking that nobody but the owners can change what a path leads to.
#ifndef VEK_COMMON_OS_VEK_OWNER_ONLY_PATH_H
#define VEK_COMMON_OS_VEK_OWNER_ONLY_PATH_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

enum OwnerOnlyPathEnum : int32_t {
    // Neither the entry nor a directory above it is writable by group or others.
    VEK_OWNER_ONLY_PATH = 0,
    VEK_OWNER_ONLY_PATH_WRITABLE_BY_OTHERS = 1,
    // Missing, or its status cannot be read.
    VEK_OWNER_ONLY_PATH_UNEXAMINED = 2,
};

}  // namespace vek

// Checks the entry at p_path (of any kind) and every directory above it, the
// root excepted, along the path as written and along its resolved form
// (links followed). Stops at the first entry that fails and names it in
// p_offender. A path with a NUL inside is never examined.
vek::OwnerOnlyPathEnum vek_checkOwnerOnlyPath(const vek::String& p_path, vek::String& p_offender);

#endif
