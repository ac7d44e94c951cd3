// Full screen of an X11 window covers the screen with a window manager
// (openbox, which takes the full-screen state) and without one (the window
// covers the screen itself and takes the keyboard focus, also when a
// manager that ended left its announcement on the root), whether asked for
// before the start or after it; leaving full screen gives the window its
// own rect back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "vek_system/x11/vek_test_openbox.h"
#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_full_screen {

using namespace vek;
using namespace vek_test;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

enum class Manager { Absent, Openbox, Ended };

struct ScreenCase {
    const char* m_name;
    Manager m_manager;
};

const ScreenCase kScreenCases[] = {
    {"NoWindowManager", Manager::Absent},
    {"Openbox", Manager::Openbox},
    {"EndedManagerAnnouncement", Manager::Ended},
};

bool coversScreen(const X11Placement& p_placement)
{
    return p_placement.m_x == 0 && p_placement.m_y == 0 && p_placement.m_width == kScreenWidth &&
           p_placement.m_height == kScreenHeight && p_placement.m_border == 0;
}

// What a manager that ended without cleaning up leaves: its announcement,
// naming a window that is gone, and the full-screen state among the hints.
void leaveEndedManagerAnnouncement(Display* p_peer)
{
    const ::Window root = DefaultRootWindow(p_peer);
    const ::Window gone = XCreateSimpleWindow(p_peer, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(p_peer, gone);
    const long check = long(gone);
    XChangeProperty(p_peer, root, XInternAtom(p_peer, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
    const long supported[2] = {long(XInternAtom(p_peer, "_NET_WM_STATE", False)),
                               long(XInternAtom(p_peer, "_NET_WM_STATE_FULLSCREEN", False))};
    XChangeProperty(p_peer, root, XInternAtom(p_peer, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    XSync(p_peer, False);
}

}  // namespace

class X11WindowFullScreenTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(X11WindowFullScreenTest, CoversTheScreenThenGivesTheRectBack)
{
    const Manager kind = GetParam().m_manager;
    if (kind == Manager::Openbox && !hasOpenbox()) {
        GTEST_SKIP() << "openbox is not installed";
    }
    PrivateXvfb server("96", "640x480x24");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplay());
    std::unique_ptr<WindowManager> manager;
    if (kind == Manager::Openbox) {
        manager = std::make_unique<WindowManager>(setup.m_name);
        ASSERT_TRUE(manager->started());
        ASSERT_TRUE(waitForManager(setup.m_peer));
    } else if (kind == Manager::Ended) {
        leaveEndedManagerAnnouncement(setup.m_peer);
    }

    IWindow* window = setup.m_display->createWindow();
    setup.m_window = window;
    window->setDecorated(0);
    window->setRect(Rect<double>(100, 80, 200, 150), 0);
    window->setFullScreen(1);
    ASSERT_TRUE(window->start());
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    // openbox may drop a map request that comes while it is still starting:
    // the request is made again.
    const auto covering = [&] { return coversScreen(x11PlacementOf(setup.m_peer, id)); };
    bool covers = false;
    for (int attempt = 0; attempt < 4 && !covers; ++attempt) {
        if (attempt > 0) {
            XMapWindow(setup.m_peer, id);
            XSync(setup.m_peer, False);
        }
        covers = setup.pumpUntil(covering, 10000);
    }
    const X11Placement first = x11PlacementOf(setup.m_peer, id);
    ASSERT_TRUE(covers) << first.m_x << "," << first.m_y << " " << first.m_width << "x" << first.m_height << " border "
                        << first.m_border;
    EXPECT_TRUE(window->isFullScreen());
    setup.pumpUntil([&] { return window->getRect().width == kScreenWidth; }, 3000);
    EXPECT_EQ(window->getRect().width, kScreenWidth);
    EXPECT_EQ(window->getRect().height, kScreenHeight);
    if (kind != Manager::Openbox) {
        ::Window focused = 0;
        int revert = 0;
        XGetInputFocus(setup.m_peer, &focused, &revert);
        EXPECT_EQ(focused, id);
        EXPECT_TRUE(setup.pumpUntil([&] { return !window->isInactive(); }, 3000));
    }

    // Back to the window's own size and place, then full screen again from
    // the started window.
    window->setFullScreen(0);
    const auto ownRect = [&] {
        const X11Placement placement = x11PlacementOf(setup.m_peer, id);
        return placement.m_width == 200 && placement.m_height == 150 && !coversScreen(placement);
    };
    const bool restored = setup.pumpUntil(ownRect, 10000);
    const X11Placement left = x11PlacementOf(setup.m_peer, id);
    EXPECT_TRUE(restored) << left.m_x << "," << left.m_y << " " << left.m_width << "x" << left.m_height;
    EXPECT_FALSE(window->isFullScreen());
    setup.pumpUntil([&] { return window->getRect().width == 200; }, 3000);
    EXPECT_EQ(window->getRect().width, 200);
    EXPECT_EQ(window->getRect().height, 150);
    if (kind != Manager::Openbox) {
        // Nothing else moved it: its place and its border as before.
        EXPECT_EQ(left.m_x, 101);
        EXPECT_EQ(left.m_y, 81);
        EXPECT_EQ(left.m_border, 1);
    }

    window->setFullScreen(1);
    EXPECT_TRUE(setup.pumpUntil(covering, 10000));
}

INSTANTIATE_TEST_SUITE_P(Managers, X11WindowFullScreenTest, testing::ValuesIn(kScreenCases),
                         [](const testing::TestParamInfo<ScreenCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_x11_window_full_screen
