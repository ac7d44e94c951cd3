// The INCR transfers that a window serves, chunk by chunk from the event
// pump: their start within the client's share and the window's transfers,
// the requestors' deletions that make chunks due and destructions that end
// them, the chunks of one pump call round-robin by client, and their ends.
#include "vek_system/x11/vek_x11_clipboard_sends.h"

#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace vek {

namespace {

// The INCR size item is one 32-bit value; larger sizes announce this lower bound.
constexpr uint64_t kClipboardIncrSizeLimit = 0xFFFFFFFFull;

// The bytes of a transfer copied from the same stored payload while it was
// as it is now, with one more holder; null when no transfer has them.
Array<unsigned char>* sharedPayload(const Array<X11ClipboardSend>& p_sends, const Array<unsigned char>& p_source,
                                    uint64_t p_generation)
{
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if (send.m_source == &p_source && send.m_generation == p_generation &&
            send.m_payload->getSize() == p_source.getSize()) {
            send.m_payload->addRef();
            return send.m_payload;
        }
    }
    return nullptr;
}

// The index of the live transfer into the requestor's property, or the count.
size_t findSend(const Array<X11ClipboardSend>& p_sends, uint64_t p_requestor, uint64_t p_property)
{
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if (send.m_requestor == p_requestor && send.m_property == p_property && !send.m_gone) {
            return i;
        }
    }
    return p_sends.getSize();
}

// Whether another transfer to p_send's requestor waits for a deletion.
bool_t requestorAwaitsOther(const Array<X11ClipboardSend>& p_sends, const X11ClipboardSend& p_send)
{
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& other = p_sends.m_data[i];
        if (&other != &p_send && other.m_requestor == p_send.m_requestor && !other.m_due && !other.m_gone) {
            return 1;
        }
    }
    return 0;
}

// Writes the chunk the requestor asked for; true when that was the empty
// chunk that ends the transfer. Its deletion is watched from before the
// write.
bool_t sendDueChunk(X11Window* p_window, X11ClipboardSend& p_send, uint64_t p_now)
{
    Display* display = p_window->m_display;
    p_send.m_due = 0;
    vek_watchClipboardRequestorProperties(*p_window, p_send.m_requestor, 1);
    VEK_LOG_TRACE("Property not found. Send new chunk");
    if (p_send.m_sentLast) {
        XChangeProperty(display, p_send.m_requestor, p_send.m_property, p_send.m_target, 8, PropModeReplace,
                        nullptr, 0);
        VEK_LOG_TRACE("Final chunk has been sent: chunk (bytesToSend:0, offset:%llu)",
                      static_cast<unsigned long long>(p_send.m_offset));
        return 1;
    }
    const uint64_t size = p_send.m_payload->getSize();
    const uint64_t offset = p_send.m_offset;
    const uint64_t chunk = size - offset < kX11ClipboardIncrChunkSize ? size - offset : kX11ClipboardIncrChunkSize;
    XChangeProperty(display, p_send.m_requestor, p_send.m_property, p_send.m_target, 8, PropModeReplace,
                    p_send.m_payload->m_data + offset, static_cast<int>(chunk));
    VEK_LOG_TRACE("Property found. New chunk has been sent: (bytesToSend:%llu, offset:%llu)",
                  static_cast<unsigned long long>(chunk), static_cast<unsigned long long>(offset));
    p_send.m_offset += chunk;
    p_window->m_incrSendOffset += chunk;
    p_send.m_sentLast = p_send.m_offset >= size ? 1 : 0;
    p_send.m_lastProgress = p_now;
    return 0;
}

// Nothing more is written; the requestor's watch ends with its last
// transfer and held request (a destroyed one's ended with its record).
void endSend(X11Window* p_window, size_t p_index)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    const X11ClipboardSend send = sends.m_data[p_index];
    sends.erase(p_index, 1, 0);
    p_window->m_incrSendOffset -= send.m_offset;
    send.m_payload->release();
    if (!send.m_gone) {
        vek_uncountClipboardSend(*p_window, send.m_requestor);
    }
}

