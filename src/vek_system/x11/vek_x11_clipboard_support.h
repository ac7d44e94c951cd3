// What the CLIPBOARD selection code of the X11 window shares: atoms looked
// up at use, the target name lists, the SelectionNotify reply, and the clock
// of the change monitor.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SUPPORT_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SUPPORT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <X11/Xlib.h>

#include <cstdint>

// The targets that the change monitor and the custom-format listing do not
// count as custom formats, in order.
#define VEK_X11_STANDARD_CLIPBOARD_TARGETS(X)                                                               \
    X("UTF8_STRING") X("STRING") X("TEXT") X("COMPOUND_TEXT") X("text/plain") X("text/plain;charset=utf-8") \
    X("text/uri-list") X("text/ico") X("text/_moz_htmlcontext") X("TARGETS") X("MULTIPLE")                  \
    X("SAVE_TARGETS") X("TIMESTAMP") X("INCR") X("image/png") X("image/jpeg") X("image/jpg")                \
    X("image/bmp") X("image/gif") X("image/x-tga") X("image/x-portable-pixmap")                             \
    X("image/x-portable-graymap") X("image/x-icon") X("image/x-ico") X("image/x-win-bitmap")                \
    X("image/vnd.microsoft.icon") X("image/ico") X("image/icon") X("image/tiff") X("application/ico")       \
    X("application/x-color") X("application/x-nemo-icon-list") X("x-special/gnome-copied-files")

// The image targets read from another owner, in order, each with the format
// name its bytes are decoded under.
#define VEK_X11_CLIPBOARD_IMAGE_TARGETS(X)                                                                \
    X("image/png", "png") X("image/jpeg", "jpg") X("image/jpg", "jpg") X("image/bmp", "bmp")              \
    X("image/gif", "gif") X("image/x-tga", "tga") X("image/x-portable-pixmap", "ppm")                     \
    X("image/x-portable-graymap", "pgm")

namespace vek {

inline Atom vek_clipboardAtom(Display* p_display, const char* p_name)
{
    return XInternAtom(p_display, p_name, False);
}

// One XGetWindowProperty reply, freed with the record.
struct X11ClipboardProperty {
    X11ClipboardProperty() = default;
    ~X11ClipboardProperty() { release(); }
    X11ClipboardProperty(const X11ClipboardProperty&) = delete;
    X11ClipboardProperty& operator=(const X11ClipboardProperty&) = delete;

    // False when the request failed; the fields then stay empty.
    bool_t read(Display* p_display, ::Window p_window, Atom p_property, long p_length, Atom p_type);
    void release();

    Atom m_type = None;
    int m_format = 0;
    unsigned long m_count = 0;
    unsigned char* m_data = nullptr;
};

// The atom's name, "None" for None.
String vek_clipboardAtomName(Display* p_display, Atom p_atom);

bool_t vek_isStandardClipboardTargetName(const char* p_name);

// True for "text/uri-list" and "x-special/gnome-copied-files".
bool_t isFileClipboardTargetAtom(Display* p_display, Atom p_atom);

// Replies to the request with p_property (None refuses), then flushes.
void vek_sendSelectionNotify(Display* p_display, const XSelectionRequestEvent& p_request, Atom p_property);
// The same reply, left in the connection's buffer.
void vek_queueSelectionNotify(Display* p_display, const XSelectionRequestEvent& p_request, Atom p_property);

// Sleeps until the server sends something on the connection, at most
// p_nanoseconds. Call once XPending found nothing queued. False, at once,
// when the connection is lost: nothing more comes.
bool_t vek_waitForX11Input(Display* p_display, uint64_t p_nanoseconds);

// The low bits of an X resource id that its client chooses (the same mask
// for every client of the server): ids equal in the other bits, the
// client's resource base, belong to one client.
uint64_t vek_getX11ResourceIdMask(Display* p_display);

// Monotonic nanoseconds of the change monitor and of the transfers' progress:
// the framework's clock, or the function installed in its place (null
// restores the framework's).
uint64_t vek_getX11ClipboardTime();
void vek_setX11ClipboardClock(uint64_t (*p_clock)());

}  // namespace vek

#endif
