// Ties the process to the console's graphical login session through sd-login.
#ifndef VEK_COMMON_SESSION_VEK_LOGIN_SESSION_MONITOR_H
#define VEK_COMMON_SESSION_VEK_LOGIN_SESSION_MONITOR_H

#include "vek_common/base/vek_types.h"

#include <sys/types.h>

struct sd_login_monitor;

namespace vek {

// The sd-login calls the monitor and the active-session query make, with the
// results and ownership rules of libsystemd (returned texts are freed with
// free()). The default table calls libsystemd; tests install their own.
struct LoginSessionCalls {
    int (*m_seatGetActive)(const char* p_seat, char** p_session, uid_t* p_uid);
    int (*m_sessionGetState)(const char* p_session, char** p_state);
    int (*m_sessionGetSeat)(const char* p_session, char** p_seat);
    int (*m_sessionGetClass)(const char* p_session, char** p_class);
    int (*m_sessionGetUid)(const char* p_session, uid_t* p_uid);
    int (*m_monitorNew)(const char* p_category, sd_login_monitor** p_monitor);
    int (*m_monitorGetFd)(sd_login_monitor* p_monitor);
    int (*m_monitorGetEvents)(sd_login_monitor* p_monitor);
    int (*m_monitorGetTimeout)(sd_login_monitor* p_monitor, uint64_t* p_timeoutMicroseconds);
    int (*m_monitorFlush)(sd_login_monitor* p_monitor);
    sd_login_monitor* (*m_monitorUnref)(sd_login_monitor* p_monitor);
};

}  // namespace vek

// Null restores the libsystemd table. The table must outlive its use.
void vek_setLoginSessionCalls(const vek::LoginSessionCalls* p_calls);

// Starts monitorThreadFunc on a detached thread.
void vek_startLoginSessionMonitor();

// Watches the console session the process runs in and ends the process with
// _exit(1) once that session is closing or no longer the seat's active one.
// Returns 0 when the process has no active console session of its own, 1 when
// sd-login cannot be watched; otherwise it does not return.
uint32_t monitorThreadFunc(void* p_argument);

// Milliseconds poll() waits for a monitor whose time-out is the absolute
// monotonic time p_deadlineMicroseconds: rounded up, 0 once passed, -1 (no
// time-out) for UINT64_MAX.
int vek_getLoginMonitorPollTimeout(uint64_t p_deadlineMicroseconds, uint64_t p_nowMicroseconds);

// User id of the graphical session on the console ("seat0", class "user"),
// else the display manager's user while the login screen shows; 0xFFFFFFFF
// when neither can be found.
uint32_t vek_getActiveSessionUserID();

#endif
