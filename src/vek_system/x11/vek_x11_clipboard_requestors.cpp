// The requestors of the window's CLIPBOARD service: the requests held for
// their clients' turns as the pump reads them, those waiting for room
// started first in the order they came to wait, the others answered
// round-robin by client within one pump call's budget, and the watch on
// every requestor with a request held, a transfer running or refusals owed.
// Each requestor's record keeps the slots of its held requests in age order,
// so that holding a request looks at the records, not at every request.
#include "vek_system/x11/vek_x11_clipboard_requestors.h"

#include "vek_system/x11/vek_x11_clipboard_refusals.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

namespace vek {

namespace {

XEvent eventOf(const X11ClipboardHeldRequest& p_held)
{
    XEvent event;
    std::memcpy(&event, &p_held.m_event, sizeof(event));
    return event;
}

// The index of the held request with the wait place, or the count.
size_t heldWithPlace(const Array<X11ClipboardHeldRequest>& p_held, uint64_t p_place)
{
    for (size_t i = 0; i < p_held.getSize(); ++i) {
        if (p_held.m_data[i].m_waitPlace == p_place) {
            return i;
        }
    }
    return p_held.getSize();
}

// The p_position-th slot of the requestor's held requests, oldest first.
uint16_t& heldSlot(X11ClipboardRequestor& p_requestor, uint32_t p_position)
{
    return p_requestor.m_heldSlots[(p_requestor.m_firstHeld + p_position) % kX11ClipboardHeldPerClient];
}

void pushHeldSlot(X11ClipboardRequestor& p_requestor, size_t p_slot)
{
    VEK_ASSERT(p_requestor.m_held < kX11ClipboardHeldPerClient);
    ++p_requestor.m_held;
    heldSlot(p_requestor, p_requestor.m_held - 1) = static_cast<uint16_t>(p_slot);
}

// The slot leaves the requestor's ring; the younger ones close up.
void removeHeldSlot(X11ClipboardRequestor& p_requestor, size_t p_slot)
{
    uint32_t position = 0;
    while (position < p_requestor.m_held && heldSlot(p_requestor, position) != p_slot) {
        ++position;
    }
    if (position == p_requestor.m_held) {
        return;
    }
    if (position == 0) {
        p_requestor.m_firstHeld = (p_requestor.m_firstHeld + 1) % kX11ClipboardHeldPerClient;
    } else {
        for (; position + 1 < p_requestor.m_held; ++position) {
            heldSlot(p_requestor, position) = heldSlot(p_requestor, position + 1);
        }
    }
    --p_requestor.m_held;
}

// The requestor's held request in slot p_from moved to slot p_to.
void moveHeldSlot(X11ClipboardRequestor& p_requestor, size_t p_from, size_t p_to)
{
    for (uint32_t position = 0; position < p_requestor.m_held; ++position) {
        if (heldSlot(p_requestor, position) == p_from) {
            heldSlot(p_requestor, position) = static_cast<uint16_t>(p_to);
            return;
        }
    }
}

// The record of p_window, made when it has none (its index is the last).
X11ClipboardRequestor& recordOf(const X11Window& p_owner, uint64_t p_window)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor != nullptr) {
        return *requestor;
    }
    X11ClipboardRequestor record = {};
    record.m_window = p_window;
    record.m_client = vek_getX11ClipboardClient(p_owner.m_display, p_window);
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    requestors.pushBack(record);
    return requestors.m_data[requestors.getSize() - 1];
}

// What holding a request looks at, in one pass over the records: the
// requestor's record (null without one), the count of its client's held
// requests and the slot of the client's oldest (the store's count without
// any) with its record, and the order a new request takes.
struct HeldLook {
    X11ClipboardRequestor* m_requestor;
    uint32_t m_clientCount;
    size_t m_oldest;
    X11ClipboardRequestor* m_oldestRequestor;
    uint64_t m_nextOrder;
};

