// The Xlib error handler of the module and the record it keeps. The handler
// never ends the process: it logs each error (module "system", WARN) and
// remembers, per connection, the serial of the latest failed request, so
// that code can tell whether its own requests drew an error:
//
//     const unsigned long mark = vek_markX11Errors(display);
//     XCreateWindow(display, ...);              // the requests to check
//     XSync(display, False);                    // errors arrive by here
//     if (vek_hasX11ErrorSince(display, mark)) { ... }  // one of them failed
//
// Errors of requests made before the mark do not count. The record is
// process-wide and guarded by its own mutex; the handler makes no Xlib call.
#ifndef VEK_SYSTEM_X11_VEK_X11_ERROR_RECORD_H
#define VEK_SYSTEM_X11_VEK_X11_ERROR_RECORD_H

#include "vek_common/base/vek_types.h"

#include <X11/Xlib.h>

#include <cstdint>

// The handler installed with XSetErrorHandler: records and logs the error,
// returns 0.
int vek_recordX11Error(Display* p_display, XErrorEvent* p_error);

// The serial of the next request on the connection (the mark to pass to
// vek_hasX11ErrorSince).
unsigned long vek_markX11Errors(Display* p_display);

// True when an error was recorded for the connection on a request whose
// serial is at least p_mark. Sync the connection first (XSync): errors are
// recorded only when Xlib reads them.
bool_t vek_hasX11ErrorSince(Display* p_display, unsigned long p_mark);

// The number of errors recorded for the connection.
uint64_t vek_getX11ErrorCount(Display* p_display);

// Drops the connection's record; call before XCloseDisplay, so that a later
// connection at the same address starts clean.
void vek_forgetX11Errors(Display* p_display);

#endif
