#include "vek_common/system/vek_display_call_guard.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <csetjmp>
#include <csignal>

#include <poll.h>

namespace {

// The guarded call of a thread: where a caught signal leaves it to.
struct GuardFrame {
    sigjmp_buf m_jump;
    int m_socket;
};

thread_local GuardFrame* t_frame = nullptr;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// The handlers are the process's: installed while any thread's guarded
// call runs, the ones they replaced put back after the last.
struct GuardHandlers {
    vek::Mutex m_mutex;
    uint32_t m_depth = 0;
    struct sigaction m_previous[kSignalCount] = {};
};

// Never destroyed: a guarded call may run while the process exits.
GuardHandlers& handlers()
{
    static GuardHandlers* s_handlers = new GuardHandlers;
    return *s_handlers;
}

// Async-signal-safe: one poll.
bool hasHungUp(int p_socket)
{
    pollfd entry = {p_socket, POLLIN | POLLRDHUP, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0;
}

void onSignal(int p_signal, siginfo_t* p_info, void*)
{
    GuardFrame* frame = t_frame;
    if (frame != nullptr && hasHungUp(frame->m_socket)) {
        t_frame = nullptr;
        siglongjmp(frame->m_jump, 1);
    }
    // Not the loss: the signal as it was handled before. A fault comes again
    // when the instruction runs again, a sent signal is raised again (it is
    // delivered once this handler returns).
    GuardHandlers& guard = handlers();
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == p_signal) {
            sigaction(p_signal, &guard.m_previous[i], nullptr);
        }
    }
    if (p_signal == SIGABRT || p_info == nullptr || p_info->si_code <= 0) {
        raise(p_signal);
    }
}

void installHandlers()
{
    GuardHandlers& guard = handlers();
    guard.m_mutex.lock();
    if (guard.m_depth++ == 0) {
        // On the thread's alternate stack where it has one: a stack overflow
        // reaches the handler, and the one before (the sanitizer's report).
        struct sigaction action = {};
        action.sa_sigaction = &onSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &action, &guard.m_previous[i]);
        }
    }
    guard.m_mutex.unlock();
}

void removeHandlers()
{
    GuardHandlers& guard = handlers();
    guard.m_mutex.lock();
    if (--guard.m_depth == 0) {
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &guard.m_previous[i], nullptr);
        }
    }
    guard.m_mutex.unlock();
}

}  // namespace

bool_t vek_callGuardingX11ConnectionLoss(const void* p_connection, int p_socket, const char* p_serverName,
                                         void (*p_call)(void*), void* p_context)
{
    if (vek_isDisplayConnectionLost(p_connection)) {
        return 0;
    }
    GuardFrame frame;
    frame.m_socket = p_socket;
    GuardFrame* const outer = t_frame;
    installHandlers();
    if (sigsetjmp(frame.m_jump, 1) == 0) {
        t_frame = &frame;
        p_call(p_context);
        t_frame = outer;
        removeHandlers();
        return 1;
    }
    // Left from the signal: the library is not called again on the
    // connection.
    t_frame = outer;
    removeHandlers();
    if (vek_markDisplayConnectionLost(p_connection)) {
        const vek::String reason = vek_describeX11ConnectionLoss(p_socket, p_serverName);
        VEK_LOG_ERROR("Display connection was lost: %s", reason.getData());
        vek_setLostDisplayConnectionReason(reason);
    }
    vek_takeLostDisplayConnectionEnd();
    return 0;
}