HeldLook lookAtHeld(const X11Window& p_owner, uint64_t p_requestor, uint64_t p_client)
{
    const Array<X11ClipboardHeldRequest>& store = p_owner.m_heldClipboardRequests;
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    const size_t none = store.getSize();
    HeldLook look = {nullptr, 0, none, nullptr, 1};
    const size_t count = requestors.getSize();
    for (size_t i = 0; i < count; ++i) {
        X11ClipboardRequestor& requestor = requestors.m_data[i];
        if (requestor.m_window == p_requestor) {
            look.m_requestor = &requestor;
        }
        if (requestor.m_held == 0) {
            continue;
        }
        const uint64_t newest = store.m_data[heldSlot(requestor, requestor.m_held - 1)].m_order;
        look.m_nextOrder = newest >= look.m_nextOrder ? newest + 1 : look.m_nextOrder;
        if (requestor.m_client != p_client) {
            continue;
        }
        look.m_clientCount += requestor.m_held;
        const size_t oldest = heldSlot(requestor, 0);
        if (look.m_oldest == none || store.m_data[oldest].m_order < store.m_data[look.m_oldest].m_order) {
            look.m_oldest = oldest;
            look.m_oldestRequestor = &requestor;
        }
    }
    return look;
}

// The held request in p_index gets its wait place (0: none), counted on its
// requestor's record.
void setWaitPlace(const X11Window& p_owner, size_t p_index, uint64_t p_place)
{
    X11ClipboardHeldRequest& held = p_owner.m_heldClipboardRequests.m_data[p_index];
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, held.m_requestor);
    if (requestor != nullptr && held.m_waitPlace == 0 && p_place != 0) {
        ++requestor->m_waiting;
    } else if (requestor != nullptr && held.m_waitPlace != 0 && p_place == 0) {
        --requestor->m_waiting;
    }
    held.m_waitPlace = p_place;
}

// The client holding the most requests (of those tied, the lowest).
uint64_t clientHoldingMost(const X11Window& p_owner)
{
    struct Held {
        uint64_t m_client;
        uint32_t m_count;
    };
    const Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    Array<Held> clients;
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        if (requestors.m_data[i].m_held != 0) {
            clients.pushBack(Held{requestors.m_data[i].m_client, requestors.m_data[i].m_held});
        }
    }
    std::sort(clients.m_data, clients.m_data + clients.getSize(),
              [](const Held& p_a, const Held& p_b) { return p_a.m_client < p_b.m_client; });
    uint64_t most = 0;
    uint32_t mostCount = 0;
    for (size_t i = 0; i < clients.getSize();) {
        uint32_t count = 0;
        size_t end = i;
        for (; end < clients.getSize() && clients.m_data[end].m_client == clients.m_data[i].m_client; ++end) {
            count += clients.m_data[end].m_count;
        }
        if (count > mostCount) {
            most = clients.m_data[i].m_client;
            mostCount = count;
        }
        i = end;
    }
    return most;
}

// The held request in p_index leaves the store, unanswered, and the last
// one takes its slot; with p_settle its requestor's record is settled.
void removeHeldRequest(const X11Window& p_owner, size_t p_index, bool_t p_settle)
{
    Array<X11ClipboardHeldRequest>& store = p_owner.m_heldClipboardRequests;
    const uint64_t requestor = store.m_data[p_index].m_requestor;
    setWaitPlace(p_owner, p_index, 0);
    X11ClipboardRequestor* record = vek_findClipboardRequestor(p_owner, requestor);
    if (record != nullptr) {
        removeHeldSlot(*record, p_index);
    }
    const size_t last = store.getSize() - 1;
    if (p_index != last) {
        store.m_data[p_index] = store.m_data[last];
        X11ClipboardRequestor* moved = vek_findClipboardRequestor(p_owner, store.m_data[p_index].m_requestor);
        if (moved != nullptr) {
            moveHeldSlot(*moved, last, p_index);
        }
    }
    store.resize(last);
    if (p_settle) {
        vek_settleClipboardRequestor(p_owner, requestor);
    }
}

void dropHeldRequest(const X11Window& p_owner, size_t p_index)
{
    removeHeldRequest(p_owner, p_index, 1);
}

