#include "vek_system/x11/vek_x11_error_record.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/threads/vek_threading.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>

namespace {

// One connection's record. A slot is free while m_display is null.
struct X11ErrorSlot {
    Display* m_display;
    unsigned long m_lastSerial;
    uint64_t m_count;
    bool_t m_lost;
    long m_lostOnThread;  // the thread whose call found it lost
};

// Connections of a process are few (the display plus one per clipboard and
// layout manager); beyond this the oldest-used slot is taken over.
constexpr uint32_t kSlotCount = 32;

struct X11ErrorRecord {
    vek::Mutex m_mutex;
    X11ErrorSlot m_slots[kSlotCount] = {};
    uint32_t m_nextVictim = 0;
    // Lost connections that another thread holds: never closed.
    vek::Array<Display*> m_leftOpen;
};

// Never destroyed: a display released by the destructor of another static
// object at exit still finds it (and its mutex) whole.
X11ErrorRecord& record()
{
    static X11ErrorRecord* s_record = new X11ErrorRecord;
    return *s_record;
}

// The caller holds the mutex.
X11ErrorSlot* findSlot(X11ErrorRecord& p_record, Display* p_display)
{
    for (X11ErrorSlot& slot : p_record.m_slots) {
        if (slot.m_display == p_display) {
            return &slot;
        }
    }
    return nullptr;
}

// The caller holds the mutex.
X11ErrorSlot& takeSlot(X11ErrorRecord& p_record, Display* p_display)
{
    X11ErrorSlot* slot = findSlot(p_record, p_display);
    if (slot == nullptr) {
        slot = findSlot(p_record, nullptr);
    }
    if (slot == nullptr) {
        slot = &p_record.m_slots[p_record.m_nextVictim];
        p_record.m_nextVictim = (p_record.m_nextVictim + 1) % kSlotCount;
    }
    if (slot->m_display != p_display) {
        *slot = X11ErrorSlot{p_display, 0, 0, 0, 0};
    }
    return *slot;
}

// Called by Xlib in place of its exit once the I/O error handler returned:
// the connection stays in its failed state.
void keepConnection(Display*, void*) {}

}  // namespace

int vek_recordX11Error(Display* p_display, XErrorEvent* p_error)
{
    if (p_error == nullptr) {
        return 0;
    }
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    X11ErrorSlot& slot = takeSlot(errors, p_display);
    if (slot.m_count == 0 || p_error->serial > slot.m_lastSerial) {
        slot.m_lastSerial = p_error->serial;
    }
    ++slot.m_count;
    errors.m_mutex.unlock();
    VEK_LOG_WARN("X error %u on request %u.%u (serial %lu, resource 0x%lx)",
                 static_cast<uint32_t>(p_error->error_code), static_cast<uint32_t>(p_error->request_code),
                 static_cast<uint32_t>(p_error->minor_code), p_error->serial, p_error->resourceid);
    return 0;
}

int vek_recordX11ConnectionLoss(Display* p_display)
{
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    X11ErrorSlot& slot = takeSlot(errors, p_display);
    const bool_t first = !slot.m_lost;
    if (first) {
        slot.m_lost = 1;
        slot.m_lostOnThread = vek_getCurrentThreadID();
    }
    errors.m_mutex.unlock();
    if (!first) {
        return 0;
    }
    const vek::String reason = p_display != nullptr
                                   ? vek_describeX11ConnectionLoss(ConnectionNumber(p_display), DisplayString(p_display))
                                   : vek_describeX11ConnectionLoss(-1, "");
    VEK_LOG_ERROR("Display connection was lost: %s", reason.getData());
    vek_setLostDisplayConnectionReason(reason);
    return 0;
}

vek::String vek_describeX11ConnectionLoss(int p_socket, const char* p_serverName)
{
    pollfd entry = {p_socket, POLLIN | POLLRDHUP, 0};
    int error = 0;
    if (poll(&entry, 1, 0) < 0) {
        error = errno;
    } else if ((entry.revents & POLLNVAL) != 0) {
        error = EBADF;
    } else if ((entry.revents & POLLERR) != 0) {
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
        reason.assignFormat("the X server \"%s\" closed it or went away", p_serverName);
    } else {
        // The socket is whole: the client library gave the connection up (a
        // reply it could not read, a request too long, no memory).
        reason.assignFormat("the X client library ended the connection to the X server \"%s\"", p_serverName);
    }
    return reason;
}

void vek_keepX11ConnectionOnIOError(Display* p_display)
{
    XSetIOErrorExitHandler(p_display, &keepConnection, nullptr);
}

bool_t vek_isX11ConnectionLost(Display* p_display)
{
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    const bool_t lost = slot != nullptr && slot->m_lost;
    errors.m_mutex.unlock();
    return lost;
}

unsigned long vek_markX11Errors(Display* p_display)
{
    return NextRequest(p_display);
}

bool_t vek_hasX11ErrorSince(Display* p_display, unsigned long p_mark)
{
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    const bool_t found = slot != nullptr && slot->m_count != 0 && slot->m_lastSerial >= p_mark;
    errors.m_mutex.unlock();
    return found;
}

uint64_t vek_getX11ErrorCount(Display* p_display)
{
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    const uint64_t count = slot != nullptr ? slot->m_count : 0;
    errors.m_mutex.unlock();
    return count;
}

void vek_forgetX11Errors(Display* p_display)
{
    if (p_display == nullptr) {
        return;
    }
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    X11ErrorSlot* slot = findSlot(errors, p_display);
    if (slot != nullptr) {
        *slot = X11ErrorSlot{nullptr, 0, 0, 0, 0};
    }
    errors.m_mutex.unlock();
}

void vek_closeX11Connection(Display* p_display)
{
    if (p_display == nullptr) {
        return;
    }
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    const bool_t lost = slot != nullptr && slot->m_lost;
    const bool_t heldElsewhere = lost && slot->m_lostOnThread != vek_getCurrentThreadID();
    if (heldElsewhere) {
        errors.m_leftOpen.pushBack(p_display);
    }
    errors.m_mutex.unlock();
    if (heldElsewhere) {
        VEK_LOG_DEBUG("The lost connection to the X server \"%s\" stays open: another thread found it lost",
                      DisplayString(p_display));
        return;
    }
    // The errors still on their way are read before the record goes: the
    // close would record them for the next connection at this address.
    if (!lost) {
        XSync(p_display, False);
    }
    vek_forgetX11Errors(p_display);
    XCloseDisplay(p_display);
}
