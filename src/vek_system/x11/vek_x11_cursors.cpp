/*
 * Builds an invisible cursor from a one-pixel bitmap and converts doubles to int without an
 * out-of-range cast, which is undefined in C++.
 */
#include "vek_system/x11/vek_x11_cursors.h"

#include <climits>

void vek_defineBlankX11Cursor(Display* p_display, ::Window p_window)
{
    static const char s_blank[1] = {0};
    const Pixmap bitmap = XCreateBitmapFromData(p_display, p_window, s_blank, 1, 1);
    XColor black = {};
    const Cursor cursor = XCreatePixmapCursor(p_display, bitmap, bitmap, &black, &black, 0, 0);
    XDefineCursor(p_display, p_window, cursor);
    XFreePixmap(p_display, bitmap);
    XFreeCursor(p_display, cursor);
}

int vek_truncateX11Coordinate(double p_value)
{
    // Only NaN differs from itself; both range tests below would let it through to the cast.
    if (!(p_value == p_value)) {
        return 0;
    }
    if (p_value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (p_value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(p_value);
}
