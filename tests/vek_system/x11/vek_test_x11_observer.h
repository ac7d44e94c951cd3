// The input that a test server receives, seen from outside the display: a
// window over the whole root on a connection of its own, holding the
// keyboard focus, records the button, motion and key events that reach it;
// the same connection reads the pointer and the keymap back. With it, a
// private server (input and keymaps are per server) and the system module's
// display started on it:
//
//     X11InjectionServer server;
//     if (!server.hasServer()) GTEST_SKIP() << vek_test::testXDisplaySkipReason();
//     ASSERT_TRUE(server.start());
#ifndef VEK_TEST_X11_OBSERVER_H
#define VEK_TEST_X11_OBSERVER_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <poll.h>

#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_x11_error_record.h"

namespace vek_test {

struct ObservedEvent {
    int m_type;             // ButtonPress, ButtonRelease, KeyPress, KeyRelease or MotionNotify
    unsigned int m_detail;  // the button or the keycode; 0 for a motion
    unsigned int m_state;   // the modifier and button mask before the event

    bool operator==(const ObservedEvent& p_other) const
    {
        return m_type == p_other.m_type && m_detail == p_other.m_detail && m_state == p_other.m_state;
    }
};

inline void PrintTo(const ObservedEvent& p_event, std::ostream* p_stream)
{
    static const char* const s_names[] = {"", "", "KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease",
                                          "MotionNotify"};
    *p_stream << "{" << (p_event.m_type >= 2 && p_event.m_type <= 6 ? s_names[p_event.m_type] : "?") << " "
              << p_event.m_detail << " state 0x" << std::hex << p_event.m_state << std::dec << "}";
}

inline ObservedEvent pressed(unsigned int p_button, unsigned int p_state = 0)
{
    return {ButtonPress, p_button, p_state};
}

inline ObservedEvent released(unsigned int p_button, unsigned int p_state = 0)
{
    return {ButtonRelease, p_button, p_state};
}

inline ObservedEvent keyPressed(unsigned int p_keycode, unsigned int p_state = 0)
{
    return {KeyPress, p_keycode, p_state};
}

inline ObservedEvent keyReleased(unsigned int p_keycode, unsigned int p_state = 0)
{
    return {KeyRelease, p_keycode, p_state};
}

class X11Observer {
public:
    explicit X11Observer(const std::string& p_name)
    {
        m_connection = p_name.empty() ? nullptr : XOpenDisplay(p_name.c_str());
        if (m_connection == nullptr) {
            return;
        }
        const ::Window root = DefaultRootWindow(m_connection);
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        attributes.event_mask = StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                KeyPressMask | KeyReleaseMask;
        m_window = XCreateWindow(m_connection, root, 0, 0, DisplayWidth(m_connection, 0),
                                 DisplayHeight(m_connection, 0), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWEventMask, &attributes);
        XMapWindow(m_connection, m_window);
        XEvent event;
        XWindowEvent(m_connection, m_window, StructureNotifyMask, &event);
        while (event.type != MapNotify) {
            XWindowEvent(m_connection, m_window, StructureNotifyMask, &event);
        }
        XSetInputFocus(m_connection, m_window, RevertToPointerRoot, CurrentTime);
        XSync(m_connection, False);
    }
    ~X11Observer()
    {
        if (m_connection != nullptr) {
            // As the setup's second connection: no errors left behind.
            vek_forgetX11Errors(m_connection);
            XCloseDisplay(m_connection);
        }
    }
    X11Observer(const X11Observer&) = delete;
    X11Observer& operator=(const X11Observer&) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    Display* connection() const { return m_connection; }

    KeyCode keycodeOf(KeySym p_keysym) const { return XKeysymToKeycode(m_connection, p_keysym); }

    // Waits (at most p_milliseconds) until p_count input events have come,
    // which the sender's own flush must bring; then a round trip on
    // p_sender and one here gather whatever else it caused. Returns the
    // events and forgets them. When fewer come in time, only those, and
    // nothing is synchronised, so that a missing flush shows.
    std::vector<ObservedEvent> takeEvents(size_t p_count, Display* p_sender, int p_milliseconds = 3000)
    {
        for (int waited = 0; m_events.size() < p_count && waited < p_milliseconds; waited += 5) {
            readEvents();
            if (m_events.size() < p_count) {
                pollfd wait = {ConnectionNumber(m_connection), POLLIN, 0};
                poll(&wait, 1, 5);
            }
        }
        if (m_events.size() >= p_count) {
            XSync(p_sender, False);
            XSync(m_connection, False);
            readEvents();
        }
        std::vector<ObservedEvent> taken;
        taken.swap(m_events);
        return taken;
    }

    // The pointer once the server has handled p_sender's requests.
    void readPointer(Display* p_sender, int& p_x, int& p_y, unsigned int& p_mask)
    {
        XSync(p_sender, False);
        ::Window root = 0;
        ::Window child = 0;
        int x = 0;
        int y = 0;
        XQueryPointer(m_connection, DefaultRootWindow(m_connection), &root, &child, &p_x, &p_y, &x, &y, &p_mask);
    }

    // Whether the key of p_keysym is down once the server has handled
    // p_sender's requests.
    bool isKeyDown(KeySym p_keysym, Display* p_sender)
    {
        XSync(p_sender, False);
        char keys[32] = {};
        XQueryKeymap(m_connection, keys);
        const KeyCode keycode = keycodeOf(p_keysym);
        return keycode != 0 && ((keys[keycode / 8] >> (keycode % 8)) & 1) != 0;
    }

private:
    void readEvents()
    {
        while (XPending(m_connection) > 0) {
            XEvent event;
            XNextEvent(m_connection, &event);
            switch (event.type) {
            case ButtonPress:
            case ButtonRelease:
                m_events.push_back({event.type, event.xbutton.button, event.xbutton.state});
                break;
            case KeyPress:
            case KeyRelease:
                m_events.push_back({event.type, event.xkey.keycode, event.xkey.state});
                break;
            case MotionNotify:
                m_events.push_back({event.type, 0, event.xmotion.state});
                break;
            case MappingNotify:
                XRefreshKeyboardMapping(&event.xmapping);
                break;
            default:
                break;
            }
        }
    }

    Display* m_connection = nullptr;
    ::Window m_window = 0;
    std::vector<ObservedEvent> m_events;
};

class X11InjectionServer {
public:
    // p_disabledExtension: an extension the server leaves out, or null.
    explicit X11InjectionServer(const char* p_disabledExtension = nullptr)
        : m_server("96", "960x720x24", p_disabledExtension), m_setup(m_server.name()), m_observer(m_server.name())
    {
        // The checks count exact events: a key left down across a slow
        // moment of a loaded machine must not repeat.
        if (m_observer.isOpen()) {
            XAutoRepeatOff(m_observer.connection());
            XSync(m_observer.connection(), False);
        }
    }

    bool hasServer() const { return m_setup.hasServer(); }
    bool start() { return m_observer.isOpen() && m_setup.startDisplay(); }

    vek::ISystemDisplay* display() const { return m_setup.m_display; }
    // The display's own connection, for the round trips of the checks.
    Display* sender() const { return reinterpret_cast<Display*>(m_setup.m_display->getOSDisplay()); }

    PrivateXvfb m_server;
    X11Setup m_setup;
    X11Observer m_observer;
};

}  // namespace vek_test

#endif
