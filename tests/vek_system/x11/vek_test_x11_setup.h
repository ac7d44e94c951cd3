// The system module started on a test X server, an X11 display and a
// started window on it, a second connection for input and checks, a pump
// that waits for a condition, and where a window lies on the root.
#ifndef VEK_TEST_X11_SETUP_H
#define VEK_TEST_X11_SETUP_H

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_error_record.h"

namespace vek_test {

// Where an X window's contents lie on the root, and its border.
struct X11Placement {
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0, m_border = 0;
};

inline X11Placement x11PlacementOf(Display* p_peer, ::Window p_window)
{
    X11Placement placement;
    ::Window child = 0;
    XTranslateCoordinates(p_peer, p_window, DefaultRootWindow(p_peer), 0, 0, &placement.m_x, &placement.m_y, &child);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(p_peer, p_window, &attributes);
    placement.m_width = attributes.width;
    placement.m_height = attributes.height;
    placement.m_border = attributes.border_width;
    return placement;
}

class X11Setup : public CoreSetup {
public:
    explicit X11Setup(bool p_hidpi = false) : X11Setup(testXDisplayName(p_hidpi)) {}
    explicit X11Setup(const std::string& p_name) : CoreSetup(false), m_name(p_name)
    {
        get()->m_systemInitialize = &vek::systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
    }
    ~X11Setup()
    {
        if (m_window != nullptr) {
            m_window->release();
        }
        if (m_display != nullptr) {
            m_display->release();
        }
        if (m_peer != nullptr) {
            // The errors it drew would count against a later connection at
            // its address (a display whose start then fails).
            vek_forgetX11Errors(m_peer);
            XCloseDisplay(m_peer);
        }
    }

    bool hasServer() const { return !m_name.empty(); }

    // The display started on the test server, and a second connection.
    bool startDisplay()
    {
        m_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
        m_peer = XOpenDisplay(m_name.c_str());
        return m_display != nullptr && m_peer != nullptr && m_display->start(vek::String(m_name.c_str()), 0);
    }

    // The display started on the test server with an undecorated window,
    // and no connection of the test's own (for a server that goes away).
    bool startDisplayAndWindowAlone()
    {
        m_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
        if (m_display == nullptr || !m_display->start(vek::String(m_name.c_str()), 0)) {
            return false;
        }
        m_window = m_display->createWindow();
        m_window->setDecorated(0);
        return m_window->start() != 0;
    }

    // A started window at (p_x, p_y), p_width x p_height logical units,
    // undecorated so that its rect is its own, with the keyboard focus.
    bool startWindow(double p_x = 20, double p_y = 30, double p_width = 200, double p_height = 150)
    {
        m_window = m_display->createWindow();
        m_window->setDecorated(0);
        m_window->setRect(vek::Rect<double>(p_x, p_y, p_width, p_height), 0);
        if (!m_window->start()) {
            return false;
        }
        const ::Window id = static_cast<::Window>(m_window->getOSWindow());
        XSetInputFocus(m_peer, id, RevertToParent, CurrentTime);
        XSync(m_peer, False);
        // The focus is the last event the start brings: the window's events
        // before it are handled once it has arrived (at most 50 ms, where
        // another client takes the focus first).
        pumpUntil([this] { return !m_window->isInactive(); }, 50);
        return true;
    }

    // Pumps until p_done answers true, at most p_milliseconds.
    bool pumpUntil(const std::function<bool()>& p_done, int p_milliseconds = 3000)
    {
        for (int waited = 0; waited < p_milliseconds; waited += 5) {
            m_display->handleEvents();
            if (p_done()) {
                return true;
            }
            poll(nullptr, 0, 5);
        }
        return false;
    }

    void pump(int p_milliseconds)
    {
        pumpUntil([] { return false; }, p_milliseconds);
    }

    // Presses and releases keys through XTest on the second connection.
    void key(KeySym p_keysym, bool p_press)
    {
        XTestFakeKeyEvent(m_peer, XKeysymToKeycode(m_peer, p_keysym), p_press ? True : False, CurrentTime);
        XSync(m_peer, False);
    }

    void button(unsigned int p_button, bool p_press)
    {
        XTestFakeButtonEvent(m_peer, p_button, p_press ? True : False, CurrentTime);
        XSync(m_peer, False);
    }

    // Moves the pointer to a point of the window's content.
    void pointerAt(int p_x, int p_y)
    {
        int rootX = 0;
        int rootY = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_peer, static_cast<::Window>(m_window->getOSWindow()), DefaultRootWindow(m_peer), p_x,
                              p_y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_peer, -1, rootX, rootY, CurrentTime);
        XSync(m_peer, False);
    }

    std::string m_name;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    Display* m_peer = nullptr;
};

}  // namespace vek_test

#define VEK_REQUIRE_X11_WINDOW(p_setup)                              \
    if (!(p_setup).hasServer()) {                                    \
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();          \
    }                                                                \
    ASSERT_TRUE((p_setup).startDisplay());                           \
    ASSERT_TRUE((p_setup).startWindow())

#endif