void abandonSend(X11Window* p_window, size_t p_index, const char* p_reason)
{
    const X11ClipboardSend& send = p_window->m_clipboardSends.m_data[p_index];
    VEK_LOG_WARN("Clipboard INCR transfer given up, requestor=%lu property='%s' %s at offset:%llu",
                 static_cast<unsigned long>(send.m_requestor),
                 vek_clipboardAtomName(p_window->m_display, send.m_property).getData(), p_reason,
                 static_cast<unsigned long long>(send.m_offset));
    endSend(p_window, p_index);
}

// The transfers to destroyed requestors go.
void endGoneSends(X11Window* p_window)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    for (size_t i = sends.getSize(); i > 0; --i) {
        if (sends.m_data[i - 1].m_gone) {
            VEK_LOG_DEBUG("Clipboard INCR transfer ended: requestor=%lu was destroyed at offset:%llu",
                          static_cast<unsigned long>(sends.m_data[i - 1].m_requestor),
                          static_cast<unsigned long long>(sends.m_data[i - 1].m_offset));
            endSend(p_window, i - 1);
        }
    }
}

// Stalled: the requestor has left what was offered last for the offer's
// time (a requestor reading it is not stalled).
bool_t isStalled(const X11ClipboardSend& p_send, uint64_t p_now)
{
    return !p_send.m_due && !p_send.m_gone && p_now - p_send.m_lastProgress >= kX11ClipboardOfferNanoseconds;
}

// The stalled transfer of p_client whose latest progress is the oldest;
// the count when there is none.
size_t oldestStalledOf(const Array<X11ClipboardSend>& p_sends, uint64_t p_client, uint64_t p_now)
{
    size_t oldest = p_sends.getSize();
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if (send.m_client == p_client && isStalled(send, p_now) &&
            (oldest == p_sends.getSize() || send.m_lastProgress < p_sends.m_data[oldest].m_lastProgress)) {
            oldest = i;
        }
    }
    return oldest;
}

// The oldest stalled transfer of the client that holds the most transfers
// among those with a stalled one; the count when none is stalled.
size_t stalledOfClientHoldingMost(const Array<X11ClipboardSend>& p_sends, uint64_t p_now)
{
    size_t chosen = p_sends.getSize();
    uint32_t chosenCount = 0;
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if (!isStalled(send, p_now)) {
            continue;
        }
        const uint32_t count = vek_countOfClipboardClient(p_sends, send.m_client);
        if (chosen == p_sends.getSize() || count > chosenCount ||
            (count == chosenCount && send.m_lastProgress < p_sends.m_data[chosen].m_lastProgress)) {
            chosen = i;
            chosenCount = count;
        }
    }
    return chosen;
}

// A client's share of the window's transfers: all of kX11ClipboardMaxSends
// divided among the clients with transfers or held requests (p_client
// among them), at most kX11ClipboardMaxSendsPerClient and at least 1. The
// requestors' records count both (a destroyed requestor's transfers ended
// before).
uint32_t sendShareOf(const X11Window& p_window, uint64_t p_client)
{
    const Array<X11ClipboardRequestor>& requestors = p_window.m_clipboardRequestors;
    Array<uint64_t> clients;
    clients.pushBack(p_client);
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        const X11ClipboardRequestor& requestor = requestors.m_data[i];
        if (requestor.m_held != 0 || requestor.m_sends != 0) {
            clients.pushBack(requestor.m_client);
        }
    }
    std::sort(clients.m_data, clients.m_data + clients.getSize());
    const size_t count =
        static_cast<size_t>(std::unique(clients.m_data, clients.m_data + clients.getSize()) - clients.m_data);
    const size_t share = kX11ClipboardMaxSends / count;
    return share < 1 ? 1u : share > kX11ClipboardMaxSendsPerClient ? kX11ClipboardMaxSendsPerClient
                                                                   : static_cast<uint32_t>(share);
}

