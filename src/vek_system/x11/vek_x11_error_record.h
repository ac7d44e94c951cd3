// The Xlib error handlers of the module and the record they keep. Neither
// ends the process. The error handler logs each error (module "system",
// WARN) and remembers, per connection, the serial of the latest failed
// request, so that code can tell whether its own requests drew an error:
//
//     const unsigned long mark = vek_markX11Errors(display);
//     XCreateWindow(display, ...);              // the requests to check
//     XSync(display, False);                    // errors arrive by here
//     if (vek_hasX11ErrorSince(display, mark)) { ... }  // one of them failed
//
// Errors of requests made before the mark do not count. The I/O error
// handler marks a connection lost (the server went away or closed it): it
// logs that once at ERROR and leaves the reason for the application
// (vek_lost_display_connection.h). A connection given
// vek_keepX11ConnectionOnIOError then stays open in its failed state in
// place of Xlib's exit from the process. Xlib keeps it locked for the thread
// whose call found it lost: there a later call may spin, on any other
// thread a call waits for ever. So no code calls Xlib on a connection once
// vek_isX11ConnectionLost says so (vek_x11_connection.h keeps it open). A
// connection given vek_endApplicationOnX11ConnectionLoss (a display's own)
// takes the application's end on a lost display, where one is set, inside
// the call that found it. Records and marks stay while their connection is
// open, whatever the number of connections. The record is process-wide and
// guarded by its own mutex; the handlers make no Xlib call.
#ifndef VEK_SYSTEM_X11_VEK_X11_ERROR_RECORD_H
#define VEK_SYSTEM_X11_VEK_X11_ERROR_RECORD_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <X11/Xlib.h>

#include <cstdint>

// The handler installed with XSetErrorHandler: records and logs the error,
// returns 0.
int vek_recordX11Error(Display* p_display, XErrorEvent* p_error);

// The handler installed with XSetIOErrorHandler: marks the connection lost
// on the calling thread (vek_markDisplayConnectionLost), keeps the reason,
// takes the application's end for a connection given
// vek_endApplicationOnX11ConnectionLoss, else returns 0.
int vek_recordX11ConnectionLoss(Display* p_display);

// Lets the process go on when the connection is lost (XSetIOErrorExitHandler).
void vek_keepX11ConnectionOnIOError(Display* p_display);

// Makes the loss of p_display take the application's end on a lost display
// (vek_setLostDisplayConnectionEnd), where one is set.
void vek_endApplicationOnX11ConnectionLoss(Display* p_display);

// True once the connection was found lost.
bool_t vek_isX11ConnectionLost(Display* p_display);

// The serial of the next request on the connection (the mark to pass to
// vek_hasX11ErrorSince).
unsigned long vek_markX11Errors(Display* p_display);

// True when an error was recorded for the connection on a request whose
// serial is at least p_mark. Sync the connection first (XSync): errors are
// recorded only when Xlib reads them.
bool_t vek_hasX11ErrorSince(Display* p_display, unsigned long p_mark);

// The number of errors recorded for the connection.
uint64_t vek_getX11ErrorCount(Display* p_display);

// Drops the connection's record and lost mark (a connection of the
// program's own: call before XCloseDisplay, so that its errors count for no
// later connection at the same address).
void vek_forgetX11Errors(Display* p_display);

#endif
