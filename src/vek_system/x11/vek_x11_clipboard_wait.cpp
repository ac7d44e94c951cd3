/*
 * Reads one connection's events until a wanted one arrives and keeps copies of the others. Both
 * reading methods add to the same array, and putBack empties it into Xlib's queue, at the latest
 * on destruction; until then those events are missing from the queue. The loss mark is looked at
 * before Xlib is called, and on a lost connection the copies are simply dropped.
 */
#include "vek_system/x11/vek_x11_clipboard_wait.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_error_record.h"

#include <cstring>

namespace vek {

static_assert(sizeof(X11EventCopy) == sizeof(XEvent), "an event copy holds one XEvent");

bool_t vek_isX11ClipboardReadEvent(const XEvent& p_event, const void* p_readEvents)
{
    const X11ClipboardReadEvents& own = *static_cast<const X11ClipboardReadEvents*>(p_readEvents);
    if (p_event.type == SelectionNotify) {
        // Only the requestor is compared, so an answer that names another property, or None for a
        // refusal, is taken too.
        return p_event.xselection.requestor == own.m_window ? 1 : 0;
    }
    return p_event.type == PropertyNotify && p_event.xproperty.window == own.m_window &&
                   p_event.xproperty.atom == own.m_property
               ? 1
               : 0;
}

X11ClipboardWait::X11ClipboardWait(Display* p_display, X11ClipboardWantedFunction p_wanted, const void* p_context)
    : m_display(p_display), m_wanted(p_wanted), m_context(p_context)
{
}

X11ClipboardWait::~X11ClipboardWait()
{
    putBack();
}

// Xlib puts an event back at the head of its queue: the last one first.
void X11ClipboardWait::putBack()
{
    if (!vek_isX11ConnectionLost(m_display)) {
        for (size_t i = m_setAside.getSize(); i > 0; --i) {
            XEvent event;
            std::memcpy(&event, &m_setAside.m_data[i - 1], sizeof(event));
            XPutBackEvent(m_display, &event);
        }
    }
    m_setAside.clear();
}

bool_t X11ClipboardWait::next(XEvent& p_event, uint64_t p_end)
{
    // The clock is read again each round, so unwanted events do not extend the wait and p_end -
    // now below cannot wrap.
    for (uint64_t now = vek_getMonotonicTimeNanoseconds(); now < p_end; now = vek_getMonotonicTimeNanoseconds()) {
        if (vek_isX11ConnectionLost(m_display)) {
            return 0;
        }
        if (XPending(m_display) <= 0) {
            if (!vek_waitForX11Input(m_display, p_end - now)) {
                return 0;
            }
            // Waking up does not prove that a whole event arrived, so XPending is asked again.
            continue;
        }
        XNextEvent(m_display, &p_event);
        if (m_wanted(p_event, m_context)) {
            return 1;
        }
        setAside(p_event);
    }
    return 0;
}

void X11ClipboardWait::dropQueued()
{
    if (vek_isX11ConnectionLost(m_display)) {
        return;
    }
    // False keeps the queued events; True would discard those meant for the event pump.
    XSync(m_display, False);
    // The count is taken once, so each XNextEvent finds an event already queued and does not
    // block.
    for (int queued = XEventsQueued(m_display, QueuedAlready); queued > 0 && !vek_isX11ConnectionLost(m_display);
         --queued) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (!m_wanted(event, m_context)) {
            setAside(event);
        }
    }
}

void X11ClipboardWait::setAside(const XEvent& p_event)
{
    VEK_LOG_TRACE("Unexpected event:%d", p_event.type);
    X11EventCopy copy;
    std::memcpy(&copy, &p_event, sizeof(copy));
    m_setAside.pushBack(copy);
}

}  // namespace vek
