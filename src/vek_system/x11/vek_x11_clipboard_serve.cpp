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

namespace vek {

namespace {

// Adapts the window's payload lookup to ClipboardPayloadFunction, so that vek_serveClipboardPairs
// needs no knowledge of X11Window. The context must be the X11Window itself, as
// answerClipboardRequest passes it; the cast checks nothing.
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
        // An entry without bytes is not offered: answerClipboardRequest does not serve an empty
        // payload, so a requestor that picked such a target would get no data.
        if (!it->m_second->isEmpty()) {
            list.pushBack(vek_clipboardAtom(display, it->m_first.getData()));
        }
    }
    // MULTIPLE and INCR are ways to fetch stored data, so they are named only beside a real
    // target. With nothing stored the list keeps its zero items.
    if (!list.isEmpty()) {
        list.pushBack(vek_clipboardAtom(display, "MULTIPLE"));
        list.pushBack(vek_clipboardAtom(display, "INCR"));
    }
    // The property is written before the notify is queued. The server handles one connection's
    // requests in order, so the requestor finds the list in place when the event reaches it.
    vek_writeClipboardAtomList(display, p_request.requestor, p_replyProperty, XA_ATOM, list);
    VEK_LOG_INFO("X11 clipboard targets reply: count=%u", static_cast<unsigned int>(list.getSize()));
    vek_queueSelectionNotify(display, p_request, p_replyProperty);
}

}  // namespace

void vek_logClipboardRequest(Display* p_display, const XSelectionRequestEvent& p_request)
{
    // A request may name no property; the target atom then serves as the property name.
    // answerClipboardRequest applies the same fallback, so the log shows the property that a
    // successful answer uses.
    const Atom replyProperty = p_request.property != None ? p_request.property : p_request.target;
    VEK_LOG_INFO("X11 clipboard request: requestor=%lu target='%s' property='%s' replyProperty='%s'",
                 static_cast<unsigned long>(p_request.requestor),
                 vek_clipboardAtomName(p_display, p_request.target).getData(),
                 vek_clipboardAtomName(p_display, p_request.property).getData(),
                 vek_clipboardAtomName(p_display, replyProperty).getData());
}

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
    // The limit is 2 * 512 + 2 = 1026 items. A list of 512 pairs has 1024 items, or 1025 with an
    // odd last one, and passes; a read that fills all 1026 means at least 513 pairs and is refused
    // below.
    const Atom atomPair = vek_clipboardAtom(p_display, "ATOM_PAIR");
    // One item past the pairs and a last odd one tells a longer list.
    const long mostItems = 2 * static_cast<long>(kX11ClipboardMultiplePairs) + 2;
    Array<uint64_t> items;
    if (!vek_readX11Property32(p_display, p_requestor, p_property, atomPair, mostItems, items) || items.isEmpty()) {
        return 0;
    }
    // The items as they go on the wire, read and written back.
    const uint64_t listBytes = 4 * static_cast<uint64_t>(items.getSize());
    // Set before the size check, so that a refused list still reports the bytes it cost to read. A
    // failed read or an empty list reports 0.
    p_written = listBytes;
    if (items.getSize() >= static_cast<size_t>(mostItems)) {
        VEK_LOG_WARN("Clipboard MULTIPLE request refused: its pair list holds more than %u pairs",
                     static_cast<unsigned int>(kX11ClipboardMultiplePairs));
        return 0;
    }
    // The write-back is charged before any pair, which reserves its room: 512 pairs take 4096
    // bytes each way and leave 4194304 - 8192 = 4186112 bytes for payloads.
    p_written += listBytes;
    for (size_t i = 0; i + 1 < items.getSize(); i += 2) {
        const Atom target = static_cast<Atom>(items.m_data[i]);
        const Atom property = static_cast<Atom>(items.m_data[i + 1]);
        const Array<unsigned char>* payload = p_payload(p_context, target);
        // A pair larger than one property takes, or past the request's
        // bytes, is refused; one answered into the list's own property would
        // be lost when the list is written back.
        const bool_t fits = payload != nullptr && payload->getSize() <= kX11ClipboardIncrChunkSize &&
                            payload->getSize() <= kX11ClipboardMultipleBytes - p_written;
        // The subtraction in the fit test cannot wrap: the list costs at most 2 * 4 * 1025 = 8200
        // bytes, and p_written then grows only by payloads that fitted. Three payloads of 1048576
        // bytes fit, but a fourth does not, because the list's own bytes have used part of the 4
        // MiB.
        if (payload != nullptr && !payload->isEmpty() && property != None && property != p_property && fits) {
            XChangeProperty(p_display, p_requestor, property, target, 8, PropModeReplace, payload->m_data,
                            static_cast<int>(payload->getSize()));
            p_served = 1;
            p_written += payload->getSize();
        } else {
            items.m_data[i + 1] = None;
        }
    }
    // Written after the pairs, so the list the requestor reads back already shows which of them
    // were refused. The result is 1 even if none was served; p_served tells that apart.
    vek_writeClipboardAtomList(p_display, p_requestor, p_property, atomPair, items);
    return 1;
}

