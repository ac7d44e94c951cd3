// Serving other clients' requests for the CLIPBOARD selection from the event
// pump: single properties, INCR transfers, MULTIPLE pairs and target lists.
#include "vek_system/x11/vek_x11_clipboard_serve.h"

#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_properties.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>

namespace vek {

namespace {

constexpr size_t kClipboardIncrChunkSize = 1048576;
// The INCR size item is one 32-bit value; larger sizes announce this lower bound.
constexpr uint64_t kClipboardIncrSizeLimit = 0xFFFFFFFFull;

const Array<unsigned char>* storedPayloadOf(void* p_window, Atom p_target)
{
    return X11Window::getClipboardDataForTarget(static_cast<X11Window*>(p_window), p_target);
}

// The transfer is given up: nothing more is written.
void abandonIncrTransfer(X11Window* p_window)
{
    VEK_LOG_WARN("Clipboard INCR transfer given up, the requestor stopped reading at offset:%llu",
                 static_cast<unsigned long long>(p_window->m_incrSendOffset));
    p_window->m_incrSendOffset = 0;
}

// The requestor's property deletions reach this connection while the guard
// lives; the window's previous event mask comes back after.
class RequestorPropertyEvents {
public:
    RequestorPropertyEvents(Display* p_display, ::Window p_requestor) : m_display(p_display), m_requestor(p_requestor)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(p_display, p_requestor, &attributes) != 0) {
            m_previousMask = attributes.your_event_mask;
        }
        XSelectInput(p_display, p_requestor, m_previousMask | PropertyChangeMask);
    }
    ~RequestorPropertyEvents() { XSelectInput(m_display, m_requestor, m_previousMask); }
    RequestorPropertyEvents(const RequestorPropertyEvents&) = delete;
    RequestorPropertyEvents& operator=(const RequestorPropertyEvents&) = delete;

private:
    Display* m_display;
    ::Window m_requestor;
    long m_previousMask = NoEventMask;
};

struct PropertyOfWindow {
    ::Window m_window;
    Atom m_property;
};

Bool isPropertyDeletion(Display*, XEvent* p_event, XPointer p_wanted)
{
    const PropertyOfWindow* wanted = reinterpret_cast<const PropertyOfWindow*>(p_wanted);
    return p_event->type == PropertyNotify && p_event->xproperty.state == PropertyDelete &&
                   p_event->xproperty.window == wanted->m_window && p_event->xproperty.atom == wanted->m_property
               ? True
               : False;
}

// Takes the next deletion of the requestor's property from the connection,
// within the bound; the other events stay queued for the pump. A requestor
// reads and deletes a chunk as soon as it is told of it, often before a
// look at its property list could see the chunk: only the deletion event
// tells that it was read.
bool_t waitForPropertyDeletion(Display* p_display, ::Window p_requestor, Atom p_property)
{
    PropertyOfWindow wanted = {p_requestor, p_property};
    const uint64_t start = vek_getMonotonicTimeNanoseconds();
    for (uint64_t waited = 0; waited < kX11ClipboardRequestorWaitNanoseconds;
         waited = vek_getMonotonicTimeNanoseconds() - start) {
        XEvent event;
        if (XCheckIfEvent(p_display, &event, &isPropertyDeletion, reinterpret_cast<XPointer>(&wanted))) {
            return 1;
        }
        vek_waitForX11Input(p_display, kX11ClipboardRequestorWaitNanoseconds - waited);
    }
    return 0;
}

