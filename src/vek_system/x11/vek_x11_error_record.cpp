#include "vek_system/x11/vek_x11_error_record.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/threads/vek_threading.h"

namespace {

// One connection's record of errors; whether it is lost is marked apart
// (vek_lost_display_connection.h).
struct X11ErrorSlot {
    Display* m_display;
    unsigned long m_lastSerial;
    uint64_t m_count;
    bool_t m_endsApplication;  // its loss takes the application's end
};

struct X11ErrorRecord {
    vek::Mutex m_mutex;
    // One slot a connection that drew an error or is the application's, from
    // then until it is closed: a slot is never given up for another.
    vek::Array<X11ErrorSlot> m_slots;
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
    for (size_t i = 0; i < p_record.m_slots.getSize(); ++i) {
        if (p_record.m_slots.m_data[i].m_display == p_display) {
            return &p_record.m_slots.m_data[i];
        }
    }
    return nullptr;
}

// The caller holds the mutex.
X11ErrorSlot& takeSlot(X11ErrorRecord& p_record, Display* p_display)
{
    X11ErrorSlot* slot = findSlot(p_record, p_display);
    if (slot == nullptr) {
        p_record.m_slots.pushBack(X11ErrorSlot{p_display, 0, 0, 0});
        slot = &p_record.m_slots.m_data[p_record.m_slots.getSize() - 1];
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
    if (!vek_markDisplayConnectionLost(p_display)) {
        return 0;
    }
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    const bool_t endsApplication = slot != nullptr && slot->m_endsApplication;
    errors.m_mutex.unlock();
    const vek::String reason = p_display != nullptr
                                   ? vek_describeX11ConnectionLoss(ConnectionNumber(p_display), DisplayString(p_display))
                                   : vek_describeX11ConnectionLoss(-1, "");
    VEK_LOG_ERROR("Display connection was lost: %s", reason.getData());
    vek_setLostDisplayConnectionReason(reason);
    if (endsApplication) {
        // Before Xlib returns into a caller that may not survive it (a
        // driver's GLX reading the empty reply).
        vek_takeLostDisplayConnectionEnd();
    }
    return 0;
}

void vek_keepX11ConnectionOnIOError(Display* p_display)
{
    XSetIOErrorExitHandler(p_display, &keepConnection, nullptr);
}

void vek_endApplicationOnX11ConnectionLoss(Display* p_display)
{
    X11ErrorRecord& errors = record();
    errors.m_mutex.lock();
    takeSlot(errors, p_display).m_endsApplication = 1;
    errors.m_mutex.unlock();
}

bool_t vek_isX11ConnectionLost(Display* p_display)
{
    return vek_isDisplayConnectionLost(p_display);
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
    const X11ErrorSlot* slot = findSlot(errors, p_display);
    if (slot != nullptr) {
        errors.m_slots.erase(static_cast<size_t>(slot - errors.m_slots.m_data), 1, 0);
    }
    errors.m_mutex.unlock();
    vek_forgetDisplayConnectionLoss(p_display);
}
