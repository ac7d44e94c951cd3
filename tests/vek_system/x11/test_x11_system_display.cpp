// The X11 display on a test server: start, key state from the server's
// keymap, pointer queries, the tracked-window map, cursors, the module's
// display start falling back to it, and the server going away under it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_system/x11/vek_test_server_loss.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_x11_connection.h"
#include "vek_system/x11/vek_x11_error_record.h"

namespace test_x11_system_display {

using namespace vek;
using namespace vek_test;

TEST(X11SystemDisplay, StartFallsBackToX11AndRefusesBadNames)
{
    X11Setup setup;
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    unsetenv("VEK_VIRTUAL_WAYLAND");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland != nullptr ? wayland : "";
    setenv("WAYLAND_DISPLAY", "vek-test-no-such-socket", 1);
    ISystemDisplay* display = vek_system_startSystemDisplay(String(setup.m_name.c_str()), 0);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(2u, display->getSystemDisplayType());
    EXPECT_NE(0u, display->getOSDisplay());
    EXPECT_TRUE(display->findClassGUID(VEK_X11_SYSTEM_DISPLAY_CLASS_GUID));
    display->release();
    if (savedWayland.empty()) {
        unsetenv("WAYLAND_DISPLAY");
    } else {
        setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    }

    ISystemDisplay* unstarted = dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
    ASSERT_NE(nullptr, unstarted);
    EXPECT_FALSE(unstarted->start(String(":9999"), 0));
    EXPECT_EQ(0u, unstarted->getOSDisplay());
    Vector2<double> position;
    EXPECT_FALSE(unstarted->getPointerPosition(position));
    EXPECT_FALSE(unstarted->isKeyDown(VEK_SYSTEM_KEY_SHIFT));
    EXPECT_FALSE(unstarted->handleEvents());
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("Unable to open XServer display :9999")) << log;
    EXPECT_NE(std::string::npos, log.find("Display is not started yet")) << log;
    unstarted->release();
}

TEST(X11SystemDisplay, KeyStateFromTheServerKeymap)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplay());
    ISystemDisplay* display = setup.m_display;
    struct Case {
        KeySym m_held;  // NoSymbol: nothing held
        SystemKeyEnum m_key;
        bool m_down;
    };
    const Case cases[] = {
        {XK_Shift_R, VEK_SYSTEM_KEY_SHIFT, true},
        {XK_Shift_R, VEK_SYSTEM_KEY_R_SHIFT, true},
        {XK_Shift_R, VEK_SYSTEM_KEY_L_SHIFT, false},
        {XK_Shift_L, VEK_SYSTEM_KEY_SHIFT, true},
        {XK_Shift_L, VEK_SYSTEM_KEY_L_SHIFT, true},
        {XK_a, VEK_SYSTEM_KEY_A, true},
        {XK_a, VEK_SYSTEM_KEY_SHIFT, false},
        {NoSymbol, VEK_SYSTEM_KEY_A, false},
        {XK_a, static_cast<SystemKeyEnum>(0), false},
        {XK_a, static_cast<SystemKeyEnum>(7), false},
        {XK_a, static_cast<SystemKeyEnum>(223), false},
        {XK_a, static_cast<SystemKeyEnum>(254), false},
    };
    for (const Case& item : cases) {
        if (item.m_held != NoSymbol) {
            setup.key(item.m_held, true);
        }
        EXPECT_EQ(item.m_down, display->isKeyDown(item.m_key) != 0) << item.m_held << " " << item.m_key;
        EXPECT_EQ(item.m_down, display->isKeyPressed(item.m_key) != 0) << item.m_held << " " << item.m_key;
        if (item.m_held != NoSymbol) {
            setup.key(item.m_held, false);
        }
    }
    // Buttons come from the pointer's mask: middle is MButton.
    setup.button(2, true);
    EXPECT_TRUE(display->isKeyDown(VEK_SYSTEM_KEY_M_BUTTON));
    EXPECT_FALSE(display->isKeyDown(VEK_SYSTEM_KEY_R_BUTTON));
    setup.button(2, false);
    EXPECT_FALSE(display->isKeyDown(VEK_SYSTEM_KEY_M_BUTTON));
}

TEST(X11SystemDisplay, PointerPositionIsTruncated)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplay());
    EXPECT_TRUE(setup.m_display->setPointerPosition(Vector2<double>(10.9, -0.5)));
    Vector2<double> position;
    EXPECT_TRUE(setup.m_display->getPointerPosition(position));
    EXPECT_EQ(10.0, position.x);
    EXPECT_EQ(0.0, position.y);
}

