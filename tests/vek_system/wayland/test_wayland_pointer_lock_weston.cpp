// The Wayland window's pointer lock on weston: hiding the cursor asks for
// the lock, which weston grants once the window is clicked with the pointer
// inside it; relative motion then reaches consumePointerDelta; showing the
// cursor releases the lock.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

namespace test_wayland_pointer_lock_weston {

using namespace vek;
using namespace vek_test;

namespace {

// weston's output windows on its X server that are mapped.
std::vector<::Window> outputWindows(Display* p_display)
{
    std::vector<::Window> windows;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(p_display, DefaultRootWindow(p_display), &root, &parent, &children, &count) &&
        children != nullptr) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes = {};
            if (XGetWindowAttributes(p_display, children[i], &attributes) && attributes.map_state == IsViewable) {
                windows.push_back(children[i]);
            }
        }
        XFree(children);
    }
    return windows;
}

// Raises the output window, puts the pointer in the middle of what the
// screen shows of it and clicks there.
void clickInside(Display* p_display, ::Window p_window)
{
    XWindowAttributes attributes = {};
    XGetWindowAttributes(p_display, p_window, &attributes);
    const int width = std::min(attributes.width, DisplayWidth(p_display, DefaultScreen(p_display)));
    const int height = std::min(attributes.height, DisplayHeight(p_display, DefaultScreen(p_display)));
    XRaiseWindow(p_display, p_window);
    XWarpPointer(p_display, None, DefaultRootWindow(p_display), 0, 0, 0, 0, width / 2 + 3, height / 2 + 3);
    XSync(p_display, False);
    XWarpPointer(p_display, None, DefaultRootWindow(p_display), 0, 0, 0, 0, width / 2, height / 2);
    XTestFakeButtonEvent(p_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(p_display, 1, False, CurrentTime);
    XSync(p_display, False);
}

}  // namespace

TEST(WaylandPointerLockOnWeston, TakenOnHidingReleasedOnShowing)
{
    const NestedWeston& weston = programNestedWeston();
    ASSERT_TRUE(weston.started()) << weston.failure();
    WestonClientEnvironment environment(weston);
    WaylandSetup setup;
    ASSERT_EQ(1, setup.m_display->start(String(), 0));
    ASSERT_NE(nullptr, setup.m_display->m_pointerConstraints);
    ASSERT_NE(nullptr, setup.m_display->m_relativePointerManager);
    WaylandWindow* window = dynamic_cast<WaylandWindow*>(setup.m_display->createWindow());
    ASSERT_NE(nullptr, window);
    window->setFullScreen(1);
    ASSERT_EQ(1, window->start());
    ASSERT_TRUE(setup.pumpUntil([&] { return window->isFullScreen() && window->m_bufferWidth > 100; }));
    window->showPointerCursor(0);
    EXPECT_NE(nullptr, window->m_lockedPointer);
    EXPECT_NE(nullptr, window->m_relativePointer);

    Display* x = XOpenDisplay(weston.xDisplayName().c_str());
    ASSERT_NE(nullptr, x);
    for (const ::Window output : outputWindows(x)) {
        clickInside(x, output);
        if (setup.pumpUntil([&] { return window->m_pointerLocked != 0; })) {
            break;
        }
    }
    ASSERT_EQ(1, window->m_pointerLocked) << "weston did not lock the pointer";

    // weston turns the X pointer's moves into relative motion while locked.
    Vector2<int32_t> delta;
    window->consumePointerDelta(delta);
    int32_t moved = 0;
    for (int step = 0; step < 50 && moved < 30; ++step) {
        XTestFakeRelativeMotionEvent(x, 3, 0, CurrentTime);
        XSync(x, False);
        usleep(10000);
        setup.m_display->handleEvents();
        EXPECT_EQ(1, window->consumePointerDelta(delta));
        moved += delta.x;
    }
    EXPECT_LE(30, moved);

    window->showPointerCursor(1);
    EXPECT_EQ(nullptr, window->m_lockedPointer);
    EXPECT_EQ(nullptr, window->m_relativePointer);
    EXPECT_EQ(0, window->m_pointerLocked);
    // weston took the requests without a protocol error.
    EXPECT_LE(0, VEK_WAYLAND_CLIENT(wl_display_roundtrip)(setup.m_display->m_display));
    XCloseDisplay(x);
    window->release();
}

}  // namespace test_wayland_pointer_lock_weston