bool_t containsClient(const Array<uint64_t>& p_clients, uint64_t p_client)
{
    for (size_t i = 0; i < p_clients.getSize(); ++i) {
        if (p_clients.m_data[i] == p_client) {
            return 1;
        }
    }
    return 0;
}

// Whether p_a comes before p_b in a round: its client's number is lower,
// or it is the older of the same client's.
bool_t comesBefore(const X11ClipboardHeldRequest& p_a, const X11ClipboardHeldRequest& p_b)
{
    return p_a.m_client != p_b.m_client ? p_a.m_client < p_b.m_client : p_a.m_order < p_b.m_order;
}

// The oldest request of the next client after p_last (in the order of the
// client numbers, from the lowest again after the highest) that is not
// blocked; false when there is none.
bool_t nextHeldRequest(const Array<X11ClipboardHeldRequest>& p_held, uint64_t p_last,
                       const Array<uint64_t>& p_blocked, size_t& p_index)
{
    const size_t none = p_held.getSize();
    size_t after = none;
    size_t lowest = none;
    for (size_t i = 0; i < p_held.getSize(); ++i) {
        const X11ClipboardHeldRequest& held = p_held.m_data[i];
        if (containsClient(p_blocked, held.m_client)) {
            continue;
        }
        if (held.m_client > p_last && (after == none || comesBefore(held, p_held.m_data[after]))) {
            after = i;
        }
        if (lowest == none || comesBefore(held, p_held.m_data[lowest])) {
            lowest = i;
        }
    }
    p_index = after != none ? after : lowest;
    return p_index != none;
}

void eraseRequestorRecord(const X11Window& p_owner, uint64_t p_window)
{
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        if (requestors.m_data[i].m_window == p_window) {
            requestors.erase(i, 1, 0);
            return;
        }
    }
}

// Every held request of p_window leaves the store, unanswered, and its
// record with its owed refusals, its mask not put back.
void forgetRequestor(const X11Window& p_owner, uint64_t p_window)
{
    Array<X11ClipboardHeldRequest>& store = p_owner.m_heldClipboardRequests;
    for (size_t i = store.getSize(); i > 0; --i) {
        if (store.m_data[i - 1].m_requestor == p_window) {
            removeHeldRequest(p_owner, i - 1, 0);
        }
    }
    eraseRequestorRecord(p_owner, p_window);
}

// The requestors that only held requests or owed refusals have are watched
// from the call that holds them past its end; one that is no window has
// nobody to answer.
void watchHeldRequestors(const X11Window& p_owner)
{
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    for (size_t i = 0; i < requestors.getSize();) {
        X11ClipboardRequestor& requestor = requestors.m_data[i];
        if (requestor.m_watched || vek_watchClipboardRequestor(p_owner, requestor, 0)) {
            ++i;
            continue;
        }
        const uint64_t window = requestor.m_window;
        VEK_LOG_DEBUG("Clipboard requests dropped: requestor=%lu is no window", static_cast<unsigned long>(window));
        forgetRequestor(p_owner, window);
    }
}

}  // namespace

uint64_t vek_getX11ClipboardClient(Display* p_display, uint64_t p_window)
{
    return p_window & ~vek_getX11ResourceIdMask(p_display);
}

X11ClipboardRequestor* vek_findClipboardRequestor(const X11Window& p_owner, uint64_t p_window)
{
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        if (requestors.m_data[i].m_window == p_window) {
            return &requestors.m_data[i];
        }
    }
    return nullptr;
}

X11ClipboardRequestor& vek_countClipboardSend(const X11Window& p_owner, uint64_t p_window)
{
    X11ClipboardRequestor& requestor = recordOf(p_owner, p_window);
    ++requestor.m_sends;
    return requestor;
}

