/*
 * Helpers that the clipboard code shares for talking to the X server and for timing. They read a
 * window property into a holder that frees its data, turn atoms into names, recognise targets and
 * build SelectionNotify replies. A queued reply stays in Xlib's output buffer until something
 * flushes it, which the sending variant does at once. The wait and the clock work in nanoseconds,
 * and the clock can be replaced for the whole process.
 */
#include "vek_system/x11/vek_x11_clipboard_support.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/x11/vek_x11_error_record.h"

#include <cstring>

#include <poll.h>

namespace vek {

namespace {

// Installed by tests before any window polls.
uint64_t (*g_clipboardClock)() = nullptr;

}  // namespace

// Drops the previous contents first, so one holder can be reused. p_length counts 32-bit units:
// 256 reads up to 1024 bytes. A property that does not exist still returns 1, with type None and
// no data.
bool_t X11ClipboardProperty::read(Display* p_display, ::Window p_window, Atom p_property, long p_length, Atom p_type)
{
    release();
    unsigned long remaining = 0;
    if (XGetWindowProperty(p_display, p_window, p_property, 0, p_length, False, p_type, &m_type, &m_format, &m_count,
                           &remaining, &m_data) != Success) {
        // Reset so that a later release() does not hand XFree a pointer left by a failed call.
        m_type = None;
        m_format = 0;
        m_count = 0;
        m_data = nullptr;
        return 0;
    }
    return 1;
}

void X11ClipboardProperty::release()
{
    if (m_data != nullptr) {
        XFree(m_data);
    }
    m_type = None;
    m_format = 0;
    m_count = 0;
    m_data = nullptr;
}

String vek_clipboardAtomName(Display* p_display, Atom p_atom)
{
    if (p_atom == None) {
        return String("None");
    }
    char* name = XGetAtomName(p_display, p_atom);
    String result(name != nullptr ? name : "");
    if (name != nullptr) {
        XFree(name);
    }
    return result;
}

bool_t vek_isStandardClipboardTargetName(const char* p_name)
{
#define VEK_STANDARD_TARGET_NAME(p_target) p_target,
    static const char* const s_names[] = {VEK_X11_STANDARD_CLIPBOARD_TARGETS(VEK_STANDARD_TARGET_NAME)};
#undef VEK_STANDARD_TARGET_NAME
    for (const char* name : s_names) {
        if (std::strcmp(name, p_name) == 0) {
            return 1;
        }
    }
    return 0;
}

bool_t isFileClipboardTargetAtom(Display* p_display, Atom p_atom)
{
    VEK_ASSERT(p_display != NULL);
    return p_atom == vek_clipboardAtom(p_display, "text/uri-list") ||
           p_atom == vek_clipboardAtom(p_display, "x-special/gnome-copied-files");
}

void vek_sendSelectionNotify(Display* p_display, const XSelectionRequestEvent& p_request, Atom p_property)
{
    vek_queueSelectionNotify(p_display, p_request, p_property);
    XFlush(p_display);
}

void vek_queueSelectionNotify(Display* p_display, const XSelectionRequestEvent& p_request, Atom p_property)
{
    XEvent reply = {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = p_request.display;
    reply.xselection.requestor = p_request.requestor;
    reply.xselection.selection = p_request.selection;
    reply.xselection.target = p_request.target;
    reply.xselection.time = p_request.time;
    reply.xselection.property = p_property;
    // With an event mask of 0 the server delivers the event to the client that created the
    // requestor window.
    XSendEvent(p_display, p_request.requestor, False, 0, &reply);
}

// Returns 0 only for a connection already known as lost; input, timeout and an interrupting signal
// all give 1. Events already in Xlib's queue do not wake the poll, so check that queue first.
bool_t vek_waitForX11Input(Display* p_display, uint64_t p_nanoseconds)
{
    if (vek_isX11ConnectionLost(p_display)) {
        return 0;
    }
    pollfd connection = {ConnectionNumber(p_display), POLLIN, 0};
    // For example, 2500000000 splits into 2 s and 500000000 ns.
    const timespec wait = {static_cast<time_t>(p_nanoseconds / 1000000000ull),
                           static_cast<long>(p_nanoseconds % 1000000000ull)};
    ppoll(&connection, 1, &wait, nullptr);
    return 1;
}

uint64_t vek_getX11ClipboardTime()
{
    return g_clipboardClock != nullptr ? g_clipboardClock() : vek_getMonotonicTimeNanoseconds();
}

void vek_setX11ClipboardClock(uint64_t (*p_clock)())
{
    // Null brings the monotonic clock back.
    g_clipboardClock = p_clock;
}

}  // namespace vek
