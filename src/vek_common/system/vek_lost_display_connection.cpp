/*
 * Keeps one process-wide record of lost display connections, guarded by a single mutex: the latest
 * reason, a mark for each lost connection and the application's end function. On a loss, a
 * back-end describes the socket, stores the reason, marks the connection and only then takes the
 * end, which does not return. Other threads query the marks before they use a connection. Closing
 * a connection drops its mark.
 */
#include "vek_common/system/vek_lost_display_connection.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/threads/vek_threading.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>

namespace {

// A connection found lost, and the thread whose call found it.
struct LostConnectionMark {
    // Used as an identity only and never dereferenced here. A later connection may get the same
    // address, so a mark left behind after closing would make the new one look lost.
    const void* m_connection;
    long m_thread;
};

// Every field below is read and written with m_mutex held.
struct LostDisplayConnection {
    vek::Mutex m_mutex;
    vek::String m_reason;
    // Every connection lost and not yet closed: a mark is never given up
    // for another, whatever the number of connections or losses.
    vek::Array<LostConnectionMark> m_marks;
    // The application's end and the thread that set it, the one it runs on.
    vek::LostDisplayConnectionEndFunction m_end = nullptr;
    // Has no effect while m_end is null, so the initial 0 need not differ from real thread ids.
    long m_endThread = 0;
};

// Never destroyed: a connection may be found lost while the process exits.
LostDisplayConnection& lostConnection()
{
    static LostDisplayConnection* s_lost = new LostDisplayConnection;
    return *s_lost;
}

// The caller holds the mutex.
LostConnectionMark* findMark(LostDisplayConnection& p_lost, const void* p_connection)
{
    // A connection has at most one mark, so the first match is the only one. The result points
    // into the array and goes stale when marks are added or erased, so callers finish with it
    // before they unlock.
    for (size_t i = 0; i < p_lost.m_marks.getSize(); ++i) {
        if (p_lost.m_marks.m_data[i].m_connection == p_connection) {
            return &p_lost.m_marks.m_data[i];
        }
    }
    return nullptr;
}

}  // namespace

void vek_setLostDisplayConnectionReason(const vek::String& p_reason)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    lost.m_reason = p_reason;
    lost.m_mutex.unlock();
}

bool_t vek_getLostDisplayConnectionReason(vek::String& p_reason)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    p_reason = lost.m_reason;
    lost.m_mutex.unlock();
    // Tests the caller's own copy, so no lock is needed. An empty stored reason counts as no loss.
    return p_reason.isEmpty() ? 0 : 1;
}

vek::String vek_describeX11ConnectionLoss(int p_socket, const char* p_serverName)
{
    pollfd entry = {p_socket, POLLIN | POLLRDHUP, 0};
    int error = 0;
    // The zero timeout makes this a look at the present state, without waiting.
    if (poll(&entry, 1, 0) < 0) {
        error = errno;
    } else if ((entry.revents & POLLNVAL) != 0) {
        error = EBADF;
    } else if ((entry.revents & POLLERR) != 0) {
        // Reading SO_ERROR also clears it, so a second call for the same socket may describe the
        // loss differently. If it yields 0, the hang-up test below decides.
        socklen_t size = sizeof(error);
        if (getsockopt(p_socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
    }
    vek::String reason;
    if (error == EPIPE || error == ECONNRESET) {
        reason.assignFormat("the X server \"%s\" closed it or went away (%s)", p_serverName, std::strerror(error));
    } else if (error != 0) {
        reason.assignFormat("I/O error on the connection to the X server \"%s\" (%s)", p_serverName,
                            std::strerror(error));
    } else if ((entry.revents & (POLLHUP | POLLRDHUP)) != 0) {
        // An orderly close ends here: the peer's shutdown raises POLLRDHUP with no error pending,
        // so there is no error text to add.
        reason.assignFormat("the X server \"%s\" closed it or went away", p_serverName);
    } else {
        // The socket is whole: the client library gave the connection up (a
        // reply it could not read, a request too long, no memory).
        reason.assignFormat("the X client library ended the connection to the X server \"%s\"", p_serverName);
    }
    return reason;
}

bool_t vek_markDisplayConnectionLost(const void* p_connection)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    // Search and insertion share one lock, so when two threads report the same connection at once,
    // exactly one gets true.
    const bool_t first = findMark(lost, p_connection) == nullptr;
    if (first) {
        lost.m_marks.pushBack(LostConnectionMark{p_connection, vek_getCurrentThreadID()});
    }
    lost.m_mutex.unlock();
    return first;
}

bool_t vek_isDisplayConnectionLost(const void* p_connection)
{
    if (p_connection == nullptr) {
        return 0;
    }
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    const bool_t marked = findMark(lost, p_connection) != nullptr;
    lost.m_mutex.unlock();
    return marked;
}

bool_t vek_isDisplayConnectionLostElsewhere(const void* p_connection)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    const LostConnectionMark* mark = findMark(lost, p_connection);
    // Worked out before unlocking, since mark points into the array. If thread 7 set the mark,
    // thread 7 gets false and thread 9 gets true.
    const bool_t elsewhere = mark != nullptr && mark->m_thread != vek_getCurrentThreadID();
    lost.m_mutex.unlock();
    return elsewhere;
}

void vek_forgetDisplayConnectionLoss(const void* p_connection)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    const LostConnectionMark* mark = findMark(lost, p_connection);
    if (mark != nullptr) {
        // The distance from the array's start is the index: the third mark gives 2, and one
        // element is erased there.
        lost.m_marks.erase(static_cast<size_t>(mark - lost.m_marks.m_data), 1, 0);
    }
    lost.m_mutex.unlock();
}

void vek_setLostDisplayConnectionEnd(vek::LostDisplayConnectionEndFunction p_end)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    lost.m_end = p_end;
    // Stored under the same lock as the function, so a reader never pairs a new function with an
    // old thread.
    lost.m_endThread = vek_getCurrentThreadID();
    lost.m_mutex.unlock();
}

void vek_takeLostDisplayConnectionEnd()
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    const vek::LostDisplayConnectionEndFunction end =
        lost.m_endThread == vek_getCurrentThreadID() ? lost.m_end : nullptr;
    // Unlocked before the call, because the end does not return: holding the mutex would block
    // every later query, including the end's own request for the reason.
    lost.m_mutex.unlock();
    if (end != nullptr) {
        end();
    }
}
