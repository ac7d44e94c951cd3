// Taking the CLIPBOARD selection: the window either asks itself for its own
// target list (a full request and answer that proves the ownership) or hands
// a copy to a running clipboard manager, serving the requests that arrive
// meanwhile (those larger than one property takes are left to the pump).
#include "vek_system/x11/vek_x11_clipboard_sends.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_clipboard_wait.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>

namespace vek {

namespace {

constexpr uint64_t kClipboardPublishWaitNanoseconds = 500000000ull;
constexpr size_t kClipboardHandOffLimit = 262144;

bool_t containsTarget(const Array<unsigned long>& p_targets, Atom p_atom)
{
    for (size_t i = 0; i < p_targets.getSize(); ++i) {
        if (p_targets.m_data[i] == p_atom) {
            return 1;
        }
    }
    return 0;
}

void appendTargetOnce(Array<unsigned long>& p_list, Atom p_atom)
{
    if (!containsTarget(p_list, p_atom)) {
        p_list.pushBack(static_cast<unsigned long>(p_atom));
    }
}

// One publish: the data, its targets and whether it is handed off.
struct ClipboardPublish {
    X11Window* m_window;
    const Array<unsigned long>* m_targets;
    const Array<unsigned char>* m_data;
    bool_t m_fileTargets;
    bool_t m_handOff;
};

// The published data for its own targets, else the stored payloads.
const Array<unsigned char>* publishedPayload(const ClipboardPublish& p_publish, Atom p_target)
{
    if (!p_publish.m_fileTargets && containsTarget(*p_publish.m_targets, p_target)) {
        return p_publish.m_data;
    }
    return X11Window::getClipboardDataForTarget(p_publish.m_window, p_target);
}

const Array<unsigned char>* publishedPayloadOf(void* p_publish, Atom p_target)
{
    return publishedPayload(*static_cast<const ClipboardPublish*>(p_publish), p_target);
}

// The TARGETS answer during a publish: with a hand-off "TARGETS" and
// "MULTIPLE" first; every atom once.
void answerPublishTargets(const ClipboardPublish& p_publish, const XSelectionRequestEvent& p_request,
                          Atom p_replyProperty)
{
    X11Window* window = p_publish.m_window;
    Display* display = window->m_display;
    Array<unsigned long> list;
    if (p_publish.m_handOff) {
        appendTargetOnce(list, vek_clipboardAtom(display, "TARGETS"));
        appendTargetOnce(list, vek_clipboardAtom(display, "MULTIPLE"));
    }
    for (size_t i = 0; i < p_publish.m_targets->getSize(); ++i) {
        appendTargetOnce(list, p_publish.m_targets->m_data[i]);
    }
    if (!window->m_clipboardStringData.isEmpty()) {
        appendTargetOnce(list, vek_clipboardAtom(display, "UTF8_STRING"));
        appendTargetOnce(list, vek_clipboardAtom(display, "STRING"));
    }
    if (!window->m_clipboardImageData.isEmpty()) {
        appendTargetOnce(list, vek_clipboardAtom(display, "image/png"));
    }
    for (HashMap<String, Array<unsigned char>*>::iterator it = window->m_clipboardCustomData.begin();
         it != window->m_clipboardCustomData.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        if (!it->m_second->isEmpty()) {
            appendTargetOnce(list, vek_clipboardAtom(display, it->m_first.getData()));
        }
    }
    vek_writeClipboardAtomList(display, p_request.requestor, p_replyProperty, XA_ATOM, list);
    vek_sendSelectionNotify(display, p_request, p_replyProperty);
}

// True when the clipboard manager got its copy (serving ends).
bool_t servePublishRequest(const ClipboardPublish& p_publish, const XSelectionRequestEvent& p_request)
{
    Display* display = p_publish.m_window->m_display;
    const Atom replyProperty = p_request.property != None ? p_request.property : p_request.target;
    VEK_LOG_INFO("X11 clipboard owner request: target='%s' property='%s' replyProperty='%s' clipboardManager=%s",
                 vek_clipboardAtomName(display, p_request.target).getData(),
                 vek_clipboardAtomName(display, p_request.property).getData(),
                 vek_clipboardAtomName(display, replyProperty).getData(), p_publish.m_handOff ? "TRUE" : "FALSE");
    if (p_request.target == vek_clipboardAtom(display, "TARGETS")) {
        answerPublishTargets(p_publish, p_request, replyProperty);
        return 0;
    }
    if (p_publish.m_handOff && p_request.target == vek_clipboardAtom(display, "MULTIPLE")) {
        bool_t served = 0;
        uint64_t written = 0;
        const bool_t usable = vek_serveClipboardPairs(display, p_request.requestor, replyProperty,
                                                      &publishedPayloadOf, const_cast<ClipboardPublish*>(&p_publish),
                                                      served, written);
        vek_sendSelectionNotify(display, p_request, usable ? replyProperty : None);
        return served;
    }
    const Array<unsigned char>* payload = publishedPayload(p_publish, p_request.target);
    if (payload != nullptr && payload->getSize() > kX11ClipboardIncrChunkSize) {
        // More than one property takes: left to the pump, which answers it
        // by INCR once the publish is over.
        XEvent request = {};
        request.xselectionrequest = p_request;
        p_publish.m_window->queueEvent(request);
        return 0;
    }
    if (payload != nullptr && !payload->isEmpty()) {
        XChangeProperty(display, p_request.requestor, replyProperty, p_request.target, 8, PropModeReplace,
                        payload->m_data, static_cast<int>(payload->getSize()));
        vek_sendSelectionNotify(display, p_request, replyProperty);
    } else {
        vek_sendSelectionNotify(display, p_request, None);
    }
    return 0;
}

// The answer to the self-check: converts the chosen published target into
// the window's "CLIPBOARD" property (the pump refuses that request later).
bool_t finishSelfCheck(const ClipboardPublish& p_publish, Atom p_clipboard)
{
    X11Window* window = p_publish.m_window;
    Display* display = window->m_display;
    const Array<unsigned long>& targets = *p_publish.m_targets;
    X11ClipboardProperty received;
    received.read(display, window->m_window, p_clipboard, LONG_MAX, AnyPropertyType);
    const long* atoms = reinterpret_cast<const long*>(received.m_data);
    const unsigned long count = received.m_data != nullptr && received.m_format == 32 ? received.m_count : 0;
    Atom chosen = None;
    for (unsigned long i = 0; i < count && chosen == None; ++i) {
        if (static_cast<unsigned long>(atoms[i]) == targets.m_data[0]) {
            chosen = static_cast<Atom>(atoms[i]);
        }
    }
    for (unsigned long i = 0; i < count && chosen == None; ++i) {
        const unsigned long atom = static_cast<unsigned long>(atoms[count - 1 - i]);
        if (containsTarget(targets, atom)) {
            chosen = static_cast<Atom>(atom);
        }
    }
    if (chosen == None) {
        VEK_LOG_WARN("Unable to find string target");
        return 0;
    }
    XConvertSelection(display, p_clipboard, chosen, p_clipboard, window->m_window, CurrentTime);
    return 1;
}

// The requests to the window, and the answers and property changes of its
// self-check: the rest goes on to the pump.
bool_t isPublishEvent(const XEvent& p_event, const void* p_readEvents)
{
    if (p_event.type == SelectionRequest) {
        return p_event.xselectionrequest.owner ==
                       static_cast<const X11ClipboardReadEvents*>(p_readEvents)->m_window
                   ? 1
                   : 0;
    }
    return vek_isX11ClipboardReadEvent(p_event, p_readEvents);
}

}  // namespace

bool_t X11Window::setTargetDataToClipboard(const Array<unsigned long>& p_targets, const Array<unsigned char>& p_data)
{
    if (p_targets.m_data == nullptr || p_targets.isEmpty()) {
        VEK_LOG_WARN("Cannot set data to NULL targets");
        return 0;
    }
    if (!isClipboardConnected()) {
        return 0;
    }
    Display* display = m_display;
    ClipboardPublish publish = {this, &p_targets, &p_data, 0, 0};
    for (size_t i = 0; i < p_targets.getSize() && !publish.m_fileTargets; ++i) {
        publish.m_fileTargets = isFileClipboardTargetAtom(display, p_targets.m_data[i]);
    }
    const Atom manager = vek_clipboardAtom(display, "CLIPBOARD_MANAGER");
    if (XGetSelectionOwner(display, manager) != None && p_data.getSize() <= kClipboardHandOffLimit) {
        if (publish.m_fileTargets) {
            VEK_LOG_INFO("X11 clipboard publish: keep live owner for file-list targets; skip CLIPBOARD_MANAGER "
                         "handoff");
        } else {
            publish.m_handOff = 1;
        }
    }
    const Atom clipboard = vek_clipboardAtom(display, "CLIPBOARD");
    const Atom targetsAtom = vek_clipboardAtom(display, "TARGETS");
    Mutex& lock = getClipboardLock();
    lock.lock();
    XSetSelectionOwner(display, clipboard, m_window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != m_window) {
        VEK_LOG_WARN("Unable to take clipboard ownership");
        lock.unlock();
        return 0;
    }
    if (publish.m_handOff) {
        XConvertSelection(display, manager, vek_clipboardAtom(display, "SAVE_TARGETS"), None, m_window, CurrentTime);
    } else {
        XConvertSelection(display, clipboard, targetsAtom, clipboard, m_window, CurrentTime);
    }
    const X11ClipboardReadEvents own = {m_window, clipboard};
    X11ClipboardWait wait(display, &isPublishEvent, &own);
    bool_t result = 0;
    const uint64_t end = vek_getMonotonicTimeNanoseconds() + kClipboardPublishWaitNanoseconds;
    XEvent event;
    for (bool_t serving = 1; serving && wait.next(event, end);) {
        if (event.type == SelectionRequest) {
            if (servePublishRequest(publish, event.xselectionrequest)) {
                result = 1;
                serving = 0;
            }
        } else if (event.type == SelectionNotify) {
            if (event.xselection.target == targetsAtom && event.xselection.property != None) {
                result = finishSelfCheck(publish, clipboard);
                serving = 0;
            } else {
                VEK_LOG_DEBUG("SelectionNotify with unexpected target:%s",
                              vek_clipboardAtomName(display, event.xselection.target).getData());
            }
        }
    }
    wait.putBack();
    if (!result && !vek_isX11ConnectionLost(display)) {
        result = XGetSelectionOwner(display, clipboard) == m_window ? 1 : 0;
    }
    lock.unlock();
    return result;
}

}  // namespace vek
