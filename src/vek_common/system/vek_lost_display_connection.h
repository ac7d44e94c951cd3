// A display connection the process lost: the back-end that finds its
// connection to the window system gone (the server went away, or ended the
// connection) logs it and leaves here why, for the application, which cannot
// go on without its display and ends on it. Any thread may report or ask.
//
// The back-end also marks the connection itself (its handle: an X11
// Display*), so that code that calls into it through other libraries (a
// graphics device's GLX or Vulkan surface calls, the application's own Xlib
// calls) can tell before each call: nothing may call into a connection known
// to be lost. A mark stays until the back-end closes the connection.
//
// An application may set its end on a lost display: the back-end then takes
// it at once, inside the call of the application's thread (the one that set
// it) that finds a display's connection lost, so that no library goes on
// from the failed connection (some cannot). A loss found on another thread
// (a manager's, on its own connection) is only marked.
#ifndef VEK_COMMON_SYSTEM_VEK_LOST_DISPLAY_CONNECTION_H
#define VEK_COMMON_SYSTEM_VEK_LOST_DISPLAY_CONNECTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Ends the process; it must not return. It runs on the thread that set it,
// inside the call that found the loss, after the reason is kept.
typedef void (*LostDisplayConnectionEndFunction)();

}  // namespace vek

// Keeps p_reason as the latest connection lost ("the X server \":1\" closed
// it or went away (Connection reset by peer)").
void vek_setLostDisplayConnectionReason(const vek::String& p_reason);

// The latest reason kept; false, with an empty text, while no connection was
// lost.
bool_t vek_getLostDisplayConnectionReason(vek::String& p_reason);

// Why the X11 connection on p_socket to the server p_serverName (":1")
// ended, from the socket itself ("the X server \":1\" closed it or went
// away"): the errno a library leaves may be an earlier call's.
vek::String vek_describeX11ConnectionLoss(int p_socket, const char* p_serverName);

// Marks the connection p_connection lost, found by the calling thread; true
// the first time (a later mark keeps the first thread).
bool_t vek_markDisplayConnectionLost(const void* p_connection);

// True while p_connection is marked lost (false for null).
bool_t vek_isDisplayConnectionLost(const void* p_connection);

// True when p_connection is marked lost and a thread other than the calling
// one found it.
bool_t vek_isDisplayConnectionLostElsewhere(const void* p_connection);

// Drops p_connection's mark: its back-end closes it.
void vek_forgetDisplayConnectionLoss(const void* p_connection);

// The application's end on a lost display; null (the default) lets the
// back-ends go on with the connection marked lost and their calls failing.
void vek_setLostDisplayConnectionEnd(vek::LostDisplayConnectionEndFunction p_end);

// Takes the application's end when one is set and this is its thread (then
// it does not return).
void vek_takeLostDisplayConnectionEnd();

#endif
