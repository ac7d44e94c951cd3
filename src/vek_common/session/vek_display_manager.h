// Finds the running display manager and the user its greeter runs as.
#ifndef VEK_COMMON_SESSION_VEK_DISPLAY_MANAGER_H
#define VEK_COMMON_SESSION_VEK_DISPLAY_MANAGER_H

#include "vek_common/base/vek_types.h"

#include <sys/types.h>

// Looks for "gdm" (process "gdm" or "gdm3"), "sddm", "lightdm", "xdm", "lxdm",
// "mdm", "kdm", "slim", "entrance", "wdm", in that order, among the process
// names under /proc; the first found must be a user of the password database
// ("gdm" for "gdm3"). On success p_uid is that user's id.
bool_t detectDisplayManagerUserUid(uid_t& p_uid);

#endif