// Room for one more transfer of p_client. At its share, its own stalled
// transfer whose progress is the oldest is given up. The window's room
// goes to no request while others that came to wait before are owed it;
// with the window's transfers full, the oldest stalled one of the client
// holding the most is given up. A due transfer, or one whose requestor may
// still be reading, is never given up.
X11ClipboardStartEnum makeRoomForSend(X11Window* p_window, uint64_t p_client)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    const uint64_t now = vek_getX11ClipboardTime();
    if (vek_countOfClipboardClient(sends, p_client) >= sendShareOf(*p_window, p_client)) {
        const size_t victim = oldestStalledOf(sends, p_client, now);
        if (victim == sends.getSize()) {
            return VEK_X11_CLIPBOARD_WAITS_FOR_SHARE;
        }
        abandonSend(p_window, victim, "for a newer request of its client");
        return VEK_X11_CLIPBOARD_STARTED;
    }
    if (p_window->m_clipboardRoomOwed) {
        return VEK_X11_CLIPBOARD_WAITS_FOR_ROOM;
    }
    if (sends.getSize() >= kX11ClipboardMaxSends) {
        const size_t victim = stalledOfClientHoldingMost(sends, now);
        if (victim == sends.getSize()) {
            return VEK_X11_CLIPBOARD_WAITS_FOR_ROOM;
        }
        abandonSend(p_window, victim, "for a waiting request");
    }
    return VEK_X11_CLIPBOARD_STARTED;
}

