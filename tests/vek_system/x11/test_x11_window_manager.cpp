// An X11 window under a real window manager (openbox on a server of its
// own): the pointer over the manager's frame is over the window, and a
// decorated window's rect starts at the frame's outer corner.
#include <gtest/gtest.h>

#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "vek_system/x11/vek_test_openbox.h"
#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_manager {

using namespace vek;
using namespace vek_test;

TEST(X11WindowManager, FrameOfTheWindowManager)
{
    if (!hasOpenbox()) {
        GTEST_SKIP() << "openbox is not installed";
    }
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplay());
    WindowManager manager(setup.m_name);
    ASSERT_TRUE(manager.started());
    // On a loaded machine openbox also takes a while to frame a window.
    ASSERT_TRUE(waitForManager(setup.m_peer));

    IWindow* window = setup.m_display->createWindow();
    setup.m_window = window;
    window->setRect(Rect<double>(100, 80, 200, 150), 0);
    ASSERT_TRUE(window->start());
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    const Atom extents = XInternAtom(setup.m_peer, "_NET_FRAME_EXTENTS", False);
    // Reparented into a frame that has extents. openbox may drop a map
    // request that comes while it is still starting (the window then stays
    // unmapped): the request is made again.
    ::Window frame = 0;
    const auto framed = [&] {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(setup.m_peer, id, &root, &parent, &children, &count) && children != nullptr) {
            XFree(children);
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, rest = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(setup.m_peer, id, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &rest,
                           &data);
        if (data != nullptr) {
            XFree(data);
        }
        frame = parent;
        return parent != root && items == 4;
    };
    bool isFramed = false;
    for (int attempt = 0; attempt < 4 && !isFramed; ++attempt) {
        if (attempt > 0) {
            XMapWindow(setup.m_peer, id);
            XSync(setup.m_peer, False);
        }
        isFramed = setup.pumpUntil(framed, 10000);
    }
    ASSERT_TRUE(isFramed);
    setup.pump(200);

    // The pointer over the frame's title bar is over the window.
    XWindowAttributes frameAttributes = {};
    XGetWindowAttributes(setup.m_peer, frame, &frameAttributes);
    XTestFakeMotionEvent(setup.m_peer, -1, frameAttributes.x + 20, frameAttributes.y + 3, CurrentTime);
    XSync(setup.m_peer, False);
    EXPECT_TRUE(window->isPointerOverWindow());
    XTestFakeMotionEvent(setup.m_peer, -1, 5, 700, CurrentTime);
    XSync(setup.m_peer, False);
    EXPECT_FALSE(window->isPointerOverWindow());

    // Re-applying the rect reads it back at the frame's outer corner.
    window->setRect(window->getRect(), 0);
    setup.pump(200);
    XGetWindowAttributes(setup.m_peer, frame, &frameAttributes);
    EXPECT_EQ(frameAttributes.x, static_cast<int>(window->getRect().x));
    EXPECT_EQ(frameAttributes.y, static_cast<int>(window->getRect().y));
}

}  // namespace test_x11_window_manager
