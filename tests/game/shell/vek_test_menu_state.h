// What the menu tests share: a game state with a clock the test sets, a game
// interface that only gives the view's size, a settings file and campaign in
// a temporary folder, and a display with a monitor of several resolutions
// behind a display controller and a window that record what is done to them.
#ifndef VEK_TEST_MENU_STATE_H
#define VEK_TEST_MENU_STATE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/display/quorvantis_display_controller.h"
#include "game/display/vek_test_display_doubles.h"
#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_game_state.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// The clock of the menu tests' game states.
inline int64_t s_menuTestNow = 0;

inline int64_t menuTestClock()
{
    return s_menuTestNow;
}

// Records whether the pointer was last shown or hidden.
class MenuTestWindow : public ControllerWindow {
public:
    void showPointerCursor(bool_t p_show) override
    {
        m_pointerShows.push_back(p_show != 0);
        ControllerWindow::showPointerCursor(p_show);
    }

    std::vector<bool> m_pointerShows;
};

// A game state on a 1280 x 720 view over the test doubles. The primary
// monitor "DP-1" runs at 1920 x 1080 and offers 1280 x 720 and 1024 x 768.
class MenuStateFixture : public testing::Test {
protected:
    MenuStateFixture()
    {
        vek::DisplayLayout& layout = m_display->m_manager->m_layout;
        vek::MonitorDisplay primary =
            layoutDisplay("DP-1", 1920, 1080, true, {{1920, 1080}, {1280, 720}, {1024, 768}});
        layout.m_monitorDisplays.insert(vek::String("DP-1"), primary);
        layout.m_primaryDisplay = vek::String("DP-1");
        m_display->m_monitors = {{"DP-1", vek::Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false}};
        m_display->m_primary = "DP-1";
        m_controller = std::make_unique<quorvantis::DisplayController>(m_display);

        s_menuTestNow = 1000000000;
        m_state.m_clock = menuTestClock;
        m_state.m_window = m_window;
        m_state.m_displayController = m_controller.get();
        m_state.m_hasDisplayModes = m_controller->getResolutions().size() >= 2;
        m_state.m_gameInterface = &m_interface;
        m_state.m_settingsPath = vek::String(settingsPath().c_str());
        m_state.m_campaign.m_path = vek::String(m_directory.file("campaign.sav").c_str());
        m_state.m_settings.m_fullscreen = 0;
        m_state.m_editedDisplaySettings = {0, 0, 0};
    }
    ~MenuStateFixture() override
    {
        m_controller.reset();
        m_window->release();
        m_display->release();
    }

    std::string settingsPath() const { return m_directory.file("settings.xml"); }
    std::string settingsText() const
    {
        const std::vector<uint8_t> bytes = readFile(settingsPath());
        return std::string(bytes.begin(), bytes.end());
    }
    // One frame's press of a tracked key (the others released).
    void press(quorvantis::TrackedKeyEnum p_key)
    {
        std::fill(std::begin(m_state.m_keyPressed), std::end(m_state.m_keyPressed), 0);
        m_state.m_clickedThisFrame = 0;
        m_state.m_pointerMovedThisFrame = 0;
        m_state.m_keyPressed[p_key] = 1;
    }
    // One frame with the pointer moved to, or clicked at, a point.
    void pointAt(float p_x, float p_y, bool p_click)
    {
        std::fill(std::begin(m_state.m_keyPressed), std::end(m_state.m_keyPressed), 0);
        m_state.m_pointerMovedThisFrame = 1;
        m_state.m_clickedThisFrame = p_click ? 1 : 0;
        m_state.m_input.m_pointerPosition = vek::Vector2<float>(p_x, p_y);
        m_state.m_input.m_clickPosition = vek::Vector2<float>(p_x, p_y);
    }

    CoreSetup m_setup{true};
    TemporaryDirectory m_directory;
    ControllerDisplay* m_display = new ControllerDisplay();
    MenuTestWindow* m_window = new MenuTestWindow();
    std::unique_ptr<quorvantis::DisplayController> m_controller;
    quorvantis::GameInterface m_interface;
    quorvantis::GameState m_state;
};

}  // namespace vek_test

#endif