// Answers one request at once, holding the clipboard lock from the ownership check to the flush so
// that the stored payloads stay put meanwhile. No request is kept for later here: a result that
// means waiting becomes a refusal, and the requestor is not left without a reply.
void X11Window::handleSelectionRequest(X11Window* p_window, XEvent* p_event)
{
    VEK_ASSERT(p_window != NULL);
    Mutex& lock = p_window->getClipboardLock();
    lock.lock();
    if (p_window->answerClipboardRequest(p_event, 1, p_window->ownsClipboard()) != VEK_X11_CLIPBOARD_STARTED) {
        vek_queueSelectionNotify(p_window->m_display, p_event->xselectionrequest, None);
    }
    XFlush(p_window->m_display);
    lock.unlock();
}

// Picks out the requests that need an INCR transfer: a payload of 1048576 bytes still goes in one
// property, one of 1048577 does not. Null covers refused, unknown and small targets alike, so the
// caller has to tell these apart itself.
const Array<unsigned char>* X11Window::clipboardSendPayload(const XEvent* p_request, bool_t p_owns)
{
    const XSelectionRequestEvent& request = p_request->xselectionrequest;
    const Atom clipboard = vek_clipboardAtom(m_display, "CLIPBOARD");
    if (!p_owns || request.target == clipboard || request.property == clipboard) {
        return nullptr;
    }
    const Array<unsigned char>* payload = getClipboardDataForTarget(this, request.target);
    return payload != nullptr && payload->getSize() > kX11ClipboardIncrChunkSize ? payload : nullptr;
}

// Tries the large payload first, then refusal, stored bytes, MULTIPLE and TARGETS. Only the
// transfer path can return a waiting value; the other paths queue one SelectionNotify and return
// STARTED, a refusal included. The replies queued here are not flushed, which is left to the
// caller.
X11ClipboardStartEnum X11Window::answerClipboardRequest(XEvent* p_event, bool_t p_log, bool_t p_owns)
{
    const XSelectionRequestEvent& request = p_event->xselectionrequest;
    Display* display = m_display;
    const Atom replyProperty = request.property != None ? request.property : request.target;
    if (p_log) {
        vek_logClipboardRequest(display, request);
    }
    const Array<unsigned char>* large = clipboardSendPayload(p_event, p_owns);
    if (large != nullptr) {
        return startClipboardSend(p_event, replyProperty, *large);
    }
    const Atom clipboard = vek_clipboardAtom(display, "CLIPBOARD");
    // Repeats the test of clipboardSendPayload, whose null does not say whether the request was
    // barred or merely small.
    if (!p_owns || request.target == clipboard || request.property == clipboard) {
        vek_queueSelectionNotify(display, request, None);
        return VEK_X11_CLIPBOARD_STARTED;
    }
    const Array<unsigned char>* payload = getClipboardDataForTarget(this, request.target);
    if (payload != nullptr && !payload->isEmpty()) {
        // Larger payloads have left through startClipboardSend, so the size is at most 1048576 and
        // fits both the int and a single property.
        XChangeProperty(display, request.requestor, replyProperty, request.target, 8, PropModeReplace,
                        payload->m_data, static_cast<int>(payload->getSize()));
        m_clipboardAnswerBytes += payload->getSize();
        vek_queueSelectionNotify(display, request, replyProperty);
        return VEK_X11_CLIPBOARD_STARTED;
    }
    if (request.target == vek_clipboardAtom(display, "MULTIPLE")) {
        bool_t served = 0;
        uint64_t written = 0;
        // The return value is not needed: served stays 0 when the list is rejected, and the reply
        // then carries None. The bytes are counted in either case, since a rejected list may have
        // been read.
        vek_serveClipboardPairs(display, request.requestor, replyProperty, &storedPayloadOf, this, served, written);
        m_clipboardAnswerBytes += written;
        vek_queueSelectionNotify(display, request, served ? replyProperty : None);
        return VEK_X11_CLIPBOARD_STARTED;
    }
    if (request.target == vek_clipboardAtom(display, "TARGETS")) {
        answerStoredTargets(this, request, replyProperty);
        return VEK_X11_CLIPBOARD_STARTED;
    }
    vek_queueSelectionNotify(display, request, None);
    return VEK_X11_CLIPBOARD_STARTED;
}

}  // namespace vek
