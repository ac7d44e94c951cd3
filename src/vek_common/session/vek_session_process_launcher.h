// Starting programs as another user, inside that user's graphical session.
#ifndef VEK_COMMON_SESSION_VEK_SESSION_PROCESS_LAUNCHER_H
#define VEK_COMMON_SESSION_VEK_SESSION_PROCESS_LAUNCHER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

// Runs p_directory + p_name (joined as they are) with the caller's
// environment, adjusted as follows. When p_userID is not 0 the program runs
// as that user (groups, group id, user id) with HOME, USER and LOGNAME set
// for it; when p_sessionUserID is not 0 that user decides the identity
// instead, and the program also gets the user's XDG_RUNTIME_DIR,
// DBUS_SESSION_BUS_ADDRESS, XAUTHORITY, DISPLAY and, when the user's
// processes define one, WAYLAND_DISPLAY. Arguments are passed unchanged (at
// most 30); no shell is involved. The two flags have no effect here.
// Returns the process id, or 0 (logged) when an id names no user, the
// identity cannot be taken or the program cannot be executed.
uint32_t vek_launchProcessInUserSession(uint32_t p_sessionUserID, uintptr_t p_userID, const vek::String& p_directory,
                                        const vek::String& p_name, const vek::List<vek::String>* p_arguments,
                                        bool_t p_unusedA, bool_t p_unusedB);

#endif