// Blocks the pump for the whole transfer; each wait for the requestor is
// bounded. The display lock is held, so that no other thread's read of
// the connection takes the requestor's events.
void sendIncrTransfer(X11Window* p_window, const XSelectionRequestEvent& p_request, Atom p_replyProperty,
                      const Array<unsigned char>& p_payload)
{
    Display* display = p_window->m_display;
    const ::Window requestor = p_request.requestor;
    const uint64_t size = p_payload.getSize();
    VEK_LOG_TRACE("Sending INCR response:");
    VEK_LOG_TRACE("  Property: %s", vek_clipboardAtomName(display, p_replyProperty).getData());
    VEK_LOG_TRACE("  Size: %llu bytes", static_cast<unsigned long long>(size));
    Mutex& lock = p_window->getClipboardLock();
    lock.lock();
    {
        // Selected before anything is written: no deletion can come unseen.
        RequestorPropertyEvents events(display, requestor);
        // Xlib passes format-32 items as longs.
        const long sizeItem = static_cast<long>(size > kClipboardIncrSizeLimit ? kClipboardIncrSizeLimit : size);
        XChangeProperty(display, requestor, p_replyProperty, vek_clipboardAtom(display, "INCR"), 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&sizeItem), 1);
        VEK_LOG_TRACE("Property found for the first time. Ready to send chunks");
        p_window->m_incrSendOffset = 0;
        vek_sendSelectionNotify(display, p_request, p_replyProperty);
        bool_t sentLast = 0;
        bool_t complete = 0;
        // Each deletion asks for the next chunk: the first one is that of
        // the INCR property, the last one that of the last chunk.
        while (waitForPropertyDeletion(display, requestor, p_replyProperty)) {
            VEK_LOG_TRACE("Property not found. Send new chunk");
            if (sentLast) {
                complete = 1;
                break;
            }
            const uint64_t offset = p_window->m_incrSendOffset;
            const uint64_t chunk = size - offset < kClipboardIncrChunkSize ? size - offset : kClipboardIncrChunkSize;
            XChangeProperty(display, requestor, p_replyProperty, p_request.target, 8, PropModeReplace,
                            p_payload.m_data + offset, static_cast<int>(chunk));
            XFlush(display);
            VEK_LOG_TRACE("Property found. New chunk has been sent: (bytesToSend:%llu, offset:%llu)",
                          static_cast<unsigned long long>(chunk), static_cast<unsigned long long>(offset));
            p_window->m_incrSendOffset += chunk;
            sentLast = p_window->m_incrSendOffset >= size ? 1 : 0;
        }
        if (complete) {
            XChangeProperty(display, requestor, p_replyProperty, p_request.target, 8, PropModeReplace, nullptr, 0);
            VEK_LOG_TRACE("Final chunk has been sent: chunk (bytesToSend:0, offset:%llu)",
                          static_cast<unsigned long long>(p_window->m_incrSendOffset));
            p_window->m_incrSendOffset = 0;
        } else {
            abandonIncrTransfer(p_window);
        }
    }
    XFlush(display);
    lock.unlock();
}

// An empty list is still written and answered with the reply property.
void answerStoredTargets(X11Window* p_window, const XSelectionRequestEvent& p_request, Atom p_replyProperty)
{
    Display* display = p_window->m_display;
    Array<unsigned long> list;
    if (!p_window->m_clipboardStringData.isEmpty()) {
        list.pushBack(vek_clipboardAtom(display, "UTF8_STRING"));
        list.pushBack(vek_clipboardAtom(display, "STRING"));
    }
    if (!p_window->m_clipboardImageData.isEmpty()) {
        list.pushBack(vek_clipboardAtom(display, "image/png"));
    }
    for (HashMap<String, Array<unsigned char>*>::iterator it = p_window->m_clipboardCustomData.begin();
         it != p_window->m_clipboardCustomData.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        if (!it->m_second->isEmpty()) {
            list.pushBack(vek_clipboardAtom(display, it->m_first.getData()));
        }
    }
    if (!list.isEmpty()) {
        list.pushBack(vek_clipboardAtom(display, "MULTIPLE"));
        list.pushBack(vek_clipboardAtom(display, "INCR"));
    }
    vek_writeClipboardAtomList(display, p_request.requestor, p_replyProperty, XA_ATOM, list);
    VEK_LOG_INFO("X11 clipboard targets reply: count=%u", static_cast<unsigned int>(list.getSize()));
    vek_sendSelectionNotify(display, p_request, p_replyProperty);
}

}  // namespace

