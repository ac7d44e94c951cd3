// The requestors of a window's CLIPBOARD service, as one scheme across pump
// calls: the requests held for a later call and the requestor windows the
// window watches. Requests are held per client (the resource base of the
// requestor's id) within a share and a bound in all, and answered round-robin
// by client, a bounded number a call; those waiting for room for their
// transfers go first, in the order they came to wait. A requestor with a
// request held or a transfer running is watched for its DestroyNotify, so
// that nothing of it is answered into a window that later gets its id.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REQUESTORS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REQUESTORS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_system/x11/vek_x11_event_copy.h"

#include <cstdint>

struct _XDisplay;

namespace vek {

class X11Window;

// The most requests held for one client, and for all clients; past them
// the client's oldest (or the oldest of the client holding the most, or,
// when no client holds more than one, the request that comes) is refused.
constexpr uint32_t kX11ClipboardHeldPerClient = 32;
constexpr uint32_t kX11ClipboardHeldRequests = 256;
// Of a call's answers, the requests waiting for room start at most this
// many transfers: the other clients' turns go on meanwhile.
constexpr uint32_t kX11ClipboardWaitingStartsPerPump = 8;

// A SelectionRequest waiting for its turn.
struct X11ClipboardHeldRequest {
    X11EventCopy m_event;
    uint64_t m_requestor;
    uint64_t m_client;
    // The property its answer goes into.
    uint64_t m_property;
    // 0 until its transfer waited for room (it was logged then); then its
    // place among the requests that came to wait, which start in the order
    // of their places.
    uint64_t m_waitPlace;
};

// A requestor window with requests held or transfers running.
struct X11ClipboardRequestor {
    uint64_t m_window;
    uint64_t m_client;
    uint32_t m_held;
    uint32_t m_sends;
    // The window is watched: m_mask is selected on it, m_formerMask was the
    // connection's mask on it before and comes back with the watch's end.
    bool_t m_watched;
    long m_mask;
    long m_formerMask;
};

// The client of a window id: its resource base.
uint64_t vek_getX11ClipboardClient(_XDisplay* p_display, uint64_t p_window);

// How many of p_entries (held requests or transfers) are p_client's.
template <typename Entry>
uint32_t vek_countOfClipboardClient(const Array<Entry>& p_entries, uint64_t p_client)
{
    uint32_t count = 0;
    for (size_t i = 0; i < p_entries.getSize(); ++i) {
        count += p_entries.m_data[i].m_client == p_client ? 1u : 0u;
    }
    return count;
}

// The record of p_window, or null.
X11ClipboardRequestor* vek_findClipboardRequestor(const X11Window& p_owner, uint64_t p_window);

// Counts a held request (p_send false) or a transfer of p_window in its
// record, made when it has none.
X11ClipboardRequestor& vek_countClipboardRequestor(const X11Window& p_owner, uint64_t p_window, bool_t p_send);

// Watches the requestor for its destruction, and with p_send for its
// property deletions; false when it is no window (nothing is selected then).
bool_t vek_watchClipboardRequestor(const X11Window& p_owner, X11ClipboardRequestor& p_requestor, bool_t p_send);

// Selects (p_watch) or leaves the requestor's property changes: selected
// only while one of its transfers waits for its deletion, so that a client
// that changes its properties all the time costs the owner nothing between
// the chunks. (The bit the connection had on the window before stays.)
void vek_watchClipboardRequestorProperties(const X11Window& p_owner, uint64_t p_window, bool_t p_watch);

// One held request (p_send false) or transfer of p_window fewer; with the
// last, the watch ends and the window's former mask comes back.
void vek_uncountClipboardRequestor(const X11Window& p_owner, uint64_t p_window, bool_t p_send);

// A destroyed requestor: its held requests go, and its record with them,
// its mask not put back (the id may be another window's next); false when
// it had no record.
bool_t vek_endClipboardRequestorRecord(const X11Window& p_owner, uint64_t p_window);

// Every held request goes unanswered, and the records of the requestors
// that no transfer holds.
void vek_dropHeldClipboardRequests(const X11Window& p_owner);

}  // namespace vek

#endif
