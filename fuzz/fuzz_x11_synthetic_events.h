// Synthetic X events for a fuzz target to send to a window with XSendEvent:
// any core kind, whose fields all take bytes of the input, and the fields an
// X11 window reads set from the input's values: the key, button and pointer
// fields, crossing and focus modes and details (mostly those the server
// sends, at times any value) and the crossing's focus flag, the
// ConfigureNotify size, the PropertyNotify atom, a ClientMessage's format,
// type and data, the XRandR notification kinds.
#ifndef FUZZ_X11_SYNTHETIC_EVENTS_H
#define FUZZ_X11_SYNTHETIC_EVENTS_H

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstddef>
#include <cstdint>

#include "fuzz_reader.h"

namespace vek_fuzz {

// The values of one event: each kind takes what it has fields for.
struct X11EventFields {
    uint8_t m_detail;  // key code, button, crossing or focus detail, count
    uint8_t m_mode;
    uint16_t m_state;
    int16_t m_x;
    int16_t m_y;
    uint16_t m_width;
    uint16_t m_height;
    uint32_t m_time;
    uint8_t m_format;  // a ClientMessage's: 32, 32, 8, 16
    long m_values[5];  // atoms, windows or numbers
};

// p_valueOf turns a choice byte into a value.
template <typename ValueOf>
X11EventFields readX11EventFields(Reader& p_reader, const ValueOf& p_valueOf)
{
    X11EventFields fields = {};
    fields.m_detail = p_reader.byte();
    fields.m_mode = p_reader.byte();
    fields.m_state = p_reader.u16();
    fields.m_x = p_reader.i16();
    fields.m_y = p_reader.i16();
    fields.m_width = p_reader.u16();
    fields.m_height = p_reader.u16();
    fields.m_time = p_reader.u32();
    fields.m_format = p_reader.byte();
    for (long& value : fields.m_values) {
        value = p_valueOf(p_reader.byte());
    }
    return fields;
}

// Of crossing and focus events: Normal, Grab, Ungrab or WhileGrabbed, and
// Ancestor to None, else any value.
inline int notifyModeOf(const X11EventFields& p_fields)
{
    return p_fields.m_mode < 0xF0 ? p_fields.m_mode % 4 : p_fields.m_mode;
}

inline int notifyDetailOf(const X11EventFields& p_fields)
{
    return p_fields.m_detail < 0xF0 ? p_fields.m_detail % 8 : p_fields.m_detail;
}

inline int clientMessageFormatOf(const X11EventFields& p_fields)
{
    const int formats[] = {32, 32, 8, 16};
    return formats[p_fields.m_format % 4];
}

// An event of p_type (a core type, or p_randrBase + RRScreenChangeNotify or
// + RRNotify) reported on p_window, whose root is p_root.
inline XEvent makeX11Event(int p_type, ::Window p_window, ::Window p_root, int p_randrBase,
                           const X11EventFields& p_fields)
{
    XEvent event = {};
    // Every field after the common ones first takes the input's bytes.
    unsigned char* rest = reinterpret_cast<unsigned char*>(&event) + sizeof(XAnyEvent);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&p_fields);
    for (size_t i = 0; i < sizeof(XEvent) - sizeof(XAnyEvent); ++i) {
        rest[i] = bytes[i % sizeof(p_fields)];
    }
    event.type = p_type;
    // The window the event is reported on, for every kind.
    event.xany.window = p_window;
    switch (p_type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        event.xkey.root = p_root;
        event.xkey.subwindow = None;
        event.xkey.time = p_fields.m_time;
        event.xkey.x = p_fields.m_x;
        event.xkey.y = p_fields.m_y;
        event.xkey.state = p_fields.m_state;
        event.xkey.keycode = p_fields.m_detail;
        event.xkey.same_screen = p_fields.m_mode % 4 < 2 ? True : False;
        break;
    case EnterNotify:
    case LeaveNotify:
        event.xcrossing.root = p_root;
        event.xcrossing.mode = notifyModeOf(p_fields);
        event.xcrossing.detail = notifyDetailOf(p_fields);
        event.xcrossing.focus = (p_fields.m_state & 1) != 0 ? True : False;
        break;
    case FocusIn:
    case FocusOut:
        event.xfocus.mode = notifyModeOf(p_fields);
        event.xfocus.detail = notifyDetailOf(p_fields);
        break;
    case DestroyNotify:
    case UnmapNotify:
    case MapNotify:
        event.xunmap.window = p_fields.m_mode % 2 == 0 ? p_window : static_cast<::Window>(p_fields.m_values[0]);
        break;
    case ConfigureNotify:
        event.xconfigure.window = p_window;
        event.xconfigure.x = p_fields.m_x;
        event.xconfigure.y = p_fields.m_y;
        event.xconfigure.width = p_fields.m_width;
        event.xconfigure.height = p_fields.m_height;
        event.xconfigure.border_width = p_fields.m_detail;
        event.xconfigure.above = static_cast<::Window>(p_fields.m_values[1]);
        break;
    case PropertyNotify:
        event.xproperty.atom = static_cast<Atom>(p_fields.m_values[0]);
        event.xproperty.time = p_fields.m_time;
        event.xproperty.state = p_fields.m_detail;
        break;
    case ClientMessage:
        event.xclient.message_type = static_cast<Atom>(p_fields.m_values[4]);
        event.xclient.format = clientMessageFormatOf(p_fields);
        if (event.xclient.format == 32) {
            for (int i = 0; i < 5; ++i) {
                event.xclient.data.l[i] = p_fields.m_values[i];
            }
        }
        break;
    default:
        break;
    }
    if (p_randrBase != 0 && p_type == p_randrBase + RRScreenChangeNotify) {
        XRRScreenChangeNotifyEvent& change = *reinterpret_cast<XRRScreenChangeNotifyEvent*>(&event);
        change.root = p_root;
        change.width = p_fields.m_width;
        change.height = p_fields.m_height;
        change.mwidth = p_fields.m_x;
        change.mheight = p_fields.m_y;
    } else if (p_randrBase != 0 && p_type == p_randrBase + RRNotify) {
        XRROutputChangeNotifyEvent& change = *reinterpret_cast<XRROutputChangeNotifyEvent*>(&event);
        change.subtype = p_fields.m_detail % 3;
        change.output = static_cast<RROutput>(p_fields.m_values[0]);
        change.crtc = static_cast<RRCrtc>(p_fields.m_values[1]);
        change.mode = static_cast<RRMode>(p_fields.m_values[2]);
    }
    return event;
}

}  // namespace vek_fuzz

#endif