// The due transfer of the next client after p_last (in the order of the
// client numbers, from the lowest again after the highest), of that
// client's the one whose progress is the oldest; the count when none is due.
size_t nextDueSend(const Array<X11ClipboardSend>& p_sends, uint64_t p_last)
{
    size_t chosen = p_sends.getSize();
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if (!send.m_due || send.m_gone) {
            continue;
        }
        if (chosen == p_sends.getSize()) {
            chosen = i;
            continue;
        }
        const X11ClipboardSend& best = p_sends.m_data[chosen];
        const bool_t wraps = send.m_client <= p_last;
        const bool_t bestWraps = best.m_client <= p_last;
        if (wraps != bestWraps) {
            chosen = bestWraps ? i : chosen;
        } else if (send.m_client != best.m_client) {
            chosen = send.m_client < best.m_client ? i : chosen;
        } else if (send.m_lastProgress < best.m_lastProgress) {
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace

X11ClipboardStartEnum X11Window::startClipboardSend(XEvent* p_request, uint64_t p_replyProperty,
                                                    const Array<unsigned char>& p_payload)
{
    const XSelectionRequestEvent& request = p_request->xselectionrequest;
    Display* display = m_display;
    const uint64_t requestor = static_cast<uint64_t>(request.requestor);
    const uint64_t client = vek_getX11ClipboardClient(display, requestor);
    // Taken before a transfer it replaces (or a destroyed requestor's) goes,
    // which may hold the only copy.
    Array<unsigned char>* shared = sharedPayload(m_clipboardSends, p_payload, m_clipboardPayloadGeneration);
    endGoneSends(this);
    // The requestor asks again into the same property: the transfer before
    // ends, also when the new one has to wait for room.
    const size_t previous = findSend(m_clipboardSends, requestor, p_replyProperty);
    if (previous < m_clipboardSends.getSize()) {
        VEK_LOG_DEBUG("Clipboard INCR transfer asked for again, requestor=%lu at offset:%llu",
                      static_cast<unsigned long>(requestor),
                      static_cast<unsigned long long>(m_clipboardSends.m_data[previous].m_offset));
        endSend(this, previous);
    }
    const X11ClipboardStartEnum room = makeRoomForSend(this, client);
    if (room != VEK_X11_CLIPBOARD_STARTED) {
        if (shared != nullptr) {
            shared->release();
        }
        return room;
    }
    // Watched before anything is written, so that no deletion and no
    // destruction comes unseen.
    X11ClipboardRequestor& record = vek_countClipboardSend(*this, requestor);
    if (!vek_watchClipboardRequestor(*this, record, 1)) {
        if (shared != nullptr) {
            shared->release();
        }
        vek_uncountClipboardSend(*this, requestor);
        VEK_LOG_WARN("Clipboard INCR transfer not started: requestor=%lu is no window",
                     static_cast<unsigned long>(requestor));
        return VEK_X11_CLIPBOARD_STARTED;
    }
    X11ClipboardSend send = {};
    send.m_requestor = requestor;
    send.m_client = client;
    send.m_property = p_replyProperty;
    send.m_target = request.target;
    send.m_source = &p_payload;
    send.m_generation = m_clipboardPayloadGeneration;
    send.m_payload = shared != nullptr ? shared : new Array<unsigned char>(p_payload);
    const uint64_t size = p_payload.getSize();
    VEK_LOG_TRACE("Sending INCR response:");
    VEK_LOG_TRACE("  Property: %s", vek_clipboardAtomName(display, p_replyProperty).getData());
    VEK_LOG_TRACE("  Size: %llu bytes", static_cast<unsigned long long>(size));
    // Xlib passes format-32 items as longs.
    const long sizeItem = static_cast<long>(size > kClipboardIncrSizeLimit ? kClipboardIncrSizeLimit : size);
    XChangeProperty(display, requestor, p_replyProperty, vek_clipboardAtom(display, "INCR"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&sizeItem), 1);
    send.m_lastProgress = vek_getX11ClipboardTime();
    m_clipboardSends.pushBack(send);
    VEK_LOG_TRACE("Property found for the first time. Ready to send chunks");
    vek_queueSelectionNotify(display, request, p_replyProperty);
    return VEK_X11_CLIPBOARD_STARTED;
}

bool_t X11Window::keepClipboardSendEvent(XEvent* p_event) const
{
    if (p_event->type == DestroyNotify) {
        const uint64_t window = static_cast<uint64_t>(p_event->xdestroywindow.window);
        for (size_t i = 0; i < m_clipboardSends.getSize(); ++i) {
            X11ClipboardSend& send = m_clipboardSends.m_data[i];
            send.m_gone = send.m_gone || send.m_requestor == window ? 1 : 0;
        }
        return vek_endClipboardRequestorRecord(*this, window);
    }
    if (p_event->type != PropertyNotify || p_event->xproperty.state != PropertyDelete) {
        return 0;
    }
    const size_t index = findSend(m_clipboardSends, p_event->xproperty.window, p_event->xproperty.atom);
    if (index == m_clipboardSends.getSize()) {
        return 0;
    }
    X11ClipboardSend& send = m_clipboardSends.m_data[index];
    if (!send.m_due) {
        send.m_due = 1;
        // Until its next chunk is written, what the requestor does to its
        // properties is no news.
        if (!requestorAwaitsOther(m_clipboardSends, send)) {
            vek_watchClipboardRequestorProperties(*this, send.m_requestor, 0);
        }
    }
    return 1;
}

// Each round of due chunks starts after the client served last, so that
// every client gets its chunks while others use up the calls' budgets; the
// empty chunks that end transfers are not counted.
void X11Window::serveClipboardSends()
{
    Array<X11ClipboardSend>& sends = m_clipboardSends;
    if (sends.isEmpty()) {
        return;
    }
    endGoneSends(this);
    const uint64_t now = vek_getX11ClipboardTime();
    uint32_t chunks = 0;
    for (size_t index = nextDueSend(sends, m_lastClipboardSendClient); index < sends.getSize();
         index = nextDueSend(sends, m_lastClipboardSendClient)) {
        X11ClipboardSend& send = sends.m_data[index];
        if (!send.m_sentLast) {
            if (chunks == kX11ClipboardSendChunksPerPump) {
                break;
            }
            ++chunks;
        }
        send.m_complete = sendDueChunk(this, send, now);
        m_lastClipboardSendClient = send.m_client;
    }
    for (size_t i = sends.getSize(); i > 0; --i) {
        const X11ClipboardSend& send = sends.m_data[i - 1];
        if (send.m_complete) {
            endSend(this, i - 1);
        } else if (!send.m_due && now - send.m_lastProgress >= kX11ClipboardRequestorWaitNanoseconds) {
            abandonSend(this, i - 1, "stopped reading");
        }
    }
}

void X11Window::endClipboardService()
{
    if (m_clipboardSends.isEmpty() && m_heldClipboardRequests.isEmpty()) {
        return;
    }
    Mutex& lock = getClipboardLock();
    lock.lock();
    while (!m_clipboardSends.isEmpty()) {
        endSend(this, m_clipboardSends.getSize() - 1);
    }
    vek_dropHeldClipboardRequests(*this);
    lock.unlock();
}

}  // namespace vek