bool_t vek_watchClipboardRequestor(const X11Window& p_owner, X11ClipboardRequestor& p_requestor, bool_t p_send)
{
    Display* display = p_owner.m_display;
    const long wanted = StructureNotifyMask | (p_send ? PropertyChangeMask : NoEventMask);
    if (!p_requestor.m_watched) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, p_requestor.m_window, &attributes) == 0) {
            return 0;
        }
        p_requestor.m_formerMask = attributes.your_event_mask;
        p_requestor.m_mask = attributes.your_event_mask;
        p_requestor.m_watched = 1;
    }
    if ((p_requestor.m_mask & wanted) != wanted) {
        p_requestor.m_mask |= wanted;
        XSelectInput(display, p_requestor.m_window, p_requestor.m_mask);
    }
    return 1;
}

void vek_watchClipboardRequestorProperties(const X11Window& p_owner, uint64_t p_window, bool_t p_watch)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor == nullptr || !requestor->m_watched || p_owner.m_display == nullptr ||
        vek_isX11ConnectionLost(p_owner.m_display)) {
        return;
    }
    const long mask = p_watch ? requestor->m_mask | PropertyChangeMask
                              : (requestor->m_mask & ~PropertyChangeMask) | (requestor->m_formerMask & PropertyChangeMask);
    if (mask != requestor->m_mask) {
        requestor->m_mask = mask;
        XSelectInput(p_owner.m_display, p_window, mask);
    }
}

void vek_uncountClipboardSend(const X11Window& p_owner, uint64_t p_window)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor == nullptr) {
        return;
    }
    requestor->m_sends -= requestor->m_sends > 0 ? 1u : 0u;
    vek_settleClipboardRequestor(p_owner, p_window);
}

void vek_settleClipboardRequestor(const X11Window& p_owner, uint64_t p_window)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor == nullptr) {
        return;
    }
    const bool_t connected = p_owner.m_display != nullptr && !vek_isX11ConnectionLost(p_owner.m_display);
    if (requestor->m_held != 0 || requestor->m_sends != 0 || requestor->m_refusalsOwed != 0) {
        // With its last transfer its property changes are no news: a client
        // that changes them all the time while it waits costs nothing.
        const long waiting = requestor->m_formerMask | StructureNotifyMask;
        if (requestor->m_sends == 0 && requestor->m_watched && requestor->m_mask != waiting && connected) {
            requestor->m_mask = waiting;
            XSelectInput(p_owner.m_display, p_window, waiting);
        }
        return;
    }
    if (requestor->m_watched && connected) {
        XSelectInput(p_owner.m_display, p_window, requestor->m_formerMask);
    }
    eraseRequestorRecord(p_owner, p_window);
}

