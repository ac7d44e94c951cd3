// The display controller on a real X server (Xvfb: one output whose one mode
// is the current one).
#include <gtest/gtest.h>

#include "game/display/quorvantis_display_controller.h"
#include "game/vek_test_game_x_server.h"
#include "game/vek_test_game_setup.h"
#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_display_controller_x11 {

using quorvantis::DisplayController;
using quorvantis::Resolution;

TEST(DisplayControllerX11Test, OffersOnlyTheDesktopOnXvfb)
{
    vek_test::X11Setup setup(vek_test::gameXDisplayName());
    if (!setup.hasServer()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    // The layout manager's thread opens its own connection to the default display.
    vek_test::ScopedEnvironmentVariable display("DISPLAY", setup.m_name);
    ASSERT_TRUE(setup.startDisplay());
    {
        DisplayController controller(setup.m_display);
        EXPECT_EQ(controller.getResolutions(), std::vector<Resolution>{Resolution()});
        EXPECT_FALSE(controller.getMonitorName().isEmpty()) << setup.logText();
        EXPECT_EQ(controller.getWindowRect(), vek::Rect<double>(160, 90, 1280, 720));
        EXPECT_TRUE(controller.applyResolution(Resolution()));
        EXPECT_FALSE(controller.applyResolution(Resolution{1024, 768}));
        controller.stop();
        EXPECT_TRUE(controller.applyResolution(controller.getCurrentResolution()));
    }
    EXPECT_EQ(setup.countInLog("Unable to restore the desktop resolution"), 0u);
    EXPECT_EQ(setup.countInLog("Quorvantis"), 0u) << setup.logText();
}

}  // namespace test_display_controller_x11
