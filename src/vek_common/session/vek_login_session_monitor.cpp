#include "vek_common/session/vek_login_session_monitor.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/session/vek_display_manager.h"
#include "vek_common/threads/vek_threading.h"

#include <systemd/sd-login.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

const vek::LoginSessionCalls kSystemLoginSessionCalls = {
    sd_seat_get_active,
    sd_session_get_state,
    sd_session_get_seat,
    sd_session_get_class,
    sd_session_get_uid,
    sd_login_monitor_new,
    sd_login_monitor_get_fd,
    sd_login_monitor_get_events,
    sd_login_monitor_get_timeout,
    sd_login_monitor_flush,
    sd_login_monitor_unref,
};

std::atomic<const vek::LoginSessionCalls*> g_loginSessionCalls{&kSystemLoginSessionCalls};

const vek::LoginSessionCalls& getLoginSessionCalls()
{
    return *g_loginSessionCalls.load(std::memory_order_acquire);
}

// The session is gone: no exit handlers, no flushing, status 1.
[[noreturn]] void endProcess(const vek::LoginSessionCalls& p_calls, sd_login_monitor* p_monitor, char* p_session)
{
    p_calls.m_monitorUnref(p_monitor);
    std::free(p_session);
    _exit(1);
}

// Still the seat's active session?
bool isSessionActive(const vek::LoginSessionCalls& p_calls, const char* p_session)
{
    char* seat = nullptr;
    bool active = false;
    if (p_calls.m_sessionGetSeat(p_session, &seat) >= 0 && seat != nullptr) {
        char* activeSession = nullptr;
        if (p_calls.m_seatGetActive(seat, &activeSession, nullptr) >= 0 && activeSession != nullptr) {
            active = std::strcmp(activeSession, p_session) == 0;
        }
        std::free(activeSession);
    }
    std::free(seat);
    return active;
}

// Waits for the next change sd-login reports. False when the monitor cannot
// be waited on any more.
bool waitForMonitor(const vek::LoginSessionCalls& p_calls, sd_login_monitor* p_monitor)
{
    int descriptor = p_calls.m_monitorGetFd(p_monitor);
    int events = p_calls.m_monitorGetEvents(p_monitor);
    if (descriptor < 0 || events < 0) {
        return false;
    }
    int timeout = -1;
    uint64_t deadline = UINT64_MAX;
    if (p_calls.m_monitorGetTimeout(p_monitor, &deadline) >= 0) {
        timeout = vek_getLoginMonitorPollTimeout(deadline, vek_getMonotonicTimeNanoseconds() / 1000);
    }
    struct pollfd watched;
    watched.fd = descriptor;
    watched.events = static_cast<short>(events);
    watched.revents = 0;
    if (poll(&watched, 1, timeout) < 0 && errno != EINTR) {
        return false;
    }
    p_calls.m_monitorFlush(p_monitor);
    return true;
}

}  // namespace

void vek_setLoginSessionCalls(const vek::LoginSessionCalls* p_calls)
{
    g_loginSessionCalls.store(p_calls != nullptr ? p_calls : &kSystemLoginSessionCalls, std::memory_order_release);
}

void vek_startLoginSessionMonitor()
{
    // A detached Thread deletes itself when its function returns.
    vek::Thread* thread = new vek::Thread();
    thread->start(monitorThreadFunc, nullptr, 1);
}

uint32_t monitorThreadFunc(void*)
{
    const vek::LoginSessionCalls& calls = getLoginSessionCalls();
    uid_t effectiveUid = geteuid();
    char* session = nullptr;
    uid_t sessionUid = 0;
    int result = calls.m_seatGetActive("seat0", &session, &sessionUid);
    if (result < 0 || session == nullptr || sessionUid != effectiveUid) {
        std::free(session);
        VEK_LOG_WARN("Unable to get active console session for UID %u", static_cast<unsigned>(effectiveUid));
        return 0;
    }

    sd_login_monitor* monitor = nullptr;
    result = calls.m_monitorNew(nullptr, &monitor);
    if (result < 0 || monitor == nullptr) {
        std::free(session);
        VEK_LOG_WARN("sd_login_monitor_new() failed with error:%d", result);
        return 1;
    }

    for (;;) {
        char* state = nullptr;
        if (calls.m_sessionGetState(session, &state) < 0 || state == nullptr) {
            std::free(state);
            endProcess(calls, monitor, session);
        }
        bool closing = std::strcmp(state, "closing") == 0;
        std::free(state);
        if (closing) {
            VEK_LOG_INFO("Session %s is closing. Exiting", session);
            endProcess(calls, monitor, session);
        }
        if (!isSessionActive(calls, session)) {
            VEK_LOG_INFO("Session %s is no longer active. Exiting", session);
            endProcess(calls, monitor, session);
        }
        // A monitor that can no longer be waited on means sd-login stopped
        // answering: the session counts as lost.
        if (!waitForMonitor(calls, monitor)) {
            endProcess(calls, monitor, session);
        }
    }
}

int vek_getLoginMonitorPollTimeout(uint64_t p_deadlineMicroseconds, uint64_t p_nowMicroseconds)
{
    if (p_deadlineMicroseconds == UINT64_MAX) {
        return -1;
    }
    if (p_deadlineMicroseconds <= p_nowMicroseconds) {
        return 0;
    }
    uint64_t remaining = p_deadlineMicroseconds - p_nowMicroseconds;
    uint64_t milliseconds = remaining / 1000 + (remaining % 1000 != 0 ? 1 : 0);
    return milliseconds > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(milliseconds);
}

uint32_t vek_getActiveSessionUserID()
{
    const vek::LoginSessionCalls& calls = getLoginSessionCalls();
    char* session = nullptr;
    if (calls.m_seatGetActive("seat0", &session, nullptr) >= 0 && session != nullptr) {
        char* sessionClass = nullptr;
        bool userSession = calls.m_sessionGetClass(session, &sessionClass) >= 0 && sessionClass != nullptr &&
                           std::strcmp(sessionClass, "user") == 0;
        std::free(sessionClass);
        uid_t uid = 0;
        if (userSession && calls.m_sessionGetUid(session, &uid) >= 0) {
            std::free(session);
            return static_cast<uint32_t>(uid);
        }
    }
    std::free(session);

    uid_t greeterUid = 0;
    if (detectDisplayManagerUserUid(greeterUid)) {
        return static_cast<uint32_t>(greeterUid);
    }
    return 0xFFFFFFFFu;
}
