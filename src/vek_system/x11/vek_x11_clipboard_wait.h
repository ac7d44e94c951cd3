// A clipboard operation's wait on its window's connection: it takes only
// the events it wants; the others it reads are set aside and go back in
// front of Xlib's queue, in their order, when the wait ends, so that the
// event pump gets them as if the wait had not run.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_WAIT_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_WAIT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_system/x11/vek_x11_event_copy.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace vek {

// True for an event the wait takes.
using X11ClipboardWantedFunction = bool_t (*)(const XEvent& p_event, const void* p_context);

// The events of a clipboard transfer that reach the reading window: the
// owner's SelectionNotify answers (late ones too) and the changes of the
// property it reads into.
struct X11ClipboardReadEvents {
    ::Window m_window;
    Atom m_property;
};

bool_t vek_isX11ClipboardReadEvent(const XEvent& p_event, const void* p_readEvents);

class X11ClipboardWait {
public:
    X11ClipboardWait(Display* p_display, X11ClipboardWantedFunction p_wanted, const void* p_context);
    ~X11ClipboardWait();
    X11ClipboardWait(const X11ClipboardWait&) = delete;
    X11ClipboardWait& operator=(const X11ClipboardWait&) = delete;

    // The next wanted event into p_event, waiting for the server until
    // p_end (monotonic nanoseconds). False once p_end has passed or the
    // connection is lost.
    bool_t next(XEvent& p_event, uint64_t p_end);

    // Puts the events set aside back (the destructor does it too); before
    // the display lock is released, so that no pump takes events behind them.
    void putBack();

    // Takes out the wanted events among those Xlib holds (after the server
    // answered everything asked before), without waiting; a stale answer
    // of an earlier operation is no answer of the next.
    void dropQueued();

private:
    void setAside(const XEvent& p_event);

    Display* m_display;
    X11ClipboardWantedFunction m_wanted;
    const void* m_context;
    Array<X11EventCopy> m_setAside;
};

}  // namespace vek

#endif