void vek_writeClipboardAtomList(Display* p_display, ::Window p_requestor, Atom p_property, Atom p_type,
                                const Array<unsigned long>& p_atoms)
{
    // unsigned long and long share their representation: the items go as they are.
    XChangeProperty(p_display, p_requestor, p_property, p_type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(p_atoms.m_data), static_cast<int>(p_atoms.getSize()));
}

bool_t vek_serveClipboardPairs(Display* p_display, ::Window p_requestor, Atom p_property,
                               ClipboardPayloadFunction p_payload, void* p_context, bool_t& p_served)
{
    p_served = 0;
    const Atom atomPair = vek_clipboardAtom(p_display, "ATOM_PAIR");
    Array<uint64_t> items;
    if (!vek_readX11Property32(p_display, p_requestor, p_property, atomPair, LONG_MAX, items) || items.isEmpty()) {
        return 0;
    }
    for (size_t i = 0; i + 1 < items.getSize(); i += 2) {
        const Atom target = static_cast<Atom>(items.m_data[i]);
        const Atom property = static_cast<Atom>(items.m_data[i + 1]);
        const Array<unsigned char>* payload = p_payload(p_context, target);
        if (payload != nullptr && !payload->isEmpty() && property != None) {
            XChangeProperty(p_display, p_requestor, property, target, 8, PropModeReplace, payload->m_data,
                            static_cast<int>(payload->getSize()));
            p_served = 1;
        } else {
            items.m_data[i + 1] = None;
        }
    }
    vek_writeClipboardAtomList(p_display, p_requestor, p_property, atomPair, items);
    return 1;
}

void X11Window::handleSelectionRequest(X11Window* p_window, XEvent* p_event)
{
    VEK_ASSERT(p_window != NULL);
    const XSelectionRequestEvent& request = p_event->xselectionrequest;
    Display* display = p_window->m_display;
    const Atom replyProperty = request.property != None ? request.property : request.target;
    VEK_LOG_INFO("X11 clipboard request: requestor=%lu target='%s' property='%s' replyProperty='%s'",
                 static_cast<unsigned long>(request.requestor),
                 vek_clipboardAtomName(display, request.target).getData(),
                 vek_clipboardAtomName(display, request.property).getData(),
                 vek_clipboardAtomName(display, replyProperty).getData());
    const Atom clipboard = vek_clipboardAtom(display, "CLIPBOARD");
    if (!p_window->ownsClipboard() || request.target == clipboard || request.property == clipboard) {
        vek_sendSelectionNotify(display, request, None);
        return;
    }
    const Array<unsigned char>* payload = getClipboardDataForTarget(p_window, request.target);
    if (payload != nullptr && !payload->isEmpty()) {
        if (payload->getSize() <= kClipboardIncrChunkSize) {
            XChangeProperty(display, request.requestor, replyProperty, request.target, 8, PropModeReplace,
                            payload->m_data, static_cast<int>(payload->getSize()));
            vek_sendSelectionNotify(display, request, replyProperty);
        } else {
            sendIncrTransfer(p_window, request, replyProperty, *payload);
        }
        return;
    }
    if (request.target == vek_clipboardAtom(display, "MULTIPLE")) {
        bool_t served = 0;
        vek_serveClipboardPairs(display, request.requestor, replyProperty, &storedPayloadOf, p_window, served);
        vek_sendSelectionNotify(display, request, served ? replyProperty : None);
        return;
    }
    if (request.target == vek_clipboardAtom(display, "TARGETS")) {
        answerStoredTargets(p_window, request, replyProperty);
        return;
    }
    vek_sendSelectionNotify(display, request, None);
}

}  // namespace vek
