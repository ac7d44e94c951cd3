// Opening a relative path beneath a directory without its resolution ever
// leaving that directory, links included: for paths that come from files
// rather than from the program.
#ifndef VEK_COMMON_OS_VEK_BENEATH_PATHS_H
#define VEK_COMMON_OS_VEK_BENEATH_PATHS_H

#include "vek_common/text/vek_string.h"

// Opens p_path beneath the directory open as p_directory (a descriptor, also
// one opened with O_PATH) with p_flags; O_CLOEXEC is added, O_CREAT is not
// supported. Links are followed while they stay beneath the directory
// (openat2 with RESOLVE_BENEATH and RESOLVE_NO_MAGICLINKS, which also
// refuses a link to an absolute path). Where openat2 is missing (ENOSYS, or
// EPERM from a seccomp filter) the walk below answers instead.
// The descriptor, or -1 with errno set: EXDEV when the path leaves the
// directory (an absolute path, a ".." above it, a link out of it), ELOOP for
// a link that is not followed, else the error of the open.
int vek_openBeneath(int p_directory, const char* p_path, int p_flags);

// The same, walking the path one component at a time with O_NOFOLLOW: every
// link fails (ELOOP), and so does every ".." (EXDEV).
int vek_openBeneathByWalk(int p_directory, const char* p_path, int p_flags);

// For creating or replacing the file p_path names beneath p_directory: the
// directory that holds it (opened with O_PATH), its name there in p_name.
// A link in the last place is followed (its text read from the link's
// directory and resolved beneath p_directory again) while its target stays
// beneath, so the file the link names is the one replaced; a link to an
// absolute path fails with EXDEV. -1 with errno as for vek_openBeneath, and
// EISDIR for a path that ends in '/', "." or "..".
int vek_openParentBeneath(int p_directory, const char* p_path, vek::String& p_name);

#endif
