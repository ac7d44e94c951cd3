// Small Xlib helpers shared by the X11 display and windows.
#ifndef VEK_SYSTEM_X11_VEK_X11_CURSORS_H
#define VEK_SYSTEM_X11_VEK_X11_CURSORS_H

#include <X11/Xlib.h>

#include <cstdint>

// Defines an invisible cursor on the window (the cursor itself is freed at
// once; the server keeps it while it is in use).
void vek_defineBlankX11Cursor(Display* p_display, ::Window p_window);

// p_value truncated toward zero, held within the int range (NaN gives 0).
int vek_truncateX11Coordinate(double p_value);

#endif
