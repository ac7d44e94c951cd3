/*
 * Puts 32-bit images on the window with core X requests and decides which cursor the pointer shows
 * over it. Each method turns away a window that has no X window yet, then issues its requests and
 * flushes them, so that they go out without waiting for the event loop. The cursor methods share
 * m_cursor: setSystemPointerCursor keeps the lasting choice there, and showPointerCursor brings it
 * back after the blank cursor.
 */
#include "vek_system/x11/vek_x11_cursors.h"
#include "vek_system/x11/vek_x11_keys.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vek {

// Only images of 32-bit pixels whose data holds height rows of width x 4
// bytes at their pitch are drawn: XPutImage reads that much.
bool_t X11Window::drawImage(const IImage* p_image)
{
    if (m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return 0;
    }
    if (p_image == nullptr) {
        VEK_LOG_WARN("Cannot draw NULL image");
        return 0;
    }
    const uint32_t width = p_image->getWidth();
    const uint32_t height = p_image->getHeight();
    const uint32_t pitch = p_image->getPitch();
    const void* data = p_image->getData();
    if (p_image->getBitsPerPixel() != 32) {
        VEK_LOG_WARN("Cannot draw image with %u bits per pixel", p_image->getBitsPerPixel());
        return 0;
    }
    const uint64_t rowBytes = uint64_t(width) * 4;
    // The last row needs only its pixels, not a full pitch: 10x3 at pitch 64 needs 64 * 2 + 40 =
    // 168 bytes. The 64-bit product cannot wrap.
    const uint64_t needed = height == 0 ? 0 : uint64_t(pitch) * (height - 1) + rowBytes;
    // The upper limit on the pitch keeps its cast to int below from turning negative.
    if (width == 0 || height == 0 || data == nullptr || pitch < rowBytes || pitch > 0x7FFFFFFF || width > 32767 ||
        height > 32767 || p_image->getDataSize() < needed) {
        VEK_LOG_WARN("Cannot draw image of %ux%u with pitch %u and %zu bytes", width, height, pitch,
                     p_image->getDataSize());
        return 0;
    }
    GC gc = XCreateGC(m_display, m_window, 0, nullptr);
    XImage* image = XCreateImage(m_display, DefaultVisual(m_display, m_screen), 24, ZPixmap, 0,
                                 static_cast<char*>(const_cast<void*>(data)), width, height, 32,
                                 static_cast<int>(pitch));
    if (image != nullptr) {
        XPutImage(m_display, m_window, gc, image, 0, 0, 0, 0, width, height);
        // XDestroyImage would free the data too, but the pixels belong to p_image, so they are
        // detached first.
        image->data = nullptr;
        XDestroyImage(image);
    }
    XFreeGC(m_display, gc);
    XFlush(m_display);
    if (image == nullptr) {
        VEK_LOG_WARN("Unable to create X image of %ux%u", width, height);
        return 0;
    }
    return 1;
}

bool_t X11Window::setSystemPointerCursor(SystemPointerCursorEnum p_cursor, bool_t p_temporary)
{
    if (m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return 0;
    }
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot set pointer cursor with NULL system display");
        return 0;
    }
    const Cursor cursor = XCreateFontCursor(m_display, vek_getX11FontCursorShape(p_cursor));
    XDefineCursor(m_display, m_window, cursor);
    XFlush(m_display);
    // The server keeps a freed cursor for as long as a window uses it. m_cursor still holds the
    // lasting one, which the next showPointerCursor(1) restores.
    if (p_temporary) {
        XFreeCursor(m_display, cursor);
        return 1;
    }
    // The old cursor is freed only once the window has the new one; m_cursor owns one cursor at a
    // time, or 0 for none.
    if (m_cursor != 0) {
        XFreeCursor(m_display, m_cursor);
    }
    m_cursor = cursor;
    return 1;
}

void X11Window::showPointerCursor(bool_t p_show)
{
    if (m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return;
    }
    Window::showPointerCursor(p_show);
    if (p_show) {
        // An m_cursor of 0 is None, with which the window shows its parent's cursor.
        XDefineCursor(m_display, m_window, m_cursor);
    } else {
        vek_defineBlankX11Cursor(m_display, m_window);
    }
    XFlush(m_display);
}

}  // namespace vek
