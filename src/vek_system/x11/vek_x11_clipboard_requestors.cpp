// The requestors of the window's CLIPBOARD service: the requests held for
// their clients' turns, those waiting for room started first in the order
// they came to wait, the others answered round-robin by client within one
// pump call's budget, and the watch on every requestor with a request held
// or a transfer running.
#include "vek_system/x11/vek_x11_clipboard_requestors.h"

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

// The index of the requestor's request that waits for room with its answer
// into p_property, or the count.
size_t waitingInto(const Array<X11ClipboardHeldRequest>& p_held, uint64_t p_requestor, uint64_t p_property)
{
    for (size_t i = 0; i < p_held.getSize(); ++i) {
        const X11ClipboardHeldRequest& held = p_held.m_data[i];
        if (held.m_waitPlace != 0 && held.m_requestor == p_requestor && held.m_property == p_property) {
            return i;
        }
    }
    return p_held.getSize();
}

// The index of the client's oldest held request, or the count.
size_t oldestHeldOf(const Array<X11ClipboardHeldRequest>& p_held, uint64_t p_client)
{
    for (size_t i = 0; i < p_held.getSize(); ++i) {
        if (p_held.m_data[i].m_client == p_client) {
            return i;
        }
    }
    return p_held.getSize();
}

// The client holding the most requests (of those tied, the lowest).
uint64_t clientHoldingMost(const Array<X11ClipboardHeldRequest>& p_held)
{
    Array<uint64_t> clients;
    for (size_t i = 0; i < p_held.getSize(); ++i) {
        clients.pushBack(p_held.m_data[i].m_client);
    }
    std::sort(clients.m_data, clients.m_data + clients.getSize());
    uint64_t most = 0;
    size_t mostCount = 0;
    for (size_t i = 0; i < clients.getSize();) {
        size_t end = i;
        while (end < clients.getSize() && clients.m_data[end] == clients.m_data[i]) {
            ++end;
        }
        if (end - i > mostCount) {
            most = clients.m_data[i];
            mostCount = end - i;
        }
        i = end;
    }
    return most;
}

// The held request leaves the store, unanswered.
void dropHeldRequest(const X11Window& p_owner, size_t p_index)
{
    Array<X11ClipboardHeldRequest>& held = p_owner.m_heldClipboardRequests;
    const uint64_t requestor = held.m_data[p_index].m_requestor;
    held.erase(p_index, 1, 0);
    vek_uncountClipboardRequestor(p_owner, requestor, 0);
}

void refuseHeldRequest(X11Window& p_owner, size_t p_index)
{
    const XEvent event = eventOf(p_owner.m_heldClipboardRequests.m_data[p_index]);
    vek_queueSelectionNotify(p_owner.m_display, event.xselectionrequest, None);
    dropHeldRequest(p_owner, p_index);
    ++p_owner.m_clipboardRequestsRefused;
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
        const uint64_t client = p_held.m_data[i].m_client;
        if (containsClient(p_blocked, client)) {
            continue;
        }
        if (client > p_last && (after == none || client < p_held.m_data[after].m_client)) {
            after = i;
        }
        if (lowest == none || client < p_held.m_data[lowest].m_client) {
            lowest = i;
        }
    }
    p_index = after != none ? after : lowest;
    return p_index != none;
}

