// The INCR transfers that a window serves, chunk by chunk from the event
// pump: their start, the requestors' deletions that ask for chunks, the
// chunks of one pump call, and their ends.
#include "vek_system/x11/vek_x11_clipboard_sends.h"

#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

#include <cstring>

namespace vek {

namespace {

// The INCR size item is one 32-bit value; larger sizes announce this lower bound.
constexpr uint64_t kClipboardIncrSizeLimit = 0xFFFFFFFFull;

// The bytes of the newest transfer of the target when they are still those
// published (one more holder), else a copy.
Array<unsigned char>* sharedPayload(const Array<X11ClipboardSend>& p_sends, uint64_t p_target,
                                    const Array<unsigned char>& p_payload)
{
    for (size_t i = p_sends.getSize(); i > 0; --i) {
        const X11ClipboardSend& send = p_sends.m_data[i - 1];
        if (send.m_target != p_target) {
            continue;
        }
        Array<unsigned char>* bytes = send.m_payload;
        if (bytes->getSize() == p_payload.getSize() &&
            std::memcmp(bytes->m_data, p_payload.m_data, p_payload.getSize()) == 0) {
            bytes->addRef();
            return bytes;
        }
        break;
    }
    return new Array<unsigned char>(p_payload);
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
// last transfer.
void endSend(X11Window* p_window, size_t p_index)
{
    Array<X11ClipboardSend>& sends = p_window->m_clipboardSends;
    const X11ClipboardSend send = sends.m_data[p_index];
    sends.erase(p_index, 1, 0);
    p_window->m_incrSendOffset -= send.m_offset;
    send.m_payload->release();
    for (size_t i = 0; i < sends.getSize(); ++i) {
        if (sends.m_data[i].m_requestor == send.m_requestor) {
            return;
        }
    }
    if (p_window->m_display != nullptr) {
        XSelectInput(p_window->m_display, send.m_requestor, send.m_requestorMask);
    }
}

void abandonSend(X11Window* p_window, size_t p_index)
{
    const X11ClipboardSend& send = p_window->m_clipboardSends.m_data[p_index];
    VEK_LOG_WARN("Clipboard INCR transfer given up, requestor=%lu property='%s' stopped reading at offset:%llu",
                 static_cast<unsigned long>(send.m_requestor),
                 vek_clipboardAtomName(p_window->m_display, send.m_property).getData(),
                 static_cast<unsigned long long>(send.m_offset));
    endSend(p_window, p_index);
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
    // The requestor asks again into the same property: it began anew.
    const size_t previous = findSend(m_clipboardSends, requestor, p_replyProperty);
    if (previous < m_clipboardSends.getSize()) {
        abandonSend(this, previous);
    }
    if (m_clipboardSends.getSize() >= kX11ClipboardMaxSends) {
        lock.unlock();
        VEK_LOG_WARN("Clipboard INCR transfer refused: %u transfers in progress",
                     static_cast<unsigned int>(kX11ClipboardMaxSends));
        vek_sendSelectionNotify(display, request, None);
        return;
    }
    VEK_LOG_TRACE("Sending INCR response:");
    VEK_LOG_TRACE("  Property: %s", vek_clipboardAtomName(display, p_replyProperty).getData());
    VEK_LOG_TRACE("  Size: %llu bytes", static_cast<unsigned long long>(size));
    X11ClipboardSend send = {};
    send.m_requestor = requestor;
    send.m_property = p_replyProperty;
    send.m_target = request.target;
    send.m_payload = sharedPayload(m_clipboardSends, request.target, p_payload);
    // Selected before anything is written: no deletion can come unseen.
    bool_t selected = 0;
    for (size_t i = 0; i < m_clipboardSends.getSize() && !selected; ++i) {
        if (m_clipboardSends.m_data[i].m_requestor == requestor) {
            send.m_requestorMask = m_clipboardSends.m_data[i].m_requestorMask;
            selected = 1;
        }
    }
    if (!selected) {
        XWindowAttributes attributes;
        send.m_requestorMask =
            XGetWindowAttributes(display, requestor, &attributes) != 0 ? attributes.your_event_mask : NoEventMask;
        XSelectInput(display, requestor, send.m_requestorMask | PropertyChangeMask);
    }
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
            abandonSend(p_window, i - 1);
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
