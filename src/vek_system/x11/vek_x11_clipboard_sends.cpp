// The INCR transfers that a window serves, chunk by chunk from the event
// pump: their start within the window's and the client's shares, the
// requestors' deletions that ask for chunks and destructions that end
// them, the chunks of one pump call, and their ends.
#include "vek_system/x11/vek_x11_clipboard_sends.h"

#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

namespace vek {

namespace {

// The INCR size item is one 32-bit value; larger sizes announce this lower bound.
constexpr uint64_t kClipboardIncrSizeLimit = 0xFFFFFFFFull;

// The bytes of a transfer copied from the same stored payload while it was
// as it is now (one more holder), else a copy.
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
    return new Array<unsigned char>(p_source);
}

// The index of the transfer into the requestor's property, or the count.
size_t findSend(const Array<X11ClipboardSend>& p_sends, uint64_t p_requestor, uint64_t p_property)
{
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        if (p_sends.m_data[i].m_requestor == p_requestor && p_sends.m_data[i].m_property == p_property) {
            return i;
        }
    }
    return p_sends.getSize();
}

// Writes the chunk the requestor asked for; true when that was the empty
// chunk that ends the transfer.
bool_t sendDueChunk(X11Window* p_window, X11ClipboardSend& p_send, uint64_t p_now)
{
    Display* display = p_window->m_display;
    p_send.m_due = 0;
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

// Nothing more is written; the requestor's event mask comes back with its
// last transfer (not on a destroyed window, whose id another may have now).
void endSend(X11Window* p_window, size_t p_index)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    const X11ClipboardSend send = sends.m_data[p_index];
    sends.erase(p_index, 1, 0);
    p_window->m_incrSendOffset -= send.m_offset;
    send.m_payload->release();
    if (send.m_gone) {
        return;
    }
    for (size_t i = 0; i < sends.getSize(); ++i) {
        if (sends.m_data[i].m_requestor == send.m_requestor && !sends.m_data[i].m_gone) {
            return;
        }
    }
    if (p_window->m_display != nullptr && !vek_isX11ConnectionLost(p_window->m_display)) {
        XSelectInput(p_window->m_display, send.m_requestor, send.m_requestorMask);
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

// The transfer of p_client (of any client with p_anyClient) whose latest
// progress is the oldest; the count when there is none.
size_t oldestProgress(const Array<X11ClipboardSend>& p_sends, uint64_t p_client, bool_t p_anyClient)
{
    size_t oldest = p_sends.getSize();
    for (size_t i = 0; i < p_sends.getSize(); ++i) {
        const X11ClipboardSend& send = p_sends.m_data[i];
        if ((p_anyClient || send.m_client == p_client) &&
            (oldest == p_sends.getSize() || send.m_lastProgress < p_sends.m_data[oldest].m_lastProgress)) {
            oldest = i;
        }
    }
    return oldest;
}

// Room for one more transfer of p_client: past its client's share, or the
// window's, the transfer that made progress longest ago is given up.
void makeRoomForSend(X11Window* p_window, uint64_t p_client)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    uint32_t ofClient = 0;
    for (size_t i = 0; i < sends.getSize(); ++i) {
        ofClient += sends.m_data[i].m_client == p_client ? 1u : 0u;
    }
    if (ofClient >= kX11ClipboardMaxSendsPerClient) {
        abandonSend(p_window, oldestProgress(sends, p_client, 0), "for a newer request of its client");
    } else if (sends.getSize() >= kX11ClipboardMaxSends) {
        abandonSend(p_window, oldestProgress(sends, 0, 1), "for a newer request");
    }
}

}  // namespace