// Every held request of p_window leaves the store, unanswered and uncounted
// (its record goes with them).
void forgetHeldRequestsOf(const X11Window& p_owner, uint64_t p_window)
{
    Array<X11ClipboardHeldRequest>& held = p_owner.m_heldClipboardRequests;
    for (size_t i = held.getSize(); i > 0; --i) {
        if (held.m_data[i - 1].m_requestor == p_window) {
            held.erase(i - 1, 1, 0);
        }
    }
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

// The requestors that only held requests have are watched from the call
// that holds them past its end; one that is no window has nobody to answer.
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
        forgetHeldRequestsOf(p_owner, window);
        eraseRequestorRecord(p_owner, window);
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

X11ClipboardRequestor& vek_countClipboardRequestor(const X11Window& p_owner, uint64_t p_window, bool_t p_send)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor == nullptr) {
        X11ClipboardRequestor record = {};
        record.m_window = p_window;
        record.m_client = vek_getX11ClipboardClient(p_owner.m_display, p_window);
        p_owner.m_clipboardRequestors.pushBack(record);
        requestor = &p_owner.m_clipboardRequestors.m_data[p_owner.m_clipboardRequestors.getSize() - 1];
    }
    ++(p_send ? requestor->m_sends : requestor->m_held);
    return *requestor;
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

void vek_uncountClipboardRequestor(const X11Window& p_owner, uint64_t p_window, bool_t p_send)
{
    X11ClipboardRequestor* requestor = vek_findClipboardRequestor(p_owner, p_window);
    if (requestor == nullptr) {
        return;
    }
    uint32_t& count = p_send ? requestor->m_sends : requestor->m_held;
    count -= count > 0 ? 1u : 0u;
    const bool_t connected = p_owner.m_display != nullptr && !vek_isX11ConnectionLost(p_owner.m_display);
    if (requestor->m_held != 0 || requestor->m_sends != 0) {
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

void X11Window::holdClipboardRequest(const XEvent& p_event)
{
    const XSelectionRequestEvent& request = p_event.xselectionrequest;
    X11ClipboardHeldRequest held = {};
    std::memcpy(&held.m_event, &p_event, sizeof(held.m_event));
    held.m_requestor = static_cast<uint64_t>(request.requestor);
    held.m_client = vek_getX11ClipboardClient(m_display, held.m_requestor);
    held.m_property = static_cast<uint64_t>(request.property != None ? request.property : request.target);
    Mutex& lock = getClipboardLock();
    lock.lock();
    Array<X11ClipboardHeldRequest>& store = m_heldClipboardRequests;
    // Asked again into the property of a request waiting for room: the new
    // request takes its place, the old one is refused.
    const size_t again = waitingInto(store, held.m_requestor, held.m_property);
    if (again < store.getSize()) {
        vek_logClipboardRequest(m_display, request);
        vek_queueSelectionNotify(m_display, eventOf(store.m_data[again]).xselectionrequest, None);
        std::memcpy(&store.m_data[again].m_event, &p_event, sizeof(held.m_event));
        ++m_clipboardRequestsRefused;
        lock.unlock();
        return;
    }
    if (vek_countOfClipboardClient(store, held.m_client) >= kX11ClipboardHeldPerClient) {
        refuseHeldRequest(*this, oldestHeldOf(store, held.m_client));
    } else if (store.getSize() >= kX11ClipboardHeldRequests) {
        const uint64_t most = clientHoldingMost(store);
        // One request each: those held keep their places.
        if (vek_countOfClipboardClient(store, most) <= 1) {
            vek_queueSelectionNotify(m_display, p_event.xselectionrequest, None);
            ++m_clipboardRequestsRefused;
            lock.unlock();
            return;
        }
        refuseHeldRequest(*this, oldestHeldOf(store, most));
    }
    store.pushBack(held);
    vek_countClipboardRequestor(*this, held.m_requestor, 0);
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
            held.m_waitPlace = ++m_clipboardWaitPlaces;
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
            m_heldClipboardRequests.m_data[index].m_waitPlace = 0;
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
    forgetHeldRequestsOf(p_owner, p_window);
    eraseRequestorRecord(p_owner, p_window);
    return 1;
}

void vek_dropHeldClipboardRequests(const X11Window& p_owner)
{
    while (!p_owner.m_heldClipboardRequests.isEmpty()) {
        dropHeldRequest(p_owner, p_owner.m_heldClipboardRequests.getSize() - 1);
    }
}

}  // namespace vek
