// The display controller on a real X server (Xvfb: one output whose one mode
// is the current one).
#include <gtest/gtest.h>

#include "game/display/quorvantis_display_controller.h"
#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_game_state.h"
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

// A laptop-sized screen of 1280 x 720 at Xvfb's default 100 dpi (scale
// 1.04, which the X11 window's size rounds up to 2) and at 96 dpi: the
// window the start-up opens covers 80 % of it, 1024 x 576 pixels centred at
// (128, 72), and the game lays its screens out for those pixels.
TEST(DisplayControllerX11Test, TheFirstWindowFitsA1280By720Screen)
{
    for (const char* dpi : {"100", "96"}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        vek_test::PrivateXvfb server(dpi, "1280x720x24");
        if (server.name().empty()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        vek_test::X11Setup setup(server.name());
        vek_test::ScopedEnvironmentVariable display("DISPLAY", setup.m_name);
        ASSERT_TRUE(setup.startDisplay());
        DisplayController controller(setup.m_display);
        vek::IWindow* window = setup.m_display->createWindow();
        ASSERT_NE(window, nullptr);
        setup.m_window = window;
        ASSERT_TRUE(controller.applyDisplaySettings(window, quorvantis::GameSettings{0, 0, 0, 100, 100, 100}));
        ASSERT_TRUE(window->start()) << setup.logText();
        XWindowAttributes attributes = {};
        ASSERT_NE(XGetWindowAttributes(setup.m_peer, static_cast<::Window>(window->getOSWindow()), &attributes), 0);
        EXPECT_EQ(attributes.x, 128);
        EXPECT_EQ(attributes.y, 72);
        EXPECT_EQ(attributes.width, 1024);
        EXPECT_EQ(attributes.height, 576);

        quorvantis::GameInterface gameInterface;
        quorvantis::GameState state;
        state.m_window = window;
        state.m_gameInterface = &gameInterface;
        ASSERT_TRUE(quorvantis::updateDrawableSize(state));
        EXPECT_FLOAT_EQ(gameInterface.m_viewWidth, 1024.0f);
        EXPECT_FLOAT_EQ(gameInterface.m_viewHeight, 576.0f);
        controller.stop();
    }
}

}  // namespace test_display_controller_x11