void X11Window::startClipboardSend(XEvent* p_request, uint64_t p_replyProperty, const Array<unsigned char>& p_payload)
{
    const XSelectionRequestEvent& request = p_request->xselectionrequest;
    Display* display = m_display;
    const ::Window requestor = request.requestor;
    const uint64_t size = p_payload.getSize();
    Mutex& lock = getClipboardLock();
    lock.lock();
    X11ClipboardSend send = {};
    send.m_requestor = requestor;
    send.m_client = static_cast<uint64_t>(requestor) & ~vek_getX11ResourceIdMask(display);
    send.m_property = p_replyProperty;
    send.m_target = request.target;
    // Taken before a transfer it replaces (or a destroyed requestor's) goes,
    // which may hold the only copy.
    send.m_source = &p_payload;
    send.m_generation = m_clipboardPayloadGeneration;
    send.m_payload = sharedPayload(m_clipboardSends, p_payload, send.m_generation);
    endGoneSends(this);
    // The mask from before the requestor's first transfer; selected anew
    // for each one (the id may be another window's now), before anything is
    // written, so that no deletion and no destruction comes unseen.
    bool_t known = 0;
    for (size_t i = 0; i < m_clipboardSends.getSize() && !known; ++i) {
        if (m_clipboardSends.m_data[i].m_requestor == requestor) {
            send.m_requestorMask = m_clipboardSends.m_data[i].m_requestorMask;
            known = 1;
        }
    }
    // The requestor asks again into the same property: it began anew.
    const size_t previous = findSend(m_clipboardSends, requestor, p_replyProperty);
    if (previous < m_clipboardSends.getSize()) {
        VEK_LOG_DEBUG("Clipboard INCR transfer asked for again, requestor=%lu at offset:%llu",
                      static_cast<unsigned long>(requestor),
                      static_cast<unsigned long long>(m_clipboardSends.m_data[previous].m_offset));
        endSend(this, previous);
    }
    makeRoomForSend(this, send.m_client);
    XWindowAttributes attributes;
    if (!known && XGetWindowAttributes(display, requestor, &attributes) == 0) {
        // No such window: nobody to answer.
        send.m_payload->release();
        lock.unlock();
        VEK_LOG_WARN("Clipboard INCR transfer not started: requestor=%lu is no window",
                     static_cast<unsigned long>(requestor));
        return;
    }
    if (!known) {
        send.m_requestorMask = attributes.your_event_mask;
    }
    XSelectInput(display, requestor, send.m_requestorMask | PropertyChangeMask | StructureNotifyMask);
    VEK_LOG_TRACE("Sending INCR response:");
    VEK_LOG_TRACE("  Property: %s", vek_clipboardAtomName(display, p_replyProperty).getData());
    VEK_LOG_TRACE("  Size: %llu bytes", static_cast<unsigned long long>(size));
    // Xlib passes format-32 items as longs.
    const long sizeItem = static_cast<long>(size > kClipboardIncrSizeLimit ? kClipboardIncrSizeLimit : size);
    XChangeProperty(display, requestor, p_replyProperty, vek_clipboardAtom(display, "INCR"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&sizeItem), 1);
    send.m_lastProgress = vek_getMonotonicTimeNanoseconds();
    m_clipboardSends.pushBack(send);
    lock.unlock();
    VEK_LOG_TRACE("Property found for the first time. Ready to send chunks");
    vek_sendSelectionNotify(display, request, p_replyProperty);
}

bool_t X11Window::keepClipboardSendEvent(XEvent* p_event) const
{
    if (p_event->type == DestroyNotify) {
        bool_t served = 0;
        for (size_t i = 0; i < m_clipboardSends.getSize(); ++i) {
            X11ClipboardSend& send = m_clipboardSends.m_data[i];
            if (send.m_requestor == p_event->xdestroywindow.window) {
                send.m_gone = 1;
                served = 1;
            }
        }
        return served;
    }
    if (p_event->type != PropertyNotify || p_event->xproperty.state != PropertyDelete) {
        return 0;
    }
    const size_t index = findSend(m_clipboardSends, p_event->xproperty.window, p_event->xproperty.atom);
    if (index == m_clipboardSends.getSize()) {
        return 0;
    }
    m_clipboardSends.m_data[index].m_due = 1;
    return 1;
}

// The round of due transfers starts after the one served last, so that
// every transfer gets its chunks while others use up the calls' budgets.
void X11Window::serveClipboardSends(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    if (sends.isEmpty()) {
        return;
    }
    Mutex& lock = p_window->getClipboardLock();
    lock.lock();
    endGoneSends(p_window);
    const uint64_t now = vek_getMonotonicTimeNanoseconds();
    const size_t count = sends.getSize();
    const size_t first = p_window->m_nextClipboardSend < count ? p_window->m_nextClipboardSend : 0;
    uint32_t chunks = 0;
    for (size_t step = 0; step < count && chunks < kX11ClipboardSendChunksPerPump; ++step) {
        const size_t index = (first + step) % count;
        X11ClipboardSend& send = sends.m_data[index];
        if (!send.m_due) {
            continue;
        }
        if (!send.m_sentLast) {
            ++chunks;
        }
        send.m_complete = sendDueChunk(p_window, send, now);
        p_window->m_nextClipboardSend = static_cast<uint32_t>(index + 1);
    }
    for (size_t i = sends.getSize(); i > 0; --i) {
        const X11ClipboardSend& send = sends.m_data[i - 1];
        if (send.m_complete) {
            endSend(p_window, i - 1);
        } else if (!send.m_due && now - send.m_lastProgress >= kX11ClipboardRequestorWaitNanoseconds) {
            abandonSend(p_window, i - 1, "stopped reading");
        }
    }
    lock.unlock();
    XFlush(p_window->m_display);
}

bool_t X11Window::servesClipboardRequestor(uint64_t p_requestor) const
{
    for (size_t i = 0; i < m_clipboardSends.getSize(); ++i) {
        if (m_clipboardSends.m_data[i].m_requestor == p_requestor) {
            return 1;
        }
    }
    return 0;
}

void X11Window::endClipboardSends()
{
    if (m_clipboardSends.isEmpty()) {
        return;
    }
    Mutex& lock = getClipboardLock();
    lock.lock();
    while (!m_clipboardSends.isEmpty()) {
        endSend(this, m_clipboardSends.getSize() - 1);
    }
    lock.unlock();
}

}  // namespace vek