// The client's count and oldest come from the records; the request that
// takes a refused one's place takes its slot too, so no other request moves.
void vek_holdClipboardRequest(X11Window& p_owner, const XEvent& p_event)
{
    const XSelectionRequestEvent& request = p_event.xselectionrequest;
    X11ClipboardHeldRequest held = {};
    std::memcpy(&held.m_event, &p_event, sizeof(held.m_event));
    held.m_requestor = static_cast<uint64_t>(request.requestor);
    held.m_client = vek_getX11ClipboardClient(p_owner.m_display, held.m_requestor);
    held.m_property = static_cast<uint64_t>(request.property != None ? request.property : request.target);
    Array<X11ClipboardHeldRequest>& store = p_owner.m_heldClipboardRequests;
    const HeldLook look = lookAtHeld(p_owner, held.m_requestor, held.m_client);
    X11ClipboardRequestor* own = look.m_requestor;
    // Asked again into the property of a request waiting for room: the new
    // request takes its place, the old one is refused.
    for (uint32_t position = 0; own != nullptr && own->m_waiting != 0 && position < own->m_held; ++position) {
        X11ClipboardHeldRequest& waiting = store.m_data[heldSlot(*own, position)];
        if (waiting.m_waitPlace != 0 && waiting.m_property == held.m_property) {
            if (!vek_isX11ConnectionLost(p_owner.m_display)) {
                vek_logClipboardRequest(p_owner.m_display, request);
            }
            XSelectionRequestEvent older;
            std::memcpy(&older, &waiting.m_event, sizeof(older));
            vek_refuseClipboardRequest(p_owner, older, own);
            std::memcpy(&waiting.m_event, &p_event, sizeof(held.m_event));
            return;
        }
    }
    held.m_order = look.m_nextOrder;
    size_t refused = store.getSize();
    X11ClipboardRequestor* former = look.m_oldestRequestor;
    if (look.m_clientCount >= kX11ClipboardHeldPerClient) {
        refused = look.m_oldest;
    } else if (store.getSize() >= kX11ClipboardHeldRequests) {
        const HeldLook most = lookAtHeld(p_owner, 0, clientHoldingMost(p_owner));
        // One request each: those held keep their places.
        if (most.m_clientCount <= 1) {
            vek_refuseClipboardRequest(p_owner, request, own);
            return;
        }
        refused = most.m_oldest;
        former = most.m_oldestRequestor;
    }
    if (refused == store.getSize()) {
        store.pushBack(held);
        pushHeldSlot(own != nullptr ? *own : recordOf(p_owner, held.m_requestor), refused);
        return;
    }
    // The refused request's record may owe it the refusal, and is settled
    // only once the new request is in: a requestor refused for its own
    // newer request keeps its record and its watch.
    XSelectionRequestEvent older;
    std::memcpy(&older, &store.m_data[refused].m_event, sizeof(older));
    vek_refuseClipboardRequest(p_owner, older, former);
    former->m_waiting -= store.m_data[refused].m_waitPlace != 0 ? 1u : 0u;
    removeHeldSlot(*former, refused);
    const uint64_t formerWindow = former->m_window;
    store.m_data[refused] = held;
    pushHeldSlot(own != nullptr ? *own : recordOf(p_owner, held.m_requestor), refused);
    if (formerWindow != held.m_requestor) {
        vek_settleClipboardRequestor(p_owner, formerWindow);
    }
}

void X11Window::holdClipboardRequest(const XEvent& p_event)
{
    Mutex& lock = getClipboardLock();
    lock.lock();
    vek_holdClipboardRequest(*this, p_event);
    lock.unlock();
}

// A client whose oldest request waits for room for its transfer is passed
// over in the round; its later requests wait behind it. The selection's
// owner is asked once a call.
void X11Window::serveHeldClipboardRequests()
{
    m_clipboardRequestsAnswered = 0;
    m_clipboardAnswerBytes = 0;
    const bool_t owns = !m_heldClipboardRequests.isEmpty() && ownsClipboard();
    Array<uint64_t> blocked;
    serveWaitingClipboardRequests(owns, kX11ClipboardWaitingStartsPerPump, blocked);
    size_t index = 0;
    while (m_clipboardRequestsAnswered < kX11ClipboardRequestsPerPump &&
           m_clipboardAnswerBytes < kX11ClipboardAnswerBytesPerPump &&
           nextHeldRequest(m_heldClipboardRequests, m_lastClipboardClient, blocked, index)) {
        X11ClipboardHeldRequest& held = m_heldClipboardRequests.m_data[index];
        XEvent event = eventOf(held);
        const uint64_t client = held.m_client;
        const X11ClipboardStartEnum answer = answerClipboardRequest(&event, 1, owns);
        if (answer != VEK_X11_CLIPBOARD_STARTED) {
            setWaitPlace(*this, index, ++m_clipboardWaitPlaces);
            m_clipboardRoomOwed = m_clipboardRoomOwed || answer == VEK_X11_CLIPBOARD_WAITS_FOR_ROOM;
            blocked.pushBack(client);
            continue;
        }
        dropHeldRequest(*this, index);
        ++m_clipboardRequestsAnswered;
        m_lastClipboardClient = client;
    }
    // What the round left of the call's answers, for the room it freed.
    serveWaitingClipboardRequests(owns, kX11ClipboardRequestsPerPump - m_clipboardRequestsAnswered, blocked);
    watchHeldRequestors(*this);
}