TEST(X11SystemDisplay, TrackedWindowMap)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    ISystemDisplay* display = setup.m_display;
    EXPECT_FALSE(display->trackWindow(nullptr));
    EXPECT_FALSE(display->untrackWindow(nullptr));
    IWindow* plain = dynamic_cast<IWindow*>(vek_createObjectFromName(String("Window")));
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(display->trackWindow(plain));
    plain->release();
    // Tracking again keeps one entry; untracking twice answers true.
    EXPECT_TRUE(display->trackWindow(setup.m_window));
    EXPECT_TRUE(display->untrackWindow(setup.m_window));
    EXPECT_TRUE(display->untrackWindow(setup.m_window));
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("Cannot track NULL window")) << log;
    EXPECT_NE(std::string::npos, log.find("Cannot untrack NULL window")) << log;
    EXPECT_NE(std::string::npos, log.find("Cannot track a window that is not X11")) << log;

    // A released window leaves no entry behind: the pump runs without it.
    EXPECT_TRUE(display->trackWindow(setup.m_window));
    setup.m_window->release();
    setup.m_window = nullptr;
    XSync(setup.m_peer, False);
    EXPECT_TRUE(display->handleEvents());
}

TEST(X11SystemDisplay, CapturedCursorIsBgraWithHotSpot)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    ISystemDisplay* display = setup.m_display;
    EXPECT_TRUE(display->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_CROSS));
    EXPECT_TRUE(display->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_TEXT));
    EXPECT_TRUE(display->showPointerCursor(1));
    setup.m_display->setPointerPosition(Vector2<double>(700, 600));
    // The move travels on the display's own connection: the server shows the
    // window's cursor once the pointer is there.
    for (int tries = 0; tries < 200; ++tries) {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(setup.m_peer, DefaultRootWindow(setup.m_peer), &root, &child, &rootX, &rootY, &windowX,
                      &windowY, &mask);
        if (rootX == 700 && rootY == 600) {
            break;
        }
        usleep(10000);
    }

    XFixesCursorImage* expected = XFixesGetCursorImage(setup.m_peer);
    ASSERT_NE(nullptr, expected);
    IPointerCursorData* captured = display->capturePointerCursor();
    ASSERT_NE(nullptr, captured);
    EXPECT_EQ(2u, captured->getCursorType());
    EXPECT_EQ(Vector2<int32_t>(expected->xhot, expected->yhot), captured->getHotSpot());
    EXPECT_EQ(nullptr, captured->getSecondImage(0));
    IImage* image = captured->getFirstImage(0);
    ASSERT_NE(nullptr, image);
    ASSERT_EQ(expected->width, image->getWidth());
    ASSERT_EQ(expected->height, image->getHeight());
    const uint8_t* row = static_cast<const uint8_t*>(image->getData());
    for (uint32_t y = 0; y < image->getHeight(); ++y) {
        for (uint32_t x = 0; x < image->getWidth(); ++x) {
            const unsigned long pixel = expected->pixels[y * expected->width + x];
            const uint8_t* bytes = row + x * 4;
            ASSERT_EQ(pixel & 0xFF, bytes[0]);
            ASSERT_EQ((pixel >> 8) & 0xFF, bytes[1]);
            ASSERT_EQ((pixel >> 16) & 0xFF, bytes[2]);
            ASSERT_EQ((pixel >> 24) & 0xFF, bytes[3]);
        }
        row += image->getPitch();
    }
    XFree(expected);
    captured->release();
    EXPECT_TRUE(display->showPointerCursor(0));
    EXPECT_TRUE(display->showPointerCursor(1));
}

// A server that goes away fails the pump of the display on it, and only
// that one, for good: one ERROR says why and the reason is left for the
// application, read from the connection (not from the errno an earlier call
// left). The process goes on (Xlib would end it), and the display and its
// window are released on the dead connection.
TEST(X11SystemDisplay, ServerGoneFailsThePumpWithTheReason)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplayAndWindowAlone());
    ISystemDisplay* other = nullptr;
    const std::string otherName = testXDisplayName(false);
    if (!otherName.empty()) {
        other = dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
        ASSERT_TRUE(other->start(String(otherName.c_str()), 0));
    }
    EXPECT_TRUE(setup.m_display->handleEvents());

    server.stop();
    bool failed = false;
    for (int pass = 0; pass < 400 && !failed; ++pass) {
        errno = ENOENT;
        failed = !setup.m_display->handleEvents();
        usleep(5000);
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(setup.m_display->handleEvents());
    const std::string reason = "the X server \"" + server.name() + "\" closed it or went away";
    const std::vector<std::string> lines = setup.logLinesWith("Display connection was lost: " + reason);
    ASSERT_EQ(1u, lines.size()) << setup.logText();
    EXPECT_NE(std::string::npos, lines[0].find("] ERROR system ")) << lines[0];
    String kept;
    EXPECT_TRUE(vek_getLostDisplayConnectionReason(kept));
    EXPECT_EQ(reason, kept.getData());
    if (other != nullptr) {
        EXPECT_TRUE(other->handleEvents());
        other->release();
    }
}

