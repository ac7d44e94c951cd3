// The test X servers themselves: their screens give the scales the tests
// rely on, and XTest input reaches a plain Xlib window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include "vek_system/x11/vek_test_x_display.h"

namespace test_x11_test_display {

namespace {

// The conventions' scale: dots per inch over 96, truncated to hundredths.
double screenScale(Display* p_display)
{
    // The server reports millimetres as whole numbers, so the dpi is seldom exact, and truncating
    // hides the remainder: 960 pixels over 169 mm are 144.28 dpi, 1.503 after the division and
    // 1.50 in the end.
    const int screen = DefaultScreen(p_display);
    const double millimetres = DisplayWidthMM(p_display, screen);
    const double dpi = DisplayWidth(p_display, screen) * 25.4 / millimetres;
    return std::floor(dpi / 96.0 * 100.0) / 100.0;
}

// The next event of p_type for p_window, waiting at most 5 s.
bool waitForEvent(Display* p_display, Window p_window, int p_type, XEvent& p_event)
{
    // 500 rounds of at most 10 ms make up the 5 s. Events of another type or window are taken off
    // the queue and dropped, so a caller has to wait for events in the order in which the server
    // sends them.
    for (int round = 0; round < 500; ++round) {
        // The queue is emptied before the poll because an event that Xlib has already read no
        // longer makes the socket readable. XPending also flushes the requests still buffered, and
        // as it counted at least one event, XNextEvent doesn't block.
        while (XPending(p_display) > 0) {
            XNextEvent(p_display, &p_event);
            if (p_event.type == p_type && p_event.xany.window == p_window) {
                return true;
            }
        }
        pollfd wait = {ConnectionNumber(p_display), POLLIN, 0};
        poll(&wait, 1, 10);
    }
    return false;
}

}  // namespace

TEST(X11TestDisplay, ScreensGiveTheirScales)
{
    struct Case {
        bool m_hidpi;
        double m_scale;
    };
    const Case cases[] = {{false, 1.00}, {true, 1.50}};
    for (const Case& item : cases) {
        const std::string name = vek_test::testXDisplayName(item.m_hidpi);
        // GTEST_SKIP leaves the whole test, so an empty name for the first case skips the second
        // one too.
        if (name.empty()) {
            GTEST_SKIP() << vek_test::testXDisplaySkipReason();
        }
        Display* display = XOpenDisplay(name.c_str());
        ASSERT_NE(nullptr, display) << name;
        EXPECT_EQ(960, DisplayWidth(display, DefaultScreen(display)));
        EXPECT_EQ(720, DisplayHeight(display, DefaultScreen(display)));
        EXPECT_DOUBLE_EQ(item.m_scale, screenScale(display)) << name;
        XCloseDisplay(display);
    }
}

TEST(X11TestDisplay, XTestKeyPressReachesAWindow)
{
    const std::string name = vek_test::testXDisplayName(false);
    if (name.empty()) {
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();
    }
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(nullptr, display);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));

    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 100, 80, 0, 0, 0);
    // Events are selected before the window is mapped, else the MapNotify waited for below would
    // not be sent to this client.
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    ASSERT_TRUE(waitForEvent(display, window, MapNotify, event));
    // The server answers a focus request for a window that is not viewable with a BadMatch error,
    // hence the wait for MapNotify first.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    const KeyCode keycode = XKeysymToKeycode(display, XK_a);
    // XKeysymToKeycode gives 0 for a keysym that no key carries.
    ASSERT_NE(0, keycode);
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the key goes down at
    // once.
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XFlush(display);

    ASSERT_TRUE(waitForEvent(display, window, KeyPress, event));
    EXPECT_EQ(keycode, event.xkey.keycode);
    // XLookupString writes no terminating zero, so the length is checked apart from the text.
    char text[8] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event.xkey, text, sizeof(text), &keysym, nullptr);
    EXPECT_EQ(1, length);
    EXPECT_EQ('a', text[0]);
    EXPECT_EQ(static_cast<KeySym>(XK_a), keysym);
    // The release is still to come here: the wait for the press stopped at the press, which the
    // server sends first.
    EXPECT_TRUE(waitForEvent(display, window, KeyRelease, event));

    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

}  // namespace test_x11_test_display
