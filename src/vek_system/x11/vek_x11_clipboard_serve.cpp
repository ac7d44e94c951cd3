// Serving other clients' requests for the CLIPBOARD selection from the event
// pump: single properties, the start of INCR transfers, MULTIPLE pairs and
// target lists.
#include "vek_system/x11/vek_x11_clipboard_serve.h"

#include "vek_system/x11/vek_x11_clipboard_sends.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_properties.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <cstring>

namespace vek {

namespace {

const Array<unsigned char>* storedPayloadOf(void* p_window, Atom p_target)
{
    return X11Window::getClipboardDataForTarget(static_cast<X11Window*>(p_window), p_target);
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
                               ClipboardPayloadFunction p_payload, void* p_context, bool_t& p_served,
                               uint64_t& p_written)
{
    p_served = 0;
    p_written = 0;
    const Atom atomPair = vek_clipboardAtom(p_display, "ATOM_PAIR");
    Array<uint64_t> items;
    if (!vek_readX11Property32(p_display, p_requestor, p_property, atomPair, LONG_MAX, items) || items.isEmpty()) {
        return 0;
    }
    for (size_t i = 0; i + 1 < items.getSize(); i += 2) {
        const Atom target = static_cast<Atom>(items.m_data[i]);
        const Atom property = static_cast<Atom>(items.m_data[i + 1]);
        const Array<unsigned char>* payload = p_payload(p_context, target);
        // A pair larger than one property takes, or past the request's
        // bytes, is refused; one answered into the list's own property would
        // be lost when the list is written back.
        const bool_t fits = payload != nullptr && payload->getSize() <= kX11ClipboardIncrChunkSize &&
                            payload->getSize() <= kX11ClipboardMultipleBytes - p_written;
        if (payload != nullptr && !payload->isEmpty() && property != None && property != p_property && fits) {
            XChangeProperty(p_display, p_requestor, property, target, 8, PropModeReplace, payload->m_data,
                            static_cast<int>(payload->getSize()));
            p_served = 1;
            p_written += payload->getSize();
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
        if (payload->getSize() <= kX11ClipboardIncrChunkSize) {
            XChangeProperty(display, request.requestor, replyProperty, request.target, 8, PropModeReplace,
                            payload->m_data, static_cast<int>(payload->getSize()));
            p_window->m_clipboardAnswerBytes += payload->getSize();
            vek_sendSelectionNotify(display, request, replyProperty);
        } else {
            p_window->startClipboardSend(p_event, replyProperty, *payload);
        }
        return;
    }
    if (request.target == vek_clipboardAtom(display, "MULTIPLE")) {
        bool_t served = 0;
        uint64_t written = 0;
        vek_serveClipboardPairs(display, request.requestor, replyProperty, &storedPayloadOf, p_window, served,
                                written);
        p_window->m_clipboardAnswerBytes += written;
        vek_sendSelectionNotify(display, request, served ? replyProperty : None);
        return;
    }
    if (request.target == vek_clipboardAtom(display, "TARGETS")) {
        answerStoredTargets(p_window, request, replyProperty);
        return;
    }
    vek_sendSelectionNotify(display, request, None);
}

void X11Window::takeHeldClipboardRequests(Array<X11EventCopy>& p_events)
{
    m_clipboardRequestsAnswered = 0;
    m_clipboardAnswerBytes = 0;
    if (m_heldClipboardRequests.isEmpty()) {
        return;
    }
    p_events.insert(m_heldClipboardRequests.m_data, 0, m_heldClipboardRequests.getSize(), 0);
    m_heldClipboardRequests.resize(0);
}

bool_t X11Window::holdClipboardRequest(const XEvent& p_event)
{
    if (p_event.type != SelectionRequest) {
        return 0;
    }
    if (m_clipboardRequestsAnswered < kX11ClipboardRequestsPerPump &&
        m_clipboardAnswerBytes < kX11ClipboardAnswerBytesPerPump) {
        ++m_clipboardRequestsAnswered;
        return 0;
    }
    X11EventCopy copy;
    std::memcpy(&copy, &p_event, sizeof(copy));
    m_heldClipboardRequests.pushBack(copy);
    return 1;
}

// The held requests of a destroyed window came before its end: none is
// answered, also when another window gets its id.
void X11Window::endClipboardRequestor(XEvent* p_event)
{
    Mutex& lock = getClipboardLock();
    lock.lock();
    keepClipboardSendEvent(p_event);
    lock.unlock();
    const ::Window requestor = p_event->xdestroywindow.window;
    for (size_t i = m_heldClipboardRequests.getSize(); i > 0; --i) {
        XEvent held;
        std::memcpy(&held, &m_heldClipboardRequests.m_data[i - 1], sizeof(held));
        if (held.xselectionrequest.requestor == requestor) {
            m_heldClipboardRequests.erase(i - 1, 1, 0);
        }
    }
}

}  // namespace vek
