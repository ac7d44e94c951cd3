// The requestors of a window's CLIPBOARD service, as one scheme across pump
// calls: the requests held for a later call and the requestor windows the
// window watches. Requests are held per client (the resource base of the
// requestor's id) within a share and a bound in all, as the pump reads them,
// and answered round-robin by client, a bounded number a call; those waiting
// for room for their transfers go first, in the order they came to wait. A
// requestor with a request held, a transfer running or refusals owed is
// watched for its DestroyNotify, so that nothing of it is answered into a
// window that later gets its id.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REQUESTORS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REQUESTORS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_system/x11/vek_x11_event_copy.h"

#include <cstdint>

struct _XDisplay;
union _XEvent;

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

// A SelectionRequest waiting for its turn, in any slot of the store.
struct X11ClipboardHeldRequest {
    X11EventCopy m_event;
    uint64_t m_requestor;
    uint64_t m_client;
    // The property its answer goes into.
    uint64_t m_property;
    // Its age: of a client's held requests the oldest has the lowest.
    uint64_t m_order;
    // 0 until its transfer waited for room (it was logged then); then its
    // place among the requests that came to wait, which start in the order
    // of their places.
    uint64_t m_waitPlace;
};

// A requestor window with requests held, transfers running or refusals
// owed.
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
    // The store's slots of its held requests, oldest first: m_held of them
    // from m_firstHeld on, round the ring (a client holds at most
    // kX11ClipboardHeldPerClient).
    uint16_t m_heldSlots[kX11ClipboardHeldPerClient];
    uint32_t m_firstHeld;
    // How many of them wait for room.
    uint32_t m_waiting;
    // The refusals it is owed past the calls' budgets, each the refusal of
    // m_owedRefusal (vek_x11_clipboard_refusals.h); m_refusedLast marks the
    // requestor that got the last of them sent.
    X11EventCopy m_owedRefusal;
    uint64_t m_refusalsOwed;
    bool_t m_refusedLast;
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

// Counts a transfer of p_window in its record, made when it has none.
X11ClipboardRequestor& vek_countClipboardSend(const X11Window& p_owner, uint64_t p_window);

// Watches the requestor for its destruction, and with p_send for its
// property deletions; false when it is no window (nothing is selected then).
bool_t vek_watchClipboardRequestor(const X11Window& p_owner, X11ClipboardRequestor& p_requestor, bool_t p_send);

// Holds the SelectionRequest for its client's turn; past the client's share
// of held requests, or the bound in all, the oldest of that client (or of
// the client holding the most) is refused. Under the display lock: the pump
// holds each request as it reads it.
void vek_holdClipboardRequest(X11Window& p_owner, const _XEvent& p_event);

// Selects (p_watch) or leaves the requestor's property changes: selected
// only while one of its transfers waits for its deletion, so that a client
// that changes its properties all the time costs the owner nothing between
// the chunks. (The bit the connection had on the window before stays.)
void vek_watchClipboardRequestorProperties(const X11Window& p_owner, uint64_t p_window, bool_t p_watch);

// One transfer of p_window fewer; then its record is settled.
void vek_uncountClipboardSend(const X11Window& p_owner, uint64_t p_window);

// After one of the counts of p_window's record went down: without a
// transfer its property changes are left, and with nothing held, sent or
// owed for it the watch ends, the window's former mask comes back and the
// record goes.
void vek_settleClipboardRequestor(const X11Window& p_owner, uint64_t p_window);

// A destroyed requestor: its held requests go, and its record with them,
// its mask not put back (the id may be another window's next); false when
// it had no record.
bool_t vek_endClipboardRequestorRecord(const X11Window& p_owner, uint64_t p_window);

// Every held request goes unanswered, every owed refusal unsent, and the
// records of the requestors that no transfer holds.
void vek_dropHeldClipboardRequests(const X11Window& p_owner);

}  // namespace vek

#endif
