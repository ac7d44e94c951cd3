// Checking that a program file can only have been changed by its owner.
#ifndef VEK_COMMON_SESSION_VEK_TRUSTED_EXECUTABLE_H
#define VEK_COMMON_SESSION_VEK_TRUSTED_EXECUTABLE_H

#include "vek_common/base/vek_types.h"

namespace vek {
class String;
}

// True when p_path is already canonical (absolute, no symbolic links, no "."
// or ".." parts), names a regular file with an execute bit that neither its
// group nor others may write, and every directory above it (the root
// excepted) is a real directory that neither its group nor others may write.
bool_t vek_isTrustedExecutable(const vek::String& p_path);

#endif