// Once one of them waits for the window's room (or is left for a later
// call), those after it are owed nothing of it: only room of their own
// client's share is theirs then.
void X11Window::serveWaitingClipboardRequests(bool_t p_owns, uint32_t p_starts, Array<uint64_t>& p_blocked)
{
    m_clipboardRoomOwed = 0;
    Array<uint64_t> places;
    for (size_t i = 0; i < m_heldClipboardRequests.getSize(); ++i) {
        if (m_heldClipboardRequests.m_data[i].m_waitPlace != 0) {
            places.pushBack(m_heldClipboardRequests.m_data[i].m_waitPlace);
        }
    }
    std::sort(places.m_data, places.m_data + places.getSize());
    uint32_t starts = 0;
    for (size_t i = 0; i < places.getSize(); ++i) {
        const size_t index = heldWithPlace(m_heldClipboardRequests, places.m_data[i]);
        if (index == m_heldClipboardRequests.getSize()) {
            continue;
        }
        const uint64_t client = m_heldClipboardRequests.m_data[index].m_client;
        if (starts == p_starts || m_clipboardRequestsAnswered == kX11ClipboardRequestsPerPump ||
            m_clipboardAnswerBytes >= kX11ClipboardAnswerBytesPerPump) {
            m_clipboardRoomOwed = 1;
            p_blocked.pushBack(client);
            continue;
        }
        XEvent event = eventOf(m_heldClipboardRequests.m_data[index]);
        // One that takes no transfer any more (the window published anew)
        // is answered in its client's turn.
        if (clipboardSendPayload(&event, p_owns) == nullptr) {
            setWaitPlace(*this, index, 0);
            continue;
        }
        const X11ClipboardStartEnum answer = answerClipboardRequest(&event, 0, p_owns);
        if (answer != VEK_X11_CLIPBOARD_STARTED) {
            m_clipboardRoomOwed = m_clipboardRoomOwed || answer == VEK_X11_CLIPBOARD_WAITS_FOR_ROOM;
            p_blocked.pushBack(client);
            continue;
        }
        dropHeldRequest(*this, index);
        ++m_clipboardRequestsAnswered;
        ++starts;
    }
}

void X11Window::serveClipboard(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    Mutex& lock = p_window->getClipboardLock();
    lock.lock();
    p_window->serveHeldClipboardRequests();
    p_window->serveClipboardSends();
    vek_sendOwedClipboardRefusals(*p_window);
    const uint64_t refused = p_window->m_clipboardRequestsRefused - p_window->m_clipboardRefusalsLogged;
    p_window->m_clipboardRefusalsLogged = p_window->m_clipboardRequestsRefused;
    lock.unlock();
    if (refused != 0) {
        VEK_LOG_WARN("Clipboard requests refused past their client's share or the held bound, or asked for again: "
                     "%llu",
                     static_cast<unsigned long long>(refused));
    }
}

// The held requests of a destroyed window came before its end: none is
// answered, also when another window gets its id.
void X11Window::endClipboardRequestor(XEvent* p_event)
{
    Mutex& lock = getClipboardLock();
    lock.lock();
    keepClipboardSendEvent(p_event);
    lock.unlock();
}

bool_t X11Window::servesClipboardRequestor(uint64_t p_requestor) const
{
    const X11ClipboardRequestor* requestor = vek_findClipboardRequestor(*this, p_requestor);
    return requestor != nullptr && requestor->m_watched;
}

bool_t vek_endClipboardRequestorRecord(const X11Window& p_owner, uint64_t p_window)
{
    if (vek_findClipboardRequestor(p_owner, p_window) == nullptr) {
        return 0;
    }
    forgetRequestor(p_owner, p_window);
    return 1;
}

void vek_dropHeldClipboardRequests(const X11Window& p_owner)
{
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        requestors.m_data[i].m_refusalsOwed = 0;
    }
    while (!p_owner.m_heldClipboardRequests.isEmpty()) {
        dropHeldRequest(p_owner, p_owner.m_heldClipboardRequests.getSize() - 1);
    }
    // Those that only owed refusals.
    for (size_t i = requestors.getSize(); i > 0; --i) {
        vek_settleClipboardRequestor(p_owner, requestors.m_data[i - 1].m_window);
    }
}

}  // namespace vek
