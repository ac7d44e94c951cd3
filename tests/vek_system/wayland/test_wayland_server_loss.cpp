// weston's X server going away under a Wayland display with a window, the
// Wayland clipboard manager (its X11 connection on that server) serving
// xclip and the display layout manager: the clipboard calls after the loss,
// and every release, return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_wayland_clipboard_manager.h"
#include "vek_system/x11/vek_test_server_loss.h"
#include "vek_test_environment.h"

namespace test_wayland_server_loss {

using namespace vek;
using namespace vek_test;

// The server is killed while xclip pastes 3 MiB from the clipboard
// manager, the first call on the manager's connection after it being the
// application's or the manager's thread's. The pump fails (weston goes with
// its server); a read and a publish through the manager then fail and
// return, and so does each release. Each X11 connection's loss is logged as
// the server's going.
TEST(WaylandServerLoss, ClipboardCallsAfterTheLossAndEveryReleaseReturn)
{
    for (const LossFinder finder : {LossFinder::Application, LossFinder::ManagerThread}) {
        SCOPED_TRACE(lossFinderName(finder));
        NestedWeston weston(1);
        ASSERT_TRUE(weston.started()) << weston.failure();
        WestonClientEnvironment environment(weston);
        // The X11 fallback display and the clipboard manager's thread open it.
        ScopedEnvironmentVariable defaultDisplay("DISPLAY", weston.xDisplayName());
        StepWatchdog watchdog;
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        IWindow* window = setup.m_display->createWindow();
        ASSERT_NE(nullptr, window);
        ASSERT_EQ(1, window->start());
        loseServerUnderPastingManagers<WaylandClipboardManager>(watchdog, setup.m_display, weston.xDisplayName(),
                                                                finder, [&] { weston.stopXServer(); });
        ASSERT_FALSE(HasFatalFailure());
        releaseWindowAndDisplayWithin(watchdog, window, setup.m_display);

        const std::vector<std::string> lines = setup.logLinesWith("Display connection was lost: ");
        ASSERT_FALSE(lines.empty()) << setup.logText();
        const std::string gone = "the X server \"" + weston.xDisplayName() + "\" closed it or went away";
        for (const std::string& line : lines) {
            if (line.find("X server") != std::string::npos) {
                EXPECT_NE(std::string::npos, line.find("Display connection was lost: " + gone)) << line;
            }
        }
    }
}

}  // namespace test_wayland_server_loss
