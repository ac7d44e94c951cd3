// The life of the framework's X11 connections, in one place. The extension
// libraries keep a list of the connections they know, which libXext 1.3.4
// and GLX change without a lock that covers adding and removing one: two
// threads opening or closing connections at once corrupt them. So here a
// connection opens with its extensions' set-up, and closes, while no other
// connection of the process opens or closes; a library's first call on a
// connection that adds it to such a list runs so too
// (vek_callWithX11ConnectionsHeld). A new connection starts with no error
// record and no loss mark, whatever was closed before at its address (by
// this module or by the program itself).
//
// A lost connection is not closed: XCloseDisplay would run the libraries'
// close hooks on it (GLX's tears down the driver's screen under a context
// its calls left current), and on any thread but the one that found the
// loss libX11 waits for ever. It stays open, marked lost, for the rest of
// the process, so that no later connection gets its address.
#ifndef VEK_SYSTEM_X11_VEK_X11_CONNECTION_H
#define VEK_SYSTEM_X11_VEK_X11_CONNECTION_H

#include "vek_common/base/vek_types.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <type_traits>

namespace vek {

// What vek_openX11Connection set up on a connection.
struct X11ConnectionSetUp {
    // RandR's event and error bases (0 without the extension).
    bool_t m_hasXRandR = 0;
    int32_t m_xrandrEventBase = 0;
    int32_t m_xrandrErrorBase = 0;
    // The connection opened, but its set-up drew an X error or lost it: it
    // is closed again (a lost one kept, as above).
    bool_t m_failed = 0;
};

}  // namespace vek

// Opens a connection to the X server p_name (null or "": $DISPLAY) for a
// display of the framework: the loss of the server fails its calls, not the
// process (and takes the application's end on a lost display, where one is
// set); RandR's screen, CRTC and output changes are selected on the root
// window, and XFixes, XTest and Render are set up for the calls made on it
// later. Null when the connection cannot be opened or its set-up failed
// (p_setUp says which).
Display* vek_openX11Connection(const char* p_name, vek::X11ConnectionSetUp& p_setUp);

// Closes a connection of vek_openX11Connection: the errors still on their way
// are read first (XSync), then its record and mark go with it. A lost one is
// kept, as above.
void vek_closeX11Connection(Display* p_display);

// Runs p_call(p_context) while no connection opens or closes in the process.
void vek_callWithX11ConnectionsHeld(void (*p_call)(void*), void* p_context);

template <class F>
void vek_callWithX11ConnectionsHeld(F&& p_call)
{
    using Call = std::remove_reference_t<F>;
    vek_callWithX11ConnectionsHeld([](void* p_context) { (*static_cast<Call*>(p_context))(); },
                                   const_cast<void*>(static_cast<const void*>(&p_call)));
}

// How many lost connections the process keeps open.
uint32_t vek_getKeptLostX11ConnectionCount();

#endif
