// An X11 window under a real window manager (openbox on a server of its
// own): the pointer over the manager's frame is over the window, and a
// decorated window's rect starts at the frame's outer corner.
#include <gtest/gtest.h>

#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_manager {

using namespace vek;
using namespace vek_test;

namespace {

// openbox on the display, stopped by its process id.
class WindowManager {
public:
    explicit WindowManager(const std::string& p_display)
    {
        m_pid = fork();
        if (m_pid == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            setenv("DISPLAY", p_display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// The window manager announces itself on the root window.
bool managerRunning(Display* p_display)
{
    const Atom check = XInternAtom(p_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(p_display, DefaultRootWindow(p_display), check, 0, 1, False, XA_WINDOW, &type, &format,
                       &count, &rest, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return count == 1;
}

}  // namespace

TEST(X11WindowManager, FrameOfTheWindowManager)
{
    if (system("command -v openbox >/dev/null 2>&1") != 0) {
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
    // openbox is another process: on a loaded machine it takes a while to
    // start and to frame a window.
    for (int i = 0; i < 3000 && !managerRunning(setup.m_peer); ++i) {
        poll(nullptr, 0, 10);
    }
    ASSERT_TRUE(managerRunning(setup.m_peer));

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