// Xlib keeps a lost connection for the thread whose call found it lost: a
// call on it from another thread waits for ever. The pump and the releases
// on this thread after a pump of another found the loss return: the pump
// fails without a call, the window goes without its requests and the
// display leaves the connection open.
TEST(X11SystemDisplay, LossFoundOnAnotherThreadLeavesThisThreadFree)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplayAndWindowAlone());
    EXPECT_TRUE(setup.m_display->handleEvents());

    server.stop();
    bool failed = false;
    std::thread finder([&] {
        for (int pass = 0; pass < 400 && !failed; ++pass) {
            failed = !setup.m_display->handleEvents();
            usleep(5000);
        }
    });
    finder.join();
    ASSERT_TRUE(failed);
    StepWatchdog watchdog;
    watchdog.step("the pump after the loss", 10, [&] { EXPECT_FALSE(setup.m_display->handleEvents()); });
    releaseWindowAndDisplayWithin(watchdog, setup.m_window, setup.m_display);
}

namespace {

int g_endReportFd = -1;

void reportTheEnd()
{
    (void)!write(g_endReportFd, "E", 1);
    _exit(42);
}

}  // namespace

// An application that sets its end on a lost display: the loss of a
// display's own connection takes that end inside the call that finds it,
// before Xlib returns into the caller; another connection's loss on the same
// server (a manager's) is only marked. (In a child process: the end ends it.)
TEST(X11SystemDisplay, LossOfTheDisplaysOwnConnectionTakesTheApplicationsEnd)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(setup.startDisplayAndWindowAlone());
    Display* other = XOpenDisplay(server.name().c_str());
    ASSERT_NE(nullptr, other);
    vek_keepX11ConnectionOnIOError(other);
    int report[2];
    int go[2];
    ASSERT_EQ(0, pipe(report));
    ASSERT_EQ(0, pipe(go));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        g_endReportFd = report[1];
        vek_setLostDisplayConnectionEnd(&reportTheEnd);
        char byte = 0;
        (void)!read(go[0], &byte, 1);
        XSync(other, False);
        (void)!write(report[1], vek_isX11ConnectionLost(other) ? "O" : "o", 1);
        setup.m_display->handleEvents();
        (void)!write(report[1], "R", 1);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    close(report[1]);
    server.stop();
    (void)!write(go[1], "g", 1);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    std::string said;
    char byte = 0;
    while (read(report[0], &byte, 1) == 1) {
        said += byte;
    }
    close(report[0]);
    close(go[0]);
    close(go[1]);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(42, WEXITSTATUS(status));
    EXPECT_EQ("OE", said);
    // Here no end is set: the pump fails, and everything is released.
    EXPECT_TRUE(pumpUntilItFails(setup.m_display));
    vek_closeX11Connection(other);
    StepWatchdog watchdog;
    releaseWindowAndDisplayWithin(watchdog, setup.m_window, setup.m_display);
}

}  // namespace test_x11_system_display

namespace test_x11_system_display {

TEST(X11SystemDisplay, MonitorsAndScaledWindows)
{
    struct Case {
        bool m_hidpi;
        double m_scale;
        double m_decoration;
        uint32_t m_pixelWidth;  // of a 200-unit-wide window
    };
    const Case cases[] = {{false, 1.0, 1.0, 200}, {true, 1.5, 2.0, 266}};
    for (const Case& item : cases) {
        X11Setup setup(item.m_hidpi);
        if (!setup.hasServer()) {
            GTEST_SKIP() << testXDisplaySkipReason();
        }
        ISystemDisplay* unstarted =
            dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
        HashMap<String, MonitorDisplay> monitors;
        String primary;
        EXPECT_FALSE(unstarted->getActiveMonitorDisplays(monitors, primary));
        unstarted->release();
        EXPECT_NE(std::string::npos, setup.logText().find("Display is not started yet"));

        ASSERT_TRUE(setup.startDisplay());
        ASSERT_TRUE(setup.m_display->getActiveMonitorDisplays(monitors, primary));
        EXPECT_EQ(1u, monitors.getSize());
        EXPECT_TRUE(monitors.find(String("CRTC1")) != monitors.end());
        // The second answer comes from the cache.
        ASSERT_TRUE(setup.m_display->getActiveMonitorDisplays(monitors, primary));
        EXPECT_EQ(1u, monitors.getSize());

        // Not started through the helper: the pump must not run input here.
        IWindow* window = setup.m_display->createWindow();
        window->setDecorated(0);
        window->setRect(Rect<double>(10, 20, 200, 100), 0);
        ASSERT_TRUE(window->start());
        EXPECT_DOUBLE_EQ(item.m_scale, window->getDisplayScaling());
        EXPECT_DOUBLE_EQ(item.m_decoration, window->getDecorationScaling());
        XWindowAttributes attributes = {};
        XGetWindowAttributes(setup.m_peer, static_cast<::Window>(window->getOSWindow()), &attributes);
        EXPECT_EQ(item.m_pixelWidth, static_cast<uint32_t>(attributes.width));
        EXPECT_NEAR(200.0, window->getRect().width, 1.0);
        EXPECT_EQ(10.0, window->getRect().x);
        window->release();
        XSync(setup.m_peer, False);
        EXPECT_TRUE(setup.m_display->handleEvents());
    }
}

}  // namespace test_x11_system_display
