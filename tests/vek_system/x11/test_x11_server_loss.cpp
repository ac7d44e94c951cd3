// The X server going away under a display with a window, the Xlib
// clipboard manager serving xclip and the display layout manager: the
// clipboard calls after the loss, and every release, return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/x11/vek_test_server_loss.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"
#include "vek_test_environment.h"

namespace test_x11_server_loss {

using namespace vek;
using namespace vek_test;

// The server is killed while xclip pastes 3 MiB from the clipboard
// manager, the first call on the manager's connection after it being the
// application's or the manager's thread's. The pump fails; a read and a
// publish through the manager then fail and return, and so does each
// release, the managers' threads ended. Each loss is logged as the server's
// going.
TEST(X11ServerLoss, ClipboardCallsAfterTheLossAndEveryReleaseReturn)
{
    for (const LossFinder finder : {LossFinder::Application, LossFinder::ManagerThread}) {
        SCOPED_TRACE(lossFinderName(finder));
        PrivateXvfb server("96");
        X11Setup setup(server.name());
        if (!setup.hasServer()) {
            GTEST_SKIP() << testXDisplaySkipReason();
        }
        // The managers' threads open the default display.
        ScopedEnvironmentVariable defaultDisplay("DISPLAY", server.name());
        StepWatchdog watchdog;
        ASSERT_TRUE(setup.startDisplayAndWindowAlone());
        loseServerUnderPastingManagers<XlibClipboardManager>(watchdog, setup.m_display, server.name(), finder,
                                                             [&] { server.stop(); });
        ASSERT_FALSE(HasFatalFailure());
        releaseWindowAndDisplayWithin(watchdog, setup.m_window, setup.m_display);

        const std::string gone = "the X server \"" + server.name() + "\" closed it or went away";
        const std::vector<std::string> lines = setup.logLinesWith("Display connection was lost: ");
        ASSERT_FALSE(lines.empty()) << setup.logText();
        for (const std::string& line : lines) {
            EXPECT_NE(std::string::npos, line.find("Display connection was lost: " + gone)) << line;
        }
        String kept;
        EXPECT_TRUE(vek_getLostDisplayConnectionReason(kept));
        EXPECT_EQ(0u, std::string(kept.getData()).find(gone)) << kept.getData();
    }
}

}  // namespace test_x11_server_loss
