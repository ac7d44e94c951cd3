// The display controller over a recording display and layout manager: the
// window's first place, the offered resolutions, resolution changes, the
// settings applied to the window, and the way back to the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/display/quorvantis_display_controller.h"
#include "game/display/vek_test_display_doubles.h"

namespace test_display_controller {

using quorvantis::DisplayController;
using quorvantis::GameSettings;
using quorvantis::Resolution;
using vek_test::ControllerDisplay;
using vek_test::ControllerWindow;
using vek_test::rectCall;

namespace {

typedef std::vector<Resolution> Resolutions;

// A display whose primary monitor "DP-1" runs at 1920 x 1080 with the modes
// 2560 x 1440, 1920 x 1080, 1280 x 720 (twice) and 1024 x 768, beside an
// inactive "HDMI-1".
struct Desktop {
    Desktop()
    {
        vek::DisplayLayout& layout = m_display->m_manager->m_layout;
        layout.m_monitorDisplays.insert(vek::String("HDMI-1"),
                                        vek_test::layoutDisplay("HDMI-1", 800, 600, false, {{640, 480}}));
        vek::MonitorDisplay primary = vek_test::layoutDisplay(
            "DP-1", 1920, 1080, true, {{2560, 1440}, {1920, 1080}, {1280, 720}, {1280, 720}, {1024, 768}, {0, 600}});
        primary.m_refreshRate = vek::Rational<int32_t>(60, 1);
        layout.m_monitorDisplays.insert(vek::String("DP-1"), primary);
        vek::MonitorDevice device;
        device.m_id = vek::String("DP-1-0x1");
        device.m_name = vek::String("Panel");
        layout.m_monitorDevices.insert(device.m_id, device);
        layout.m_primaryDisplay = vek::String("DP-1");
        m_display->m_monitors = {{"DP-1", vek::Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false}};
        m_display->m_primary = "DP-1";
    }
    ~Desktop() { m_display->release(); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    vek_test::RecordingLayoutManager& manager() const { return *m_display->m_manager; }

    ControllerDisplay* m_display = new ControllerDisplay();
};

// The core module started: the display and window bases make objects by name.
class DisplayControllerTest : public testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

}  // namespace

TEST_F(DisplayControllerTest, PlacesTheWindowOnThePrimaryMonitor)
{
    struct Case {
        const char* name;
        vek_test::TestMonitor monitor;
        vek::Rect<double> expected;
    };
    const Case cases[] = {
        {"1920 x 1080", {"A", vek::Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false}, {320, 180, 1280, 720}},
        {"1280 x 1024, height limited alone", {"A", vek::Rect<int32_t>(0, 0, 1280, 1024), 1.0, false, false},
         {128, 152, 1024, 720}},
        {"1366 x 768 right of another", {"A", vek::Rect<int32_t>(1920, 0, 1366, 768), 1.0, false, false},
         {2056.6, 76.8, 1092.8, 614.4}},
        {"3840 x 2160 at scale 2", {"A", vek::Rect<int32_t>(0, 0, 3840, 2160), 2.0, false, false},
         {320, 180, 1280, 720}},
        {"a scale below 1 counts as 1", {"A", vek::Rect<int32_t>(0, 0, 1920, 1080), 0.5, false, false},
         {320, 180, 1280, 720}},
    };
    for (const Case& c : cases) {
        ControllerDisplay* display = new ControllerDisplay();
        display->m_kind = 3;
        display->m_monitors = {{"B", vek::Rect<int32_t>(0, 0, 640, 480), 1.0, false, false}, c.monitor};
        display->m_primary = "A";
        const vek::Rect<double> rect = DisplayController(display).getWindowRect();
        EXPECT_NEAR(rect.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(rect.y, c.expected.y, 1e-9) << c.name;
        EXPECT_NEAR(rect.width, c.expected.width, 1e-9) << c.name;
        EXPECT_NEAR(rect.height, c.expected.height, 1e-9) << c.name;
        display->release();
    }
    // The first monitor listed when the primary is not; the default place
    // without monitors.
    ControllerDisplay* display = new ControllerDisplay();
    display->m_monitors = {{"B", vek::Rect<int32_t>(0, 0, 1280, 1024), 1.0, false, false}};
    display->m_primary = "A";
    EXPECT_EQ(DisplayController(display).getWindowRect(), vek::Rect<double>(128, 152, 1024, 720));
    display->m_monitors.clear();
    EXPECT_EQ(DisplayController(display).getWindowRect(), vek::Rect<double>(100, 100, 1280, 720));
    display->m_monitors = {{"B", vek::Rect<int32_t>(0, 0, 1280, 1024), 1.0, false, false}};
    display->m_monitorsAvailable = false;
    EXPECT_EQ(DisplayController(display).getWindowRect(), vek::Rect<double>(100, 100, 1280, 720));
    display->release();
    EXPECT_EQ(DisplayController(nullptr).getResolutions(), Resolutions{Resolution()});
}

TEST_F(DisplayControllerTest, OffersTheSmallerModesOfTheChosenMonitor)
{
    {
        Desktop desktop;
        DisplayController controller(desktop.m_display);
        EXPECT_EQ(controller.getResolutions(), (Resolutions{{0, 0}, {1024, 768}, {1280, 720}}));
        EXPECT_EQ(controller.getMonitorName(), "DP-1");
        EXPECT_EQ(desktop.manager().m_starts, 1);
        EXPECT_EQ(desktop.manager().m_reads, 1);
    }
    {
        // Another kind keeps the larger modes too.
        Desktop desktop;
        desktop.m_display->m_kind = 1;
        EXPECT_EQ(DisplayController(desktop.m_display).getResolutions(),
                  (Resolutions{{0, 0}, {1024, 768}, {1280, 720}, {2560, 1440}}));
    }
    {
        // An inactive primary gives way to the first active display.
        Desktop desktop;
        desktop.manager().m_layout.m_primaryDisplay = vek::String("HDMI-1");
        EXPECT_EQ(DisplayController(desktop.m_display).getMonitorName(), "DP-1");
        desktop.manager().m_layout.m_primaryDisplay = vek::String("none");
        EXPECT_EQ(DisplayController(desktop.m_display).getMonitorName(), "DP-1");
    }
    struct Case {
        const char* name;
        void (*change)(Desktop&);
        int managersMade;
        int reads;
    };
    const Case cases[] = {
        {"Wayland", [](Desktop& d) { d.m_display->m_kind = 3; }, 0, 0},
        {"no manager", [](Desktop& d) { d.m_display->m_offersManager = false; }, 1, 0},
        {"a manager that does not start", [](Desktop& d) { d.manager().m_startResult = 0; }, 1, 0},
        {"a layout read twice in vain", [](Desktop& d) { d.manager().m_failingReads = 2; }, 1, 2},
        {"no active display",
         [](Desktop& d) { d.manager().m_layout.m_monitorDisplays.find(vek::String("DP-1"))->m_second.m_active = 0; }, 1,
         1},
    };
    for (const Case& c : cases) {
        Desktop desktop;
        c.change(desktop);
        DisplayController controller(desktop.m_display);
        EXPECT_EQ(controller.getResolutions(), Resolutions{Resolution()}) << c.name;
        EXPECT_EQ(desktop.m_display->m_managersMade, c.managersMade) << c.name;
        EXPECT_EQ(desktop.manager().m_reads, c.reads) << c.name;
        // Only the current (desktop) resolution applies, and full screen at it.
        EXPECT_FALSE(controller.applyResolution(Resolution{1280, 720})) << c.name;
        EXPECT_TRUE(controller.applyResolution(Resolution())) << c.name;
        EXPECT_TRUE(desktop.manager().m_changes.empty()) << c.name;
    }
    // A second read is tried after a failed one.
    Desktop desktop;
    desktop.manager().m_failingReads = 1;
    EXPECT_EQ(DisplayController(desktop.m_display).getResolutions().size(), 3u);
    EXPECT_EQ(desktop.manager().m_reads, 2);
}

TEST_F(DisplayControllerTest, ChangesTheMonitorThroughTheLayoutManager)
{
    Desktop desktop;
    DisplayController controller(desktop.m_display);
    EXPECT_TRUE(controller.applyResolution(Resolution()));
    EXPECT_FALSE(controller.applyResolution(Resolution{800, 600}));
    EXPECT_TRUE(desktop.manager().m_changes.empty());

    ASSERT_TRUE(controller.applyResolution(Resolution{1280, 720}));
    EXPECT_EQ(controller.getCurrentResolution(), (Resolution{1280, 720}));
    ASSERT_EQ(desktop.manager().m_changes.size(), 1u);
    const vek::DisplayLayout& changed = desktop.manager().m_changes[0];
    EXPECT_EQ(desktop.manager().m_errorPointers[0], nullptr);
    EXPECT_EQ(changed.m_monitorDisplays.getSize(), 1u);
    EXPECT_EQ(changed.m_monitorDevices.getSize(), 1u);
    EXPECT_TRUE(changed.m_primaryDisplay.isEmpty());
    const vek::MonitorDisplay& display = changed.m_monitorDisplays.find(vek::String("DP-1"))->m_second;
    EXPECT_EQ(display.m_rect, vek::Rect<int32_t>(0, 0, 1280, 720));
    EXPECT_EQ(display.m_refreshRate, vek::Rational<int32_t>(60, 1));
    EXPECT_EQ(display.m_modes.getSize(), 6u);

    // The current one again: nothing to do. Refused: the current one stays.
    EXPECT_TRUE(controller.applyResolution(Resolution{1280, 720}));
    desktop.manager().m_changeResult = 0;
    EXPECT_FALSE(controller.applyResolution(Resolution{1024, 768}));
    EXPECT_EQ(controller.getCurrentResolution(), (Resolution{1280, 720}));
    desktop.manager().m_changeResult = 1;
    // Back to the desktop: its own size.
    ASSERT_TRUE(controller.applyResolution(Resolution()));
    ASSERT_EQ(desktop.manager().m_changes.size(), 3u);
    EXPECT_EQ(desktop.manager().m_changes[2].m_monitorDisplays.find(vek::String("DP-1"))->m_second.m_rect,
              vek::Rect<int32_t>(0, 0, 1920, 1080));
}

TEST_F(DisplayControllerTest, AppliesTheSettingsToTheWindow)
{
    Desktop desktop;
    DisplayController controller(desktop.m_display);
    ControllerWindow* window = new ControllerWindow();
    const GameSettings windowed{0, 1280, 720, 100, 100, 100};
    const GameSettings fullAt720{1, 1280, 720, 100, 100, 100};

    // Before the window starts: its place, then its state.
    EXPECT_TRUE(controller.applyDisplaySettings(window, windowed));
    EXPECT_EQ(window->m_calls, (std::vector<std::string>{rectCall(320, 180, 1280, 720), "full screen 0"}));
    EXPECT_EQ(controller.getCurrentResolution(), Resolution());
    window->m_calls.clear();
    window->m_started = 1;

    // Into full screen: the window's own rectangle is kept for the way back.
    window->m_ownRect = vek::Rect<double>(40, 50, 900, 600);
    EXPECT_TRUE(controller.applyDisplaySettings(window, fullAt720));
    EXPECT_EQ(window->m_calls, std::vector<std::string>{"full screen 1"});
    EXPECT_EQ(controller.getCurrentResolution(), (Resolution{1280, 720}));
    EXPECT_EQ(controller.getWindowRect(), vek::Rect<double>(40, 50, 900, 600));
    window->m_calls.clear();

    // Already in that state: only the monitor changes.
    EXPECT_TRUE(controller.applyDisplaySettings(window, GameSettings{1, 1024, 768, 0, 0, 0}));
    EXPECT_TRUE(window->m_calls.empty());
    EXPECT_EQ(controller.getCurrentResolution(), (Resolution{1024, 768}));

    // Back to the window on the desktop resolution.
    EXPECT_TRUE(controller.applyDisplaySettings(window, windowed));
    EXPECT_EQ(window->m_calls, (std::vector<std::string>{"full screen 0", rectCall(40, 50, 900, 600)}));
    EXPECT_EQ(controller.getCurrentResolution(), Resolution());
    window->m_calls.clear();

    // A maximised window: its rectangle is not kept, and it is no longer
    // maximised before it goes full screen.
    window->m_maximized = 1;
    window->m_ownRect = vek::Rect<double>(0, 0, 1920, 1050);
    EXPECT_TRUE(controller.applyDisplaySettings(window, GameSettings{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(window->m_calls, (std::vector<std::string>{"maximized 0", "full screen 1"}));
    EXPECT_EQ(controller.getWindowRect(), vek::Rect<double>(40, 50, 900, 600));
    window->m_calls.clear();

    // A resolution not offered, or refused: false and the window untouched.
    window->m_fullScreen = 0;
    EXPECT_FALSE(controller.applyDisplaySettings(window, GameSettings{1, 800, 600, 0, 0, 0}));
    desktop.manager().m_changeResult = 0;
    EXPECT_FALSE(controller.applyDisplaySettings(window, fullAt720));
    EXPECT_TRUE(window->m_calls.empty());
    window->release();
}

// The window takes its place in its own units: the position in screen
// pixels, the size in logical units that its pixel ratio turns into pixels.
// The X11 window's ratio is the scale factor's ceiling over the scale
// factor, so the placement (in pixels over the scale factor) is converted:
// at 100 dpi (1.04) a 1280 x 720 screen gets a window of 1024 x 576 pixels
// at (128, 72), not 1.92 times that. Its own rectangle, kept on the way
// into full screen, comes back unchanged.
TEST_F(DisplayControllerTest, GivesTheWindowItsPlaceInItsOwnUnits)
{
    struct Case {
        int32_t m_width;
        int32_t m_height;
        double m_scale;
        vek::Rect<double> m_pixels;
    };
    const Case cases[] = {
        {1280, 720, 1.04, {128, 72, 1024, 576}},
        {1920, 1080, 1.5, {192, 108, 1536, 864}},
        {1600, 900, 1.04, {160, 90, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_width << " x " << c.m_height << " at " << c.m_scale);
        ControllerDisplay* display = new ControllerDisplay();
        display->m_kind = 3;
        display->m_monitors = {{"A", vek::Rect<int32_t>(0, 0, c.m_width, c.m_height), c.m_scale, false, true}};
        display->m_primary = "A";
        ControllerWindow* window = new ControllerWindow();
        window->m_displayScaling = c.m_scale;
        window->m_scalingRatio = std::ceil(c.m_scale) / c.m_scale;
        {
            DisplayController controller(display);
            const vek::Rect<double> placed = controller.getWindowRect();
            ASSERT_TRUE(controller.applyDisplaySettings(window, GameSettings{0, 0, 0, 100, 100, 100}));
            const vek::Rect<double> given = window->m_ownRect;
            EXPECT_EQ(given.x, c.m_pixels.x);
            EXPECT_EQ(given.y, c.m_pixels.y);
            EXPECT_NEAR(given.width * window->m_scalingRatio, c.m_pixels.width, 1e-9);
            EXPECT_NEAR(given.height * window->m_scalingRatio, c.m_pixels.height, 1e-9);
            window->m_started = 1;
            ASSERT_TRUE(controller.applyDisplaySettings(window, GameSettings{1, 0, 0, 100, 100, 100}));
            EXPECT_NEAR(controller.getWindowRect().x, placed.x, 1e-9);
            EXPECT_NEAR(controller.getWindowRect().width, placed.width, 1e-9);
            ASSERT_TRUE(controller.applyDisplaySettings(window, GameSettings{0, 0, 0, 100, 100, 100}));
            EXPECT_EQ(window->m_ownRect, given);
        }
        window->release();
        display->release();
    }
}

TEST_F(DisplayControllerTest, StopGivesBackTheDesktopResolution)
{
    const vek_test::CoreSetup& setup = m_setup;
    const char* warning = "Unable to restore the desktop resolution";
    {
        // Only the desktop ever applied: the manager is released, nothing else.
        Desktop desktop;
        {
            DisplayController controller(desktop.m_display);
            EXPECT_EQ(desktop.manager().getReferenceCount(), 1u);
        }
        EXPECT_TRUE(desktop.manager().m_changes.empty());
        EXPECT_EQ(desktop.manager().getReferenceCount(), 0u);
    }
    {
        Desktop desktop;
        DisplayController controller(desktop.m_display);
        ASSERT_TRUE(controller.applyResolution(Resolution{1024, 768}));
        controller.stop();
        EXPECT_EQ(desktop.manager().m_changes.size(), 2u);
        EXPECT_EQ(controller.getCurrentResolution(), Resolution());
        EXPECT_EQ(desktop.manager().getReferenceCount(), 0u);
        controller.stop();
        // After stop only the current resolution answers true.
        EXPECT_TRUE(controller.applyResolution(Resolution()));
        EXPECT_FALSE(controller.applyResolution(Resolution{1024, 768}));
        EXPECT_EQ(desktop.manager().m_changes.size(), 2u);
        EXPECT_EQ(setup.countInLog(warning), 0u);
    }
    {
        // The desktop cannot be restored: a warning, and the manager goes all the same.
        Desktop desktop;
        {
            DisplayController controller(desktop.m_display);
            ASSERT_TRUE(controller.applyResolution(Resolution{1024, 768}));
            desktop.manager().m_changeResult = 0;
        }
        EXPECT_EQ(desktop.manager().getReferenceCount(), 0u);
        EXPECT_EQ(setup.countInLog(warning), 1u);
        EXPECT_EQ(setup.countInLog("void quorvantis::DisplayController::stop()"), 1u);
    }
}

}  // namespace test_display_controller
